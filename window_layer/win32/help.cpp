// The help window: the help file's page (window_layer/win32/help_page.h) in a read-only
// RichEdit control, with its headings larger and bold and its links followed on a click
// (EN_LINK) or on Enter, Back and Forward above it. Tab and Shift+Tab go from link to
// link, then on to the buttons; Alt+Left and Alt+Right are Back and Forward.

#include "window_layer/help.h"

#include <algorithm>
#include <memory>

#include "window_layer/application_names.h"
#include "window_layer/dispatch.h"
#include "window_layer/win32/help_page.h"
#include "window_layer/win32/help_text.h"
#include "window_layer/win32/win32.h"

// After <windows.h> (win32.h), whose types it uses.
#include <richedit.h>

using layer::win32::Wide;

namespace {

// The client size of the Qt back-end's help window; the window keeps it.
constexpr int kClientWidth = 520;
constexpr int kClientHeight = 420;
constexpr int kBarHeight = 28;  // the buttons' row
constexpr int kButtonWidth = 72;
constexpr int kButtonHeight = 24;
enum : int { kBackId = 1, kForwardId = 2, kTextId = 3 };
// Posted by a click on a link, so that the link is followed once the control is done
// with the click: wParam is where the link begins.
constexpr UINT kFollowLink = WM_APP + 1;

// The text's face, on every Windows (Wine draws it with Liberation Sans), and its
// sizes in twips (a twentieth of a point).
constexpr const wchar_t* kFace = L"Arial";
constexpr LONG kBodySize = 200;
constexpr LONG kHeadingSizes[] = {320, 260, 220, 220, 200, 200};  // <h1> to <h6>
constexpr LONG kPoint = 20;

struct HelpWindowState {
  HWND window = nullptr;
  HWND back = nullptr;
  HWND forward = nullptr;
  HWND text = nullptr;
  HWND focus = nullptr;  // the child that had the focus when the window was left
  // Where the keyboard was when the help was asked for: it goes back there when the
  // window is closed, whichever window the system activates next.
  layer::win32::KeyboardPlace returnTo;
  HFONT buttonFont = nullptr;
  WNDPROC textProc = nullptr;    // the RichEdit's own procedure
  WNDPROC buttonProc = nullptr;  // the buttons' own procedure
  std::string html;              // the page shown
  THelpPage page;
  THelpHistory history;
  LONG pressedLink = -1;  // where the link under the last press begins
  ~HelpWindowState() {
    if (buttonFont != nullptr) DeleteObject(buttonFont);
  }
};

std::unique_ptr<HelpWindowState>& TheHelp() {
  static std::unique_ptr<HelpWindowState> state;
  return state;
}

std::wstring FromUtf8(const std::string& utf8) {
  if (utf8.empty()) return {};
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring text(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(), length);
  return text;
}

// The RichEdit class: Msftedit's, else riched20's (both in every Windows and in Wine).
const wchar_t* RichEditClass() {
  static const wchar_t* const name = []() -> const wchar_t* {
    if (LoadLibraryW(L"Msftedit.dll") != nullptr) return MSFTEDIT_CLASS;
    if (LoadLibraryW(L"riched20.dll") != nullptr) return RICHEDIT_CLASSW;
    return nullptr;
  }();
  return name;
}

// ---- The view ----

// The text position at the top of the view.
std::size_t Top(HWND text) {
  const LRESULT line = SendMessageW(text, EM_GETFIRSTVISIBLELINE, 0, 0);
  const LRESULT at = SendMessageW(text, EM_LINEINDEX, static_cast<WPARAM>(line), 0);
  return at < 0 ? 0 : static_cast<std::size_t>(at);
}

// The caret at the position and its line at the top of the view, as far as the text
// reaches below it. The view moves by pixels: the control's own scrolling by lines
// counts lines of the body's height, and headings are taller.
void ShowAt(HWND text, std::size_t position) {
  SendMessageW(text, EM_SETSEL, position, position);
  POINT scroll{};
  SendMessageW(text, EM_GETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&scroll));
  POINTL at{};
  SendMessageW(text, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&at), static_cast<LPARAM>(position));
  RECT area{};
  SendMessageW(text, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&area));
  scroll.x = 0;
  scroll.y += at.y - area.top;
  SendMessageW(text, EM_SETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&scroll));
}

