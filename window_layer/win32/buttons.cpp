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

namespace {

// A picture button: the system's push-button face, the picture centred on it (one pixel
// down and right while pressed), its bottom-left colour left out.
// `glyph` is null before a picture is given.
void DrawPictureButton(const TGlyph* glyph, const DRAWITEMSTRUCT& item) {
  RECT r = item.rcItem;
  const bool pressed = (item.itemState & ODS_SELECTED) != 0;
  DrawFrameControl(item.hDC, &r, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));
  if (glyph != nullptr) {
    const TColor transparent = glyph->Pixels[static_cast<std::size_t>(glyph->Height - 1) * glyph->Width];
    const int left = (r.right - r.left - glyph->Width) / 2 + (pressed ? 1 : 0);
    const int top = (r.bottom - r.top - glyph->Height) / 2 + (pressed ? 1 : 0);
    for (int row = 0; row < glyph->Height; ++row) {
      for (int column = 0; column < glyph->Width; ++column) {
        const TColor c = glyph->Pixels[static_cast<std::size_t>(row) * glyph->Width + column];
        if (c != transparent) SetPixelV(item.hDC, left + column, top + row, layer::win32::ColorRef(c));
      }
    }
  }
  if (item.itemState & ODS_FOCUS) {
    RECT focus = r;
    InflateRect(&focus, -4, -4);
    DrawFocusRect(item.hDC, &focus);
  }
}

// The BUTTON window of `control`, a tab stop: a click comes as BN_CLICKED, from the mouse
// and from the keyboard, and is the control's click.
WidgetRecord* ButtonWindow(TControl& control, Kind kind, const TControl& parent, DWORD style) {
  WidgetRecord* widget = layer::win32::CreateChild(kind, parent, L"BUTTON", WS_TABSTOP | style, 0);
  widget->command = [&control](WORD code) {
    if (code == BN_CLICKED) control.RouteClick();
  };
  return widget;
}

}  // namespace

TButton::TButton(TControl* parent, std::string name) : TControl(parent, std::move(name)) {
  WidgetRecord* widget = ButtonWindow(*this, Kind::Button, *parent, BS_PUSHBUTTON);
  SetClicksFromWidget();
  SetColor(clBtnFace);
  Attach(widget);
}

std::string TButton::Caption() const { return Narrow(WindowText(Widget()->hwnd)); }
void TButton::SetCaption(const std::string& caption) { SetWindowTextW(Widget()->hwnd, Wide(caption).c_str()); }

// The button draws the picture (WM_DRAWITEM) on the system's button face, without the
// window text: that is the button's name for assistive technology (SetAccessibleName).
TBitBtn::TBitBtn(TControl* parent, std::string name) : TButton(parent, std::move(name)) {
  Widget()->kind = Kind::PictureButton;
  Widget()->draw = [](const DRAWITEMSTRUCT& item) { DrawPictureButton(nullptr, item); };
  HWND hwnd = Widget()->hwnd;
  SetWindowLongW(hwnd, GWL_STYLE, (GetWindowLongW(hwnd, GWL_STYLE) & ~BS_TYPEMASK) | BS_OWNERDRAW);
}

void TBitBtn::ShowGlyph(const TGlyph& glyph) {
  Widget()->draw = [glyph](const DRAWITEMSTRUCT& item) { DrawPictureButton(&glyph, item); };
  InvalidateRect(Widget()->hwnd, nullptr, TRUE);
}

// BS_AUTORADIOBUTTON: a click checks the button and unchecks the other radio buttons
// among its siblings.
TRadioButton::TRadioButton(TControl* parent, std::string name) : TControl(parent, std::move(name)) {
  WidgetRecord* widget = ButtonWindow(*this, Kind::Radio, *parent, BS_AUTORADIOBUTTON);
  // Only as wide as its circle, it lies on its parent's surface: the parent's colour
  // round the circle, as the Qt back-end draws it.
  widget->transparent = true;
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
