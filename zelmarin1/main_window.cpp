/*
 * Builds the calculator window and keeps three things in step: keyboard focus, the colours of the
 * two inputs and CalcState.ActiveInput. The constructor places the controls first and attaches the
 * event handlers afterwards; FormCreate then gives the shared CalcState its starting values. Later
 * events change that state: clicks and arrow keys move between the fields, the clear and sign
 * buttons edit one input, and the change handlers mark the shown result as outdated. The
 * calculating handlers read and write the same CalcState, so a change to its rules here affects
 * them too.
 */
#include "zelmarin1/main_window.h"

#include "core/number_text.h"
#include "window_layer/application.h"
#include "window_layer/help.h"
#include "window_layer/keys.h"
#include "window_layer/text.h"

#include "resources/zelmarin.xpm"  // zelmarin_xpm, the window's icon

// Null until the constructor runs, which sets it before any control is laid out. It is a plain
// pointer and owns nothing.
Tzelmarin* zelmarin = nullptr;

namespace {
constexpr int kEdit1HelpContext = 4429180;
// Serves both as the help item's own context and as the fallback in HlpClick.
constexpr int kContentsHelpContext = 1;
}  // namespace

Tzelmarin::Tzelmarin() : TForm("zelmarin") {
  zelmarin = this;
  SetCaption("Зелмарин"_cp);
  SetOuterLeft(191);
  SetOuterTop(109);
  SetClientSize(345, 116);
  SetColor(clMoneyGreen);
  SetFont(TFont{"MS Sans Serif", 11, false, false, clWindowText});
  SetIcon(zelmarin_xpm);
  // Handlers are attached only after the layout, so no value set by Layout can reach one of them.
  Layout();
  Wire();
}

// The designed layout, in client pixels (left, top, width, height), tab order as given.
void Tzelmarin::Layout() {
  const TFont field{"MS Sans Serif", 19, false, false, clWindowText};

  Label1.SetBounds(26, 0, 5, 16);
  Label1.SetFont(TFont{"MS Sans Serif", 13, true, false, clRed});

  Edit1.SetBounds(39, 2, 228, 30);
  Edit1.SetFont(field);
  // White here and the shadow colour on Edit2 match the ActiveInput of 1 that FormCreate sets.
  Edit1.SetColor(clWhite);
  Edit1.SetMaxLength(22);
  Edit1.SetHelpContext(kEdit1HelpContext);
  Edit1.SetTabOrder(0);

  Edit2.SetBounds(37, 33, 228, 30);
  Edit2.SetFont(field);
  Edit2.SetColor(clBtnShadow);
  Edit2.SetMaxLength(22);
  Edit2.SetTabOrder(1);

  // Holds a reference, so the loop below changes the window's own buttons, not copies. Captions
  // stay UTF-8 in the table and are converted to code page 1251 in the loop.
  struct ButtonPlace {
    TButton& button;
    int left, top, width;
    const char* caption;
    int tab;
  };
  // clang-format off
  const ButtonPlace buttons[] = {
      {Button1, 318, 7, 26, "П->", 2},  {Button2, 318, 37, 26, "П->", 3}, {Button3, 266, 67, 52, "=", 4},
      {Button4, 266, 7, 26, "C", 5},    {Button5, 292, 7, 26, "/-/", 6}, {Button6, 266, 37, 26, "C", 7},
      {Button7, 292, 37, 26, "/-/", 8}, {Button8, 318, 67, 26, "П->", 9},
  };
  // clang-format on
  for (const ButtonPlace& b : buttons) {
    b.button.SetBounds(b.left, b.top, b.width, 20);
    b.button.SetCaption(Utf8ToCp1251(b.caption));
    b.button.SetTabOrder(b.tab);
  }
  Button3.SetFont(TFont{"MS Sans Serif", 19, true, false, clWindowText});
  Button3.SetCursor(TCursor::crHandPoint);
  Button4.SetFont(TFont{"MS Sans Serif", 11, false, false, clBlack});

  ComboBox1.SetBounds(1, 24, 36, 21);
  ComboBox1.SetFont(TFont{"MS Sans Serif", 11, true, false, clWindowText});
  ComboBox1.SetColor(clMoneyGreen);
  // The same six characters that IsOperatorCharacter accepts for typing. Calk hands just the first
  // character to ApplyOperator, so a longer item would be cut to one.
  ComboBox1.SetItems({"+", "-", "/", "*", "%", "^"});
  ComboBox1.SetItemHeight(13);
  // An empty box means that no operation is chosen; Calk then asks for one instead of calculating.
  ComboBox1.SetText("");
  ComboBox1.SetHelpKeyword("Операции"_cp);
  ComboBox1.SetTabOrder(10);

  EditResult.SetBounds(37, 64, 228, 30);
  EditResult.SetFont(field);
  // Maroon marks a result that does not belong to the current inputs; Calk turns the field aqua.
  EditResult.SetColor(clMaroon);
  EditResult.SetReadOnly(true);
  EditResult.SetMaxLength(23);
  EditResult.SetCursor(TCursor::crHandPoint);
  EditResult.SetTabOrder(11);

  StaticText1.SetBounds(1, 100, 4, 4);
  StaticText1.SetFont(TFont{"Arial", 11, false, false, clWindowText});
  StaticText1.SetTabOrder(12);

  Panel1.SetBounds(1, 96, 342, 3);
  Panel1.SetTabOrder(13);

  MainMenu1.Add("N1", "Доп. функции"_cp).OnClick = Handler(this, &Tzelmarin::Panel2Click);
  TMenuItem& help = MainMenu1.Add("N2", "?");
  TMenuItem& contents = help.Add("Hlp", "Помощь"_cp);
  contents.SetHelpContext(kContentsHelpContext);
  contents.OnClick = Handler(this, &Tzelmarin::HlpClick);
  help.Add("N4", "О программе"_cp).OnClick = Handler(this, &Tzelmarin::N4Click);
  MainMenu1.Add("N5", "Выход"_cp).OnClick = Handler(this, &Tzelmarin::Vihod);
}

