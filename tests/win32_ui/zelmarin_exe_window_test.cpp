// zelmarin.exe driven as a user drives it (tests/win32_ui/exe_driver.h): each case starts
// the program, clicks and types with SendInput and reads the controls back, found by the
// names the program gives them. The shared table of window cases runs in the same
// program (window_cases_driver.cpp).
//
//   zelmarin_exe_window_test PATH_OF_ZELMARIN_EXE

#include <gtest/gtest.h>
#include <windows.h>
// After <windows.h>, whose types they use.
#include <initguid.h>
#include <oleacc.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "resources/program_resources.h"  // ZELMARIN_ICON_RESOURCE
#include "resources/zelmarin.xpm"         // zelmarin_xpm, the picture that the program's icon is made from
#include "tests/win32_ui/exe_driver.h"

namespace {

using namespace exe_driver;

// The help window's text: its RichEdit control, of either class.
HWND HelpText(HWND help) {
  for (HWND child = GetWindow(help, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    if (_wcsnicmp(ClassOf(child).c_str(), L"RichEdit", 8) == 0) return child;
  }
  return nullptr;
}

// A line of the help text (EM_GETLINE, which the system carries across processes), its
// end of paragraph left out.
std::wstring LineOf(HWND text, LRESULT line) {
  wchar_t buffer[512] = {};
  *reinterpret_cast<WORD*>(buffer) = 511;
  const LRESULT length = SendMessageW(text, EM_GETLINE, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(buffer));
  std::wstring got(buffer, static_cast<std::size_t>(std::max<LRESULT>(length, 0)));
  while (!got.empty() && (got.back() == L'\r' || got.back() == L'\n')) got.pop_back();
  return got;
}

LRESULT FirstVisibleLine(HWND text) { return SendMessageW(text, EM_GETFIRSTVISIBLELINE, 0, 0); }

// The line at the top of the help window's view: the topic that it shows.
std::wstring TopLine(HWND help) {
  HWND text = HelpText(help);
  return text != nullptr ? LineOf(text, FirstVisibleLine(text)) : std::wstring();
}

class ZelmarinExe : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(program_.Started());
    main_ = program_.Main();
    edit1_ = program_.Control(L"Edit1");
    edit2_ = program_.Control(L"Edit2");
    result_ = program_.Control(L"EditResult");
    combo_ = program_.Control(L"ComboBox1");
    ASSERT_TRUE(edit1_ && edit2_ && result_ && combo_);
  }

  void TearDown() override { EXPECT_TRUE(program_.End()) << "closing the main window ends the program"; }

  // The form of that name, once it is shown; nullptr if it is not.
  HWND ShownForm(const std::wstring& name) {
    HWND form = nullptr;
    WaitUntil([&] {
      form = FormWindow(program_.Id(), name);
      return form != nullptr && IsWindowVisible(form);
    });
    return form != nullptr && IsWindowVisible(form) ? form : nullptr;
  }

  // Types into `field` after a click on it.
  void TypeInto(HWND field, const std::wstring& keys) {
    Click(field);
    ASSERT_TRUE(WaitUntil([&] { return HasFocus(field); }));
    Type(keys);
  }

  // Closes the shown box of that caption with Enter, as its OK button; returns its text.
  std::wstring CloseBox(const std::wstring& caption) {
    HWND box = nullptr;
    if (!WaitUntil([&] { return (box = ShownWindow(caption)) != nullptr; })) return L"(no box \"" + caption + L"\")";
    const std::wstring text = TextsOfBox(box).text;
    EXPECT_TRUE(exe_driver::CloseBox(box)) << "Enter closes the box";
    return text;
  }

  // The About box opened from the keyboard menu (F10, the bar's second item "?", its
  // second command), or nullptr if none came up.
  HWND AboutBoxFromTheMenu() {
    Key(VK_F10);
    Key(VK_RIGHT);
    Key(VK_RETURN);
    Key(VK_DOWN);
    Key(VK_RETURN);
    HWND about = nullptr;
    WaitUntil([&] { return (about = ShownWindow(L"О программе")) != nullptr; });
    return about;
  }

  Program program_;
  HWND main_ = nullptr, edit1_ = nullptr, edit2_ = nullptr, result_ = nullptr, combo_ = nullptr;
};

// The first input as a keyboard calculator: operators apply in the order typed. The
// key-down handlers take Down and Up from one input to the other; Tab and Shift+Tab
// follow the tab order.
TEST_F(ZelmarinExe, RunningCalculationInTheFirstInput) {
  TypeInto(edit1_, L"2+3*4\r");
  EXPECT_TRUE(WaitUntil([&] { return TextOf(edit1_) == L"20"; })) << "Edit1 shows " << TextOf(edit1_).size();
  Key(VK_DOWN);
  EXPECT_TRUE(WaitUntil([&] { return HasFocus(edit2_); })) << "Down";
  Key(VK_UP);
  EXPECT_TRUE(WaitUntil([&] { return HasFocus(edit1_); })) << "Up";
  Key(VK_TAB);
  EXPECT_TRUE(WaitUntil([&] { return HasFocus(edit2_); })) << "Tab";
  KeyWith(VK_SHIFT, VK_TAB);
  EXPECT_TRUE(WaitUntil([&] { return HasFocus(edit1_); })) << "Shift+Tab";
}

// The two-operand calculation: the first value, the operator typed into the editable
// box (which sends the keyboard on to the second input), the second value and Enter.
TEST_F(ZelmarinExe, TwoOperandCalculationThroughTheOperationBox) {
  TypeInto(edit1_, L"12,5");
  Click(combo_, 8);
  ASSERT_TRUE(WaitUntil([&] { return HasFocus(combo_); }));
  Type(L"*");
  ASSERT_TRUE(WaitUntil([&] { return HasFocus(edit2_); })) << "an operator sends the keyboard to the second input";
  Type(L"4\r");
  EXPECT_TRUE(WaitUntil([&] { return TextOf(result_) == L"50"; }));
  EXPECT_EQ(TextOf(edit1_), L"12,5");
  EXPECT_EQ(TextOf(combo_), L"*");
  EXPECT_EQ(TextOf(edit2_), L"4");
}

// A change of the second input (its change event) ends the operation that waits in the
// first: the first input's next digit goes on after its text instead of starting a new
// number, which it would with the operation still waiting.
TEST_F(ZelmarinExe, ChangeOfTheSecondInputEndsTheWaitingOperation) {
  TypeInto(edit1_, L"5+");
  Key(VK_DOWN);
  ASSERT_TRUE(WaitUntil([&] { return HasFocus(edit2_); }));
  Type(L"3");
  ASSERT_TRUE(WaitUntil([&] { return TextOf(edit2_) == L"3"; }));
  Key(VK_UP);
  ASSERT_TRUE(WaitUntil([&] { return HasFocus(edit1_); }));
  Type(L"2");
  EXPECT_TRUE(WaitUntil([&] { return TextOf(edit1_) == L"52"; }))
      << "Edit1 shows " << TextOf(edit1_).size() << " characters";
}

