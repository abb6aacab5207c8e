#include "tests/desktop/desktop_user.h"

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "window_layer/application.h"
#include "window_layer/dispatch.h"
#include "window_layer/menu.h"
#include "window_layer/qt/frame_extents.h"
#include "zelmarin/except_class.h"
#include "zelmarin/program_forms.h"
#include "zelmarin1/main_window.h"

// Xlib last: its macros (None, Bool, Status) would break the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#undef KeyPress
#undef FocusIn
#undef FocusOut

namespace {

// The guard against a stall: a wait that sees no success in this time fails the test.
// It is no measure of speed; it only keeps a broken program from hanging the suite.
constexpr auto kStallGuard = std::chrono::seconds(20);
constexpr auto kPollInterval = std::chrono::milliseconds(5);

TForm* FormNamed(const std::string& name) {
  for (const auto& form : Application.Forms()) {
    if (form->Name() == name) return form.get();
  }
  return nullptr;
}

QWidget* TopLevelNamed(const std::string& objectName) {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->objectName() == QString::fromStdString(objectName) && widget->isVisible()) return widget;
  }
  return nullptr;
}

Window XWindowOfWidget(const QWidget* widget) {
  if (widget == nullptr || widget->windowHandle() == nullptr) return 0;
  return static_cast<Window>(widget->windowHandle()->winId());
}

// ---- The keys the program receives ----

std::mutex KeysLock;
std::vector<ReceivedKey> Keys;
std::vector<std::string> Releases;  // the widgets that a mouse button release reached

std::vector<std::string> Trace;  // what the program's widgets and windows received, in order

class KeyRecorder : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const char* kind = nullptr;
    switch (event->type()) {
      case QEvent::MouseButtonPress: kind = "press"; break;
      case QEvent::MouseButtonRelease: kind = "release"; break;
      case QEvent::FocusIn: kind = "focus in"; break;
      case QEvent::FocusOut: kind = "focus out"; break;
      case QEvent::WindowActivate: kind = "activated"; break;
      case QEvent::WindowDeactivate: kind = "deactivated"; break;
      case QEvent::KeyPress: kind = "key"; break;
      default: break;
    }
    const bool windowEvent = event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate;
    if (kind != nullptr && watched->isWidgetType() && (!windowEvent || static_cast<QWidget*>(watched)->isWindow())) {
      std::string line = std::string(kind) + " " + static_cast<QWidget*>(watched)->objectName().toStdString();
      if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        line += " (reason " + std::to_string(static_cast<QFocusEvent*>(event)->reason()) + ")";
      }
      std::lock_guard lock(KeysLock);
      Trace.push_back(std::move(line));
    }
    if (event->type() == QEvent::MouseButtonRelease && watched->isWidgetType()) {
      std::lock_guard lock(KeysLock);
      Releases.push_back(static_cast<QWidget*>(watched)->objectName().toStdString());
      return false;
    }
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    // The first receiver: the focus widget (a key goes up to its parents from there).
    auto* widget = static_cast<QWidget*>(watched);
    QWidget* focus = QApplication::focusWidget();
    if (widget == focus || (focus == nullptr && widget->isWindow())) {
      std::lock_guard lock(KeysLock);
      Keys.push_back({widget->objectName().toStdString(), widget->window()->objectName().toStdString(),
                      static_cast<QKeyEvent*>(event)->text()});
    }
    return false;
  }
};

KeyRecorder* TheKeyRecorder = nullptr;

}  // namespace

std::vector<ReceivedKey> ReceivedKeys() {
  std::lock_guard lock(KeysLock);
  return Keys;
}

void ForgetReceivedKeys() {
  std::lock_guard lock(KeysLock);
  Keys.clear();
}

void ForgetEvents() {
  std::lock_guard lock(KeysLock);
  Trace.clear();
}

