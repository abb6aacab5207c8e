// The back-end's ways with the system: the text boundary, colours, fonts, the routing of
// the system controls' messages to their controls, the menu commands and the message
// loop.

#include "window_layer/win32/win32.h"

#include <map>

#include "core/cp1251.h"
#include "resources/program_resources.h"

namespace layer::win32 {

namespace {

const wchar_t* const kSystemProc = L"zelmarin.systemProc";

}  // namespace

Widget::~Widget() {
  if (brush != nullptr) DeleteObject(brush);
  if (font != nullptr) DeleteObject(font);
}

std::wstring Wide(const std::string& cp1251) {
  std::wstring text;
  text.reserve(cp1251.size());
  for (unsigned char byte : cp1251) text.push_back(static_cast<wchar_t>(Cp1251ToUnicode(byte)));
  return text;
}

std::string Narrow(const std::wstring& text) {
  std::string cp1251;
  cp1251.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    // A pair of surrogates is one character, which the code page lacks.
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
      ++i;
      cp1251.push_back('?');
      continue;
    }
    cp1251.push_back(UnicodeToCp1251(c));
  }
  return cp1251;
}

std::wstring WindowText(HWND hwnd) {
  const int length = GetWindowTextLengthW(hwnd);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const int copied = GetWindowTextW(hwnd, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
  return text;
}

COLORREF ColorRef(TColor color) {
  if (IsSystemColor(color)) return GetSysColor(static_cast<int>(color & 0xFF));
  return static_cast<COLORREF>(color & 0xFFFFFF);
}

HFONT CreateFontOf(const TFont& font) {
  return CreateFontW(-font.Height, 0, 0, 0, font.Bold ? FW_BOLD : FW_NORMAL, font.Italic ? TRUE : FALSE, FALSE, FALSE,
                     DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH | FF_DONTCARE, Wide(font.Name).c_str());
}

HINSTANCE Instance() { return GetModuleHandleW(nullptr); }

HICON ProgramIcon(bool small) {
  const wchar_t* const name = MAKEINTRESOURCEW(ZELMARIN_ICON_RESOURCE);
  if (FindResourceW(Instance(), name, RT_GROUP_ICON) == nullptr) return nullptr;
  const int size = GetSystemMetrics(small ? SM_CXSMICON : SM_CXICON);
  return static_cast<HICON>(LoadImageW(Instance(), name, IMAGE_ICON, size, size, LR_SHARED));
}

HICON WindowClassIcon(bool small) {
  HICON icon = ProgramIcon(small);
  return icon != nullptr ? icon : LoadIconW(nullptr, IDI_APPLICATION);
}

const wchar_t* FormClass() {
  static const wchar_t* const name = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = FormProc;
    wc.hInstance = Instance();
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // Every form shows the program's icon unless it is given one of its own.
    wc.hIcon = WindowClassIcon(false);
    wc.hIconSm = WindowClassIcon(true);
    wc.lpszClassName = L"ZelmarinForm";
    RegisterClassExW(&wc);
    return L"ZelmarinForm";
  }();
  return name;
}

Widget* WidgetOf(HWND hwnd) {
  return hwnd != nullptr ? reinterpret_cast<Widget*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA)) : nullptr;
}

TShiftState CurrentShift() {
  TShiftState shift = 0;
  if (GetKeyState(VK_SHIFT) < 0) shift |= ssShift;
  if (GetKeyState(VK_CONTROL) < 0) shift |= ssCtrl;
  if (GetKeyState(VK_MENU) < 0) shift |= ssAlt;
  if (GetKeyState(VK_LBUTTON) < 0) shift |= ssLeft;
  if (GetKeyState(VK_RBUTTON) < 0) shift |= ssRight;
  if (GetKeyState(VK_MBUTTON) < 0) shift |= ssMiddle;
  return shift;
}

int ButtonOfMessage(UINT message) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK: return 0;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK: return 1;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK: return 2;
    default: return -1;
  }
}

bool IsDoubleClickMessage(UINT message) {
  return message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDBLCLK || message == WM_MBUTTONDBLCLK;
}

namespace {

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

namespace {
std::map<UINT, MenuCommand*>& MenuCommands() {
  static std::map<UINT, MenuCommand*> commands;
  return commands;
}
}  // namespace

UINT RegisterMenuCommand(MenuCommand* command) {
  static UINT nextId = 100;
  command->id = nextId++;
  MenuCommands()[command->id] = command;
  return command->id;
}
void UnregisterMenuCommand(UINT id) { MenuCommands().erase(id); }
MenuCommand* FindMenuCommand(UINT id) {
  const auto found = MenuCommands().find(id);
  return found == MenuCommands().end() ? nullptr : found->second;
}

namespace {

// The form's window that holds `hwnd` (a control or a window inside one), or nullptr.
HWND FormWindowOf(HWND hwnd) {
  HWND top = GetAncestor(hwnd, GA_ROOT);
  Widget* widget = top != nullptr ? reinterpret_cast<Widget*>(GetWindowLongPtrW(top, GWLP_USERDATA)) : nullptr;
  return widget != nullptr && widget->kind == Kind::Form ? top : nullptr;
}

// Tab and Shift+Tab: the next tab stop of the form, as a dialog moves the focus. The
// form's controls are in tab order among its children (TForm::ApplyTabOrder).
bool MovesFocus(const MSG& msg) {
  if (msg.message != WM_KEYDOWN || msg.wParam != VK_TAB) return false;
  if ((GetKeyState(VK_CONTROL) < 0) || (GetKeyState(VK_MENU) < 0)) return false;
  HWND form = FormWindowOf(msg.hwnd);
  if (form == nullptr) return false;
  HWND control = msg.hwnd;
  while (control != nullptr && GetParent(control) != form) control = GetParent(control);
  HWND next = GetNextDlgTabItem(form, control == nullptr ? nullptr : control, GetKeyState(VK_SHIFT) < 0);
  if (next != nullptr) SetFocus(next);
  return true;
}

}  // namespace

int RunMessageLoop(bool (*until)(void*), void* context) {
  MSG msg;
  while (until == nullptr || until(context)) {
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got == 0) {
      // The quit message ends the outer loop too.
      if (until != nullptr) PostQuitMessage(static_cast<int>(msg.wParam));
      return static_cast<int>(msg.wParam);
    }
    if (got < 0) return 1;
    if (MovesFocus(msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return 0;
}

}  // namespace layer::win32