// Key-press handlers discard characters by reference, and the maximum length limits
// typing: the second input takes digits only, the first no more than 22 characters. A
// key with Alt is the menu's, no character. F1 opens the help window at the topic of
// the control's help context or keyword.
TEST_F(ZelmarinExe, CharactersAreFilteredAndLimited) {
  TypeInto(edit2_, L"7q8x");
  EXPECT_TRUE(WaitUntil([&] { return TextOf(edit2_) == L"78"; })) << "letters are discarded";
  TypeInto(edit1_, std::wstring(25, L'9'));
  EXPECT_TRUE(WaitUntil([&] { return TextOf(edit1_) == std::wstring(22, L'9'); }))
      << "Edit1 holds " << TextOf(edit1_).size() << " characters";
  Key(VK_BACK);
  KeyWith(VK_MENU, '5');
  Type(L"1");
  EXPECT_TRUE(WaitUntil([&] { return TextOf(edit1_) == std::wstring(21, L'9') + L"1"; }))
      << "Alt+5 types nothing; Edit1 holds " << TextOf(edit1_).size() << " characters";
  Key(VK_F1);
  HWND help = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (help = ShownWindow(L"Зелмарин — помощь")) != nullptr; }));
  // The first input's help context, then the operation box's keyword.
  EXPECT_EQ(TopLine(help), L"Первое значение и вычисления с клавиатуры");
  KeyWith(VK_MENU, VK_F4);
  ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(help); })) << "Alt+F4 closes the help window";
  Click(combo_, 8);
  ASSERT_TRUE(WaitUntil([&] { return HasFocus(combo_); }));
  Key(VK_F1);
  EXPECT_TRUE(WaitUntil([&] { return TopLine(help) == L"Операции"; }));
}

// The help window as F1 in the first input opens it: titled by the help file, of a fixed
// size, its topic's heading at the top of the view, Back and Forward disabled. A click on
// a link of the contents moves the view to the link's topic; Back returns to where the
// view stood, and Forward goes there again. Tab selects a link, Enter follows it.
TEST_F(ZelmarinExe, HelpWindowFollowsLinksBackAndForward) {
  Click(edit1_);
  ASSERT_TRUE(WaitUntil([&] { return HasFocus(edit1_); }));
  Key(VK_F1);
  HWND help = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (help = ShownWindow(L"Зелмарин — помощь")) != nullptr; }));
  HWND text = HelpText(help);
  HWND back = ChildWithText(help, L"Назад");
  HWND forward = ChildWithText(help, L"Вперёд");
  ASSERT_TRUE(text != nullptr && back != nullptr && forward != nullptr);
  RECT client{};
  GetClientRect(help, &client);
  EXPECT_EQ(client.right, 520);
  EXPECT_EQ(client.bottom, 420);
  EXPECT_EQ(GetWindowLongW(help, GWL_STYLE) & (WS_THICKFRAME | WS_MAXIMIZEBOX), 0);
  EXPECT_EQ(TopLine(help), L"Первое значение и вычисления с клавиатуры");
  EXPECT_FALSE(IsWindowEnabled(back));
  EXPECT_FALSE(IsWindowEnabled(forward));

  // The contents at the start of the text, and in it the link to the second value.
  KeyWith(VK_CONTROL, VK_HOME);
  ASSERT_TRUE(WaitUntil([&] { return FirstVisibleLine(text) == 0; }));
  const std::wstring target = L"Второе значение и результат";
  LRESULT line = 0;
  const LRESULT lines = SendMessageW(text, EM_GETLINECOUNT, 0, 0);
  while (line < lines && LineOf(text, line) != L"• " + target) ++line;
  ASSERT_LT(line, lines) << "the contents list the topic";
  const LRESULT at = SendMessageW(text, EM_LINEINDEX, static_cast<WPARAM>(line), 0) + 4;
  const LRESULT place = SendMessageW(text, EM_POSFROMCHAR, static_cast<WPARAM>(at), 0);
  POINT link{static_cast<short>(LOWORD(place)) + 2, static_cast<short>(HIWORD(place)) + 6};
  ClientToScreen(text, &link);
  ClickAt(link.x, link.y);
  EXPECT_TRUE(WaitUntil([&] { return TopLine(help) == target; })) << "the view shows the link's topic";
  EXPECT_TRUE(WaitUntil([&] { return IsWindowEnabled(back); }));
  EXPECT_FALSE(IsWindowEnabled(forward));
  Click(back);
  EXPECT_TRUE(WaitUntil([&] { return FirstVisibleLine(text) == 0; })) << "Back: the contents, where the view stood";
  EXPECT_TRUE(WaitUntil([&] { return IsWindowEnabled(forward); }));
  EXPECT_FALSE(IsWindowEnabled(back));
  Click(forward);
  EXPECT_TRUE(WaitUntil([&] { return TopLine(help) == target; })) << "Forward";

  // From the keyboard: the first link after the top of the text, then Enter.
  KeyWith(VK_CONTROL, VK_HOME);
  ASSERT_TRUE(WaitUntil([&] { return FirstVisibleLine(text) == 0; }));
  Key(VK_TAB);
  Key(VK_RETURN);
  EXPECT_TRUE(WaitUntil([&] { return TopLine(help) == L"Первое значение и вычисления с клавиатуры"; }));
}

// A division by zero shows the calculator's box; the result keeps its text and the
// program goes on.
TEST_F(ZelmarinExe, DivisionByZeroShowsTheBox) {
  TypeInto(edit1_, L"1");
  Click(combo_, 8);
  ASSERT_TRUE(WaitUntil([&] { return HasFocus(combo_); }));
  Type(L"/");
  ASSERT_TRUE(WaitUntil([&] { return HasFocus(edit2_); }));
  Type(L"0\r");
  EXPECT_FALSE(CloseBox(L"ОШИБКА!!!").empty());
  EXPECT_EQ(TextOf(result_), L"");
  TypeInto(edit2_, L"4\r");
  EXPECT_TRUE(WaitUntil([&] { return TextOf(result_) == L"0,25"; })) << "the program takes input again";
}

