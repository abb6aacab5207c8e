#include "Unit4/dop_form.h"

#include <string>

#include "Unit4/button_pictures.h"
#include "core/number_text.h"
#include "core/unary_functions.h"
#include "window_layer/text.h"
#include "zelmarin1/calc_state.h"
#include "zelmarin1/main_window.h"

TDopForm* DopForm = nullptr;

namespace {

constexpr int kClientWidth = 115;

using TextFunction = std::string (*)(const std::string&);

// The main window's field that ActiveInput names: 1 Edit1, 2 Edit2, 3 EditResult;
// nullptr for 0 (the operation box) and any other value.
TEdit* TargetField() {
  switch (CalcState.ActiveInput) {
    case 1: return &zelmarin->Edit1;
    case 2: return &zelmarin->Edit2;
    case 3: return &zelmarin->EditResult;
    default: return nullptr;
  }
}

TEdit* TargetInput() { return CalcState.ActiveInput == 1 || CalcState.ActiveInput == 2 ? TargetField() : nullptr; }

// A function button's work on `target`: the function's text of the field is written
// back into it; an input then takes the focus and the caret after its last character. A
// failure of the function ends the click before anything is written, so the field keeps
// its text and the focus and caret stay where they were. A box the function shows
// itself is followed by the write-back as usual. Writing the text the field holds
// changes nothing; another text raises the field's change event. Only an input takes
// the focus (which activates the main window) and gets the caret after its last
// character: the position asked for is one past the end, and the field limits it to the
// end.
void ApplyTo(TEdit& target, TextFunction function) {
  const std::string text = function(target.Text());
  target.SetText(text);
  if (&target == &zelmarin->EditResult) return;
  target.SetFocus();
  target.SetSelStart(static_cast<int>(target.Text().size()) + 1);
}

// A function button: nothing happens while the operation box is active.
void ApplyToTarget(TextFunction function) {
  if (TEdit* target = TargetField()) ApplyTo(*target, function);
}

void ShowHint(const char* utf8) { zelmarin->StaticText1.SetCaption(Utf8ToCp1251(utf8)); }

// The designed layout, in client pixels (left, top, width, height), in tab order. The
// controls were made before the panel got its font, so each one is given it here.
void Layout(TDopForm& f) {
  const TFont font = f.Font();
  struct Place {
    TControl& control;
    int left, top, width, height;
  };
  const Place places[] = {
      {f.RadioButton1, 47, 1, 14, 14}, {f.RadioButton2, 47, 14, 16, 18}, {f.SinButton, 30, 56, 26, 20},
      {f.CosButton, 2, 56, 26, 20},    {f.TgButton, 30, 80, 26, 20},     {f.OneDivXButton, 58, 33, 26, 20},
      {f.CtgButton, 2, 80, 26, 20},    {f.LogButton, 3, 33, 26, 20},     {f.FactorButton, 86, 56, 26, 20},
      {f.KorButton, 58, 56, 26, 20},   {f.PiButton, 2, 7, 26, 20},       {f.BtnKvadrat, 86, 33, 26, 20},
      {f.ButtonExp, 58, 80, 54, 20},   {f.Button1, 30, 33, 26, 20},      {f.Label1, 67, -1, 44, 14},
      {f.Label2, 64, 14, 42, 14},
  };
  int tab = 0;
  for (const Place& p : places) {
    p.control.SetBounds(p.left, p.top, p.width, p.height);
    p.control.SetFont(font);
    // The words of the angle units stay whole inside the panel whatever face draws them:
    // a face wider than the designed one draws them narrower (labels.h).
    if (auto* label = dynamic_cast<TLabel*>(&p.control)) label->SetMaxWidth(kClientWidth - p.left);
    else p.control.SetTabOrder(tab++);
  }
  struct Caption {
    TButton& button;
    const char* text;
  };
  // clang-format off
  const Caption captions[] = {
      {f.SinButton, "Sin"},   {f.CosButton, "Cos"}, {f.TgButton, "Tg"},       {f.OneDivXButton, "1/ X"},
      {f.CtgButton, "Ctg"},   {f.LogButton, "Ln"},  {f.FactorButton, "n!"},   {f.PiButton, "Pi"},
      {f.ButtonExp, "Exp+/-"}, {f.Button1, "Lg"},
  };
  // clang-format on
  for (const Caption& c : captions) c.button.SetCaption(c.text);
  f.KorButton.SetGlyph(KorButtonPicture());
  f.BtnKvadrat.SetGlyph(BtnKvadratPicture());
  // The radio buttons' own captions do not fit their width; the labels carry the words.
  f.RadioButton1.SetCaption("RadioButton1");
  f.RadioButton2.SetCaption("RadioButton2");
  f.RadioButton1.SetChecked(true);
  // RadioButton1 is the group's tab stop.
  f.RadioButton2.SetTabStop(false);
  f.Label1.SetCaption("радианы"_cp);
  f.Label2.SetCaption("градусы"_cp);
}

void Wire(TDopForm& f) {
  f.RadioButton1.OnClick = Handler(&f, &TDopForm::RadioButton1Click);
  f.RadioButton1.OnMouseMove = Handler(&f, &TDopForm::RadioButton1MouseMove);
  f.RadioButton2.OnClick = Handler(&f, &TDopForm::RadioButton2Click);
  f.RadioButton2.OnMouseMove = Handler(&f, &TDopForm::RadioButton2MouseMove);
  f.SinButton.OnClick = Handler(&f, &TDopForm::SinButtonClick);
  f.SinButton.OnMouseMove = Handler(&f, &TDopForm::SinButtonMouseMove);
  f.CosButton.OnClick = Handler(&f, &TDopForm::CosButtonClick);
  f.CosButton.OnMouseMove = Handler(&f, &TDopForm::CosButtonMouseMove);
  f.TgButton.OnClick = Handler(&f, &TDopForm::TgButtonClick);
  f.TgButton.OnMouseMove = Handler(&f, &TDopForm::TgButtonMouseMove);
  f.OneDivXButton.OnClick = Handler(&f, &TDopForm::OneDivXButtonClick);
  f.OneDivXButton.OnMouseMove = Handler(&f, &TDopForm::OneDivXButtonMouseMove);
  f.CtgButton.OnClick = Handler(&f, &TDopForm::CtgButtonClick);
  f.CtgButton.OnMouseMove = Handler(&f, &TDopForm::CtgButtonMouseMove);
  f.LogButton.OnClick = Handler(&f, &TDopForm::LogButtonClick);
  f.LogButton.OnMouseMove = Handler(&f, &TDopForm::LogButtonMouseMove);
  f.FactorButton.OnClick = Handler(&f, &TDopForm::FactorButtonClick);
  f.FactorButton.OnMouseMove = Handler(&f, &TDopForm::FactorButtonMouseMove);
  f.KorButton.OnClick = Handler(&f, &TDopForm::KorButtonClick);
  f.KorButton.OnMouseMove = Handler(&f, &TDopForm::KorButtonMouseMove);
  f.PiButton.OnClick = Handler(&f, &TDopForm::PiButtonClick);
  f.PiButton.OnMouseMove = Handler(&f, &TDopForm::PiButtonMouseMove);
  f.BtnKvadrat.OnClick = Handler(&f, &TDopForm::BtnKvadratClick);
  f.BtnKvadrat.OnMouseMove = Handler(&f, &TDopForm::BtnKvadratMouseMove);
  f.ButtonExp.OnClick = Handler(&f, &TDopForm::ButtonExpClick);
  f.ButtonExp.OnMouseMove = Handler(&f, &TDopForm::ButtonExpMouseMove);
  f.Button1.OnClick = Handler(&f, &TDopForm::Button1Click);
  f.Button1.OnMouseMove = Handler(&f, &TDopForm::Button1MouseMove);
  f.Label1.OnMouseMove = Handler(&f, &TDopForm::RadioButton1MouseMove);
  f.Label2.OnMouseMove = Handler(&f, &TDopForm::RadioButton2MouseMove);
}

}  // namespace