// A button that can no longer be pressed gives the keyboard to the text (the system
// would leave it to no window).
void UpdateButtons(HelpWindowState& help) {
  HWND focus = GetFocus();
  EnableWindow(help.back, help.history.CanGoBack());
  EnableWindow(help.forward, help.history.CanGoForward());
  if ((focus == help.back || focus == help.forward) && !IsWindowEnabled(focus)) SetFocus(help.text);
}

void GoTo(HelpWindowState& help, const std::string& anchor) {
  help.history.Visit(anchor, Top(help.text));
  ShowAt(help.text, help.page.AnchorPosition(anchor));
  UpdateButtons(help);
}

void Back(HelpWindowState& help) {
  if (!help.history.CanGoBack()) return;
  ShowAt(help.text, help.history.Back(Top(help.text)).Top);
  UpdateButtons(help);
}

void Forward(HelpWindowState& help) {
  if (!help.history.CanGoForward()) return;
  ShowAt(help.text, help.history.Forward(Top(help.text)).Top);
  UpdateButtons(help);
}

// ---- The text's formatting ----

void Select(HWND text, std::size_t begin, std::size_t end) {
  CHARRANGE range{static_cast<LONG>(begin), static_cast<LONG>(end)};
  SendMessageW(text, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
}

void FormatRange(HWND text, std::size_t begin, std::size_t end, CHARFORMAT2W format) {
  format.cbSize = sizeof format;
  Select(text, begin, end);
  SendMessageW(text, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
}

// The page's text in the control, each paragraph formatted for its kind: headings bold
// and larger with space above, paragraphs apart, list items and table rows indented
// and close together (the table's cells at a tab stop), the last of them with the space
// of a paragraph after it.
void ShowPage(HWND text, const THelpPage& page) {
  SendMessageW(text, WM_SETREDRAW, FALSE, 0);
  std::wstring all(page.Text.begin(), page.Text.end());
  // The control ends its last paragraph itself.
  if (!all.empty() && all.back() == L'\r') all.pop_back();
  SetWindowTextW(text, all.c_str());

  CHARFORMAT2W body{};
  body.cbSize = sizeof body;
  body.dwMask = CFM_FACE | CFM_SIZE | CFM_CHARSET | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_COLOR;
  body.dwEffects = CFE_AUTOCOLOR;
  body.yHeight = kBodySize;
  body.bCharSet = layer::win32::kTextCharset;
  wcsncpy(body.szFaceName, kFace, LF_FACESIZE - 1);
  SendMessageW(text, EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&body));

  for (std::size_t i = 0; i < page.Paragraphs.size(); ++i) {
    const THelpParagraph& p = page.Paragraphs[i];
    const bool lastOfKind = i + 1 == page.Paragraphs.size() || page.Paragraphs[i + 1].Kind != p.Kind;
    PARAFORMAT2 paragraph{};
    paragraph.cbSize = sizeof paragraph;
    paragraph.dwMask = PFM_SPACEBEFORE | PFM_SPACEAFTER | PFM_STARTINDENT | PFM_OFFSET | PFM_TABSTOPS;
    switch (p.Kind) {
      case THelpBlock::Heading:
        paragraph.dySpaceBefore = i == 0 ? 0 : 10 * kPoint;
        paragraph.dySpaceAfter = 4 * kPoint;
        break;
      case THelpBlock::Body: paragraph.dySpaceAfter = 6 * kPoint; break;
      case THelpBlock::ListItem:
        paragraph.dxStartIndent = 12 * kPoint;
        paragraph.dxOffset = 9 * kPoint;  // the lines after the first under the text, not the bullet
        paragraph.dySpaceAfter = (lastOfKind ? 6 : 1) * kPoint;
        break;
      case THelpBlock::TableRow:
        paragraph.dxStartIndent = 12 * kPoint;
        paragraph.dxOffset = 24 * kPoint;
        paragraph.cTabCount = 1;
        paragraph.rgxTabs[0] = 36 * kPoint;
        paragraph.dySpaceAfter = (lastOfKind ? 6 : 1) * kPoint;
        break;
    }
    Select(text, p.Begin, p.End);
    SendMessageW(text, EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&paragraph));
    if (p.Kind == THelpBlock::Heading) {
      CHARFORMAT2W heading{};
      heading.dwMask = CFM_BOLD | CFM_SIZE;
      heading.dwEffects = CFE_BOLD;
      heading.yHeight = kHeadingSizes[std::min(std::max(p.Level, 1), 6) - 1];
      FormatRange(text, p.Begin, p.End, heading);
    }
  }
  for (const THelpRange& run : page.Bold) {
    CHARFORMAT2W bold{};
    bold.dwMask = CFM_BOLD;
    bold.dwEffects = CFE_BOLD;
    FormatRange(text, run.Begin, run.End, bold);
  }
  // Links in the colour and underline that the control gives them, set here too for a
  // control that leaves them as text.
  for (const THelpLink& link : page.Links) {
    CHARFORMAT2W format{};
    format.dwMask = CFM_LINK | CFM_UNDERLINE | CFM_COLOR;
    format.dwEffects = CFE_LINK | CFE_UNDERLINE;
    format.crTextColor = RGB(0, 0, 255);
    FormatRange(text, link.Begin, link.End, format);
  }
  SendMessageW(text, EM_SETSEL, 0, 0);
  SendMessageW(text, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(text, nullptr, TRUE);
}

// ---- The keyboard ----

// Tab and Shift+Tab in the text: the next (previous) link is selected, after the last
// (before the first) the focus goes on to the buttons; false when there is no link.
bool SelectNextLink(HelpWindowState& help, bool backward) {
  const std::vector<THelpLink>& links = help.page.Links;
  if (links.empty()) return false;
  CHARRANGE selection{};
  SendMessageW(help.text, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&selection));
  const auto from = static_cast<std::size_t>(std::max<LONG>(selection.cpMin, 0));
  const bool onLink = help.page.LinkAt(from) != nullptr && selection.cpMax > selection.cpMin;
  const THelpLink* next = nullptr;
  if (!backward) {
    for (const THelpLink& link : links) {
      if (onLink ? link.Begin > from : link.Begin >= from) {
        next = &link;
        break;
      }
    }
  } else {
    for (auto link = links.rbegin(); link != links.rend(); ++link) {
      if (link->Begin < from) {
        next = &*link;
        break;
      }
    }
  }
  if (next == nullptr) {
    HWND other = GetNextDlgTabItem(help.window, help.text, backward);
    if (other != nullptr && other != help.text) {
      SetFocus(other);
      return true;
    }
    next = backward ? &links.back() : &links.front();
  }
  Select(help.text, next->Begin, next->End);
  SendMessageW(help.text, EM_SCROLLCARET, 0, 0);
  return true;
}