// The extra functions panel from the menu bar (F10, Enter on its first item), docked
// with its right edge on the main window's left edge and the bottom edges level; a
// function that fails in the panel ends in the program's error report. The panel's free
// surface answers the hit test as a title bar: a drag there moves it.
TEST_F(ZelmarinExe, PanelFromTheMenuAndTheErrorReport) {
  TypeInto(edit1_, L"2000");
  Key(VK_F10);
  Key(VK_RETURN);
  HWND panel = ShownForm(L"DopForm");
  ASSERT_NE(panel, nullptr);
  RECT p{}, m{};
  GetWindowRect(panel, &p);
  GetWindowRect(main_, &m);
  EXPECT_EQ(p.right, m.left);
  EXPECT_EQ(p.bottom, m.bottom);
  HWND factorial = ChildNamed(panel, L"FactorButton");
  ASSERT_NE(factorial, nullptr);
  Click(factorial);
  const std::wstring report = CloseBox(L"zelmarin");
  EXPECT_EQ(report.rfind(L"Извините, ошибочка вышла - ERangeError: ", 0), 0u) << report.size();
  EXPECT_EQ(TextOf(edit1_), L"2000") << "the failed function leaves the field as it was";
  // Between the Pi button (2..28) and the radio buttons (from 47), above the function rows.
  Drag(panel, 38, 10, -30, 60);
  EXPECT_TRUE(WaitUntil([&] {
    RECT moved{};
    GetWindowRect(panel, &moved);
    return moved.left == p.left - 30 && moved.top == p.top + 60;
  })) << "the panel follows a drag of its free surface";
}

// A store button copies its field into the memory panel and docks the panel with its
// top-left corner at the main window's top-right corner; a double click on a slot
// copies it back into the active input, one on the panel's background hides it.
TEST_F(ZelmarinExe, MemoryPanelStoresAndRecalls) {
  TypeInto(edit1_, L"7,25");
  HWND store = program_.Control(L"Button1");
  HWND clear = program_.Control(L"Button4");
  ASSERT_TRUE(store && clear);
  ASSERT_EQ(TextOf(store), L"П->");
  Click(store);
  HWND panel = ShownForm(L"MemoryForm");
  ASSERT_NE(panel, nullptr);
  RECT p{}, m{};
  GetWindowRect(panel, &p);
  GetWindowRect(main_, &m);
  EXPECT_EQ(p.left, m.right);
  EXPECT_EQ(p.top, m.top);
  HWND slot = ChildNamed(panel, L"Edit1");
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(TextOf(slot), L"7,25");
  Click(clear);
  ASSERT_TRUE(WaitUntil([&] { return TextOf(edit1_).empty(); }));
  Click(slot, -1, 2);
  EXPECT_TRUE(WaitUntil([&] { return TextOf(edit1_) == L"7,25"; })) << "a double click recalls the slot";
  // The background's first press starts the system's move of the panel, which ends with
  // the release; the second press of the double click then hides the panel.
  POINT background{10, 4};
  ClientToScreen(panel, &background);
  ClickAt(background.x, background.y, 2);
  EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(panel); })) << "a double click on the background hides it";
}

// The function panel in both angle units: in degrees (the second radio button) the sine
// of 30 is a half and the tangent of 90 is refused with its box, the field kept; in
// radians the sine of a large argument is the function of its extended value, the same
// digits as the Linux build's.
TEST_F(ZelmarinExe, AngleFunctionsInBothUnits) {
  Key(VK_F10);
  Key(VK_RETURN);
  HWND panel = ShownForm(L"DopForm");
  ASSERT_NE(panel, nullptr);
  HWND degrees = ChildNamed(panel, L"RadioButton2");
  HWND radians = ChildNamed(panel, L"RadioButton1");
  HWND sine = ChildNamed(panel, L"SinButton");
  HWND tangent = ChildNamed(panel, L"TgButton");
  HWND clear = program_.Control(L"Button4");
  ASSERT_TRUE(degrees && radians && sine && tangent && clear);

  Click(degrees);
  ASSERT_TRUE(WaitUntil([&] { return SendMessageW(degrees, BM_GETCHECK, 0, 0) == BST_CHECKED; }));
  TypeInto(edit1_, L"30");
  Click(sine);
  EXPECT_TRUE(WaitUntil([&] { return TextOf(edit1_) == L"0,5"; })) << "sin 30° gives " << TextOf(edit1_).size();
  Click(clear);
  TypeInto(edit1_, L"90");
  Click(tangent);
  EXPECT_EQ(CloseBox(L"Недопустимый аргумент функции"), L"Результат - неопределённое значение");
  EXPECT_EQ(TextOf(edit1_), L"90");

  Click(radians);
  ASSERT_TRUE(WaitUntil([&] { return SendMessageW(radians, BM_GETCHECK, 0, 0) == BST_CHECKED; }));
  Click(clear);
  TypeInto(edit1_, L"1000000000000000001");
  Click(sine);
  EXPECT_TRUE(WaitUntil([&] { return TextOf(edit1_) == L"-0,436897018469352"; }))
      << std::string(TextOf(edit1_).begin(), TextOf(edit1_).end());
}

// The hint strip at the main window's foot follows the mouse: over the second input its
// hint (the fifth letter of its last word a Latin e), over the background's top rows
// nothing.
TEST_F(ZelmarinExe, HintStripFollowsTheMouse) {
  HWND strip = program_.Control(L"StaticText1");
  ASSERT_NE(strip, nullptr);
  Click(edit2_);
  EXPECT_TRUE(WaitUntil([&] {
    return TextOf(strip) ==
           L"Ввод второго знач"
           L"e"
           L"ния";
  })) << TextOf(strip).size()
      << " characters";
  POINT top{10, 1};
  ClientToScreen(main_, &top);
  MoveMouse(top.x, top.y);
  EXPECT_TRUE(WaitUntil([&] { return TextOf(strip).empty(); }));
}

// The About box from the keyboard menu: modal (the main window takes no input), layered
// at the opacity 240 of 255, centred over the main window; closed by the system's Alt+F4.
TEST_F(ZelmarinExe, AboutBoxFromTheKeyboardMenu) {
  HWND about = AboutBoxFromTheMenu();
  ASSERT_NE(about, nullptr) << "no About box";
  EXPECT_FALSE(IsWindowEnabled(main_));
  BYTE alpha = 0;
  DWORD flags = 0;
  EXPECT_TRUE(GetLayeredWindowAttributes(about, nullptr, &alpha, &flags));
  EXPECT_EQ(alpha, 240);
  RECT a{}, m{};
  GetWindowRect(about, &a);
  GetWindowRect(main_, &m);
  EXPECT_LE(std::abs((a.left + a.right) - (m.left + m.right)), 1);
  EXPECT_LE(std::abs((a.top + a.bottom) - (m.top + m.bottom)), 1);
  EXPECT_EQ(TextOf(ChildNamed(about, L"Label2")), L"Версия 1.4");
  KeyWith(VK_MENU, VK_F4);
  EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(about) && IsWindowEnabled(main_); }));
}