TDopForm::TDopForm() : TForm("DopForm") {
  DopForm = this;
  // Never seen there: the panel is placed each time before it is shown.
  SetOuterLeft(161);
  SetOuterTop(146);
  SetClientSize(kClientWidth, 103);
  SetColor(clMoneyGreen);
  SetFont(TFont{"Arial", 11, false, false, clWindowText});
  SetBorderStyle(TFormBorderStyle::bsSizeable);
  SetBorderIcons(0);
  Layout(*this);
  Wire(*this);
}

// A pop-up with the thin border line only, as the other side panel.
void TDopForm::AdjustWindowStyle(TCreateParams& Params) {
  TForm::AdjustWindowStyle(Params);
  KeepBorderLineOnly(Params);
}

int TDopForm::HitTest(int x, int y, int defaultAnswer) {
  const int answer = TForm::HitTest(x, y, defaultAnswer);
  return answer == HTCLIENT ? HTCAPTION : answer;
}

// ---- Function buttons ----

void TDopForm::KorButtonClick(TObject*) { ApplyToTarget(RootText); }
void TDopForm::BtnKvadratClick(TObject*) { ApplyToTarget(SquareText); }
void TDopForm::OneDivXButtonClick(TObject*) { ApplyToTarget(ReciprocalText); }
void TDopForm::FactorButtonClick(TObject*) { ApplyToTarget(FactorialText); }
void TDopForm::LogButtonClick(TObject*) { ApplyToTarget(LnText); }
void TDopForm::Button1Click(TObject*) { ApplyToTarget(LgText); }
void TDopForm::SinButtonClick(TObject*) { ApplyToTarget(SinText); }
void TDopForm::CosButtonClick(TObject*) { ApplyToTarget(CosText); }
void TDopForm::TgButtonClick(TObject*) { ApplyToTarget(TgText); }
void TDopForm::CtgButtonClick(TObject*) { ApplyToTarget(CtgText); }

