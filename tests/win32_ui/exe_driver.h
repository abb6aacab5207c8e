#pragma once
// Driving zelmarin.exe from a test program in the same Wine prefix, as a user drives it:
// keys and mouse clicks through SendInput (the system's own input, so keys reach the
// focused control through the program's message loop, key-down and character messages
// alike), texts read back with WM_GETTEXT, pixels read off the screen. The program's
// windows are found by the names the window layer gives them: the window property
// "ZelmarinName" (window_layer/control.h) of each form's and control's window.
//
// The test program's main() (exe_driver.cpp) takes the path of zelmarin.exe as its first
// argument, a Unix path under Wine (its drive Z:) or a Windows one:
//   zelmarin_exe_window_test PATH_OF_ZELMARIN_EXE [GTEST OPTION...]

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace exe_driver {

// The program under test.
const std::wstring& ProgramPath();

// ---- Windows ----

std::wstring TextOf(HWND hwnd);
std::wstring ClassOf(HWND hwnd);
// The name the window layer gives the window, "" for a window without one.
std::wstring NameOf(HWND hwnd);
HWND ChildNamed(HWND parent, const std::wstring& name);
HWND ChildWithText(HWND parent, const std::wstring& text);
// The children of that window class, from the top and from the left.
std::vector<HWND> Children(HWND parent, const wchar_t* windowClass);
// A shown top-level window of that caption, or nullptr.
HWND ShownWindow(const std::wstring& caption);
// The top-level window of the process that carries the form's name (shown or not), or nullptr.
HWND FormWindow(DWORD process, const std::wstring& name);
// The window with the keyboard focus in the thread of `window`, or nullptr.
HWND FocusOf(HWND window);
bool HasFocus(HWND hwnd);

// Waits (up to 15 s, for a slow machine) until `ready` holds; false if it never does.
bool WaitUntil(const std::function<bool()>& ready);

// ---- Input ----

void Send(std::vector<INPUT> inputs);
INPUT KeyInput(WORD vk, bool up);
void Key(WORD vk);
void KeyWith(WORD modifier, WORD vk);
// A key pressed and released, with Shift held around it when asked.
std::vector<INPUT> KeyInputs(WORD vk, bool shift = false);
// A character as the keyboard types it: digits, letters, the operators and the
// punctuation of the layout's keys, Shift where the layout needs it; any other character
// (a Cyrillic letter on a Latin keyboard) as the character itself (KEYEVENTF_UNICODE).
// The input of keys sent in one batch reaches the program in order, each key the window
// that has the focus when the program takes it.
std::vector<INPUT> CharacterInputs(wchar_t c);
void TypeCharacter(wchar_t c);
// Characters, with '\r' for Enter, '\b' for Backspace and '\x1b' for Escape.
void Type(const std::wstring& text);

INPUT MouseInput(int x, int y, DWORD flags);
void MoveMouse(int x, int y);
// A left click (or a double click: `clicks` 2) at the screen point.
void ClickAt(int x, int y, int clicks = 1);
// A click in the middle of the window, or at `dx` from its left edge.
void Click(HWND hwnd, int dx = -1, int clicks = 1);
// Presses the left button at the client point (x, y) of the window, moves the mouse by
// (dx, dy) in steps and lets go.
void Drag(HWND hwnd, int x, int y, int dx, int dy);

// ---- Pixels ----

// A picture of 32-bit pixels (0x00RRGGBB), rows from the top.
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<DWORD> rgb;
  DWORD At(int x, int y) const { return rgb[static_cast<std::size_t>(y) * width + x]; }
};
// What `draw` paints on a device context of that size, read back as pixels.
Pixels Painted(int width, int height, const std::function<void(HDC)>& draw);
// The screen's pixels of a window's client area.
Pixels ClientPixels(HWND window);

// ---- The program ----

// zelmarin.exe started afresh, its main window shown with the focus in its first input;
// ended by closing its main window when the object goes.
class Program {
 public:
  Program();
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  bool Started() const { return main_ != nullptr; }
  HWND Main() const { return main_; }
  DWORD Id() const { return process_.dwProcessId; }
  // The control of the main window of that name, or nullptr.
  HWND Control(const std::wstring& name) const { return ChildNamed(main_, name); }
  // The program's shown message boxes (and its plain message dialogs), oldest first.
  std::vector<HWND> ShownBoxes() const;
  // Ends the program by closing its main window; false if it does not end.
  bool End();

 private:
  PROCESS_INFORMATION process_{};
  HWND main_ = nullptr;
};

// A message box's text (its longest static text) and caption.
struct BoxTexts {
  std::wstring text;
  std::wstring caption;
};
BoxTexts TextsOfBox(HWND box);
// Closes a shown box with Enter, as its OK button; true once it is gone.
bool CloseBox(HWND box);

}  // namespace exe_driver