// A window that opens over the main window and the way it is closed.
struct WayToClose {
  const char* name;
  void (*close)();
};

struct ReturnCase {
  const char* what;
  std::function<void()> prepare;           // the other field, after both are emptied
  const wchar_t* field;                    // the main window's field that has the keyboard
  const wchar_t* typed;                    // its text, typed before the window opens
  std::function<void()> open;              // from that field
  std::function<HWND()> shown;             // the window once it is shown, else nullptr
  std::vector<const WayToClose*> closing;  // in a row, the window opened again before each
};

// A window's name for a message (the names are ASCII).
std::string NameForMessage(HWND hwnd) {
  const std::wstring name = NameOf(hwnd);
  return hwnd == nullptr ? "no window"
         : name.empty()  ? "a window without a name"
                         : std::string(name.begin(), name.end());
}

// The shown help window of the program, or nullptr.
HWND ShownHelpWindow() {
  HWND help = FindWindowW(L"ZelmarinHelp", nullptr);
  return help != nullptr && IsWindowVisible(help) ? help : nullptr;
}

// When a modal window (the About box, a message box, the error report) or the help
// window asked for from a field closes, the keyboard is back in the field that had it
// when the window opened: the next key typed goes there, with no click in between. Both
// side panels are shown, so that the system has more than one window to activate.
TEST_F(ZelmarinExe, TheKeyboardIsBackInItsFieldWhenAModalWindowCloses) {
  static const WayToClose kAltF4{"Alt+F4", [] { KeyWith(VK_MENU, VK_F4); }};
  static const WayToClose kEnter{"Enter", [] { Key(VK_RETURN); }};
  static const WayToClose kEscape{"Escape", [] { Key(VK_ESCAPE); }};
  auto about = [] {
    Key(VK_F10);
    Key(VK_RIGHT);
    Key(VK_RETURN);
    Key(VK_DOWN);
    Key(VK_RETURN);
  };
  auto enter = [] { Key(VK_RETURN); };
  auto aboutBox = [&] {
    HWND form = FormWindow(program_.Id(), L"AboutForm");
    return form != nullptr && IsWindowVisible(form) ? form : nullptr;
  };
  // The program's shown box of that caption.
  auto box = [&](const wchar_t* caption) {
    return [this, caption] {
      for (HWND shown : program_.ShownBoxes())
        if (TextOf(shown) == caption) return shown;
      return static_cast<HWND>(nullptr);
    };
  };
  HWND clearFirst = program_.Control(L"Button4");
  HWND clearSecond = program_.Control(L"Button6");
  HWND changeSign = program_.Control(L"Button5");
  ASSERT_TRUE(clearFirst && clearSecond && changeSign);
  auto nothing = [] {};
  // clang-format off
  const ReturnCase cases[] = {
      {"the About box", nothing, L"Edit1", L"12", about, aboutBox, {&kAltF4, &kAltF4}},
      {"the About box", nothing, L"Edit2", L"12", about, aboutBox, {&kAltF4}},
      // A first value and an empty second one, Enter in the second: "Не хватает данных!".
      {"the box \"Ошибка ввода\"", [&] { TypeInto(edit1_, L"2"); }, L"Edit2", L"", enter, box(L"Ошибка ввода"),
       {&kEnter, &kEscape}},
      // -8 ^ 0,5 fails in the power and reaches the error report.
      {"the error report", [&] { TypeInto(edit1_, L"8"); Click(changeSign); TypeInto(edit1_, L"\r^"); },
       L"Edit2", L"0,5", enter, box(L"zelmarin"), {&kEnter, &kEscape}},
      // The help window is no modal one, but asked for from a field it takes the keyboard.
      {"the help window", nothing, L"Edit1", L"12", [] { Key(VK_F1); }, ShownHelpWindow, {&kAltF4, &kAltF4}},
  };
  // clang-format on
  Key(VK_F10);
  Key(VK_RETURN);
  ASSERT_NE(ShownForm(L"DopForm"), nullptr);
  Click(program_.Control(L"Button1"));  // "П->": the memory panel appears
  ASSERT_NE(ShownForm(L"MemoryForm"), nullptr);
  for (const ReturnCase& c : cases) {
    HWND field = program_.Control(c.field);
    ASSERT_NE(field, nullptr);
    Click(clearFirst);
    Click(clearSecond);
    ASSERT_TRUE(WaitUntil([&] { return TextOf(edit1_).empty() && TextOf(edit2_).empty(); }));
    c.prepare();
    TypeInto(field, c.typed);
    ASSERT_TRUE(WaitUntil([&] { return TextOf(field) == c.typed && HasFocus(field); }))
        << c.what << ": the field holds its text and the keyboard";
    for (const WayToClose* way : c.closing) {
      SCOPED_TRACE(std::string(c.what) + " opened from " + NameForMessage(field) + ", closed by " + way->name);
      c.open();
      HWND shown = nullptr;
      ASSERT_TRUE(WaitUntil([&] {
        shown = c.shown();
        return shown != nullptr && GetForegroundWindow() == shown;
      })) << "the window opens and is active";
      way->close();
      ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(shown) && IsWindowEnabled(main_); })) << "it closes";
      // The key, and a Backspace that takes it away again, so that the window opens the
      // same way the next time.
      Type(L"7");
      ASSERT_TRUE(WaitUntil([&] { return TextOf(field) == std::wstring(c.typed) + L"7"; }))
          << "the key reaches the field; the keyboard is in " << NameForMessage(FocusOf(main_))
          << ", the active window is " << NameForMessage(GetForegroundWindow());
      Type(L"\b");
      ASSERT_TRUE(WaitUntil([&] { return TextOf(field) == c.typed; }));
    }
  }
}

// One pixel of an icon that shows none of what lies behind it.
struct IconPixel {
  int x;
  int y;
  DWORD rgb;
};

