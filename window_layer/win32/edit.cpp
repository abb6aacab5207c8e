// TEdit on the system's EDIT control.

#include "window_layer/edit.h"

#include <algorithm>
#include <vector>

#include "window_layer/fonts.h"
#include "window_layer/win32/win32.h"

using layer::win32::Kind;
using layer::win32::Narrow;
using layer::win32::Wide;
using layer::win32::WindowText;

// EM_LIMITTEXT limits what the user types and pastes; a text the program writes with
// WM_SETTEXT is never cut. EN_CHANGE comes for both.
TEdit::TEdit(TControl* parent, std::string name) : TControl(parent, std::move(name)) {
  layer::win32::Widget* widget =
      layer::win32::CreateChild(Kind::Edit, *parent, L"EDIT", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE);
  widget->command = [this](WORD code) {
    if (code == EN_CHANGE) RouteChange();
  };
  Attach(widget);
}

std::string TEdit::Text() const { return Narrow(WindowText(Widget()->hwnd)); }

// The system's write shows the text from its first character with the caret at the
// start; the caret then goes after the end when the whole text is in view (edit.h).
void TEdit::SetText(const std::string& text) {
  if (text == Text()) return;
  HWND hwnd = Widget()->hwnd;
  SetWindowTextW(hwnd, Wide(text).c_str());
  const std::wstring shown = WindowText(hwnd);
  RECT client{};
  GetClientRect(hwnd, &client);
  const LRESULT margins = SendMessageW(hwnd, EM_GETMARGINS, 0, 0);
  HDC dc = GetDC(hwnd);
  HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(hwnd, WM_GETFONT, 0, 0)));
  SIZE size{};
  GetTextExtentPoint32W(dc, shown.c_str(), static_cast<int>(shown.size()), &size);
  SelectObject(dc, previous);
  ReleaseDC(hwnd, dc);
  if (size.cx <= client.right - LOWORD(margins) - HIWORD(margins) - 1) {
    const auto end = static_cast<WPARAM>(shown.size());
    SendMessageW(hwnd, EM_SETSEL, end, static_cast<LPARAM>(end));
  }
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
