// The system's message boxes, the shell's "open", the help window and the installed
// fonts.

#include <map>

#include "core/cp1251.h"
#include "window_layer/application_names.h"
#include "window_layer/fonts.h"
#include "window_layer/form.h"
#include "window_layer/help.h"
#include "window_layer/message_box.h"
#include "window_layer/shell.h"
#include "window_layer/win32/help_text.h"
#include "window_layer/win32/win32.h"

using layer::win32::Wide;

// ---- Message boxes ----

namespace {

HWND Owner() {
  TForm* form = ActiveForm();
  return form != nullptr && form->Visible() ? form->Window()->hwnd : nullptr;
}

}  // namespace

// The active form owns the box, which is modal for it (MB_APPLMODAL, the default);
// MB_SYSTEMMODAL keeps it above every other window too.
void layer::RunMessageBox(const std::string& text, const std::string& caption, unsigned flags) {
  MessageBoxW(Owner(), Wide(text).c_str(), Wide(caption).c_str(), MB_OK | (flags & (MB_ICONMASK | MB_SYSTEMMODAL)));
}

// No owner, so that the system centres the box on the screen; MB_TASKMODAL keeps the
// program's windows from taking input while it is shown.
void layer::RunPlainDialog(const std::string& text) {
  HWND active = GetActiveWindow();
  MessageBoxW(nullptr, Wide(text).c_str(), Wide(ApplicationTitle()).c_str(), MB_OK | MB_TASKMODAL);
  if (active != nullptr && IsWindow(active) && IsWindowVisible(active)) SetActiveWindow(active);
}

// ---- The shell ----

bool layer::OpenWithDesktop(TForm* owner, const std::string& verb, const std::string& file,
                            const std::string& parameters, const std::string& directory, int showCommand) {
  const HINSTANCE result = ShellExecuteW(owner != nullptr ? owner->Window()->hwnd : nullptr, Wide(verb).c_str(),
                                         Wide(file).c_str(), parameters.empty() ? nullptr : Wide(parameters).c_str(),
                                         directory.empty() ? nullptr : Wide(directory).c_str(), showCommand);
  return reinterpret_cast<INT_PTR>(result) > 32;
}

// ---- Fonts ----

namespace {
int CALLBACK NoteFamily(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;
}

bool Installed(const std::string& family) {
  LOGFONTW wanted{};
  wanted.lfCharSet = DEFAULT_CHARSET;
  const std::wstring name = Wide(family);
  if (name.size() >= LF_FACESIZE) return false;
  name.copy(wanted.lfFaceName, name.size());
  bool found = false;
  HDC dc = GetDC(nullptr);
  EnumFontFamiliesExW(dc, &wanted, NoteFamily, reinterpret_cast<LPARAM>(&found), 0);
  ReleaseDC(nullptr, dc);
  return found;
}
}  // namespace

bool layer::FamilyInstalled(const std::string& family) { return Installed(family); }

// The face that the system's font mapper draws for the name: the name itself when it is
// installed, else the substitute of the system's font settings (Wine's replacements).
std::string layer::LookUpDrawnFamily(const std::string& name) {
  if (Installed(name)) return name;
  TFont font;
  font.Name = name;
  HFONT created = layer::win32::CreateFontOf(font);
  HDC dc = GetDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, created);
  wchar_t face[LF_FACESIZE] = {};
  GetTextFaceW(dc, LF_FACESIZE, face);
  SelectObject(dc, previous);
  ReleaseDC(nullptr, dc);
  DeleteObject(created);
  return layer::win32::Narrow(face);
}

// ---- Help ----