// zelmarin.exe's icon as the system draws it at that size, on black and on white; both
// empty when the icon cannot be loaded.
struct DrawnIcon {
  Pixels onBlack;
  Pixels onWhite;
};
DrawnIcon DrawProgramIcon(int size) {
  HMODULE module =
      LoadLibraryExW(ProgramPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  auto icon =
      static_cast<HICON>(LoadImageW(module, MAKEINTRESOURCEW(ZELMARIN_ICON_RESOURCE), IMAGE_ICON, size, size, 0));
  DrawnIcon drawn;
  if (icon != nullptr) {
    auto on = [&](int stockBrush) {
      return Painted(size, size, [&](HDC dc) {
        RECT all{0, 0, size, size};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(stockBrush)));
        DrawIconEx(dc, 0, 0, icon, size, size, 0, nullptr, DI_NORMAL);
      });
    };
    drawn = {on(BLACK_BRUSH), on(WHITE_BRUSH)};
    DestroyIcon(icon);
  }
  if (module != nullptr) FreeLibrary(module);
  return drawn;
}

// The opaque pixels of the program's icon at the size of a title bar's icon: those that
// come out the same on black and on white.
std::vector<IconPixel> ProgramSmallIcon() {
  const int size = GetSystemMetrics(SM_CXSMICON);
  const DrawnIcon drawn = DrawProgramIcon(size);
  std::vector<IconPixel> opaque;
  for (int y = 0; y < drawn.onBlack.height; ++y) {
    for (int x = 0; x < drawn.onBlack.width; ++x) {
      if (drawn.onBlack.At(x, y) == drawn.onWhite.At(x, y)) opaque.push_back({x, y, drawn.onBlack.At(x, y)});
    }
  }
  return opaque;
}

// True when the window's title bar shows the icon somewhere near its left end, each colour
// channel within `tolerance` (a translucent window lets a little of what lies below through).
bool TitleBarShows(HWND window, const std::vector<IconPixel>& icon, int tolerance) {
  const int size = GetSystemMetrics(SM_CXSMICON);
  RECT r{};
  GetWindowRect(window, &r);
  const int width = 64;
  const int height = GetSystemMetrics(SM_CYCAPTION) + 2 * GetSystemMetrics(SM_CYFRAME) + 8;
  const Pixels shot = Painted(width, height, [&](HDC dc) {
    HDC screen = GetDC(nullptr);
    BitBlt(dc, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
    ReleaseDC(nullptr, screen);
  });
  auto close = [tolerance](DWORD a, DWORD b) {
    for (int shift : {0, 8, 16}) {
      if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > tolerance) {
        return false;
      }
    }
    return true;
  };
  for (int top = 0; top + size <= height; ++top) {
    for (int left = 0; left + size <= width; ++left) {
      const bool all = std::all_of(icon.begin(), icon.end(),
                                   [&](const IconPixel& p) { return close(shot.At(left + p.x, top + p.y), p.rgb); });
      if (all) return true;
    }
  }
  return false;
}

// The title bars of the main window, the help window and the About box show the
// program's own icon, drawn from its image for that size. (The icons are read off the
// screen: Wine sends no WM_GETICON to another process's window, nor reads another
// process's class icons.)
TEST_F(ZelmarinExe, EveryWindowShowsTheProgramsIcon) {
  const std::vector<IconPixel> icon = ProgramSmallIcon();
  ASSERT_GT(icon.size(), 100u) << "the program's small icon, as drawn, has " << icon.size() << " opaque pixels";
  EXPECT_TRUE(WaitUntil([&] { return TitleBarShows(main_, icon, 0); })) << "the main window";

  Key(VK_F1);
  HWND help = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (help = ShownWindow(L"Зелмарин — помощь")) != nullptr; }));
  EXPECT_TRUE(WaitUntil([&] { return TitleBarShows(help, icon, 0); })) << "the help window";
  KeyWith(VK_MENU, VK_F4);
  ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(help); }));

  HWND about = AboutBoxFromTheMenu();
  ASSERT_NE(about, nullptr) << "no About box";
  // Layered at 240 of 255: up to 15 of each channel comes from below.
  EXPECT_TRUE(WaitUntil([&] { return TitleBarShows(about, icon, 16); })) << "the About box";
  KeyWith(VK_MENU, VK_F4);
  EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(about); }));
}

// The controls that show a picture, or no text, carry the names of the program's table of
// accessible names as their window texts, which they do not draw: the picture buttons of
// the functions panel (owner-drawn) and the main window's dividing panel.
TEST_F(ZelmarinExe, PictureControlsCarryTheirAccessibleNames) {
  Key(VK_F10);
  Key(VK_RETURN);
  HWND panel = ShownForm(L"DopForm");
  ASSERT_NE(panel, nullptr);
  struct Named {
    HWND window;
    const wchar_t* windowClass;
    const wchar_t* name;
  };
  const Named named[] = {
      {panel, L"Button", L"Квадратный корень"},
      {panel, L"Button", L"Квадрат числа"},
      {main_, L"Static", L"Разделитель"},
  };
  for (const Named& n : named) {
    HWND control = ChildWithText(n.window, n.name);
    ASSERT_NE(control, nullptr) << "no control carries the name #" << (&n - named);
    EXPECT_EQ(ClassOf(control), n.windowClass) << "#" << (&n - named);
  }
  // No picture button goes without a name.
  int pictureButtons = 0;
  for (HWND button : Children(panel, L"Button")) {
    if ((GetWindowLongW(button, GWL_STYLE) & BS_TYPEMASK) != BS_OWNERDRAW) continue;
    ++pictureButtons;
    EXPECT_FALSE(TextOf(button).empty()) << "a picture button without a name";
  }
  EXPECT_EQ(pictureButtons, 2);
}

// Each form's window and each control's carries its name, as the Qt build's widgets carry
// theirs as object names: the main window's fields, told apart by their window class and
// place, carry theirs, and so does the window of the panel that a store button shows,
// whose first slot, found by its name, holds what the button copied.
TEST_F(ZelmarinExe, WindowsCarryTheNamesOfTheirControls) {
  EXPECT_EQ(NameOf(main_), L"zelmarin");
  const std::vector<HWND> edits = Children(main_, L"Edit");  // from the top
  ASSERT_EQ(edits.size(), 3u);
  EXPECT_EQ(NameOf(edits[0]), L"Edit1");
  EXPECT_EQ(NameOf(edits[1]), L"Edit2");
  EXPECT_EQ(NameOf(edits[2]), L"EditResult");
  const std::vector<HWND> boxes = Children(main_, L"ComboBox");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(NameOf(boxes[0]), L"ComboBox1");
  HWND store = ChildNamed(main_, L"Button1");
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(TextOf(store), L"П->");
  EXPECT_EQ(ClassOf(ChildNamed(main_, L"Panel1")), L"Static");
  TypeInto(edit1_, L"7,25");
  Click(store);
  // The shown window of the forms' class that the main window owns.
  HWND panel = nullptr;
  ASSERT_TRUE(WaitUntil([&] {
    for (HWND w = GetTopWindow(nullptr); w != nullptr; w = GetWindow(w, GW_HWNDNEXT)) {
      if (IsWindowVisible(w) && GetWindow(w, GW_OWNER) == main_ && ClassOf(w) == L"ZelmarinForm") panel = w;
    }
    return panel != nullptr;
  }));
  EXPECT_EQ(NameOf(panel), L"MemoryForm");
  HWND slot = ChildNamed(panel, L"Edit1");
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(TextOf(slot), L"7,25");
}