// ---- Entry buttons: the two inputs only ----

void TDopForm::ButtonExpClick(TObject*) {
  if (TEdit* target = TargetInput()) ApplyTo(*target, ToggleExponentSign);
}

// π replaces the whole text; the focus and the caret are left alone.
void TDopForm::PiButtonClick(TObject*) {
  if (TEdit* target = TargetInput()) target->SetText(PiEntryText());
}

// ---- Angle unit ----

void TDopForm::RadioButton1Click(TObject*) { CalcState.AngleInDegrees = false; }
void TDopForm::RadioButton2Click(TObject*) { CalcState.AngleInDegrees = true; }

// ---- Hints ----

void TDopForm::KorButtonMouseMove(TObject*, TShiftState, int, int) { ShowHint("Корень квадратный"); }
void TDopForm::BtnKvadratMouseMove(TObject*, TShiftState, int, int) { ShowHint("Значение в квадрате"); }
void TDopForm::OneDivXButtonMouseMove(TObject*, TShiftState, int, int) { ShowHint("Обратное значение"); }
void TDopForm::FactorButtonMouseMove(TObject*, TShiftState, int, int) {
  ShowHint("Факториал целого положительного числа");
}
void TDopForm::ButtonExpMouseMove(TObject*, TShiftState, int, int) {
  ShowHint("Ввод научной записи числа и смена знака степени");
}
void TDopForm::LogButtonMouseMove(TObject*, TShiftState, int, int) { ShowHint("Натуральный логарифм"); }
void TDopForm::Button1MouseMove(TObject*, TShiftState, int, int) { ShowHint("Десятичный логарифм"); }
void TDopForm::SinButtonMouseMove(TObject*, TShiftState, int, int) { ShowHint("Синус"); }
void TDopForm::CosButtonMouseMove(TObject*, TShiftState, int, int) { ShowHint("Косинус"); }
void TDopForm::TgButtonMouseMove(TObject*, TShiftState, int, int) { ShowHint("Тангенс"); }
void TDopForm::CtgButtonMouseMove(TObject*, TShiftState, int, int) { ShowHint("Котангенс"); }

// "Ввод числа ПИ = " followed directly by the 22 characters that the button enters.
void TDopForm::PiButtonMouseMove(TObject*, TShiftState, int, int) {
  zelmarin->StaticText1.SetCaption("Ввод числа ПИ = "_cp + PiEntryText());
}

void TDopForm::RadioButton1MouseMove(TObject*, TShiftState, int, int) { ShowHint("Величина угла в РАДИАНАХ"); }
void TDopForm::RadioButton2MouseMove(TObject*, TShiftState, int, int) { ShowHint("Величина угла в ГРАДУСАХ"); }
