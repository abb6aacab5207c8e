#pragma once
// TDopForm: the extra functions panel, a small window without a title bar, created
// hidden at start-up and docked to the main window's left edge by the menu item
// "Доп. функции" (Tzelmarin::Panel2Click). Its buttons act on the main window's field
// that CalcState.ActiveInput names (1 Edit1, 2 Edit2, 3 EditResult; 0, the operation
// box, is no target):
//   ten function buttons  the field's text is replaced by the one-argument function's
//                         text (core/unary_functions.h); an input field then takes the
//                         focus with the caret after its last character;
//   Pi, Exp+/-            only for the two inputs: π replaces the text (the focus stays
//                         where it is), Exp+/- appends or signs the exponent;
//   the radio buttons     the angle unit of the angle functions (CalcState.AngleInDegrees).
// Moving the mouse over a control writes its hint into the main window's hint strip.
// Any free point of its surface, the labels included, drags the panel with the left
// button; the buttons work as usual.
//
// The calculator's own range failure ERangeError (core/failures.h) is the one that the
// factorial raises from here ("Сумасшедшая цифра получается !").

#include "core/failures.h"
#include "window_layer/buttons.h"
#include "window_layer/form.h"
#include "window_layer/labels.h"

class TDopForm : public TForm {
 public:
  TDopForm();

  // In tab order; Label1 and Label2 carry the words of the two radio buttons, which are
  // only as wide as their round box.
  TRadioButton RadioButton1{this, "RadioButton1"};
  TRadioButton RadioButton2{this, "RadioButton2"};
  TButton SinButton{this, "SinButton"};
  TButton CosButton{this, "CosButton"};
  TButton TgButton{this, "TgButton"};
  TButton OneDivXButton{this, "OneDivXButton"};
  TButton CtgButton{this, "CtgButton"};
  TButton LogButton{this, "LogButton"};
  TButton FactorButton{this, "FactorButton"};
  TBitBtn KorButton{this, "KorButton"};
  TButton PiButton{this, "PiButton"};
  TBitBtn BtnKvadrat{this, "BtnKvadrat"};
  TButton ButtonExp{this, "ButtonExp"};
  TButton Button1{this, "Button1"};  // Lg, the panel's own Button1
  TLabel Label1{this, "Label1"};
  TLabel Label2{this, "Label2"};

  // ---- Clicks ----
  void KorButtonClick(TObject* Sender);
  void BtnKvadratClick(TObject* Sender);
  void OneDivXButtonClick(TObject* Sender);
  void FactorButtonClick(TObject* Sender);
  void LogButtonClick(TObject* Sender);
  void Button1Click(TObject* Sender);
  void SinButtonClick(TObject* Sender);
  void CosButtonClick(TObject* Sender);
  void TgButtonClick(TObject* Sender);
  void CtgButtonClick(TObject* Sender);
  void PiButtonClick(TObject* Sender);
  void ButtonExpClick(TObject* Sender);
  void RadioButton1Click(TObject* Sender);
  void RadioButton2Click(TObject* Sender);

  // ---- Hints ----
  void KorButtonMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void BtnKvadratMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void OneDivXButtonMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void FactorButtonMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void ButtonExpMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void LogButtonMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void Button1MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void SinButtonMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void CosButtonMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void TgButtonMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void CtgButtonMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void PiButtonMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void RadioButton1MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void RadioButton2MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);

  // A pop-up with a thin border line: no title bar, no sizing frame.
  void AdjustWindowStyle(TCreateParams& Params) override;
  // The free surface counts as title bar, so that a left press there drags the panel.
  int HitTest(int x, int y, int defaultAnswer) override;
};

// The form, set when the application creates it.
extern TDopForm* DopForm;