// A click into the text part of the operation box picks no item: the operator stays,
// and "=" calculates with it.
TEST_F(ZelmarinExe, AClickIntoTheOperationBoxKeepsItsOperator) {
  TypeInto(edit1_, L"3\r");
  ASSERT_TRUE(WaitUntil([&] { return HasFocus(combo_); }));
  Type(L"*4");
  ASSERT_TRUE(WaitUntil([&] { return TextOf(edit2_) == L"4"; }));
  Click(combo_, 8);
  ASSERT_TRUE(WaitUntil([&] { return HasFocus(combo_); }));
  HWND equals = program_.Control(L"Button3");
  ASSERT_NE(equals, nullptr);
  Click(equals);
  EXPECT_TRUE(WaitUntil([&] { return TextOf(result_) == L"12"; }))
      << "the result field holds " << TextOf(result_).size() << " characters";
  EXPECT_EQ(TextOf(combo_), L"*");
  EXPECT_EQ(ShownWindow(L"Вычисление"), nullptr) << "no box asks what to do";
}

// In an opened menu a letter selects the item whose caption begins with it, whatever its
// case, the next such item after the selected one, and runs nothing: the menu stays open
// for the next key. The captions mark no letter.
TEST_F(ZelmarinExe, ALetterSelectsTheItemOfTheOpenedMenuThatBeginsWithIt) {
  // Typed as the characters themselves: a Latin keyboard has no Cyrillic keys.
  auto letter = [](wchar_t c) {
    INPUT inputs[2]{};
    for (int i = 0; i < 2; ++i) {
      inputs[i].type = INPUT_KEYBOARD;
      inputs[i].ki.wScan = c;
      inputs[i].ki.dwFlags = KEYEVENTF_UNICODE | (i == 1 ? KEYEVENTF_KEYUP : 0);
    }
    Send({inputs[0], inputs[1]});
  };
  struct Row {
    std::wstring keys;     // after F10 Right Enter, which opens "?" on "Помощь"; 'v' is Down
    const wchar_t* opens;  // the window that Enter opens
  };
  const Row rows[] = {
      {L"о", L"О программе"},
      // Down goes on from the selected item: the letter ran nothing.
      {L"оv", L"Зелмарин — помощь"},
      // From the second item the next one that begins with the letter is the first.
      {L"vП", L"Зелмарин — помощь"},
      // The only item that begins with it is the next one after itself.
      {L"пП", L"Зелмарин — помощь"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("row " + std::to_string(&row - rows));
    Key(VK_F10);
    Key(VK_RIGHT);
    Key(VK_RETURN);
    for (wchar_t c : row.keys) {
      if (c == L'v') {
        Key(VK_DOWN);
      } else {
        letter(c);
      }
    }
    Key(VK_RETURN);
    HWND opened = nullptr;
    EXPECT_TRUE(WaitUntil([&] { return (opened = ShownWindow(row.opens)) != nullptr; }));
    EXPECT_EQ(ShownWindow(std::wstring(row.opens) == L"О программе" ? L"Зелмарин — помощь" : L"О программе"), nullptr);
    if (opened == nullptr) break;
    KeyWith(VK_MENU, VK_F4);  // the opened window has the keyboard
    ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(opened) && IsWindowEnabled(main_); }));
    // The keyboard back in the main window for the next row's menu.
    Click(edit1_);
    ASSERT_TRUE(WaitUntil([&] { return HasFocus(edit1_); }));
  }
}

// The help window opens in the middle of the screen's work area, as the Linux build's does.
TEST_F(ZelmarinExe, TheHelpWindowOpensInTheMiddleOfTheScreen) {
  Click(edit1_);
  ASSERT_TRUE(WaitUntil([&] { return HasFocus(edit1_); }));
  Key(VK_F1);
  HWND help = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (help = ShownWindow(L"Зелмарин — помощь")) != nullptr; }));
  RECT work{}, r{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  GetWindowRect(help, &r);
  EXPECT_LE(std::abs((r.left + r.right) - (work.left + work.right)), 1) << r.left << " " << r.right;
  EXPECT_LE(std::abs((r.top + r.bottom) - (work.top + work.bottom)), 1) << r.top << " " << r.bottom;
}

// The radio buttons of the functions panel show the panel's colour round their circles.
TEST_F(ZelmarinExe, TheRadioButtonsSitOnThePanelsColour) {
  Key(VK_F10);
  Key(VK_RETURN);
  HWND panel = ShownForm(L"DopForm");
  ASSERT_NE(panel, nullptr);
  const DWORD moneyGreen = 0xC0DCC0;  // RGB(192, 220, 192) as the pixels hold it, 0xRRGGBB
  for (const wchar_t* name : {L"RadioButton1", L"RadioButton2"}) {
    HWND radio = ChildNamed(panel, name);
    ASSERT_NE(radio, nullptr);
    auto corners = [&] {
      const Pixels shot = ClientPixels(radio);
      if (shot.width < 2 || shot.height < 2) return std::vector<DWORD>();
      return std::vector<DWORD>{shot.At(0, 0), shot.At(shot.width - 1, 0), shot.At(0, shot.height - 1),
                                shot.At(shot.width - 1, shot.height - 1)};
    };
    EXPECT_TRUE(WaitUntil([&] { return corners() == std::vector<DWORD>(4, moneyGreen); }))
        << "a corner of the radio button is 0x" << std::hex << (corners().empty() ? 0 : corners()[0]);
  }
}