std::string EventTrace() {
  std::lock_guard lock(KeysLock);
  std::string text;
  for (const std::string& line : Trace) text += "  " + line + "\n";
  return text;
}

// ---- DesktopUser ----

// An X error on the user's connection (a window that went away between two requests)
// fails the test where it matters, in the condition that then does not hold; Xlib's
// default would end the test program.
int ReportXError(_XDisplay* display, XErrorEvent* error) {
  char text[256] = {};
  XGetErrorText(display, error->error_code, text, sizeof text);
  std::fprintf(stderr, "X error on the user's connection: %s (request %d, resource 0x%lx)\n", text, error->request_code,
               error->resourceid);
  return 0;
}

DesktopUser::DesktopUser() : display_(XOpenDisplay(nullptr)) {
  if (display_ == nullptr) ADD_FAILURE() << "the user cannot reach the X server";
  XSetErrorHandler(ReportXError);
}

// The pauses only pace the input; no result depends on how long anything took.
void DesktopUser::Pause(int milliseconds) {
  if (pace_ == Pace::Human) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

DesktopUser::~DesktopUser() {
  if (display_ != nullptr) XCloseDisplay(display_);
}

void DesktopUser::OnProgram(const std::function<void()>& fn) {
  QMetaObject::invokeMethod(
      qApp, [&fn] { fn(); }, Qt::BlockingQueuedConnection);
}

bool DesktopUser::WaitUntil(const std::function<bool()>& condition, const std::string& what) {
  const auto start = std::chrono::steady_clock::now();
  for (;;) {
    if (Read<bool>(condition)) return true;
    if (std::chrono::steady_clock::now() - start > kStallGuard) {
      ADD_FAILURE() << "stalled waiting until " << what;
      return false;
    }
    std::this_thread::sleep_for(kPollInterval);
  }
}

bool DesktopUser::WaitUntilX(const std::function<bool()>& condition, const std::string& what) {
  const auto start = std::chrono::steady_clock::now();
  for (;;) {
    Sync();
    if (condition()) return true;
    if (std::chrono::steady_clock::now() - start > kStallGuard) {
      ADD_FAILURE() << "stalled waiting until " << what;
      return false;
    }
    std::this_thread::sleep_for(kPollInterval);
  }
}

QPoint DesktopUser::CentreOf(const std::string& form, const std::string& control) {
  return Read<QPoint>([&] {
    TForm* f = FormNamed(form);
    TControl* c = f != nullptr ? f->FindControl(control) : nullptr;
    if (c == nullptr) {
      ADD_FAILURE() << "no control " << form << "." << control;
      return QPoint();
    }
    return c->Widget()->mapToGlobal(c->Widget()->rect().center());
  });
}

Window DesktopUser::XWindowOf(const std::string& form) {
  return Read<Window>([&]() -> Window {
    TForm* f = FormNamed(form);
    return f != nullptr ? XWindowOfWidget(f->Window()) : 0;
  });
}

Window DesktopUser::WaitForWindow(const std::string& form) {
  Window window = 0;
  WaitUntilX([&] { return (window = XWindowOf(form)) != 0 && Viewable(window); }, form + " is on the screen");
  return window;
}

Window DesktopUser::WaitForWidget(const std::string& objectName) {
  Window window = 0;
  WaitUntilX(
      [&] {
        window = Read<Window>([&] { return XWindowOfWidget(TopLevelNamed(objectName)); });
        return window != 0 && Viewable(window);
      },
      objectName + " is on the screen");
  return window;
}

void DesktopUser::MoveMouse(QPoint screen) {
  XTestFakeMotionEvent(display_, -1, screen.x(), screen.y(), CurrentTime);
  Sync();
}

QPoint DesktopUser::Pointer() {
  Window root = 0, child = 0;
  int x = 0, y = 0, windowX = 0, windowY = 0;
  unsigned mask = 0;
  XQueryPointer(display_, DefaultRootWindow(display_), &root, &child, &x, &y, &windowX, &windowY, &mask);
  return {x, y};
}

// In a Wayland session the compositor has a pointer of its own, which the user's input
// through XTest does not move: when a window appears under it, Xwayland puts the X
// pointer back there. The click waits until the pointer stays where it was moved.
void DesktopUser::Click(QPoint screen) {
  Pause(150);
  MoveMouse(screen);
  for (int steady = 0, tries = 0; steady < 3 && tries < 400; ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    if (Pointer() == screen) {
      ++steady;
    } else {
      steady = 0;
      MoveMouse(screen);
    }
  }
  Pause(250);
  if (const char* session = std::getenv("XDG_SESSION_TYPE"); session != nullptr && std::string(session) == "wayland") {
    ActivateAsTheCompositorWould(screen);
  }
  XTestFakeButtonEvent(display_, 1, True, CurrentTime);
  Sync();
  Pause(90);
  XTestFakeButtonEvent(display_, 1, False, CurrentTime);
  Sync();
}

// A compositor activates the window that the user presses a button on before the press
// reaches it; in a Wayland session the XTest press goes past the compositor, so the user
// asks for that activation as a pager would (the client window under the pointer: the
// innermost one that the window manager gave a WM_STATE).
void DesktopUser::ActivateAsTheCompositorWould(QPoint screen) {
  Window root = 0, child = 0, under = DefaultRootWindow(display_), client = 0;
  int x = 0, y = 0, wx = 0, wy = 0;
  unsigned mask = 0;
  while (XQueryPointer(display_, under, &root, &child, &x, &y, &wx, &wy, &mask) && child != 0) {
    under = child;
    if (!Cardinals(under, "WM_STATE", "WM_STATE").empty()) client = under;
  }
  (void)screen;
  if (client == 0 || client == ActiveWindow()) return;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = client;
  event.xclient.message_type = XInternAtom(display_, "_NET_ACTIVE_WINDOW", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = 2;  // a pager's request, as the user's own
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display_, DefaultRootWindow(display_), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
  Sync();
}

void DesktopUser::WaitUntilInPlace(const std::string& form) {
  const Window window = XWindowOf(form);
  if (window == 0) return;
  FrameGeometry drawn;
  QRect record, client;
  bool awaited = false;
  if (!WaitUntilX(
          [&] {
            drawn = Frame(window);
            OnProgram([&] {
              TForm* f = FormNamed(form);
              if (f == nullptr) return;
              awaited = layer::FrameAwaited(f->Window());
              record = QRect(f->OuterLeft(), f->OuterTop(), f->OuterWidth(), f->OuterHeight());
              client = f->Window()->geometry();
            });
            // The place is what a click needs; the opening-place test checks the size.
            return !awaited && record.topLeft() == drawn.outer.topLeft();
          },
          form + " stands where the program placed it")) {
    ADD_FAILURE() << "the frame on the X server " << ::testing::PrintToString(drawn.outer) << " (client "
                  << ::testing::PrintToString(drawn.client) << ", frame " << drawn.left << "," << drawn.right << ","
                  << drawn.top << "," << drawn.bottom << "), the program's record " << ::testing::PrintToString(record)
                  << " (client " << ::testing::PrintToString(client) << ")"
                  << (awaited ? ", the frame still awaited" : "");
  }
}

void DesktopUser::ClickAndWait(const std::string& form, const std::string& control) {
  {
    std::lock_guard lock(KeysLock);
    Releases.clear();
  }
  WaitUntilInPlace(form);
  const QPoint at = CentreOf(form, control);
  Click(at);
  if (!WaitUntil(
          [&] {
            std::lock_guard lock(KeysLock);
            return std::find(Releases.begin(), Releases.end(), control) != Releases.end();
          },
          "the click on " + form + "." + control + " reaches it")) {
    // Where the click went: the window under the pointer, and whether a client holds the
    // pointer grabbed.
    Window root = 0, child = 0, under = DefaultRootWindow(display_);
    int x = 0, y = 0, wx = 0, wy = 0;
    unsigned mask = 0;
    std::string chain;
    while (XQueryPointer(display_, under, &root, &child, &x, &y, &wx, &wy, &mask) && child != 0) {
      chain += " " + std::to_string(child);
      under = child;
    }
    const int grab = XGrabPointer(display_, DefaultRootWindow(display_), False, ButtonPressMask, GrabModeAsync,
                                  GrabModeAsync, None, None, CurrentTime);
    if (grab == GrabSuccess) XUngrabPointer(display_, CurrentTime);
    ADD_FAILURE() << "clicked at " << at.x() << "," << at.y() << "; the pointer at " << x << "," << y
                  << " over the windows" << chain << " (the form's " << XWindowOf(form) << "); the pointer "
                  << (grab == AlreadyGrabbed ? "grabbed by another client" : "free") << "; the program received:\n"
                  << EventTrace();
  }
}

void DesktopUser::PressKeys(std::initializer_list<KeySym> keys) {
  Pause(180);
  for (KeySym key : keys) XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, key), True, CurrentTime);
  Sync();
  Pause(80);
  for (auto it = std::rbegin(keys); it != std::rend(keys); ++it) {
    XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, *it), False, CurrentTime);
  }
  Sync();
}

