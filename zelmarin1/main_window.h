#pragma once
// The main window: two inputs, the operation box, the result field, the clear, sign
// and store buttons, the pending-operator label, the hint strip and the main menu.
// Its handlers live in one file per behaviour:
//   main_window.cpp             layout, focus and colour rule, clear/sign, help, exit
//   two_operand_calculation.cpp Calk and the handlers that lead to it
//   running_calculation.cpp     Edit1KeyPress, the keyboard calculator in Edit1
//   status_hints.cpp            the mouse-move handlers that fill the hint strip
//   panel_commands.cpp          the menu and store commands that show the side panels

#include <string>

#include "window_layer/buttons.h"
#include "window_layer/combo_box.h"
#include "window_layer/edit.h"
#include "window_layer/form.h"
#include "window_layer/labels.h"
#include "window_layer/menu.h"
#include "zelmarin1/calc_state.h"

class Tzelmarin : public TForm {
 public:
  Tzelmarin();

  // Controls, in the order of the designed layout; each carries its name in the window
  // system (window_layer/control.h).
  TLabel Label1{this, "Label1"};
  TEdit Edit1{this, "Edit1"};
  TEdit Edit2{this, "Edit2"};
  TButton Button1{this, "Button1"};
  TButton Button2{this, "Button2"};
  TButton Button3{this, "Button3"};
  TButton Button4{this, "Button4"};
  TButton Button5{this, "Button5"};
  TButton Button6{this, "Button6"};
  TButton Button7{this, "Button7"};
  TButton Button8{this, "Button8"};
  TComboBox ComboBox1{this, "ComboBox1"};
  TEdit EditResult{this, "EditResult"};
  TStaticText StaticText1{this, "StaticText1"};
  TPanel Panel1{this, "Panel1"};
  TMainMenu MainMenu1{this, "MainMenu1"};

  // ---- Window (main_window.cpp) ----
  void AdjustWindowStyle(TCreateParams& Params) override;
  void FormCreate(TObject* Sender);
  void Edit1Click(TObject* Sender);
  void Edit2Click(TObject* Sender);
  void Edit1KeyDown(TObject* Sender, std::uint16_t& Key, TShiftState Shift);
  void Edit2KeyDown(TObject* Sender, std::uint16_t& Key, TShiftState Shift);
  void EditResultKeyDown(TObject* Sender, std::uint16_t& Key, TShiftState Shift);
  void Sbros1Click(TObject* Sender);
  void Sbros2Click(TObject* Sender);
  void Minus1Click(TObject* Sender);
  void Minus2Click(TObject* Sender);
  void Edit1Change(TObject* Sender);
  void Edit2Change(TObject* Sender);
  void HlpClick(TObject* Sender);
  void Vihod(TObject* Sender);

  // ---- Two-operand calculation (two_operand_calculation.cpp) ----
  void Calk(std::string FirstText, std::string SecondText, std::string OperatorText);
  void RavnoClick(TObject* Sender);
  void EditResultClick(TObject* Sender);
  void Edit2KeyPress(TObject* Sender, char& Key);
  void Edit3Click(TObject* Sender);
  void Edit3KeyPress(TObject* Sender, char& Key);

  // ---- Running calculation in Edit1 (running_calculation.cpp) ----
  void Edit1KeyPress(TObject* Sender, char& Key);

  // ---- Status hints (status_hints.cpp) ----
  void FormMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void Edit2MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void Button1MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void Button3MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void Button4MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void Button5MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);

  // ---- Side panels and About box (panel_commands.cpp) ----
  void Panel2Click(TObject* Sender);
  void Button1Click(TObject* Sender);
  void Button2Click(TObject* Sender);
  void Button8Click(TObject* Sender);
  void N4Click(TObject* Sender);

  // Paints the two inputs: the active one white, the other in the shadow colour.
  void PaintInputs(TColor edit1, TColor edit2);

 private:
  void Layout();
  void Wire();
};

// The main window, set when the application creates it.
extern Tzelmarin* zelmarin;