// Whether the text is drawn with the letters of the font named: somewhere in the
// control's client area its pixels show the text's ink as the font draws it without
// smoothing (the raster face, or the TrueType one the system takes for it, which Wine
// draws without smoothing here too) in one colour, within `tolerance` of
// each channel (a translucent window lets a little of what lies below through), and no
// pixel beside the ink in that colour. A tenth of the ink may be missing where the
// control cuts its text off (a descender on the last row). A font without Cyrillic
// letters draws bars in their place, which do not match.
bool ShowsText(HWND control, const std::wstring& text, const wchar_t* face, int height, int tolerance = 0) {
  HFONT font = CreateFontW(-height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, RUSSIAN_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face);
  SIZE size{};
  const Pixels ink = Painted(200, 40, [&](HDC dc) {
    RECT all{0, 0, 200, 40};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    HGDIOBJ previous = SelectObject(dc, font);
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SetBkMode(dc, TRANSPARENT);
    TextOutW(dc, 0, 0, text.c_str(), static_cast<int>(text.size()));
    SelectObject(dc, previous);
  });
  DeleteObject(font);
  const int width = std::min<int>(size.cx, ink.width), rows = std::min<int>(size.cy, ink.height);
  auto marked = [&](int x, int y) { return ink.At(x, y) != 0xFFFFFF; };
  int marks = 0;
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < width; ++x) marks += marked(x, y) ? 1 : 0;
  }
  if (marks == 0) return false;
  const Pixels shot = ClientPixels(control);
  for (int top = 0; top + rows <= shot.height; ++top) {
    for (int left = 0; left + width <= shot.width; ++left) {
      // The colour of the ink: that of the first mark.
      DWORD colour = 0;
      for (int i = 0; i < width * rows; ++i) {
        if (marked(i % width, i / width)) {
          colour = shot.At(left + i % width, top + i / width);
          break;
        }
      }
      auto inInk = [&](DWORD pixel) {
        for (int shift : {0, 8, 16}) {
          const int a = static_cast<int>((pixel >> shift) & 0xFF), b = static_cast<int>((colour >> shift) & 0xFF);
          if (std::abs(a - b) > tolerance) return false;
        }
        return true;
      };
      int missing = 0;
      bool stray = false;
      for (int y = 0; y < rows && !stray; ++y) {
        for (int x = 0; x < width && !stray; ++x) {
          const bool ink = inInk(shot.At(left + x, top + y));
          if (marked(x, y) && !ink) ++missing;
          if (!marked(x, y) && ink) stray = true;
        }
      }
      if (!stray && missing * 10 <= marks) return true;
    }
  }
  return false;
}

// The program's Russian texts in "MS Sans Serif" keep their letters whatever the
// system's code page: the fonts ask for the Cyrillic character set.
TEST_F(ZelmarinExe, RussianTextsKeepTheirLettersInAnyCodePage) {
  struct Drawn {
    HWND control;
    const wchar_t* text;
    int height;
  };
  HWND store = program_.Control(L"Button1");
  ASSERT_NE(store, nullptr);
  Click(store);
  HWND memory = ShownForm(L"MemoryForm");
  ASSERT_NE(memory, nullptr);
  std::vector<Drawn> drawn{{store, L"П->", 11}};
  const std::pair<const wchar_t*, const wchar_t*> labels[] = {
      {L"Label1", L"1 константа"}, {L"Label2", L"2 константа"}, {L"Label3", L"Результат"}};
  for (const auto& [name, caption] : labels) {
    HWND label = ChildNamed(memory, name);
    ASSERT_NE(label, nullptr);
    drawn.push_back({label, caption, 11});
  }
  for (const Drawn& d : drawn) {
    EXPECT_TRUE(WaitUntil([&] { return ShowsText(d.control, d.text, L"MS Sans Serif", d.height); }))
        << "#" << (&d - drawn.data());
  }
  // The menu is the main window's: the keyboard goes back there from the panel.
  Click(edit1_);
  ASSERT_TRUE(WaitUntil([&] { return HasFocus(edit1_); }));
  HWND about = AboutBoxFromTheMenu();
  ASSERT_NE(about, nullptr);
  const std::pair<const wchar_t*, const wchar_t*> aboutLabels[] = {{L"Label2", L"Версия 1.4"},
                                                                   {L"Label4", L"Домашняя страничка:"}};
  for (const auto& [name, caption] : aboutLabels) {
    HWND label = ChildNamed(about, name);
    ASSERT_NE(label, nullptr);
    // Layered at 240 of 255: up to 15 of each channel comes from below.
    EXPECT_TRUE(WaitUntil([&] { return ShowsText(label, caption, L"MS Sans Serif", 13, 16); })) << "the About box";
  }
  KeyWith(VK_MENU, VK_F4);
  EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(about); }));
}

// What the system's accessibility (MSAA) gives a screen reader of a control: its name,
// description and states, read as a screen reader reads another program's window.
struct Readout {
  std::wstring name, description;
  long states = 0;
};
Readout ReadOut(HWND control) {
  Readout read;
  IAccessible* accessible = nullptr;
  if (FAILED(AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                        reinterpret_cast<void**>(&accessible)))) {
    return read;
  }
  VARIANT self;
  VariantInit(&self);
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR text = nullptr;
  if (SUCCEEDED(accessible->get_accName(self, &text)) && text != nullptr) read.name = text;
  SysFreeString(text);
  text = nullptr;
  if (SUCCEEDED(accessible->get_accDescription(self, &text)) && text != nullptr) read.description = text;
  SysFreeString(text);
  VARIANT state;
  VariantInit(&state);
  if (SUCCEEDED(accessible->get_accState(self, &state)) && state.vt == VT_I4) read.states = state.lVal;
  accessible->Release();
  return read;
}

// Whether this system annotates what its accessibility reads (oleacc's property
// services); Wine does not, and reads the controls' window texts only.
bool SystemAnnotates() {
  HWND probe = CreateWindowW(L"STATIC", L"", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  IAccPropServices* services = nullptr;
  bool annotates = false;
  if (SUCCEEDED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                                 reinterpret_cast<void**>(&services)))) {
    annotates = SUCCEEDED(
        services->SetHwndPropStr(probe, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, PROPID_ACC_NAME, L"probe"));
    services->ClearHwndProps(probe, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, &PROPID_ACC_NAME, 1);
    services->Release();
  }
  DestroyWindow(probe);
  return annotates;
}