// The keys of the help window that its children leave to it; true when taken.
// Alt+Left and Alt+Right go on to the control, and so to the system's procedure, which
// then knows that Alt was not pressed alone (that would open the window's menu).
bool HelpKey(HelpWindowState& help, HWND child, UINT message, WPARAM key) {
  const bool ctrl = GetKeyState(VK_CONTROL) < 0;
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  if (message == WM_SYSKEYDOWN && (key == VK_LEFT || key == VK_RIGHT)) {
    if (key == VK_LEFT) Back(help);
    else Forward(help);
    return false;
  }
  if (message != WM_KEYDOWN || ctrl) return false;
  if (key == VK_TAB) {
    if (child == help.text) return SelectNextLink(help, shift);
    // From a button: the next of the window's tab stops; the text takes its links from
    // the end it is entered at.
    HWND next = GetNextDlgTabItem(help.window, child, shift);
    if (next == help.text) {
      const std::size_t end = shift ? help.page.Text.size() : 0;
      Select(help.text, end, end);
      SetFocus(help.text);
      SelectNextLink(help, shift);
    } else if (next != nullptr) {
      SetFocus(next);
    }
    return true;
  }
  if (key == VK_RETURN && child == help.text) {
    CHARRANGE selection{};
    SendMessageW(help.text, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&selection));
    if (const THelpLink* link = help.page.LinkAt(static_cast<std::size_t>(std::max<LONG>(selection.cpMin, 0)))) {
      const std::string anchor = link->Anchor;
      GoTo(help, anchor);
    }
    return true;
  }
  return false;
}

