// A control's window on the system: its geometry, state and name, and the routing of the
// messages of a system control's window to the control's handlers.

#include "window_layer/control.h"

#include "core/cp1251.h"
#include "window_layer/dispatch.h"
#include "window_layer/form.h"
#include "window_layer/win32/accessibility.h"
#include "window_layer/win32/win32.h"
#include "window_layer/win32/window_move.h"

using WidgetRecord = layer::win32::Widget;

namespace layer::win32 {

void GiveName(HWND hwnd, const std::string& name) {
  if (hwnd == nullptr || name.empty()) return;
  const ATOM atom = GlobalAddAtomW(Wide(name).c_str());
  if (atom != 0) SetPropW(hwnd, kNameProperty, reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(atom)));
}

void ForgetName(HWND hwnd) {
  const auto atom = static_cast<ATOM>(reinterpret_cast<UINT_PTR>(RemovePropW(hwnd, kNameProperty)));
  if (atom != 0) GlobalDeleteAtom(atom);
}

namespace {

// The system's own procedure of a window the back-end routes, kept as a property of it.
const wchar_t* const kSystemProc = L"zelmarin.systemProc";

// The control's share of a message of its window; true when the system's procedure is
// not to see it (`result` is then the answer).
bool Route(Widget* widget, HWND hwnd, WNDPROC system, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  TControl* control = widget->control;
  const int x = static_cast<short>(LOWORD(lParam));
  const int y = static_cast<short>(HIWORD(lParam));
  // Positions of the drop-down box's inner edit are the box's.
  POINT inControl{x, y};
  if (hwnd != widget->hwnd) MapWindowPoints(hwnd, widget->hwnd, &inControl, 1);
  switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: control->RouteKey(static_cast<std::uint16_t>(wParam), CurrentShift(), -1); return false;
    case WM_CHAR: {
      const auto typed = static_cast<char32_t>(wParam);
      const int character = static_cast<unsigned char>(UnicodeToCp1251(typed));
      const int handed = control->RouteKey(0, CurrentShift(), character);
      if (handed == 0) {
        result = 0;
        return true;
      }
      // The field gets the character the handler left, in the code page: one that the code
      // page lacks arrives as '?'.
      const char32_t handedOn = Cp1251ToUnicode(static_cast<unsigned char>(handed));
      if (handedOn == typed) return false;
      result = CallWindowProcW(system, hwnd, message, handedOn, lParam);
      return true;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK: {
      const int button = ButtonOfMessage(message);
      if (control->StartsWindowMove(button, inControl.x, inControl.y)) {
        result = 0;
        return true;
      }
      const bool doubleClick = IsDoubleClickMessage(message);
      result = CallWindowProcW(system, hwnd, message, wParam, lParam);
      control->RouteMousePress(button, CurrentShift() | (doubleClick ? ssDouble : 0u), inControl.x, inControl.y,
                               doubleClick);
      return true;
    }
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: {
      result = CallWindowProcW(system, hwnd, message, wParam, lParam);
      RECT client{};
      GetClientRect(widget->hwnd, &client);
      control->RouteMouseRelease(ButtonOfMessage(message), CurrentShift(), inControl.x, inControl.y,
                                 PtInRect(&client, inControl) != FALSE);
      return true;
    }
    case WM_MOUSEMOVE:
      result = CallWindowProcW(system, hwnd, message, wParam, lParam);
      control->RouteMouseMove(CurrentShift(), inControl.x, inControl.y);
      return true;
    case WM_SETCURSOR:
      if (!widget->handCursor || LOWORD(lParam) != HTCLIENT) return false;
      SetCursor(LoadCursorW(nullptr, IDC_HAND));
      result = TRUE;
      return true;
    case WM_PAINT: {
      if (widget->kind != Kind::Panel) return false;
      // A raised bevel of one pixel around the panel's surface.
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(hwnd, &paint);
      RECT r{};
      GetClientRect(hwnd, &r);
      FillRect(dc, &r, widget->brush);
      DrawEdge(dc, &r, BDR_RAISEDINNER, BF_RECT);
      EndPaint(hwnd, &paint);
      result = 0;
      return true;
    }
    default: return false;
  }
}

// Every message of a system control passes here. A failure in the routing goes to the
// layer's dispatch point, never into the system's code.
LRESULT CALLBACK ChildProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto system = reinterpret_cast<WNDPROC>(GetPropW(hwnd, kSystemProc));
  Widget* widget = WidgetOf(hwnd);
  if (message == WM_NCDESTROY) {
    ForgetName(hwnd);
    RemovePropW(hwnd, kSystemProc);
    SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(system));
    return CallWindowProcW(system, hwnd, message, wParam, lParam);
  }
  if (widget == nullptr || widget->control == nullptr) return CallWindowProcW(system, hwnd, message, wParam, lParam);
  LRESULT result = 0;
  bool handled = false;
  Dispatch(widget->control, [&] { handled = Route(widget, hwnd, system, message, wParam, lParam, result); });
  return handled ? result : CallWindowProcW(system, hwnd, message, wParam, lParam);
}

