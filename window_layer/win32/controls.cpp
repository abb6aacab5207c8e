// The system's own controls behind the layer's: EDIT, an editable COMBOBOX, BUTTON
// (push, owner-drawn picture and radio buttons) and STATIC (labels and panels).

#include <algorithm>

#include "window_layer/buttons.h"
#include "window_layer/combo_box.h"
#include "window_layer/edit.h"
#include "window_layer/fonts.h"
#include "window_layer/form.h"
#include "window_layer/labels.h"
#include "window_layer/win32/win32.h"

using layer::win32::Kind;
using WidgetRecord = layer::win32::Widget;
using layer::win32::Narrow;
using layer::win32::Wide;
using layer::win32::WindowText;

namespace {

HWND ParentWindow(TControl* parent) { return parent->Widget()->hwnd; }

WidgetRecord* MakeWidget(Kind kind, TControl* parent, const wchar_t* systemClass, DWORD style, DWORD exStyle) {
  auto* widget = new WidgetRecord();
  widget->kind = kind;
  layer::win32::CreateChild(widget, systemClass, style, exStyle, ParentWindow(parent));
  return widget;
}

}  // namespace

// ---- TEdit ----

// EM_LIMITTEXT limits what the user types and pastes; a text the program writes with
// WM_SETTEXT is never cut. EN_CHANGE comes for both.
TEdit::TEdit(TControl* parent, std::string name) : TControl(parent, std::move(name)) {
  Attach(MakeWidget(Kind::Edit, parent, L"EDIT", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE));
}

std::string TEdit::Text() const { return Narrow(WindowText(Widget()->hwnd)); }

void TEdit::SetText(const std::string& text) {
  if (text == Text()) return;
  SetWindowTextW(Widget()->hwnd, Wide(text).c_str());
}

void TEdit::ApplyMaxLength() {
  SendMessageW(Widget()->hwnd, EM_LIMITTEXT, static_cast<WPARAM>(std::max(maxLength_, 0)), 0);
}

namespace {

// The width of `length` of a number's widest characters: digits, with up to four of them
// taken by the exponent mark, the comma and two signs where those are wider.
int WidestNumberWidth(HDC dc, int length) {
  auto advance = [dc](wchar_t c) {
    SIZE size{};
    GetTextExtentPoint32W(dc, &c, 1, &size);
    return static_cast<int>(size.cx);
  };
  int digit = 0;
  for (wchar_t d = L'0'; d <= L'9'; ++d) digit = std::max(digit, advance(d));
  int width = digit * length;
  int digits = length;
  for (wchar_t other : {L'E', L',', L'-', L'-'}) {
    const int wider = advance(other) - digit;
    if (digits > 0 && wider > 0) {
      width += wider;
      --digits;
    }
  }
  return width;
}

}  // namespace

// The longest number the field is made for shows whole: when the font would draw it
// wider than the field, the face's narrow variant at the same height is taken, else a
// smaller size.
void TEdit::FontApplied() {
  fontApplied_ = true;
  const int length = ShownLength();
  HWND hwnd = Widget()->hwnd;
  RECT client{};
  GetClientRect(hwnd, &client);
  const LRESULT margins = SendMessageW(hwnd, EM_GETMARGINS, 0, 0);
  const int room = client.right - LOWORD(margins) - HIWORD(margins) - 1;
  if (length <= 0 || room <= 0) return;
  const TFont designed = Font();
  std::vector<TFont> candidates{designed};
  const std::string narrow = InstalledNarrowFamily(InstalledFontFamily(designed.Name));
  for (int pixels = designed.Height; pixels >= 6; --pixels) {
    TFont smaller = designed;
    smaller.Height = pixels;
    if (!narrow.empty()) {
      smaller.Name = narrow;
      candidates.push_back(smaller);
      smaller.Name = designed.Name;
    }
    if (pixels < designed.Height) candidates.push_back(smaller);
  }
  HDC dc = GetDC(hwnd);
  HFONT fitted = nullptr;
  for (const TFont& candidate : candidates) {
    HFONT font = layer::win32::CreateFontOf(candidate);
    HGDIOBJ previous = SelectObject(dc, font);
    const bool fits = WidestNumberWidth(dc, length) <= room;
    SelectObject(dc, previous);
    if (fits) {
      fitted = font;
      break;
    }
    DeleteObject(font);
  }
  ReleaseDC(hwnd, dc);
  if (fitted == nullptr) return;
  if (Widget()->font != nullptr) DeleteObject(Widget()->font);
  Widget()->font = fitted;
  SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(fitted), TRUE);
}

bool TEdit::ReadOnly() const { return (GetWindowLongW(Widget()->hwnd, GWL_STYLE) & ES_READONLY) != 0; }
void TEdit::SetReadOnly(bool readOnly) { SendMessageW(Widget()->hwnd, EM_SETREADONLY, readOnly ? TRUE : FALSE, 0); }