LRESULT CALLBACK ChildProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  HelpWindowState* help = TheHelp().get();
  if (help == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
  const WNDPROC own = hwnd == help->text ? help->textProc : help->buttonProc;
  if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN) {
    bool taken = false;
    Dispatch(nullptr, [&] { taken = HelpKey(*help, hwnd, message, wParam); });
    if (taken) return 0;
  }
  return CallWindowProcW(own, hwnd, message, wParam, lParam);
}

// ---- The window ----

// The help window's procedure. What it does in C++ runs through the dispatch point.
LRESULT CALLBACK HelpProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  HelpWindowState* help = TheHelp().get();
  if (help == nullptr || help->window != hwnd) return DefWindowProcW(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_COMMAND:
      if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == kBackId) Dispatch(nullptr, [&] { Back(*help); });
      if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == kForwardId) Dispatch(nullptr, [&] { Forward(*help); });
      return 0;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (header->hwndFrom != help->text || header->code != EN_LINK) break;
      // A link is followed when the button is let go over the link it was pressed on.
      const auto* link = reinterpret_cast<const ENLINK*>(lParam);
      if (link->msg == WM_LBUTTONDOWN) help->pressedLink = link->chrg.cpMin;
      if (link->msg == WM_LBUTTONUP && link->chrg.cpMin == help->pressedLink) {
        help->pressedLink = -1;
        PostMessageW(hwnd, kFollowLink, static_cast<WPARAM>(link->chrg.cpMin), 0);
      }
      return 0;
    }
    case kFollowLink:
      Dispatch(nullptr, [&] {
        if (const THelpLink* target = help->page.LinkAt(static_cast<std::size_t>(wParam))) {
          const std::string anchor = target->Anchor;
          GoTo(*help, anchor);
        }
      });
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus != nullptr && IsChild(hwnd, focus)) help->focus = focus;
      }
      break;
    case WM_SETFOCUS:
      SetFocus(help->focus != nullptr && IsWindowEnabled(help->focus) ? help->focus : help->text);
      return 0;
    case WM_CLOSE:
      ShowWindow(hwnd, SW_HIDE);
      layer::win32::ReturnKeyboardTo(help->returnTo);
      return 0;
    case WM_DESTROY: help->window = nullptr; return 0;
    default: break;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

HWND Button(HelpWindowState& help, const wchar_t* caption, int id, int x) {
  HWND button = CreateWindowExW(0, L"BUTTON", caption, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, x, 2,
                                kButtonWidth, kButtonHeight, help.window,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), layer::win32::Instance(), nullptr);
  SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(help.buttonFont), FALSE);
  help.buttonProc =
      reinterpret_cast<WNDPROC>(SetWindowLongPtrW(button, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ChildProc)));
  EnableWindow(button, FALSE);
  return button;
}

