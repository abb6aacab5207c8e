#include "Unit3/memory_form.h"

#include "window_layer/drag.h"
#include "window_layer/text.h"
#include "zelmarin1/calc_state.h"
#include "zelmarin1/main_window.h"

TMemoryForm* MemoryForm = nullptr;

namespace {

// The slot's text replaces that of the main window's active input. Neither
// ActiveInput, nor the focus, nor the colours change; a different text is an ordinary
// change of that input, so its change handler runs.
void Recall(const TEdit& slot) {
  switch (CalcState.ActiveInput) {
    case 1: zelmarin->Edit1.SetText(slot.Text()); break;
    case 2: zelmarin->Edit2.SetText(slot.Text()); break;
    default: break;  // the operation box and the result field take nothing
  }
}

// The designed layout, in client pixels (left, top, width, height). The controls were
// made before the panel got its font and colour, so each one is given them here.
void Layout(TMemoryForm& f) {
  const TFont font = f.Font();
  const TFont field{"MS Sans Serif", 13, false, false, clWindowText};
  struct Caption {
    TLabel& label;
    int left, top, width, height;
    const char* text;
  };
  const Caption captions[] = {
      {f.Label1, 50, 1, 64, 13, "1 константа "},
      {f.Label2, 50, 40, 61, 13, "2 константа"},
      {f.Label3, 55, 77, 52, 13, "Результат"},
  };
  for (const Caption& c : captions) {
    c.label.SetBounds(c.left, c.top, c.width, c.height);
    c.label.SetFont(font);
    c.label.SetCaption(Utf8ToCp1251(c.text));
  }
  struct Slot {
    TEdit& edit;
    int top;
    TColor colour;
  };
  const Slot slots[] = {{f.Edit1, 14, clCream}, {f.Edit2, 54, clBtnFace}, {f.Edit3, 90, clAqua}};
  int tab = 0;
  for (const Slot& s : slots) {
    s.edit.SetBounds(1, s.top, 151, 24);
    s.edit.SetFont(field);
    s.edit.SetColor(s.colour);
    // Texts of any length; the user may select and copy them, not edit them. A number
    // of the main window's fields, at most 23 characters (the result field's), shows
    // whole.
    s.edit.SetReadOnly(true);
    s.edit.SetShownLength(23);
    s.edit.SetTabOrder(tab++);
  }
}

void Wire(TMemoryForm& f) {
  f.OnDblClick = Handler(&f, &TMemoryForm::FormDblClick);
  f.OnMouseDown = Handler(&f, &TMemoryForm::FormMouseDown);
  f.OnMouseMove = Handler(&f, &TMemoryForm::FormMouseMove);
  for (TLabel* label : {&f.Label1, &f.Label2, &f.Label3}) label->OnMouseDown = Handler(&f, &TMemoryForm::FormMouseDown);
  f.Edit1.OnDblClick = Handler(&f, &TMemoryForm::Edit1DblClick);
  f.Edit2.OnDblClick = Handler(&f, &TMemoryForm::Edit2DblClick);
  f.Edit3.OnDblClick = Handler(&f, &TMemoryForm::Edit3DblClick);
  for (TEdit* edit : {&f.Edit1, &f.Edit2, &f.Edit3}) edit->OnMouseMove = Handler(&f, &TMemoryForm::Edit1MouseMove);
}

}  // namespace

TMemoryForm::TMemoryForm() : TForm("MemoryForm") {
  MemoryForm = this;
  SetClientSize(153, 117);
  SetColor(clMoneyGreen);
  SetFont(TFont{"MS Sans Serif", 11, false, false, clWindowText});
  SetBorderStyle(TFormBorderStyle::bsSizeable);
  SetBorderIcons(0);
  Layout(*this);
  Wire(*this);
}

// A pop-up with the thin border line only, as the other side panel.
void TMemoryForm::AdjustWindowStyle(TCreateParams& Params) {
  TForm::AdjustWindowStyle(Params);
  KeepBorderLineOnly(Params);
}

void TMemoryForm::Edit1DblClick(TObject*) { Recall(Edit1); }
void TMemoryForm::Edit2DblClick(TObject*) { Recall(Edit2); }
void TMemoryForm::Edit3DblClick(TObject*) { Recall(Edit3); }

void TMemoryForm::FormDblClick(TObject*) { Hide(); }

// The move of a title bar (SC_MOVE + HTCAPTION): the panel follows the mouse until the
// button is released.
void TMemoryForm::FormMouseDown(TObject*, TMouseButton Button, TShiftState, int, int) {
  if (Button == TMouseButton::mbRight) return;
  ReleaseCapture();
  SendMessage(*this, WM_SYSCOMMAND, 0xF012, 0);
}

void TMemoryForm::FormMouseMove(TObject*, TShiftState, int, int) {
  zelmarin->StaticText1.SetCaption("Двойной клик на форме закроет панель ПАМЯТИ"_cp);
}

void TMemoryForm::Edit1MouseMove(TObject*, TShiftState, int, int) {
  zelmarin->StaticText1.SetCaption("Двойной клик - перенос значения в активное окно ввода"_cp);
}