// A screen reader on Windows hears the waiting operator, the hint under the mouse and
// the result's state: by the names and descriptions the program annotates where the
// system takes annotations, else (Wine) by the labels' own texts. The result field is
// read-only for it either way.
TEST_F(ZelmarinExe, AScreenReaderReadsTheOperatorTheHintAndTheResult) {
  const bool annotated = SystemAnnotates();
  std::printf("the system %s annotations\n", annotated ? "takes" : "takes no");
  HWND label = ChildNamed(main_, L"Label1");
  HWND strip = ChildNamed(main_, L"StaticText1");
  ASSERT_NE(label, nullptr);
  ASSERT_NE(strip, nullptr);
  // A calculation, then a changed input: the result is fresh, then stale.
  TypeInto(edit1_, L"12\r-2\r");
  ASSERT_TRUE(WaitUntil([&] { return TextOf(result_) == L"10"; })) << "12 - 2";
  const Readout fresh = ReadOut(result_);
  EXPECT_NE(fresh.states & STATE_SYSTEM_READONLY, 0) << "the result field is not read-only";
  TypeInto(edit2_, L"5");
  ASSERT_TRUE(WaitUntil([&] { return TextOf(edit2_) == L"25"; }));
  const Readout stale = ReadOut(result_);
  if (annotated) {
    EXPECT_EQ(fresh.description.rfind(L"Актуален", 0), 0u);
    EXPECT_EQ(stale.description.rfind(L"Устарел", 0), 0u);
  } else {
    EXPECT_EQ(stale.description, L"") << "a description without annotations";
  }
  // The running calculation: 12 waits for its sum.
  TypeInto(edit1_, L"+");
  ASSERT_TRUE(WaitUntil([&] { return TextOf(label) == L"+"; }));
  EXPECT_EQ(ReadOut(label).name, annotated ? L"Ожидающая операция: сложение" : L"+");
  // The mouse over "C" of the first row.
  HWND clear = ChildNamed(main_, L"Button4");
  ASSERT_NE(clear, nullptr);
  RECT c{};
  GetWindowRect(clear, &c);
  MoveMouse((c.left + c.right) / 2, (c.top + c.bottom) / 2);
  const std::wstring hint = L"Сброс значения (клавиша ПРОБЕЛ очищает только окно ввода)";
  ASSERT_TRUE(WaitUntil([&] { return TextOf(strip) == hint; }));
  EXPECT_EQ(ReadOut(strip).name, annotated ? L"Подсказка: " + hint : hint);
}

// The system's code page is the one the run names (ZELMARIN_CODE_PAGE, set with the
// locale that Wine takes it from): the tests run on a Russian and on a Western system.
TEST(ZelmarinExeSystem, RunsUnderTheCodePageNamed) {
  const char* named = std::getenv("ZELMARIN_CODE_PAGE");
  if (named == nullptr) GTEST_SKIP() << "no code page named";
  EXPECT_EQ(GetACP(), static_cast<UINT>(std::strtoul(named, nullptr, 10)));
}

// zelmarin.exe carries the program's icon, which Explorer shows for the file, at 16, 32
// and 48 pixels among others, and its version information: the product's name and the
// build's version.
TEST(ZelmarinExeFile, CarriesItsIconAndVersion) {
  EXPECT_GE(ExtractIconExW(ProgramPath().c_str(), -1, nullptr, nullptr, 0), 1u);
  HMODULE module =
      LoadLibraryExW(ProgramPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_NE(module, nullptr);
  HRSRC group = FindResourceW(module, MAKEINTRESOURCEW(ZELMARIN_ICON_RESOURCE), RT_GROUP_ICON);
  ASSERT_NE(group, nullptr) << "no icon group";
  // The group: reserved, type and count words, then 14 bytes an image (width, height,
  // colours, reserved, planes, bits a pixel, size, id).
  const auto* bytes = static_cast<const BYTE*>(LockResource(LoadResource(module, group)));
  ASSERT_NE(bytes, nullptr);
  const int count = bytes[4] | bytes[5] << 8;
  std::vector<int> sizes;
  for (int i = 0; i < count; ++i) {
    const BYTE* entry = bytes + 6 + 14 * i;
    EXPECT_EQ(entry[0], entry[1]) << "a square image";
    EXPECT_EQ(entry[6] | entry[7] << 8, 32) << "32 bits a pixel, with alpha";
    sizes.push_back(entry[0]);
  }
  for (int size : {16, 32, 48}) {
    EXPECT_NE(std::find(sizes.begin(), sizes.end(), size), sizes.end()) << "no image of " << size << " pixels";
  }
  FreeLibrary(module);

  // Its image of 32 pixels is the picture of resources/zelmarin.xpm (the Linux build's
  // icon) pixel for pixel: the picture's colours opaque, its "None" clear.
  const DrawnIcon drawn = DrawProgramIcon(32);
  ASSERT_EQ(drawn.onBlack.width, 32);
  int width = 0, height = 0, colours = 0, perPixel = 0;
  ASSERT_EQ(std::sscanf(zelmarin_xpm[0], "%d %d %d %d", &width, &height, &colours, &perPixel), 4);
  ASSERT_EQ(width, 32);
  ASSERT_EQ(height, 32);
  ASSERT_EQ(perPixel, 1);
  int wrong = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const char* colour = nullptr;
      for (int c = 0; c < colours; ++c) {
        if (zelmarin_xpm[1 + c][0] == zelmarin_xpm[1 + colours + y][x]) colour = zelmarin_xpm[1 + c] + 1;
      }
      ASSERT_NE(colour, nullptr);
      const char* hash = std::strchr(colour, '#');
      const DWORD black = hash != nullptr ? std::strtoul(hash + 1, nullptr, 16) : 0x000000;
      const DWORD white = hash != nullptr ? black : 0xFFFFFF;
      if (drawn.onBlack.At(x, y) != black || drawn.onWhite.At(x, y) != white) ++wrong;
    }
  }
  EXPECT_EQ(wrong, 0) << "pixels of the 32-pixel image unlike the picture";

  DWORD handle = 0;
  std::vector<BYTE> info(GetFileVersionInfoSizeW(ProgramPath().c_str(), &handle));
  ASSERT_FALSE(info.empty()) << "no version information";
  ASSERT_TRUE(GetFileVersionInfoW(ProgramPath().c_str(), 0, static_cast<DWORD>(info.size()), info.data()));
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  EXPECT_EQ(fixed->dwFileVersionMS, static_cast<DWORD>(MAKELONG(ZELMARIN_VERSION_MINOR, ZELMARIN_VERSION_MAJOR)));
  EXPECT_EQ(fixed->dwFileVersionLS, static_cast<DWORD>(MAKELONG(0, ZELMARIN_VERSION_PATCH)));
  auto text = [&](const wchar_t* name) {
    wchar_t* value = nullptr;
    UINT chars = 0;
    const std::wstring path = std::wstring(L"\\StringFileInfo\\041904B0\\") + name;
    if (!VerQueryValueW(info.data(), path.c_str(), reinterpret_cast<void**>(&value), &chars) || value == nullptr) {
      return std::wstring(L"(none)");
    }
    return std::wstring(value);
  };
  EXPECT_EQ(text(L"ProductName"), L"Зелмарин");
  EXPECT_EQ(text(L"FileVersion"), L"" ZELMARIN_VERSION);
  EXPECT_EQ(text(L"ProductVersion"), L"" ZELMARIN_VERSION);
}

}  // namespace