void Tzelmarin::Wire() {
  OnCreate = Handler(this, &Tzelmarin::FormCreate);
  OnMouseMove = Handler(this, &Tzelmarin::FormMouseMove);

  Edit1.OnChange = Handler(this, &Tzelmarin::Edit1Change);
  Edit1.OnClick = Handler(this, &Tzelmarin::Edit1Click);
  Edit1.OnKeyDown = Handler(this, &Tzelmarin::Edit1KeyDown);
  Edit1.OnKeyPress = Handler(this, &Tzelmarin::Edit1KeyPress);

  Edit2.OnChange = Handler(this, &Tzelmarin::Edit2Change);
  Edit2.OnClick = Handler(this, &Tzelmarin::Edit2Click);
  Edit2.OnKeyDown = Handler(this, &Tzelmarin::Edit2KeyDown);
  Edit2.OnKeyPress = Handler(this, &Tzelmarin::Edit2KeyPress);
  Edit2.OnMouseMove = Handler(this, &Tzelmarin::Edit2MouseMove);

  Button1.OnClick = Handler(this, &Tzelmarin::Button1Click);
  Button1.OnMouseMove = Handler(this, &Tzelmarin::Button1MouseMove);
  Button2.OnClick = Handler(this, &Tzelmarin::Button2Click);
  // Buttons with the same purpose share a hint handler, which works because those handlers ignore
  // Sender.
  Button2.OnMouseMove = Handler(this, &Tzelmarin::Button1MouseMove);
  Button3.OnClick = Handler(this, &Tzelmarin::RavnoClick);
  Button3.OnMouseMove = Handler(this, &Tzelmarin::Button3MouseMove);
  Button4.OnClick = Handler(this, &Tzelmarin::Sbros1Click);
  Button4.OnMouseMove = Handler(this, &Tzelmarin::Button4MouseMove);
  Button5.OnClick = Handler(this, &Tzelmarin::Minus1Click);
  Button5.OnMouseMove = Handler(this, &Tzelmarin::Button5MouseMove);
  Button6.OnClick = Handler(this, &Tzelmarin::Sbros2Click);
  Button6.OnMouseMove = Handler(this, &Tzelmarin::Button4MouseMove);
  Button7.OnClick = Handler(this, &Tzelmarin::Minus2Click);
  Button7.OnMouseMove = Handler(this, &Tzelmarin::Button5MouseMove);
  Button8.OnClick = Handler(this, &Tzelmarin::Button8Click);
  Button8.OnMouseMove = Handler(this, &Tzelmarin::Button1MouseMove);

  // A new operator outdates the result just as a new second value does, hence the shared handler.
  ComboBox1.OnChange = Handler(this, &Tzelmarin::Edit2Change);
  ComboBox1.OnClick = Handler(this, &Tzelmarin::Edit3Click);
  ComboBox1.OnKeyPress = Handler(this, &Tzelmarin::Edit3KeyPress);

  EditResult.OnClick = Handler(this, &Tzelmarin::EditResultClick);
  EditResult.OnKeyDown = Handler(this, &Tzelmarin::EditResultKeyDown);
  EditResult.OnMouseMove = Handler(this, &Tzelmarin::Button3MouseMove);
}

// The window keeps its size and has no maximise button: both bits are set in the
// standard parameters of a sizeable form with all border icons, so the exclusive or
// clears them; the system menu and the minimise button stay.
void Tzelmarin::AdjustWindowStyle(TCreateParams& Params) {
  // Must come first: the exclusive or works on the style bits filled in here, and would switch a
  // bit on if it were absent.
  TForm::AdjustWindowStyle(Params);
  Params.Style ^= WS_THICKFRAME;
  Params.Style ^= WS_MAXIMIZEBOX;
}