// The one help window of the program, made on first use: Back and Forward in a row
// above the text. It keeps its size: a title bar with the close and minimise buttons.
HelpWindowState* HelpWindow() {
  std::unique_ptr<HelpWindowState>& help = TheHelp();
  if (help != nullptr && help->window != nullptr) return help.get();
  help.reset();
  if (RichEditClass() == nullptr) return nullptr;
  static const bool registered = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = HelpProc;
    wc.hInstance = layer::win32::Instance();
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hIcon = layer::win32::WindowClassIcon(false);
    wc.hIconSm = layer::win32::WindowClassIcon(true);
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    wc.lpszClassName = L"ZelmarinHelp";
    return RegisterClassExW(&wc) != 0;
  }();
  (void)registered;
  auto state = std::make_unique<HelpWindowState>();
  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
  RECT frame{0, 0, kClientWidth, kClientHeight};
  AdjustWindowRectEx(&frame, style, FALSE, 0);
  // The state is in place before the window's first message.
  HelpWindowState& s = *state;
  help = std::move(state);
  // It opens in the middle of the work area of the screen that shows the active window,
  // as the Qt back-end's window is placed, and stays where the user puts it afterwards.
  MONITORINFO screen{};
  screen.cbSize = sizeof screen;
  GetMonitorInfoW(MonitorFromWindow(GetActiveWindow(), MONITOR_DEFAULTTOPRIMARY), &screen);
  const RECT& work = screen.rcWork;
  const int width = frame.right - frame.left, height = frame.bottom - frame.top;
  s.window = CreateWindowExW(0, L"ZelmarinHelp", L"", style, work.left + (work.right - work.left - width) / 2,
                             work.top + (work.bottom - work.top - height) / 2, width, height, nullptr, nullptr,
                             layer::win32::Instance(), nullptr);
  if (s.window == nullptr) {
    help.reset();
    return nullptr;
  }
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  metrics.lfMessageFont.lfCharSet = layer::win32::kTextCharset;
  s.buttonFont = CreateFontIndirectW(&metrics.lfMessageFont);
  s.back = Button(s, L"Назад", kBackId, 2);
  s.forward = Button(s, L"Вперёд", kForwardId, 2 + kButtonWidth + 2);
  s.text =
      CreateWindowExW(WS_EX_CLIENTEDGE, RichEditClass(), L"",
                      WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL, 0,
                      kBarHeight, kClientWidth, kClientHeight - kBarHeight, s.window,
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(kTextId)), layer::win32::Instance(), nullptr);
  SendMessageW(s.text, EM_SETEVENTMASK, 0, ENM_LINK);
  // The text a little apart from the frame.
  RECT area{};
  GetClientRect(s.text, &area);
  InflateRect(&area, -6, 0);
  area.top += 4;
  SendMessageW(s.text, EM_SETRECT, 0, reinterpret_cast<LPARAM>(&area));
  s.textProc =
      reinterpret_cast<WNDPROC>(SetWindowLongPtrW(s.text, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ChildProc)));
  return &s;
}

}  // namespace

void CloseHelpWindow() {
  if (TheHelp() != nullptr && TheHelp()->window != nullptr) DestroyWindow(TheHelp()->window);
  TheHelp().reset();
}

void layer::ShowHelpWindow(const std::string& file, const std::string& html, const std::string& anchor) {
  HelpWindowState* help = HelpWindow();
  if (help == nullptr) return;
  if (help->html != html) {
    help->html = html;
    help->page = ParseHelpPage(html);
    ShowPage(help->text, help->page);
  }
  // Titled as the help file names itself; a file without a title names the program.
  SetWindowTextW(help->window, !help->page.Title.empty() ? FromUtf8(help->page.Title).c_str()
                                                         : (Wide(ApplicationTitle()) + L" - " + Wide(file)).c_str());
  if (GetActiveWindow() != help->window) help->returnTo = layer::win32::KeyboardNow();
  ShowWindow(help->window, SW_SHOW);
  SetForegroundWindow(help->window);
  SetFocus(help->text);
  GoTo(*help, anchor);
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
