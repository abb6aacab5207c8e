// The back-end's ways with the system: the text boundary, colours, the program's icon and
// the forms' window class, the shift state, the menu commands and the message loop.

#include "window_layer/win32/win32.h"

#include <map>

#include "core/cp1251.h"
#include "resources/program_resources.h"

namespace layer::win32 {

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

KeyboardPlace KeyboardNow() {
  KeyboardPlace place{GetActiveWindow(), GetFocus()};
  if (place.focus != nullptr && !IsChild(place.window, place.focus)) place.focus = nullptr;
  return place;
}

void ReturnKeyboardTo(const KeyboardPlace& place) {
  HWND window = place.window;
  if (window == nullptr || !IsWindow(window) || !IsWindowVisible(window) || !IsWindowEnabled(window)) return;
  if (GetActiveWindow() != window) {
    SetForegroundWindow(window);
    SetActiveWindow(window);
  }
  HWND focus = place.focus;
  if (focus == nullptr || !IsWindow(focus) || !IsChild(window, focus) || !IsWindowVisible(focus) ||
      !IsWindowEnabled(focus)) {
    return;
  }
  SetFocus(focus);
  // A form gives it the same control when it is activated again (form.cpp).
  Widget* widget = WidgetOf(window);
  if (widget != nullptr && widget->kind == Kind::Form && widget->hwnd == window) widget->lastFocus = focus;
}

}  // namespace layer::win32
