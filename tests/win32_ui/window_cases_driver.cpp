// The shared table of window cases (tests/window_cases/) on the Win32 back-end:
// zelmarin.exe started afresh for each case, typed at and clicked with SendInput, its
// controls found by the names the program gives its windows, its texts read back with
// WM_GETTEXT, its colours read off the screen, its message boxes read and closed with
// Enter as their OK button.
//
// What is not checked here, and why (the runner says so once in the output):
// - ActiveInput, the program's own record of the field the panels act on, which no
//   window shows; the table's cases show it through the fields instead where it matters.
// - The flags of a message box (its icon, system modality): another process's box
//   shows its text and caption, not the flags it was made with.
// - Translucency (the About box's), which the table does not check on either back-end:
//   what Wine's screen copy gives of a layered window depends on the X server.

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "tests/window_cases/window_cases.h"
// After the table's headers, whose constants (MB_OK, RGB) <windows.h> has as macros of
// the same values.
#include <windows.h>

#include "tests/win32_ui/exe_driver.h"

namespace {

using namespace exe_driver;
using window_cases::Box;
using window_cases::Check;
using window_cases::Frame;
using window_cases::Key;

std::string Utf8(const std::wstring& text) {
  if (text.empty()) return {};
  const int size =
      WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), size, nullptr, nullptr);
  return utf8;
}

std::wstring Wide(const std::string& utf8) {
  if (utf8.empty()) return {};
  const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring text(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(), size);
  return text;
}

class Win32Driver : public window_cases::Driver {
 public:
  const char* BackEnd() override { return "Win32"; }
  bool Start() override {
    program_ = std::make_unique<Program>();
    return program_->Started();
  }
  void Stop() override {
    if (program_ != nullptr) {
      EXPECT_TRUE(program_->End()) << "closing the main window ends the program";
    }
    program_.reset();
  }

  void Type(const std::vector<Key>& keys) override {
    static const std::map<Key::Named, WORD> kKeys = {
        {Key::Named::Enter, VK_RETURN}, {Key::Named::Backspace, VK_BACK}, {Key::Named::Escape, VK_ESCAPE},
        {Key::Named::Down, VK_DOWN},    {Key::Named::Up, VK_UP},          {Key::Named::Left, VK_LEFT},
        {Key::Named::Right, VK_RIGHT},  {Key::Named::Tab, VK_TAB},        {Key::Named::F10, VK_F10},
    };
    // In one batch: the program takes them in order.
    std::vector<INPUT> inputs;
    for (const Key& key : keys) {
      const std::vector<INPUT> more = key.named == Key::Named::None
                                          ? CharacterInputs(static_cast<wchar_t>(key.character))
                                      : key.named == Key::Named::ShiftTab ? KeyInputs(VK_TAB, true)
                                                                          : KeyInputs(kKeys.at(key.named));
      inputs.insert(inputs.end(), more.begin(), more.end());
    }
    if (!inputs.empty()) Send(inputs);
  }
  void Click(const std::string& control) override { exe_driver::Click(Window(control)); }
  void ClickField(const std::string& box) override { exe_driver::Click(Window(box), 8); }
  void DoubleClick(const std::string& control) override { exe_driver::Click(Window(control), -1, 2); }

