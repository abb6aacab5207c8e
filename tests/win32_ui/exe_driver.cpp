/*
 * Drives another process's windows through the Win32 API: it finds them by class, caption or a
 * name property, sends them system-wide keyboard and mouse input, and reads back their texts and
 * pixels. main() stores the program's path before the tests run, and each Program object starts
 * that path as a new process. Its constructor waits for the main window and then for the focus,
 * since keys sent earlier could land elsewhere. Because the other process reacts in its own time,
 * state changes are polled through WaitUntil rather than assumed after an input.
 */
#include "tests/win32_ui/exe_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

namespace exe_driver {

namespace {
std::wstring programPath;
}  // namespace

const std::wstring& ProgramPath() { return programPath; }

// ---- Windows ----

std::wstring TextOf(HWND hwnd) {
  // Both messages go with a timeout, so a hung program costs at most a bounded wait. If the first
  // gets no answer, length stays 0 and the result is empty. For "abc", length is 3, the buffer
  // holds 4 with the terminator, and the resize cuts it back to 3.
  DWORD_PTR length = 0;
  SendMessageTimeoutW(hwnd, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length);
  std::wstring text(length + 1, L'\0');
  DWORD_PTR copied = 0;
  SendMessageTimeoutW(hwnd, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG, 5000,
                      &copied);
  text.resize(std::min<std::size_t>(copied, length));
  return text;
}

std::wstring ClassOf(HWND hwnd) {
  wchar_t buffer[64] = {};
  GetClassNameW(hwnd, buffer, 64);
  return buffer;
}

// The property holds a global atom of the name.
std::wstring NameOf(HWND hwnd) {
  // A window without the property gives a null handle, so atom 0 and an empty name.
  const auto atom = static_cast<ATOM>(reinterpret_cast<UINT_PTR>(GetPropW(hwnd, L"ZelmarinName")));
  wchar_t name[256] = {};
  return atom != 0 && GlobalGetAtomNameW(atom, name, 256) > 0 ? std::wstring(name) : std::wstring();
}

HWND ChildNamed(HWND parent, const std::wstring& name) {
  // Only direct children are visited, in z-order, and the first match wins; a control nested
  // deeper is not found.
  for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    if (NameOf(child) == name) return child;
  }
  return nullptr;
}

HWND ChildWithText(HWND parent, const std::wstring& text) {
  for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    if (TextOf(child) == text) return child;
  }
  return nullptr;
}

std::vector<HWND> Children(HWND parent, const wchar_t* windowClass) {
  std::vector<HWND> found;
  for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    if (_wcsicmp(ClassOf(child).c_str(), windowClass) == 0) found.push_back(child);
  }
  // Sorted by screen position because the sibling order is the z-order, not the layout. Controls
  // count as one row only if their tops are exactly equal.
  std::sort(found.begin(), found.end(), [](HWND a, HWND b) {
    RECT ra{}, rb{};
    GetWindowRect(a, &ra);
    GetWindowRect(b, &rb);
    return ra.top != rb.top ? ra.top < rb.top : ra.left < rb.left;
  });
  return found;
}

