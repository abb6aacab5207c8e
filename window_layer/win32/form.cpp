#include "window_layer/form.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

#include "resources/zelmarin.xpm"  // zelmarin_xpm, the picture of the program's icon resource
#include "window_layer/dispatch.h"
#include "window_layer/win32/win32.h"

using layer::win32::Kind;
using WidgetRecord = layer::win32::Widget;

namespace {

TForm* FormOf(HWND hwnd) {
  WidgetRecord* widget = layer::win32::WidgetOf(hwnd);
  return widget != nullptr && widget->kind == Kind::Form ? static_cast<TForm*>(widget->control) : nullptr;
}

// The colours of a control's window: its own, or its form's behind a transparent label
// or a radio button.
// Windows of the system's own (a drop-down box's list) keep the system's colours.
bool ControlColors(HWND form, HDC dc, HWND control, LRESULT& brush) {
  WidgetRecord* widget = layer::win32::WidgetOf(control);
  WidgetRecord* surface = layer::win32::WidgetOf(form);
  if (widget == nullptr || widget->brush == nullptr) return false;
  SetTextColor(dc, widget->text);
  const WidgetRecord& painted = widget->transparent && surface != nullptr ? *surface : *widget;
  SetBkColor(dc, painted.background);
  brush = reinterpret_cast<LRESULT>(painted.brush);
  return true;
}

// A menu's command, or a notification of a control's window, which the control answers
// itself (Widget::command).
void RouteCommand(WPARAM wParam, LPARAM lParam) {
  if (lParam == 0) {
    if (HIWORD(wParam) == 0) {
      if (layer::win32::MenuCommand* command = layer::win32::FindMenuCommand(LOWORD(wParam))) command->click();
    }
    return;
  }
  WidgetRecord* widget = layer::win32::WidgetOf(reinterpret_cast<HWND>(lParam));
  if (widget == nullptr || widget->control == nullptr || widget->hwnd != reinterpret_cast<HWND>(lParam)) return;
  if (widget->command) widget->command(HIWORD(wParam));
}

// The form's share of a message of its window; true when it is answered (`result`).
bool HandleFormMessage(TForm& form, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  WidgetRecord& widget = *form.Window();
  switch (message) {
    case WM_COMMAND:
      RouteCommand(wParam, lParam);
      result = 0;
      return true;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORLISTBOX:
      return ControlColors(hwnd, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam), result);
    case WM_ERASEBKGND: {
      RECT r{};
      GetClientRect(hwnd, &r);
      FillRect(reinterpret_cast<HDC>(wParam), &r,
               widget.brush != nullptr ? widget.brush : GetSysColorBrush(COLOR_BTNFACE));
      result = 1;
      return true;
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      WidgetRecord* control = layer::win32::WidgetOf(item->hwndItem);
      if (control == nullptr || !control->draw) return false;
      control->draw(*item);
      result = TRUE;
      return true;
    }
    case WM_NCHITTEST: {
      result = DefWindowProcW(hwnd, message, wParam, lParam);
      if (result != HTCLIENT) return true;
      POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      ScreenToClient(hwnd, &p);
      int answer = HTCLIENT;
      Dispatch(&form, [&] { answer = form.HitTest(p.x, p.y, HTCLIENT); });
      result = answer;
      return true;
    }
    case WM_MENUCHAR: return layer::win32::SelectItemByLetter(hwnd, wParam, lParam, result);
    case layer::win32::kCheckMenuSelection:
      layer::win32::CheckMenuSelection(hwnd, wParam, lParam);
      result = 0;
      return true;
    case WM_NCLBUTTONDBLCLK:
      // A double click on a surface that answers HTCAPTION does not maximise a window
      // that has no title bar.
      if (wParam == HTCAPTION && (GetWindowLongW(hwnd, GWL_STYLE) & WS_CAPTION) != WS_CAPTION) {
        result = 0;
        return true;
      }
      return false;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK: {
      const int button = layer::win32::ButtonOfMessage(message);
      const bool doubleClick = layer::win32::IsDoubleClickMessage(message);
      form.RouteMousePress(button, layer::win32::CurrentShift() | (doubleClick ? ssDouble : 0u),
                           static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)), doubleClick);
      result = 0;
      return true;
    }
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: {
      const int button = layer::win32::ButtonOfMessage(message);
      POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      RECT client{};
      GetClientRect(hwnd, &client);
      form.RouteMouseRelease(button, layer::win32::CurrentShift(), p.x, p.y, PtInRect(&client, p) != FALSE);
      result = 0;
      return true;
    }
    case WM_MOUSEMOVE:
      form.RouteMouseMove(layer::win32::CurrentShift(), static_cast<short>(LOWORD(lParam)),
                          static_cast<short>(HIWORD(lParam)));
      result = 0;
      return true;
    case WM_ACTIVATE:
      // The system gives the focus back to the window, not to its control: the form
      // keeps the control that had it.
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus != nullptr && IsChild(hwnd, focus)) widget.lastFocus = focus;
        result = 0;
        return true;
      }
      if (widget.lastFocus != nullptr && IsWindow(widget.lastFocus) && IsWindowVisible(widget.lastFocus)) {
        SetFocus(widget.lastFocus);
        result = 0;
        return true;
      }
      return false;
    case WM_SHOWWINDOW:
      if (wParam) form.PrepareControls();
      return false;
    case WM_CLOSE:
      form.Close();
      result = 0;
      return true;
    default: return false;
  }
}

}  // namespace