void DesktopUser::Type(const std::string& keys) {
  for (char c : keys) {
    KeySym key = NoSymbol;
    switch (c) {
      case '\r': key = XK_Return; break;
      case '\x1b': key = XK_Escape; break;
      case ',': key = XK_comma; break;
      case '-': key = XK_KP_Subtract; break;
      case '+': key = XK_KP_Add; break;
      case '*': key = XK_KP_Multiply; break;
      case '/': key = XK_KP_Divide; break;
      case '^': PressKeys({XK_Shift_L, XK_6}); continue;
      default:
        if (c >= '0' && c <= '9') key = XK_0 + (c - '0');
        break;
    }
    if (key == NoSymbol) {
      ADD_FAILURE() << "no key for '" << c << "'";
      continue;
    }
    PressKeys({key});
  }
}

void DesktopUser::ChooseMenu(const std::string& itemName) {
  // The entry in the menu bar and, for an item of a submenu, the submenu's entry; each
  // clicked where it is shown.
  struct Entry {
    QPoint at;
    bool shown = false;
  };
  auto entryOf = [&](const std::string& name) {
    return Read<Entry>([&] {
      TMenuItem* item = zelmarin->MainMenu1.Find(name);
      if (item == nullptr) return Entry{};
      for (QObject* host : item->Action()->associatedObjects()) {
        if (auto* bar = qobject_cast<QMenuBar*>(host); bar != nullptr && bar->isVisible()) {
          return Entry{bar->mapToGlobal(bar->actionGeometry(item->Action()).center()), true};
        }
        if (auto* menu = qobject_cast<QMenu*>(host); menu != nullptr && menu->isVisible()) {
          return Entry{menu->mapToGlobal(menu->actionGeometry(item->Action()).center()), true};
        }
      }
      return Entry{};
    });
  };
  WaitUntilInPlace("zelmarin");
  Entry entry = entryOf(itemName);
  if (!entry.shown) {
    // An item of a submenu: open the submenu from the bar first.
    const std::string parent = Read<std::string>([&] {
      for (const std::string top : {"N1", "N2", "N5"}) {
        TMenuItem* item = zelmarin->MainMenu1.Find(top);
        if (item != nullptr && item->Find(itemName) != nullptr && item != item->Find(itemName)) return top;
      }
      return std::string();
    });
    if (parent.empty()) {
      ADD_FAILURE() << "no menu item " << itemName;
      return;
    }
    Click(entryOf(parent).at);
    WaitUntilX([&] { return (entry = entryOf(itemName)).shown; }, "the submenu of " + parent + " opens");
  }
  Click(entry.at);
}

