#pragma once
// The Win32 back-end's records of its windows and its ways with the system. Internal to
// the back-end.
//
// The layer names the platform's own constants and calls (VK_RETURN, WS_POPUP, HTCAPTION,
// MB_ICONERROR, IDOK, RGB, MessageBox, ...) with the platform's values, so <windows.h>
// comes after the layer's headers: each source of the back-end includes this header
// after those it uses (its own source, win32.cpp, first: it uses none), and from here on
// the system's macros stand for the same values. The names that are calls of the
// layer (MessageBox, ShellExecute, SendMessage) are calls of the layer here too: the
// system's are reached by their W names. window_layer/drag.h, whose ReleaseCapture is the
// system's own name, is implemented in a source of its own (drag.cpp) that does not
// include this header.

#include <functional>
#include <string>

#include "window_layer/colors.h"
#include "window_layer/object.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

// After <windows.h>, whose types it uses.
#include <shellapi.h>
#undef MessageBox
#undef SendMessage
#undef ShellExecute

// The layer's classes that the back-end's records and calls name: they stand above the
// records, which know them by name alone.
class TControl;
class TForm;
struct TFont;

namespace layer::win32 {

enum class Kind { Form, Edit, Button, PictureButton, Radio, Label, Panel, Combo, MenuBar };

// One window of a control or a form (the form's window is its client surface too).
struct Widget {
  Kind kind = Kind::Form;
  HWND hwnd = nullptr;
  TControl* control = nullptr;
  HBRUSH brush = nullptr;  // the control's colour
  COLORREF background = 0;
  COLORREF text = 0;
  bool transparent = false;  // labels and radio buttons: the parent's colour behind them
  HFONT font = nullptr;
  bool handCursor = false;
  // The control's answer to a notification of its window (WM_COMMAND with `code`), which
  // reaches the form's window; set by the control that has one.
  std::function<void(WORD code)> command;
  // An owner-drawn control's drawing (WM_DRAWITEM, which reaches the form's window too).
  std::function<void(const DRAWITEMSTRUCT& item)> draw;
  // Forms: the client size asked for, applied again whenever the frame changes.
  int clientWidth = 0;
  int clientHeight = 0;
  HMENU menu = nullptr;      // the menu bar (Kind::MenuBar and forms that have one)
  HWND lastFocus = nullptr;  // forms: the control that had the focus when it was deactivated
  ~Widget();
};

struct MenuBar {
  HMENU menu = nullptr;
  Widget* host = nullptr;  // the bar as the form knows it (TForm::AttachMenu)
};
struct Menu {
  HMENU menu = nullptr;
};
struct MenuCommand {
  UINT id = 0;
  HMENU parent = nullptr;       // the bar or submenu that holds the item
  std::function<void()> click;  // the item's command (TMenuItem::Click)
};
struct Application {
  int exitCode = 0;
};

// The name of a control's or form's window in the window system (window_layer/control.h):
// the window property kNameProperty holds a global atom of the control's name, which other
// programs read too. GiveName sets it (nothing for an empty name), ForgetName removes it
// and lets go of the atom, as the window is destroyed.
constexpr const wchar_t* kNameProperty = L"ZelmarinName";
void GiveName(HWND hwnd, const std::string& name);
void ForgetName(HWND hwnd);

// The text boundary: Windows-1251 <-> UTF-16. A character the code page lacks becomes '?'.
std::wstring Wide(const std::string& cp1251);
std::string Narrow(const std::wstring& text);
std::wstring WindowText(HWND hwnd);

COLORREF ColorRef(TColor color);
// The character set of every font the back-end makes. The program's texts are Russian
// whatever the system's code page: a font of the default set would be chosen for the
// system's (Western on a Western system) and draw bars for the Cyrillic letters, as the
// raster "MS Sans Serif" of code page 1252 does.
inline constexpr BYTE kTextCharset = RUSSIAN_CHARSET;
// The system's font of a control's font, in kTextCharset.
HFONT CreateFontOf(const TFont& font);

// The window class of the forms (registered on first use) and the program's instance.
const wchar_t* FormClass();
HINSTANCE Instance();
// The program's icon from its icon resource (resources/program_resources.h), at the size
// the system gives big or small icons; nullptr for a program without that resource (the
// test programs). Loaded once for each size and shared: the same handle every time.
HICON ProgramIcon(bool small);
// ProgramIcon, or the system's icon of an application for a program without one.
HICON WindowClassIcon(bool small);

// The record and window of a system control (EDIT, BUTTON, STATIC, COMBOBOX) as a child of
// the window of `parent`, its messages routed through the back-end before the system's own
// procedure sees them.
Widget* CreateChild(Kind kind, const TControl& parent, const wchar_t* systemClass, DWORD style, DWORD exStyle);
// Routes the messages of a window that the system made inside a control (the edit of a
// drop-down box) to that control.
void RouteChildOf(Widget* widget, HWND inner);
// The record of one of our windows (for the edit of a drop-down box, the box's), or nullptr.
Widget* WidgetOf(HWND hwnd);

// A letter typed in an opened drop-down of a form's menu (WM_MENUCHAR, which the system
// sends since the captions mark no letter): selects the next item after the selected one
// whose caption begins with the letter, whatever its case, and runs nothing. False when
// no item begins with it (the system then beeps). menu.cpp.
bool SelectItemByLetter(HWND form, WPARAM wParam, LPARAM lParam, LRESULT& result);
// The message that SelectItemByLetter posts to the form, and its handling there.
inline constexpr UINT kCheckMenuSelection = WM_APP + 1;
void CheckMenuSelection(HWND form, WPARAM wParam, LPARAM lParam);

// The menu command of that id, or nullptr; ids are given out on registration.
UINT RegisterMenuCommand(MenuCommand* command);
void UnregisterMenuCommand(UINT id);
MenuCommand* FindMenuCommand(UINT id);

// Shift keys and mouse buttons held now.
TShiftState CurrentShift();
// The mouse button of a button message: 0 left, 1 right, 2 middle (-1 for another message).
int ButtonOfMessage(UINT message);
bool IsDoubleClickMessage(UINT message);

// The form's window procedure (form.cpp).
LRESULT CALLBACK FormProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Runs the message loop until PostQuitMessage, or, for a modal form, until `until`
// returns false. Tab and Shift+Tab move the focus among the tab stops of a form.
int RunMessageLoop(bool (*until)(void*), void* context);

// Where the keyboard is: the active window of the program and its control that has the
// focus (nullptr when the window itself has it).
struct KeyboardPlace {
  HWND window = nullptr;
  HWND focus = nullptr;
};
KeyboardPlace KeyboardNow();
// Makes `place.window` active again, with the focus in `place.focus` while that is still
// one of its shown and enabled controls (else where the window's activation puts it).
// Nothing happens when the window is gone, hidden or disabled: a modal window shown over
// it gives the keyboard back itself when it closes. A modal form, a message box and the
// help window give the keyboard back so, when they close, to where it was when they
// opened, whichever window the system activates next.
void ReturnKeyboardTo(const KeyboardPlace& place);

}  // namespace layer::win32