// Only paints. Callers set the focus and ActiveInput themselves, and pass the shadow colour twice
// when neither input is active.
void Tzelmarin::PaintInputs(TColor edit1, TColor edit2) {
  Edit1.SetColor(edit1);
  Edit2.SetColor(edit2);
}

void Tzelmarin::FormCreate(TObject*) {
  CalcState.Operand1 = 0;
  CalcState.Operand2 = 0;
  CalcState.CalcResult = 0;
  // ActiveInput is 1 for Edit1, 2 for Edit2, 3 for EditResult and 0 for the operation box.
  CalcState.AngleInDegrees = false;
  // The decimal separator of every number conversion is ',' whatever the locale says:
  // the core's FormatNumber and ParseNumber use ',' by contract.
  CalcState.ActiveInput = 1;
  CalcState.PendingOperator = 0;
  CalcState.StartNewEntry = false;
}

void Tzelmarin::Edit1Click(TObject*) {
  CalcState.ActiveInput = 1;
  PaintInputs(clWhite, clBtnShadow);
}

// Unlike a click on Edit1, this drops the waiting operator. Operand1 may keep the old total, but
// the next operator typed in Edit1 finds none pending and parses that field afresh.
void Tzelmarin::Edit2Click(TObject*) {
  CalcState.ActiveInput = 2;
  PaintInputs(clBtnShadow, clWhite);
  CalcState.PendingOperator = 0;
  Label1.SetCaption("");
}

// Down moves to the second input but, unlike a click there, leaves the pending operator and Label1
// alone. Other keys pass through untouched.
void Tzelmarin::Edit1KeyDown(TObject*, std::uint16_t& Key, TShiftState) {
  if (Key != VK_DOWN) return;
  Edit2.SetFocus();
  PaintInputs(clBtnShadow, clWhite);
  CalcState.ActiveInput = 2;
}

void Tzelmarin::Edit2KeyDown(TObject*, std::uint16_t& Key, TShiftState) {
  if (Key != VK_UP) return;
  Edit1.SetFocus();
  PaintInputs(clWhite, clBtnShadow);
  CalcState.ActiveInput = 1;
}

void Tzelmarin::EditResultKeyDown(TObject*, std::uint16_t& Key, TShiftState) {
  if (Key != VK_UP) return;
  Edit2.SetFocus();
  Edit2.SetColor(clWhite);
  CalcState.ActiveInput = 2;
}

// Abandons the whole running calculation, where the space key clears just the entry. After 2 + 3,
// this button forgets the 2 and the plus; a space would keep both.
void Tzelmarin::Sbros1Click(TObject*) {
  Edit1.SetText("");
  CalcState.StartNewEntry = true;
  CalcState.PendingOperator = 0;
  CalcState.Operand1 = 0;
  Label1.SetCaption("");
  Edit1.SetFocus();
  CalcState.ActiveInput = 1;
  PaintInputs(clWhite, clBtnShadow);
}

void Tzelmarin::Sbros2Click(TObject*) {
  Edit2.SetText("");
  Edit2.SetFocus();
  CalcState.ActiveInput = 2;
  PaintInputs(clBtnShadow, clWhite);
}

// StartNewEntry is left as it is, so a finished value whose sign was toggled is still replaced by
// the next digit.
void Tzelmarin::Minus1Click(TObject*) {
  Edit1.SetText(ToggleSign(Edit1.Text()));
  Edit1.SetFocus();
  PaintInputs(clWhite, clBtnShadow);
  CalcState.ActiveInput = 1;
  // Done last, with the length of the new text, so that typing continues behind its final
  // character.
  Edit1.SetSelStart(static_cast<int>(Edit1.Text().size()));
}

void Tzelmarin::Minus2Click(TObject*) {
  Edit2.SetText(ToggleSign(Edit2.Text()));
  Edit2.SetFocus();
  PaintInputs(clBtnShadow, clWhite);
  CalcState.ActiveInput = 2;
  Edit2.SetSelStart(static_cast<int>(Edit2.Text().size()));
}

void Tzelmarin::Edit1Change(TObject*) { EditResult.SetColor(clMaroon); }

// Also ends any running calculation in Edit1. With StartNewEntry false, a digit typed there next
// joins the existing text instead of replacing it. Clearing Operand1 does not disturb Calk, which
// parses both fields again.
void Tzelmarin::Edit2Change(TObject*) {
  EditResult.SetColor(clMaroon);
  CalcState.StartNewEntry = false;
  CalcState.PendingOperator = 0;
  CalcState.Operand1 = 0;
}

void Tzelmarin::HlpClick(TObject* Sender) {
  // The cast gives null for a sender that is no menu item, and for a null sender, so both open the
  // contents page.
  const auto* item = dynamic_cast<TMenuItem*>(Sender);
  ::HelpContext(item != nullptr ? item->HelpContext() : kContentsHelpContext);
}

void Tzelmarin::Vihod(TObject*) { Close(); }