void DesktopUser::Iconify(Window window) {
  XIconifyWindow(display_, window, DefaultScreen(display_));
  Sync();
}

void DesktopUser::CloseByWindowManager(Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display_, "_NET_CLOSE_WINDOW", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = CurrentTime;
  event.xclient.data.l[1] = 2;  // a pager or a task bar, as for a user's action
  XSendEvent(display_, DefaultRootWindow(display_), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
  Sync();
}

void DesktopUser::MoveByWindowManager(Window window, QPoint outer) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display_, "_NET_MOVERESIZE_WINDOW", False);
  event.xclient.format = 32;
  // North-west gravity (the point is the frame's corner), from a pager; the size given
  // as it is (fluxbox takes a size left out as none).
  const FrameGeometry now = Frame(window);
  event.xclient.data.l[0] = NorthWestGravity | (1 << 8) | (1 << 9) | (1 << 10) | (1 << 11) | (2 << 12);
  event.xclient.data.l[1] = outer.x();
  event.xclient.data.l[2] = outer.y();
  event.xclient.data.l[3] = now.client.width();
  event.xclient.data.l[4] = now.client.height();
  XSendEvent(display_, DefaultRootWindow(display_), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
  Sync();
}

bool DesktopUser::Viewable(Window window) {
  XWindowAttributes attributes{};
  if (window == 0 || XGetWindowAttributes(display_, window, &attributes) == 0) return false;
  return attributes.map_state == IsViewable;
}