void Subclass(HWND hwnd, Widget* widget) {
  SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(widget));
  const LONG_PTR system = SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ChildProc));
  SetPropW(hwnd, kSystemProc, reinterpret_cast<HANDLE>(system));
}

}  // namespace

Widget* CreateChild(Kind kind, const TControl& parent, const wchar_t* systemClass, DWORD style, DWORD exStyle) {
  static int nextId = 1000;
  auto* widget = new Widget();
  widget->kind = kind;
  widget->hwnd =
      CreateWindowExW(exStyle, systemClass, L"", WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, parent.Widget()->hwnd,
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(nextId++)), Instance(), nullptr);
  if (widget->hwnd != nullptr) Subclass(widget->hwnd, widget);
  return widget;
}

void RouteChildOf(Widget* widget, HWND inner) {
  if (inner != nullptr) Subclass(inner, widget);
}

}  // namespace layer::win32

TControl::~TControl() {
  if (form_ != nullptr && form_ != this) form_->UnregisterControl(this);
  // A form's window is destroyed by the form itself, after its controls.
  if (parent_ != nullptr && widget_ != nullptr) {
    if (widget_->hwnd != nullptr) DestroyWindow(widget_->hwnd);
    delete widget_;
  }
}

void TControl::Attach(WidgetRecord* widget) {
  widget_ = widget;
  widget_->control = this;
  layer::win32::GiveName(widget_->hwnd, name_);
  if (parent_ != nullptr) fontPending_ = true;  // the parent's font
  ColorChanged();
}

// The system draws with the font and colours at once: nothing waits for the form to be
// shown.
void TControl::UpdateAppearance() {
  if (widget_ == nullptr) return;
  const bool fontApplied = fontPending_;
  if (fontPending_ && widget_->hwnd != nullptr) {
    HFONT previous = widget_->font;
    widget_->font = layer::win32::CreateFontOf(font_);
    SendMessageW(widget_->hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(widget_->font), TRUE);
    if (previous != nullptr) DeleteObject(previous);
  }
  if (textColorPending_) widget_->text = layer::win32::ColorRef(font_.Color);
  if (colorPending_) ApplyColor();
  if (widget_->hwnd != nullptr) InvalidateRect(widget_->hwnd, nullptr, TRUE);
  fontPending_ = textColorPending_ = colorPending_ = false;
  if (fontApplied) FontApplied();
}

namespace {
// The control's rectangle in its parent's client coordinates.
RECT BoundsOf(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  MapWindowPoints(HWND_DESKTOP, GetParent(hwnd), reinterpret_cast<POINT*>(&r), 2);
  return r;
}
}  // namespace