namespace {
// The top-level windows, from the top of the z-order down, for which `take` holds.
std::vector<HWND> TopLevel(const std::function<bool(HWND)>& take) {
  // EnumWindows takes a plain function pointer, so its callback can't capture; the predicate and
  // the result list travel through the LPARAM. The struct may live on the stack because the
  // enumeration ends before the call returns.
  struct Search {
    const std::function<bool(HWND)>* take;
    std::vector<HWND> found;
  } search{&take, {}};
  EnumWindows(
      [](HWND hwnd, LPARAM context) -> BOOL {
        auto* s = reinterpret_cast<Search*>(context);
        if ((*s->take)(hwnd)) s->found.push_back(hwnd);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

DWORD ProcessOf(HWND hwnd) {
  DWORD process = 0;
  GetWindowThreadProcessId(hwnd, &process);
  return process;
}
}  // namespace

HWND ShownWindow(const std::wstring& caption) {
  const std::vector<HWND> found = TopLevel([&](HWND hwnd) { return IsWindowVisible(hwnd) && TextOf(hwnd) == caption; });
  return found.empty() ? nullptr : found.front();
}

HWND FormWindow(DWORD process, const std::wstring& name) {
  const std::vector<HWND> found =
      TopLevel([&](HWND hwnd) { return ProcessOf(hwnd) == process && NameOf(hwnd) == name; });
  return found.empty() ? nullptr : found.front();
}

HWND FocusOf(HWND window) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  // GetFocus sees only the calling thread's own input queue, so the other process's focus has to
  // be asked for by thread. The call fails unless cbSize is set.
  return GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) ? info.hwndFocus : nullptr;
}

bool HasFocus(HWND hwnd) {
  HWND focus = FocusOf(hwnd);
  // A drop-down box counts as focused when its inner edit field holds the focus.
  return focus != nullptr && (focus == hwnd || IsChild(hwnd, focus));
}

bool WaitUntil(const std::function<bool()>& ready) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  while (std::chrono::steady_clock::now() < deadline) {
    if (ready()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // One last look after the deadline catches a condition that came true during the final sleep.
  return ready();
}

// ---- Input ----

void Send(std::vector<INPUT> inputs) {
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
}

INPUT KeyInput(WORD vk, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = vk;
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  return input;
}

void Key(WORD vk) { Send({KeyInput(vk, false), KeyInput(vk, true)}); }

void KeyWith(WORD modifier, WORD vk) {
  // The modifier goes down first and up last, so the key's press and release both happen while it
  // is held.
  Send({KeyInput(modifier, false), KeyInput(vk, false), KeyInput(vk, true), KeyInput(modifier, true)});
}

std::vector<INPUT> KeyInputs(WORD vk, bool shift) {
  std::vector<INPUT> inputs;
  if (shift) inputs.push_back(KeyInput(VK_SHIFT, false));
  inputs.push_back(KeyInput(vk, false));
  inputs.push_back(KeyInput(vk, true));
  if (shift) inputs.push_back(KeyInput(VK_SHIFT, true));
  return inputs;
}

std::vector<INPUT> CharacterInputs(wchar_t c) {
  // The operators on the numeric keypad, as the other keys whatever the layout's Shift.
  switch (c) {
    case L'*': return KeyInputs(VK_MULTIPLY);
    case L'+': return KeyInputs(VK_ADD);
    case L'-': return KeyInputs(VK_SUBTRACT);
    case L'/': return KeyInputs(VK_DIVIDE);
    case L'\r': return KeyInputs(VK_RETURN);
    case L'\b': return KeyInputs(VK_BACK);
    case 0x1B: return KeyInputs(VK_ESCAPE);
    default: break;
  }
  // VkKeyScanW gives the virtual key in the low byte and the shift state in the high one (1 Shift,
  // 2 Ctrl, 4 Alt), or -1 if the layout lacks the character. On a US layout '(' gives 0x0139: key
  // 0x39 with Shift. Characters needing Ctrl or Alt fall through to the Unicode input below.
  const SHORT scan = c < 0x80 ? VkKeyScanW(c) : -1;
  if (scan != -1 && (scan & 0x0600) == 0) return KeyInputs(LOBYTE(scan), (scan & 0x0100) != 0);
  std::vector<INPUT> inputs(2);
  for (int i = 0; i < 2; ++i) {
    inputs[i].type = INPUT_KEYBOARD;
    // With KEYEVENTF_UNICODE the scan code field carries the UTF-16 unit and wVk must stay 0. The
    // first entry is the press, the second the release.
    inputs[i].ki.wScan = c;
    inputs[i].ki.dwFlags = KEYEVENTF_UNICODE | (i == 1 ? KEYEVENTF_KEYUP : 0);
  }
  return inputs;
}

void TypeCharacter(wchar_t c) { Send(CharacterInputs(c)); }

void Type(const std::wstring& text) {
  for (wchar_t c : text) TypeCharacter(c);
}

INPUT MouseInput(int x, int y, DWORD flags) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  // Absolute mouse positions run from 0 to 65535 over the primary screen, hence the last pixel as
  // divisor: at a width of 1024, x = 1023 becomes 65535.
  input.mi.dx = MulDiv(x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
  input.mi.dy = MulDiv(y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
  input.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  return input;
}

// Each move is sent twice, a little apart: Wine's virtual desktop may drop the first one.
void MoveMouse(int x, int y) {
  Send({MouseInput(x, y, 0)});
  std::this_thread::sleep_for(std::chrono::milliseconds(40));
  Send({MouseInput(x, y, 0)});
}

// The presses go in one batch, within the double-click time.
void ClickAt(int x, int y, int clicks) {
  MoveMouse(x, y);
  std::vector<INPUT> presses;
  for (int i = 0; i < clicks; ++i) {
    presses.push_back(MouseInput(x, y, MOUSEEVENTF_LEFTDOWN));
    presses.push_back(MouseInput(x, y, MOUSEEVENTF_LEFTUP));
  }
  Send(presses);
}

void Click(HWND hwnd, int dx, int clicks) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  ClickAt(dx < 0 ? (r.left + r.right) / 2 : r.left + dx, (r.top + r.bottom) / 2, clicks);
}

void Drag(HWND hwnd, int x, int y, int dx, int dy) {
  POINT from{x, y};
  ClientToScreen(hwnd, &from);
  MoveMouse(from.x, from.y);
  Send({MouseInput(from.x, from.y, MOUSEEVENTF_LEFTDOWN)});
  // Multiplying before dividing makes the last step land exactly on the target: dx = 50 gives 12,
  // 25, 37, 50. The button stays down throughout, as MoveMouse sends no button flags.
  for (int step = 1; step <= 4; ++step) MoveMouse(from.x + dx * step / 4, from.y + dy * step / 4);
  Send({MouseInput(from.x + dx, from.y + dy, MOUSEEVENTF_LEFTUP)});
}

// ---- Pixels ----

Pixels Painted(int width, int height, const std::function<void(HDC)>& draw) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  // A negative height makes the rows run from the top, which is the order Pixels::At indexes.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ previous = SelectObject(dc, bitmap);
  draw(dc);
  // GDI may batch its drawing; it has to be finished before the bits are read directly from
  // memory.
  GdiFlush();
  Pixels pixels{width, height, std::vector<DWORD>(static_cast<std::size_t>(width) * height)};
  const auto* words = static_cast<const DWORD*>(bits);
  // The top byte of a 32-bit BI_RGB pixel carries no colour, so it is masked off to let equal
  // colours compare equal. Rows of 32-bit pixels have no padding, so one index covers the whole
  // picture.
  for (std::size_t i = 0; i < pixels.rgb.size(); ++i) pixels.rgb[i] = words[i] & 0xFFFFFF;
  // The bitmap must be out of the device context before it is deleted, and its bits go with it, so
  // the copy above comes first.
  SelectObject(dc, previous);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return pixels;
}

Pixels ClientPixels(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  return Painted(client.right, client.bottom, [&](HDC dc) {
    // Copied from the screen, not the window, so anything lying over the client area is in the
    // picture too.
    HDC screen = GetDC(nullptr);
    BitBlt(dc, 0, 0, client.right, client.bottom, screen, origin.x, origin.y, SRCCOPY);
    ReleaseDC(nullptr, screen);
  });
}

// ---- The program ----

Program::Program() {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  // CreateProcessW may write into its command line, so it needs a buffer of its own; the quotes
  // keep a path with spaces in one argument.
  std::wstring command = L"\"" + ProgramPath() + L"\"";
  // Wine, busy, now and then fails to make a process at all (before the program runs a
  // line of its own): the start is tried three times.
  DWORD error = 0;
  bool started = false;
  for (int attempt = 0; attempt < 3 && !started; ++attempt) {
    if (attempt > 0) Sleep(500);
    started = CreateProcessW(ProgramPath().c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                             &startup, &process_) != FALSE;
    if (!started) error = GetLastError();
  }
  if (!started) {
    ADD_FAILURE() << "cannot start " << std::string(ProgramPath().begin(), ProgramPath().end()) << " (error " << error
                  << ")";
    return;
  }
  HWND main = nullptr;
  if (!WaitUntil([&] {
        main = FormWindow(process_.dwProcessId, L"zelmarin");
        return main != nullptr && IsWindowVisible(main);
      })) {
    ADD_FAILURE() << "no main window";
    return;
  }
  if (!WaitUntil([&] { return HasFocus(ChildNamed(main, L"Edit1")); })) {
    ADD_FAILURE() << "the first input starts with the focus";
    return;
  }
  // Set only after every wait has succeeded, so Started() is false after any failure above. The
  // process handles are kept even then, and End() still disposes of the process.
  main_ = main;
}

Program::~Program() { End(); }

bool Program::End() {
  // Also makes a second call harmless, as the destructor's after an explicit End(): the handles
  // are cleared below.
  if (process_.hProcess == nullptr) return true;
  if (main_ != nullptr) PostMessageW(main_, WM_CLOSE, 0, 0);
  const bool ended = WaitForSingleObject(process_.hProcess, 10000) == WAIT_OBJECT_0;
  // Without a main window no WM_CLOSE was posted, so a process still running is ended here after
  // the 10 s wait.
  if (!ended) TerminateProcess(process_.hProcess, 1);
  CloseHandle(process_.hThread);
  CloseHandle(process_.hProcess);
  process_ = {};
  main_ = nullptr;
  return ended;
}

std::vector<HWND> Program::ShownBoxes() const {
  const DWORD process = process_.dwProcessId;
  std::vector<HWND> boxes = TopLevel(
      [&](HWND hwnd) { return ProcessOf(hwnd) == process && IsWindowVisible(hwnd) && ClassOf(hwnd) == L"#32770"; });
  // "#32770" is the system's dialog class. The search runs from the top of the z-order, where the
  // newest box normally lies, so reversing puts the oldest first.
  std::reverse(boxes.begin(), boxes.end());
  return boxes;
}

BoxTexts TextsOfBox(HWND box) {
  BoxTexts texts{{}, TextOf(box)};
  for (HWND child = GetWindow(box, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    if (ClassOf(child) == L"Static" && TextOf(child).size() > texts.text.size()) texts.text = TextOf(child);
  }
  return texts;
}

bool CloseBox(HWND box) {
  // SendInput's keys go to the foreground window, so the box must be brought there before Enter is
  // sent.
  SetForegroundWindow(box);
  Key(VK_RETURN);
  return WaitUntil([&] { return !IsWindow(box) || !IsWindowVisible(box); });
}

}  // namespace exe_driver

int main(int argc, char** argv) {
  // The system's accessibility, which a window test reads, is COM's.
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  testing::InitGoogleTest(&argc, argv);
  // InitGoogleTest has already taken its own options out of argv, so the path is the first
  // argument left.
  if (argc < 2) {
    std::fputs("usage: zelmarin_exe_window_test PATH_OF_ZELMARIN_EXE [GTEST OPTION...]\n", stderr);
    return 2;
  }
  std::string path = argv[1];
  // Wine maps the Unix root to drive Z:, so "/tmp/a.exe" becomes "Z:\tmp\a.exe"; other paths pass
  // unchanged.
  if (!path.empty() && path[0] == '/') {
    std::replace(path.begin(), path.end(), '/', '\\');
    path = "Z:" + path;
  }
  exe_driver::programPath.assign(path.begin(), path.end());
  return RUN_ALL_TESTS();
}
