// TLabel and TPanel on the system's STATIC control.

#include "window_layer/labels.h"

#include "window_layer/win32/accessibility.h"
#include "window_layer/win32/win32.h"

using layer::win32::Kind;
using layer::win32::Wide;
using WidgetRecord = layer::win32::Widget;

TLabel::TLabel(TControl* parent, std::string name) : TControl(parent, std::move(name)) {
  WidgetRecord* widget =
      layer::win32::CreateChild(Kind::Label, *parent, L"STATIC", SS_LEFT | SS_NOPREFIX | SS_NOTIFY, 0);
  widget->transparent = true;
  // A label lies on its parent's surface: the form's hit test covers it.
  SetAnswersHitTest();
  Attach(widget);
}

// The system announces the new window text as a change of the label's name; a live
// region announces its change too.
void TLabel::ShowCaption() {
  SetWindowTextW(Widget()->hwnd, Wide(caption_).c_str());
  if (accessibleRole_ == TAccessibleRole::LiveText) layer::win32::AnnounceLiveRegion(Widget()->hwnd);
}

void TLabel::ShowAccessibleRole() {
  if (accessibleRole_ == TAccessibleRole::StatusLine) layer::win32::AnnotateStatusBar(Widget()->hwnd);
  if (accessibleRole_ == TAccessibleRole::LiveText) layer::win32::AnnotateLiveRegion(Widget()->hwnd);
}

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
    const std::wstring text = Wide(caption_);
    SIZE size{};
    TEXTMETRICW metrics{};
    const auto measure = [&](HGDIOBJ font) {
      HGDIOBJ previous = SelectObject(dc, font);
      GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
      GetTextMetricsW(dc, &metrics);
      SelectObject(dc, previous);
    };
    if (maxWidth_ <= 0) {
      measure(Widget()->font != nullptr ? Widget()->font : GetStockObject(DEFAULT_GUI_FONT));
    } else {
      // Within the widest allowed: the designed font, or the first of the fitting fonts
      // that keeps the caption inside it (the last one when none does).
      HFONT fitted = nullptr;
      for (const TFont& candidate : FittingFonts(Font())) {
        if (fitted != nullptr) DeleteObject(fitted);
        fitted = layer::win32::CreateFontOf(candidate);
        measure(fitted);
        if (size.cx <= maxWidth_) break;
      }
      if (Widget()->font != nullptr) DeleteObject(Widget()->font);
      Widget()->font = fitted;
      SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(fitted), FALSE);
    }
    ReleaseDC(hwnd, dc);
    width = size.cx;
    height = metrics.tmHeight;
  }
  SetWindowPos(hwnd, nullptr, bounds.left, bounds.top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  // The whole label is drawn again in its new size, the parent's surface where it shrank.
  RedrawWindow(GetParent(hwnd), &bounds, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  InvalidateRect(hwnd, nullptr, TRUE);
}

// A STATIC that paints a raised bevel of one pixel (control.cpp routes its WM_PAINT).
TPanel::TPanel(TControl* parent, std::string name) : TControl(parent, std::move(name)) {
  Attach(layer::win32::CreateChild(Kind::Panel, *parent, L"STATIC", SS_NOTIFY, 0));
}