int TEdit::SelStart() const {
  DWORD start = 0, end = 0;
  SendMessageW(Widget()->hwnd, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return static_cast<int>(start);
}

void TEdit::SetSelStart(int position) {
  const int length = GetWindowTextLengthW(Widget()->hwnd);
  const int at = std::clamp(position, 0, length);
  SendMessageW(Widget()->hwnd, EM_SETSEL, static_cast<WPARAM>(at), static_cast<LPARAM>(at));
  SendMessageW(Widget()->hwnd, EM_SCROLLCARET, 0, 0);
}

int TEdit::SelLength() const {
  DWORD start = 0, end = 0;
  SendMessageW(Widget()->hwnd, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return static_cast<int>(end - start);
}

// ---- TComboBox ----

// CBS_DROPDOWN: an edit field and a list. The user's typing comes as CBN_EDITCHANGE, a
// pick from the list as CBN_SELCHANGE; WM_SETTEXT from the program raises neither.
TComboBox::TComboBox(TControl* parent, std::string name) : TControl(parent, std::move(name)) {
  WidgetRecord* widget =
      MakeWidget(Kind::Combo, parent, L"COMBOBOX", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL, 0);
  Attach(widget);
  // Keys, characters and the mouse come to the box's own edit.
  layer::win32::RouteChildOf(widget, GetWindow(widget->hwnd, GW_CHILD));
}

std::string TComboBox::Text() const { return Narrow(WindowText(Widget()->hwnd)); }

void TComboBox::SetText(const std::string& text) {
  if (text == Text()) return;
  SetWindowTextW(Widget()->hwnd, Wide(text).c_str());
}

void TComboBox::SetItems(const std::vector<std::string>& items) {
  HWND hwnd = Widget()->hwnd;
  const std::wstring text = WindowText(hwnd);
  SendMessageW(hwnd, CB_RESETCONTENT, 0, 0);
  for (const std::string& item : items) {
    SendMessageW(hwnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(item).c_str()));
  }
  SetWindowTextW(hwnd, text.c_str());
}

std::vector<std::string> TComboBox::Items() const {
  HWND hwnd = Widget()->hwnd;
  std::vector<std::string> items;
  const auto count = static_cast<int>(SendMessageW(hwnd, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    std::wstring item(static_cast<std::size_t>(SendMessageW(hwnd, CB_GETLBTEXTLEN, i, 0)) + 1, L'\0');
    const auto copied = SendMessageW(hwnd, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item.data()));
    item.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
    items.push_back(Narrow(item));
  }
  return items;
}

void TComboBox::SetItemHeight(int height) { SendMessageW(Widget()->hwnd, CB_SETITEMHEIGHT, 0, height); }

void TComboBox::ApplyColor() { TControl::ApplyColor(); }

void TComboBox::ShowPickedItem(const std::string& item) { SetWindowTextW(Widget()->hwnd, Wide(item).c_str()); }

// ---- Buttons ----

TButton::TButton(TControl* parent, std::string name) : TControl(parent, std::move(name)) {
  WidgetRecord* widget = MakeWidget(Kind::Button, parent, L"BUTTON", WS_TABSTOP | BS_PUSHBUTTON, 0);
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
  WidgetRecord* widget = MakeWidget(Kind::Radio, parent, L"BUTTON", WS_TABSTOP | BS_AUTORADIOBUTTON, 0);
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

// ---- Labels and panels ----

TLabel::TLabel(TControl* parent, std::string name) : TControl(parent, std::move(name)) {
  WidgetRecord* widget = MakeWidget(Kind::Label, parent, L"STATIC", SS_LEFT | SS_NOPREFIX | SS_NOTIFY, 0);
  widget->transparent = true;
  // A label lies on its parent's surface: the form's hit test covers it.
  SetAnswersHitTest();
  Attach(widget);
}

void TLabel::ShowCaption() { SetWindowTextW(Widget()->hwnd, Wide(caption_).c_str()); }

void TLabel::SetTransparent(bool transparent) {
  transparent_ = transparent;
  Widget()->transparent = transparent;
  ColorChanged();
}

void TLabel::ApplyColor() { TControl::ApplyColor(); }

void TLabel::FitToText() {
  if (!autoSize_) return;
  HWND hwnd = Widget()->hwnd;
  RECT bounds{};
  GetWindowRect(hwnd, &bounds);
  MapWindowPoints(HWND_DESKTOP, GetParent(hwnd), reinterpret_cast<POINT*>(&bounds), 2);
  if (designedWidth_ < 0) {
    designedWidth_ = bounds.right - bounds.left;
    designedHeight_ = bounds.bottom - bounds.top;
  }
  int width = designedWidth_, height = designedHeight_;
  if (!caption_.empty()) {
    HDC dc = GetDC(hwnd);
    HGDIOBJ previous = SelectObject(dc, Widget()->font != nullptr ? Widget()->font : GetStockObject(DEFAULT_GUI_FONT));
    const std::wstring text = Wide(caption_);
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, previous);
    ReleaseDC(hwnd, dc);
    width = size.cx;
    height = metrics.tmHeight;
  }
  SetWindowPos(hwnd, nullptr, bounds.left, bounds.top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  // The whole label is drawn again in its new size, the parent's surface where it shrank.
  RedrawWindow(GetParent(hwnd), &bounds, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  InvalidateRect(hwnd, nullptr, TRUE);
}

// A STATIC that paints a raised bevel of one pixel (system.cpp).
TPanel::TPanel(TControl* parent, std::string name) : TControl(parent, std::move(name)) {
  Attach(MakeWidget(Kind::Panel, parent, L"STATIC", SS_NOTIFY, 0));
}