namespace layer::win32 {

LRESULT CALLBACK FormProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Also after the form is gone (~TForm destroys its window).
  if (message == WM_NCDESTROY) ForgetName(hwnd);
  TForm* form = FormOf(hwnd);
  if (form == nullptr || form->Window() == nullptr || form->Window()->hwnd != hwnd) {
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
  LRESULT result = 0;
  bool handled = false;
  Dispatch(form, [&] { handled = HandleFormMessage(*form, hwnd, message, wParam, lParam, result); });
  return handled ? result : DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace layer::win32

// The window is made at once, hidden, as a pop-up: CreateHandle gives it the style of the
// form's creation parameters. Forms after the first are owned by the main window, so
// that they stay above it and keep no task-bar entry of their own.
TForm::TForm(std::string name) : TControl(nullptr, std::move(name)) {
  SetOwnerForm(this);
  window_ = new WidgetRecord();
  window_->kind = Kind::Form;
  TForm* main = ::MainForm();
  window_->hwnd = CreateWindowExW(0, layer::win32::FormClass(), L"", WS_POPUP | WS_CLIPCHILDREN, CW_USEDEFAULT,
                                  CW_USEDEFAULT, 100, 100, main != nullptr ? main->Window()->hwnd : nullptr, nullptr,
                                  layer::win32::Instance(), nullptr);
  SetWindowLongPtrW(window_->hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window_));
  SetAnswersHitTest();
  Attach(window_);
  layer::AddLiveForm(this);
}

TForm::~TForm() {
  layer::RemoveLiveForm(this);
  // The window's last messages find no form: the derived form is gone already.
  if (window_->hwnd != nullptr) {
    SetWindowLongPtrW(window_->hwnd, GWLP_USERDATA, 0);
    DestroyWindow(window_->hwnd);
  }
  delete window_;
}

std::string TForm::Caption() const { return layer::win32::Narrow(layer::win32::WindowText(window_->hwnd)); }
void TForm::SetCaption(const std::string& caption) {
  SetWindowTextW(window_->hwnd, layer::win32::Wide(caption).c_str());
}

namespace {
RECT OuterRect(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  return r;
}

// The outer size that gives the form its client size, with the frame and menu bar of
// its style.
void ApplyClientSize(const WidgetRecord& window) {
  RECT r{0, 0, window.clientWidth, window.clientHeight};
  AdjustWindowRectEx(&r, static_cast<DWORD>(GetWindowLongW(window.hwnd, GWL_STYLE)), GetMenu(window.hwnd) != nullptr,
                     static_cast<DWORD>(GetWindowLongW(window.hwnd, GWL_EXSTYLE)));
  SetWindowPos(window.hwnd, nullptr, 0, 0, r.right - r.left, r.bottom - r.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  // A menu bar that wraps takes more height than one row: the client size is corrected.
  RECT client{};
  GetClientRect(window.hwnd, &client);
  const int missing = window.clientHeight - (client.bottom - client.top);
  if (missing != 0) {
    SetWindowPos(window.hwnd, nullptr, 0, 0, r.right - r.left, r.bottom - r.top + missing,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}
}  // namespace

int TForm::OuterLeft() const { return OuterRect(window_->hwnd).left; }
int TForm::OuterTop() const { return OuterRect(window_->hwnd).top; }
int TForm::OuterWidth() const {
  const RECT r = OuterRect(window_->hwnd);
  return r.right - r.left;
}
int TForm::OuterHeight() const {
  const RECT r = OuterRect(window_->hwnd);
  return r.bottom - r.top;
}
void TForm::SetOuterLeft(int left) {
  SetWindowPos(window_->hwnd, nullptr, left, OuterTop(), 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
void TForm::SetOuterTop(int top) {
  SetWindowPos(window_->hwnd, nullptr, OuterLeft(), top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int TForm::ClientWidth() const {
  RECT r{};
  GetClientRect(window_->hwnd, &r);
  return r.right;
}
int TForm::ClientHeight() const {
  RECT r{};
  GetClientRect(window_->hwnd, &r);
  return r.bottom;
}

void TForm::SetClientSize(int width, int height) {
  window_->clientWidth = width;
  window_->clientHeight = height;
  ApplyClientSize(*window_);
}

// A layered window: the system blends it with what lies below.
void TForm::SetAlphaBlendValue(int alpha) {
  alpha_ = std::clamp(alpha, 0, 255);
  const LONG exStyle = GetWindowLongW(window_->hwnd, GWL_EXSTYLE);
  if (alpha_ == 255 && (params_.ExStyle & WS_EX_LAYERED) == 0) {
    SetWindowLongW(window_->hwnd, GWL_EXSTYLE, exStyle & ~WS_EX_LAYERED);
    return;
  }
  SetWindowLongW(window_->hwnd, GWL_EXSTYLE, exStyle | WS_EX_LAYERED);
  SetLayeredWindowAttributes(window_->hwnd, 0, static_cast<BYTE>(alpha_), LWA_ALPHA);
}

bool TForm::Visible() const { return IsWindowVisible(window_->hwnd) != FALSE; }

void TForm::Show() {
  CreateHandle();
  ShowWindow(window_->hwnd, SW_SHOW);
  SetWindowPos(window_->hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  SetForegroundWindow(window_->hwnd);
  SetActiveWindow(window_->hwnd);
  // The first control in tab order takes the focus unless one of the form's controls has it.
  if (!IsChild(window_->hwnd, GetFocus())) {
    if (TControl* first = FirstFocusControl()) ::SetFocus(first->Widget()->hwnd);
  }
}

// A tab stop.
bool TForm::TakesFocusOnOpening(const TControl& control) {
  return (GetWindowLongW(control.Widget()->hwnd, GWL_STYLE) & WS_TABSTOP) != 0;
}

namespace {

// A modal form that is shown: the windows it disabled, and where the keyboard was when
// it opened.
struct ModalShowing {
  std::vector<HWND> disabled;
  layer::win32::KeyboardPlace returnTo;
};

std::map<const TForm*, ModalShowing>& ModalForms() {
  static std::map<const TForm*, ModalShowing> forms;
  return forms;
}

// Enabled before the modal form is hidden, however it closes: a window that the system
// activates while it is still disabled takes no focus in its controls (the system puts
// the focus on the window itself, where no key reaches a field).
void EnableWhatItDisabled(const TForm* form) {
  const auto showing = ModalForms().find(form);
  if (showing == ModalForms().end()) return;
  for (HWND other : showing->second.disabled) EnableWindow(other, TRUE);
  showing->second.disabled.clear();
}

bool ShownModal(void* window) { return IsWindowVisible(static_cast<WidgetRecord*>(window)->hwnd) != FALSE; }

}  // namespace

void TForm::Hide() {
  EnableWhatItDisabled(this);
  // The main window takes the activation back from a panel or dialog that goes.
  TForm* main = ::MainForm();
  const bool wasActive = GetActiveWindow() == window_->hwnd;
  ShowWindow(window_->hwnd, SW_HIDE);
  if (wasActive && main != nullptr && main != this && main->Visible()) SetActiveWindow(main->Window()->hwnd);
}

void TForm::Close() {
  if (OnClose) Dispatch(this, [&] { OnClose(this); });
  if (::MainForm() == this) {
    PostQuitMessage(0);
    return;
  }
  Hide();
}

// The other forms take no input while the modal one is shown; the loop ends when it is
// hidden (closed). Then the keyboard goes back to the window and control that had it.
void TForm::ShowModal() {
  CreateHandle();
  modal_ = true;
  ModalShowing& showing = ModalForms()[this];
  showing = ModalShowing{{}, layer::win32::KeyboardNow()};
  for (TForm* form : LiveForms()) {
    HWND other = form->Window()->hwnd;
    if (form != this && IsWindowEnabled(other)) {
      EnableWindow(other, FALSE);
      showing.disabled.push_back(other);
    }
  }
  if (TModalHandler handler = layer::CurrentModalHandler()) {
    Show();
    Dispatch(this, [&] { handler(*this); });
  } else {
    Show();
    layer::win32::RunMessageLoop(ShownModal, window_);
  }
  Hide();
  const layer::win32::KeyboardPlace returnTo = ModalForms()[this].returnTo;
  ModalForms().erase(this);
  modal_ = false;
  layer::win32::ReturnKeyboardTo(returnTo);
}

bool TForm::Active() const { return GetActiveWindow() == window_->hwnd; }

void TForm::SetIcon(const std::string& imagePath) {
  auto icon =
      static_cast<HICON>(LoadImageW(nullptr, layer::win32::Wide(imagePath).c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE));
  if (icon != nullptr) {
    SendMessageW(window_->hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    SendMessageW(window_->hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
  }
}

namespace {

// An icon from an XPM picture: width, height, colours and characters per pixel, the
// colour table ("c #RRGGBB" or "c None"), then the rows.
HICON IconFromXpm(const char* const* xpm) {
  int width = 0, height = 0, colours = 0, perPixel = 0;
  if (std::sscanf(xpm[0], "%d %d %d %d", &width, &height, &colours, &perPixel) != 4 || width <= 0 || height <= 0 ||
      perPixel <= 0 || perPixel > 2) {
    return nullptr;
  }
  struct Entry {
    std::string key;
    DWORD argb;
  };
  std::vector<Entry> table;
  for (int i = 0; i < colours; ++i) {
    const std::string line = xpm[1 + i];
    Entry entry{line.substr(0, static_cast<std::size_t>(perPixel)), 0};
    const std::size_t hash = line.find('#', static_cast<std::size_t>(perPixel));
    if (hash != std::string::npos) {
      const unsigned long rgb = std::strtoul(line.c_str() + hash + 1, nullptr, 16);
      entry.argb = 0xFF000000u | static_cast<DWORD>(rgb & 0xFFFFFF);
    }
    table.push_back(entry);
  }
  BITMAPV5HEADER header{};
  header.bV5Size = sizeof header;
  header.bV5Width = width;
  header.bV5Height = -height;
  header.bV5Planes = 1;
  header.bV5BitCount = 32;
  header.bV5Compression = BI_BITFIELDS;
  header.bV5RedMask = 0x00FF0000;
  header.bV5GreenMask = 0x0000FF00;
  header.bV5BlueMask = 0x000000FF;
  header.bV5AlphaMask = 0xFF000000;
  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  HBITMAP colour = CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits, nullptr, 0);
  ReleaseDC(nullptr, screen);
  if (colour == nullptr) return nullptr;
  auto* pixels = static_cast<DWORD*>(bits);
  for (int y = 0; y < height; ++y) {
    const char* row = xpm[1 + colours + y];
    for (int x = 0; x < width; ++x) {
      const std::string key(row + static_cast<std::ptrdiff_t>(x) * perPixel, static_cast<std::size_t>(perPixel));
      DWORD argb = 0;
      for (const Entry& e : table) {
        if (e.key == key) {
          argb = e.argb;
          break;
        }
      }
      pixels[y * width + x] = argb;
    }
  }
  HBITMAP mask = CreateBitmap(width, height, 1, 1, nullptr);
  ICONINFO info{};
  info.fIcon = TRUE;
  info.hbmColor = colour;
  info.hbmMask = mask;
  HICON icon = CreateIconIndirect(&info);
  DeleteObject(colour);
  DeleteObject(mask);
  return icon;
}

}  // namespace

namespace {

// True when the picture is the program's own, the one its icon resource is made from.
bool IsProgramPicture(const char* const* xpm) {
  int width = 0, height = 0, colours = 0, perPixel = 0;
  if (std::sscanf(zelmarin_xpm[0], "%d %d %d %d", &width, &height, &colours, &perPixel) != 4) return false;
  // The same first line, so the same number of lines.
  for (int line = 0; line < 1 + colours + height; ++line) {
    if (std::strcmp(xpm[line], zelmarin_xpm[line]) != 0) return false;
  }
  return true;
}

}  // namespace

// The program's own picture shows as its icon resource, drawn for each of the two sizes
// (the small one is not the big one shrunk by the system); another picture becomes an
// icon of its own size.
void TForm::SetIcon(const char* const* xpm) {
  HICON big = nullptr, small = nullptr;
  if (IsProgramPicture(xpm)) {
    big = layer::win32::ProgramIcon(false);
    small = layer::win32::ProgramIcon(true);
  }
  if (big == nullptr || small == nullptr) big = small = IconFromXpm(xpm);
  if (big == nullptr) return;
  SendMessageW(window_->hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
  SendMessageW(window_->hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
}

// The system draws with the fonts and colours at once (TControl::UpdateAppearance):
// none waited.
void TForm::ApplyWaitingAppearance() {}

void TForm::KeepOverMainWindow() {}

// The window gets the style words of the creation parameters as they are: the system
// draws the frame, title bar and border icons that they name.
void TForm::ApplyWindowStyle() {
  const LONG layered = GetWindowLongW(window_->hwnd, GWL_EXSTYLE) & WS_EX_LAYERED;
  SetWindowLongW(window_->hwnd, GWL_STYLE, static_cast<LONG>(params_.Style | WS_CLIPCHILDREN));
  SetWindowLongW(window_->hwnd, GWL_EXSTYLE, static_cast<LONG>(params_.ExStyle) | layered);
  ApplyClientSize(*window_);
  if (alpha_ < 255) SetAlphaBlendValue(alpha_);
}

void TForm::AttachMenu(TMainMenu* menu, WidgetRecord* bar) {
  menu_ = menu;
  menuBar_ = bar;
  SetMenu(window_->hwnd, bar->menu);
  ApplyClientSize(*window_);
}

// F10: the system's keyboard mode of the menu bar.
bool TForm::SelectMenuBar() {
  if (menuBar_ == nullptr || !Visible()) return false;
  SendMessageW(window_->hwnd, WM_SYSCOMMAND, SC_KEYMENU, 0);
  return true;
}

// The children in tab order, first on top: the order in which Tab visits the tab stops.
void TForm::LinkTabOrder(const std::vector<TControl*>& ordered) {
  HWND after = HWND_TOP;
  for (TControl* c : ordered) {
    SetWindowPos(c->Widget()->hwnd, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    after = c->Widget()->hwnd;
  }
}

void TForm::ApplyColor() {
  TControl::ApplyColor();
  InvalidateRect(window_->hwnd, nullptr, TRUE);
}