std::vector<long> DesktopUser::Cardinals(Window window, const char* property, const char* type) {
  Atom actualType = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<long> values;
  if (XGetWindowProperty(display_, window, XInternAtom(display_, property, False), 0, 1 << 20, False,
                         XInternAtom(display_, type, False), &actualType, &format, &count, &after, &data) == Success &&
      data != nullptr) {
    if (format == 32) {
      const long* items = reinterpret_cast<const long*>(data);
      values.assign(items, items + count);
    }
    XFree(data);
  }
  return values;
}

std::vector<std::string> DesktopUser::AtomList(Window window, const char* property) {
  std::vector<std::string> names;
  for (long atom : Cardinals(window, property, "ATOM")) {
    char* name = XGetAtomName(display_, static_cast<Atom>(atom));
    if (name != nullptr) {
      names.emplace_back(name);
      XFree(name);
    }
  }
  return names;
}

std::string DesktopUser::Utf8Property(Window window, const char* property) {
  Atom actualType = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::string text;
  if (XGetWindowProperty(display_, window, XInternAtom(display_, property, False), 0, 1 << 16, False,
                         XInternAtom(display_, "UTF8_STRING", False), &actualType, &format, &count, &after,
                         &data) == Success &&
      data != nullptr) {
    text.assign(reinterpret_cast<const char*>(data), count);
    XFree(data);
  }
  return text;
}

FrameGeometry DesktopUser::Frame(Window window) {
  FrameGeometry g;
  Window root = 0, child = 0;
  int x = 0, y = 0, rootX = 0, rootY = 0;
  unsigned width = 0, height = 0, border = 0, depth = 0;
  if (XGetGeometry(display_, window, &root, &x, &y, &width, &height, &border, &depth) == 0) return g;
  XTranslateCoordinates(display_, window, root, 0, 0, &rootX, &rootY, &child);
  g.client = QRect(rootX, rootY, static_cast<int>(width), static_cast<int>(height));
  const std::vector<long> extents = Cardinals(window, "_NET_FRAME_EXTENTS");
  if (extents.size() == 4) {
    g.left = static_cast<int>(extents[0]);
    g.right = static_cast<int>(extents[1]);
    g.top = static_cast<int>(extents[2]);
    g.bottom = static_cast<int>(extents[3]);
  }
  g.outer = g.client.adjusted(-g.left, -g.top, g.right, g.bottom);
  return g;
}