int TControl::Left() const {
  PrepareForm();
  return BoundsOf(widget_->hwnd).left;
}
int TControl::Top() const {
  PrepareForm();
  return BoundsOf(widget_->hwnd).top;
}
int TControl::Width() const {
  PrepareForm();
  const RECT r = BoundsOf(widget_->hwnd);
  return r.right - r.left;
}
int TControl::Height() const {
  PrepareForm();
  const RECT r = BoundsOf(widget_->hwnd);
  return r.bottom - r.top;
}
void TControl::SetLeft(int left) { SetBounds(left, Top(), Width(), Height()); }
void TControl::SetTop(int top) { SetBounds(Left(), top, Width(), Height()); }

void TControl::SetBounds(int left, int top, int width, int height) {
  // A drop-down box's window reaches over its list as well; its field keeps the height
  // that its font gives it.
  if (widget_->kind == layer::win32::Kind::Combo) height += 160;
  MoveWindow(widget_->hwnd, left, top, width, height, TRUE);
}

void TControl::ApplyColor() {
  if (widget_->brush != nullptr) DeleteObject(widget_->brush);
  widget_->background = layer::win32::ColorRef(color_);
  widget_->brush = CreateSolidBrush(widget_->background);
}

void TControl::SetCursor(TCursor cursor) { widget_->handCursor = cursor == TCursor::crHandPoint; }

bool TControl::Visible() const { return (GetWindowLongW(widget_->hwnd, GWL_STYLE) & WS_VISIBLE) != 0; }
void TControl::SetVisible(bool visible) { ShowWindow(widget_->hwnd, visible ? SW_SHOWNA : SW_HIDE); }
bool TControl::Enabled() const { return IsWindowEnabled(widget_->hwnd) != FALSE; }
void TControl::SetEnabled(bool enabled) { EnableWindow(widget_->hwnd, enabled ? TRUE : FALSE); }

void TControl::SetFocus() {
  HWND window = GetAncestor(widget_->hwnd, GA_ROOT);
  if (IsWindowVisible(window) && GetActiveWindow() != window) {
    SetForegroundWindow(window);
    SetActiveWindow(window);
  }
  ::SetFocus(widget_->hwnd);
}

bool TControl::Focused() const {
  HWND focus = GetFocus();
  return focus != nullptr && (focus == widget_->hwnd || IsChild(widget_->hwnd, focus));
}

void TControl::SetTabStop(bool tabStop) {
  LONG style = GetWindowLongW(widget_->hwnd, GWL_STYLE);
  style = tabStop ? (style | WS_TABSTOP) : (style & ~WS_TABSTOP);
  SetWindowLongW(widget_->hwnd, GWL_STYLE, style);
}

// The name is the control's MSAA name where the system annotates one. A picture button
// draws its face without its text (buttons.cpp), and a panel paints a bevel only (the
// routing above): their window texts are free to carry the name as well, which the
// system reads where it annotates nothing.
bool TControl::SetAccessibleName(const std::string& name) {
  const bool annotated = layer::win32::AnnotateName(widget_->hwnd, layer::win32::Wide(name));
  const auto kind = widget_->kind;
  if (kind != layer::win32::Kind::PictureButton && kind != layer::win32::Kind::Panel) return annotated;
  SetWindowTextW(widget_->hwnd, layer::win32::Wide(name).c_str());
  return true;
}

void TControl::ShowAccessibleDescription(const std::string& description) {
  layer::win32::AnnotateDescription(widget_->hwnd, layer::win32::Wide(description));
}

// A label whose form answers HTCAPTION under the press starts the system's move of the
// window, as a press on a title bar does; the form's own surface answers WM_NCHITTEST
// itself (form.cpp), so presses there never come here.
bool TControl::StartsWindowMove(int button, int x, int y) {
  if (!answersHitTest_ || button != 0 || form_ == nullptr || form_ == this) return false;
  POINT inForm{x, y};
  MapWindowPoints(widget_->hwnd, form_->Window()->hwnd, &inForm, 1);
  int answer = HTCLIENT;
  Dispatch(form_, [&] { answer = form_->HitTest(inForm.x, inForm.y, HTCLIENT); });
  if (answer != HTCAPTION) return false;
  layer::win32::ReleaseMouseCapture();
  layer::win32::MoveWithMouse(*form_->Window());
  return true;
}