namespace {

// The help text as lines of plain text, and where each anchor begins in it.
struct PlainHelp {
  std::wstring text;
  std::map<std::string, std::size_t> anchors;
};

std::wstring FromUtf8(const std::string& utf8) {
  if (utf8.empty()) return {};
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring text(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(), length);
  return text;
}

// Tags go, block ends become line breaks, the few entities of the text are decoded.
PlainHelp ToPlainText(const std::string& html) {
  PlainHelp plain;
  std::string text;
  auto lineBreak = [&] {
    if (!text.empty() && text.back() != '\n') text += "\r\n";
  };
  bool inHead = false;
  for (std::size_t i = 0; i < html.size();) {
    if (html[i] == '<') {
      const std::size_t end = html.find('>', i);
      if (end == std::string::npos) break;
      const std::string tag = html.substr(i + 1, end - i - 1);
      std::string name;
      for (char c : tag) {
        if (c == ' ' || c == '\t' || c == '\n') break;
        name += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
      }
      if (name == "head" || name == "style" || name == "script") inHead = true;
      if (name == "/head" || name == "/style" || name == "/script") inHead = false;
      for (const char* attribute : {"name=\"", "id=\""}) {
        const std::size_t at = tag.find(attribute);
        if (at == std::string::npos) continue;
        const std::size_t from = at + std::string(attribute).size();
        const std::size_t to = tag.find('"', from);
        if (to != std::string::npos) plain.anchors[tag.substr(from, to - from)] = FromUtf8(text).size();
      }
      if (name == "br" || name == "p" || name == "/p" || name == "li" || name == "/li" || name == "tr" ||
          (name.size() == 2 && name[0] == 'h') || (name.size() == 3 && name[0] == '/' && name[1] == 'h') ||
          name == "div" || name == "/div") {
        lineBreak();
        if (name == "/p" || (name.size() == 3 && name[1] == 'h')) text += "\r\n";
      }
      i = end + 1;
      continue;
    }
    if (inHead) {
      ++i;
      continue;
    }
    if (html[i] == '&') {
      struct Entity {
        const char* name;
        const char* text;
      };
      static const Entity kEntities[] = {
          {"&amp;", "&"},  {"&lt;", "<"},           {"&gt;", ">"},           {"&quot;", "\""},
          {"&nbsp;", " "}, {"&laquo;", "\xC2\xAB"}, {"&raquo;", "\xC2\xBB"}, {"&mdash;", "\xE2\x80\x94"}};
      bool decoded = false;
      for (const Entity& e : kEntities) {
        if (html.compare(i, std::string(e.name).size(), e.name) == 0) {
          text += e.text;
          i += std::string(e.name).size();
          decoded = true;
          break;
        }
      }
      if (decoded) continue;
    }
    const char c = html[i++];
    if (c == '\r' || c == '\n' || c == '\t') {
      if (!text.empty() && text.back() != ' ' && text.back() != '\n') text += ' ';
      continue;
    }
    if (c == ' ' && !text.empty() && (text.back() == ' ' || text.back() == '\n')) continue;
    text += c;
  }
  plain.text = FromUtf8(text);
  return plain;
}

HWND& TheHelpWindow() {
  static HWND window = nullptr;
  return window;
}

// The help window's procedure makes system calls only: nothing in it can fail with a C++
// exception, so it needs no dispatch point of its own.
LRESULT CALLBACK HelpProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      if (HWND text = GetWindow(hwnd, GW_CHILD)) MoveWindow(text, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
      return 0;
    case WM_CLOSE: ShowWindow(hwnd, SW_HIDE); return 0;
    case WM_DESTROY: TheHelpWindow() = nullptr; return 0;
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

// The one help window of the program, made on first use: a read-only text field that
// fills a window of its own.
HWND HelpWindow() {
  HWND& window = TheHelpWindow();
  if (window != nullptr) return window;
  static const bool registered = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = HelpProc;
    wc.hInstance = layer::win32::Instance();
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
    wc.lpszClassName = L"ZelmarinHelp";
    return RegisterClassExW(&wc) != 0;
  }();
  (void)registered;
  window = CreateWindowExW(0, L"ZelmarinHelp", L"", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 520, 420,
                           nullptr, nullptr, layer::win32::Instance(), nullptr);
  HWND text =
      CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL,
                      0, 0, 0, 0, window, nullptr, layer::win32::Instance(), nullptr);
  SendMessageW(text, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
  RECT client{};
  GetClientRect(window, &client);
  MoveWindow(text, 0, 0, client.right, client.bottom, FALSE);
  return window;
}

}  // namespace

void layer::ShowHelpWindow(const std::string& file, const std::string& html, const std::string& anchor) {
  const PlainHelp plain = ToPlainText(html);
  HWND window = HelpWindow();
  HWND text = GetWindow(window, GW_CHILD);
  SetWindowTextW(window, (Wide(ApplicationTitle()) + L" - " + Wide(file)).c_str());
  SetWindowTextW(text, plain.text.c_str());
  ShowWindow(window, SW_SHOW);
  SetForegroundWindow(window);
  const auto found = plain.anchors.find(anchor);
  const std::size_t at = anchor.empty() || found == plain.anchors.end() ? 0 : found->second;
  const auto line = SendMessageW(text, EM_LINEFROMCHAR, at, 0);
  const auto first = SendMessageW(text, EM_GETFIRSTVISIBLELINE, 0, 0);
  SendMessageW(text, EM_SETSEL, at, at);
  SendMessageW(text, EM_LINESCROLL, 0, line - first);
}

void CloseHelpWindow() {
  if (TheHelpWindow() != nullptr) DestroyWindow(TheHelpWindow());
  TheHelpWindow() = nullptr;
}

// The help compiled into the program, else a file of that name beside it.
std::string LoadHelpText(const std::string& fileName) {
  if (fileName.empty()) return {};
  if (std::string text = layer::win32::CompiledHelpText(fileName); !text.empty()) return text;
  wchar_t path[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring name(path, length);
  name = name.substr(0, name.find_last_of(L"\\/") + 1) + Wide(fileName);
  HANDLE file = CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return {};
  std::string text;
  char buffer[4096];
  DWORD read = 0;
  while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0) text.append(buffer, read);
  CloseHandle(file);
  return text;
}
