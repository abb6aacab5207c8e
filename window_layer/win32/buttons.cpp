// TButton, TBitBtn and TRadioButton on the system's BUTTON control (push, owner-drawn and
// radio buttons).

#include "window_layer/buttons.h"

#include "window_layer/form.h"
#include "window_layer/win32/win32.h"

using layer::win32::Kind;
using layer::win32::Narrow;
using layer::win32::Wide;
using layer::win32::WindowText;
using WidgetRecord = layer::win32::Widget;

TButton::TButton(TControl* parent, std::string name) : TControl(parent, std::move(name)) {
  WidgetRecord* widget = layer::win32::CreateChild(Kind::Button, *parent, L"BUTTON", WS_TABSTOP | BS_PUSHBUTTON, 0);
  SetClicksFromWidget();
  SetColor(clBtnFace);
  Attach(widget);
}

std::string TButton::Caption() const { return Narrow(WindowText(Widget()->hwnd)); }
void TButton::SetCaption(const std::string& caption) { SetWindowTextW(Widget()->hwnd, Wide(caption).c_str()); }

// The form draws the picture (WM_DRAWITEM) on the system's button face, without the
// window text: that is the button's name for assistive technology (SetAccessibleName).
TBitBtn::TBitBtn(TControl* parent, std::string name) : TButton(parent, std::move(name)) {
  Widget()->kind = Kind::PictureButton;
  HWND hwnd = Widget()->hwnd;
  SetWindowLongW(hwnd, GWL_STYLE, (GetWindowLongW(hwnd, GWL_STYLE) & ~BS_TYPEMASK) | BS_OWNERDRAW);
}

void TBitBtn::ShowGlyph(const TGlyph& glyph) {
  Widget()->glyph = glyph;
  InvalidateRect(Widget()->hwnd, nullptr, TRUE);
}

// BS_AUTORADIOBUTTON: a click checks the button and unchecks the other radio buttons
// among its siblings.
TRadioButton::TRadioButton(TControl* parent, std::string name) : TControl(parent, std::move(name)) {
  WidgetRecord* widget = layer::win32::CreateChild(Kind::Radio, *parent, L"BUTTON", WS_TABSTOP | BS_AUTORADIOBUTTON, 0);
  SetClicksFromWidget();
  Attach(widget);
}

std::string TRadioButton::Caption() const { return Narrow(WindowText(Widget()->hwnd)); }
void TRadioButton::SetCaption(const std::string& caption) { SetWindowTextW(Widget()->hwnd, Wide(caption).c_str()); }
bool TRadioButton::Checked() const { return SendMessageW(Widget()->hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED; }

void TRadioButton::SetChecked(bool checked) {
  SendMessageW(Widget()->hwnd, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
  if (!checked || OwnerForm() == nullptr) return;
  for (TControl* other : OwnerForm()->Controls()) {
    auto* radio = dynamic_cast<TRadioButton*>(other);
    if (radio != nullptr && radio != this && GetParent(radio->Widget()->hwnd) == GetParent(Widget()->hwnd)) {
      SendMessageW(radio->Widget()->hwnd, BM_SETCHECK, BST_UNCHECKED, 0);
    }
  }
}