QRect DesktopUser::DrawnFrame(Window window) {
  // The window manager's frame: the client's ancestor that is a child of the root.
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  for (;;) {
    if (XQueryTree(display_, window, &root, &parent, &children, &count) == 0) return {};
    if (children != nullptr) XFree(children);
    if (parent == root || parent == 0) break;
    window = parent;
  }
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(display_, window, &attributes) == 0 || attributes.map_state != IsViewable) return {};
  return QRect(attributes.x, attributes.y, attributes.width + 2 * attributes.border_width,
               attributes.height + 2 * attributes.border_width);
}

Window DesktopUser::ActiveWindow() {
  const std::vector<long> active = Cardinals(DefaultRootWindow(display_), "_NET_ACTIVE_WINDOW", "WINDOW");
  return active.empty() ? 0 : static_cast<Window>(active[0]);
}

bool DesktopUser::StackedAbove(Window upper, Window lower) {
  const std::vector<long> stacking = Cardinals(DefaultRootWindow(display_), "_NET_CLIENT_LIST_STACKING", "WINDOW");
  const auto at = [&](Window w) { return std::find(stacking.begin(), stacking.end(), static_cast<long>(w)); };
  return at(upper) != stacking.end() && at(lower) != stacking.end() && at(upper) > at(lower);
}

QRect DesktopUser::Screen() {
  return QRect(0, 0, DisplayWidth(display_, DefaultScreen(display_)), DisplayHeight(display_, DefaultScreen(display_)));
}

Window DesktopUser::TransientFor(Window window) {
  Window parent = 0;
  return XGetTransientForHint(display_, window, &parent) != 0 ? parent : 0;
}

Window DesktopUser::KeyboardFocus() {
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(display_, &focus, &revert);
  return focus;
}

void DesktopUser::Sync() {
  if (display_ != nullptr) XSync(display_, False);
}

// ---- DesktopTest ----

namespace {
TExceptClass TestExceptClass;
}  // namespace

void DesktopTest::SetUp() {
  SetFailureHook([](TObject* sender, const Exception& e) { TestExceptClass.HandleException(sender, e); });
  if (TheKeyRecorder == nullptr) {
    TheKeyRecorder = new KeyRecorder;
    qApp->installEventFilter(TheKeyRecorder);
  }
  ForgetReceivedKeys();
  CreateProgramForms();
  zelmarin->Show();
}

void DesktopTest::TearDown() {
  Application.DestroyForms();
  SetFailureHook(nullptr);
}

void DesktopTest::RunAsUser(const std::function<void(DesktopUser&)>& scenario) {
  QEventLoop loop;
  std::thread user([&] {
    {
      DesktopUser desktop;
      // The tests read the program's windows on the X server: a program that chose
      // another window system is seen failing once, not in every X request.
      const QString platform = desktop.Read<QString>([] { return QGuiApplication::platformName(); });
      if (platform != QLatin1String("xcb")) {
        ADD_FAILURE() << "the program runs on Qt's " << platform.toStdString() << " platform, not on the X display "
                      << std::getenv("DISPLAY");
      } else if (desktop.Connected()) {
        // The main window is on the screen and active before the user starts.
        const Window main = desktop.WaitForWindow("zelmarin");
        desktop.WaitUntilX([&] { return desktop.ActiveWindow() == main; }, "the main window is active");
        // Where the window manager states the frame only after the map, the program
        // moves the window once more then; the user starts once it stands still.
        desktop.WaitUntilInPlace("zelmarin");
        scenario(desktop);
      }
      // Whatever the scenario left open goes away, so that every modal loop ends.
      desktop.OnProgram([] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
          if (widget->isVisible() && widget != zelmarin->Window()) widget->hide();
        }
      });
    }
    QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
  });
  loop.exec();
  user.join();
}