  // The list opens with a click on the box's button, right of its field (the box's
  // window reaches over its list too); the item is clicked in the opened list.
  void Pick(const std::string& box, const std::string& item) override {
    HWND combo = Window(box);
    HWND field = GetWindow(combo, GW_CHILD);
    ASSERT_NE(field, nullptr);
    const std::wstring wanted = Wide(item);
    int index = -1;
    const auto count = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count && index < 0; ++i) {
      wchar_t text[64] = {};
      if (SendMessageW(combo, CB_GETLBTEXTLEN, i, 0) < 63)
        SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
      if (wanted == text) index = i;
    }
    ASSERT_GE(index, 0) << "no item " << item << " in " << box;
    RECT boxRect{}, fieldRect{};
    GetWindowRect(combo, &boxRect);
    GetWindowRect(field, &fieldRect);
    ClickAt(boxRect.right - 6, (fieldRect.top + fieldRect.bottom) / 2);
    HWND list = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (list = OpenedList()) != nullptr; })) << "the list of " << box << " opens";
    const auto height = static_cast<int>(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
    RECT client{};
    GetClientRect(list, &client);
    POINT at{client.right / 2, index * height + height / 2};
    ClientToScreen(list, &at);
    ClickAt(at.x, at.y);
    EXPECT_TRUE(WaitUntil([&] { return OpenedList() == nullptr; })) << "the list closes";
  }

  std::vector<Box> TakeBoxes(std::size_t expected) override {
    std::vector<Box> boxes;
    while (true) {
      std::vector<HWND> shown = program_->ShownBoxes();
      if (shown.empty() && boxes.size() < expected) {
        if (!WaitUntil([&] { return !(shown = program_->ShownBoxes()).empty(); })) break;
      }
      if (shown.empty()) break;
      const BoxTexts texts = TextsOfBox(shown.front());
      boxes.push_back({Utf8(texts.text), Utf8(texts.caption), 0});
      EXPECT_TRUE(CloseBox(shown.front())) << "Enter closes the box";
    }
    return boxes;
  }

  // The hint strip is the marker: a move of the mouse, which comes after the input sent
  // before it, over the second input writes its hint there, and over the background's
  // top rows empties the strip. The strip changes only once the program has handled the
  // move, and so all input before it.
  bool Settle() override {
    HWND strip = program_->Control(L"StaticText1");
    HWND edit2 = program_->Control(L"Edit2");
    if (strip == nullptr || edit2 == nullptr) return false;
    const bool wasEmpty = TextOf(strip).empty();
    POINT to{10, 1};
    if (wasEmpty) {
      RECT r{};
      GetWindowRect(edit2, &r);
      to = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    } else {
      ClientToScreen(program_->Main(), &to);
    }
    MoveMouse(to.x, to.y);
    return WaitUntil([&] { return TextOf(strip).empty() != wasEmpty; });
  }

  std::string Text(const std::string& control) override { return Utf8(TextOf(Window(control))); }
  std::string Focused() override {
    HWND focus = FocusOf(program_->Main());
    if (focus == nullptr) return {};
    // The field of a drop-down box is the box's.
    std::wstring name = NameOf(focus);
    if (name.empty()) name = NameOf(GetParent(focus));
    const std::wstring form = NameOf(GetAncestor(focus, GA_ROOT));
    return Utf8(form == L"zelmarin" ? name : form + L"." + name);
  }
  // The colour of most of the control's client area on the screen.
  TColor DrawnColour(const std::string& control) override {
    const Pixels shot = ClientPixels(Window(control));
    std::map<DWORD, int> counts;
    for (DWORD rgb : shot.rgb) ++counts[rgb];
    DWORD best = 0;
    int count = -1;
    for (const auto& [rgb, n] : counts) {
      if (n > count) {
        best = rgb;
        count = n;
      }
    }
    return RGB((best >> 16) & 0xFF, (best >> 8) & 0xFF, best & 0xFF);
  }
  // The program paints after it has handled the input: the screen is read again a while.
  bool Eventually(const std::function<bool()>& holds) override { return WaitUntil(holds); }
  TColor Resolved(TColor colour) override {
    return IsSystemColor(colour) ? GetSysColor(static_cast<int>(colour & 0xFF)) : colour & 0xFFFFFF;
  }
  bool FormShown(const std::string& form) override {
    HWND window = FormWindow(program_->Id(), Wide(form));
    return window != nullptr && IsWindowVisible(window);
  }
  Frame OuterFrame(const std::string& form) override {
    RECT r{};
    GetWindowRect(FormWindow(program_->Id(), Wide(form)), &r);
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
  }
  int ActiveInput() override { return -1; }
  std::string CannotCheck(const Check& check) override {
    if (check.what == Check::What::ActiveInput) return "ActiveInput, the program's own record, which no window shows";
    return {};
  }
  bool SeesBoxFlags() override { return false; }

 private:
  // "Edit1" is the main window's; "DopForm.SinButton" another form's.
  HWND Window(const std::string& control) {
    const std::size_t dot = control.find('.');
    HWND form = dot == std::string::npos ? program_->Main() : FormWindow(program_->Id(), Wide(control.substr(0, dot)));
    HWND window = form != nullptr ? ChildNamed(form, Wide(dot == std::string::npos ? control : control.substr(dot + 1)))
                                  : nullptr;
    EXPECT_NE(window, nullptr) << "no window of " << control;
    return window;
  }
  // The opened list of a drop-down box of the program, or nullptr.
  HWND OpenedList() {
    for (HWND w = GetTopWindow(nullptr); w != nullptr; w = GetWindow(w, GW_HWNDNEXT)) {
      DWORD process = 0;
      GetWindowThreadProcessId(w, &process);
      if (process == program_->Id() && IsWindowVisible(w) && ClassOf(w) == L"ComboLBox") return w;
    }
    return nullptr;
  }

  std::unique_ptr<Program> program_;
};

TEST(WindowCases, EveryCaseOfTheSharedTable) {
  Win32Driver driver;
  for (const window_cases::Case& c : window_cases::Cases()) window_cases::Run(c, driver);
}

}  // namespace
