#include "window_layer/qt/frame_extents.h"

#include <xcb/xcb.h>
#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QHash>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace layer {
namespace {

// Marks a window whose frame was asked for, and one whose answer has not been read yet.
constexpr const char* kFrameAsked = "zelmarinFrameAsked";
constexpr const char* kFrameAnswerDue = "zelmarinFrameAnswerDue";

// The window manager answers the request by setting the property; it does so at once, so
// a short wait is enough. The guard only keeps a window manager that never answers from
// holding up the showing. The property is looked at again every 0.2 ms: a window manager
// answers within a millisecond or two, which a wait in whole milliseconds would round up.
constexpr auto kAnswerGuard = std::chrono::milliseconds(250);
constexpr auto kAnswerPoll = std::chrono::microseconds(200);

bool Decorated(const QWidget* window) { return !(window->windowFlags() & Qt::FramelessWindowHint); }

xcb_connection_t* Connection() {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 != nullptr ? x11->connection() : nullptr;
}

struct FrameAtoms {
  xcb_atom_t extents;    // _NET_FRAME_EXTENTS
  xcb_atom_t request;    // _NET_REQUEST_FRAME_EXTENTS
  xcb_atom_t supported;  // _NET_SUPPORTED
};

// What the frames need of the X server: the atoms, then what the window manager supports
// (_NET_SUPPORTED). The program has one connection and its window manager is the same
// throughout: each is asked for once, the atoms all together, and as early as
// LookAheadForFrames can, so that the answers have come when they are first needed (each
// answer waited for is a round trip).
struct Questions {
  bool atomsAsked = false;
  xcb_intern_atom_cookie_t atomCookies[3]{};
  bool atomsKnown = false;
  FrameAtoms atoms{};
  bool supportAsked = false;
  xcb_get_property_cookie_t supportCookie{};
  bool supportKnown = false;
  bool requestSupported = false;
  bool extentsSupported = false;
};

Questions& Asked() {
  static Questions questions;
  return questions;
}

void AskAtoms(xcb_connection_t* c) {
  Questions& q = Asked();
  if (q.atomsAsked) return;
  q.atomsAsked = true;
  const char* const names[] = {"_NET_FRAME_EXTENTS", "_NET_REQUEST_FRAME_EXTENTS", "_NET_SUPPORTED"};
  for (int i = 0; i < 3; ++i) {
    q.atomCookies[i] = xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(names[i])), names[i]);
  }
  xcb_flush(c);
}

const FrameAtoms& Atoms(xcb_connection_t* c) {
  Questions& q = Asked();
  if (!q.atomsKnown) {
    AskAtoms(c);
    xcb_atom_t answers[3];
    for (int i = 0; i < 3; ++i) {
      xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, q.atomCookies[i], nullptr);
      answers[i] = reply != nullptr ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
      std::free(reply);
    }
    q.atoms = FrameAtoms{answers[0], answers[1], answers[2]};
    q.atomsKnown = true;
  }
  return q.atoms;
}

xcb_window_t Root(xcb_connection_t* c) { return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root; }

void AskSupport(xcb_connection_t* c) {
  Questions& q = Asked();
  if (q.supportAsked) return;
  q.supportAsked = true;
  q.supportCookie = xcb_get_property(c, 0, Root(c), Atoms(c).supported, XCB_ATOM_ATOM, 0, 4096);
  xcb_flush(c);
}

// Whether the window manager lists the request, and the frames it states, among what it
// supports.
const Questions& Support(xcb_connection_t* c) {
  Questions& q = Asked();
  if (q.supportKnown) return q;
  AskSupport(c);
  q.supportKnown = true;
  xcb_get_property_reply_t* reply = xcb_get_property_reply(c, q.supportCookie, nullptr);
  if (reply != nullptr) {
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
    const int count = xcb_get_property_value_length(reply) / static_cast<int>(sizeof(xcb_atom_t));
    for (int i = 0; i < count; ++i) {
      if (atoms[i] == Atoms(c).request) q.requestSupported = true;
      if (atoms[i] == Atoms(c).extents) q.extentsSupported = true;
    }
    std::free(reply);
  }
  return q;
}

bool RequestSupported(xcb_connection_t* c) { return Support(c).requestSupported; }
bool ExtentsSupported(xcb_connection_t* c) { return Support(c).extentsSupported; }

bool ReadExtents(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, QMargins& frame) {
  xcb_get_property_reply_t* reply =
      xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, XCB_ATOM_CARDINAL, 0, 4), nullptr);
  bool found = false;
  if (reply != nullptr && reply->format == 32 && xcb_get_property_value_length(reply) == 16) {
    const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
    // left, right, top, bottom
    frame = QMargins(static_cast<int>(v[0]), static_cast<int>(v[2]), static_cast<int>(v[1]), static_cast<int>(v[3]));
    found = true;
  }
  std::free(reply);
  return found;
}

// Asks the window manager for the frame of `window` (made now, not mapped yet); false when
// there is no answer to wait for (the frame is stated already, or cannot be asked for).
bool AskFrame(QWidget* window) {
  xcb_connection_t* c = Connection();
  if (c == nullptr || !RequestSupported(c)) return false;
  const auto id = static_cast<xcb_window_t>(window->winId());
  QMargins frame;
  if (ReadExtents(c, id, Atoms(c).extents, frame)) return false;
  xcb_client_message_event_t event{};
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = id;
  event.type = Atoms(c).request;
  xcb_send_event(c, 0, Root(c), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&event));
  xcb_flush(c);
  return true;
}

// Waits for the window manager's answer to AskFrame, the property on the window: true
// with the frame when it came.
bool WaitForAnswer(QWidget* window, QMargins& frame) {
  xcb_connection_t* c = Connection();
  if (c == nullptr) return false;
  const auto id = static_cast<xcb_window_t>(window->internalWinId());
  const xcb_atom_t extents = Atoms(c).extents;
  const auto start = std::chrono::steady_clock::now();
  while (!ReadExtents(c, id, extents, frame)) {
    if (std::chrono::steady_clock::now() - start >= kAnswerGuard) return false;
    std::this_thread::sleep_for(kAnswerPoll);
  }
  return true;
}

// The windows whose frame is awaited, by their X window: the window manager's change of
// the property reaches the program as a PropertyNotify on it (Qt selects those events on
// every window of its own).
class FrameWatcher : public QAbstractNativeEventFilter {
 public:
  struct Awaited {
    QPointer<QWidget> window;
    std::function<void(const QMargins&)> stated;
  };
  QHash<xcb_window_t, Awaited> awaited;

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (awaited.isEmpty() || type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
    const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event);
    xcb_connection_t* c = Connection();
    if (c == nullptr || change->atom != Atoms(c).extents || !awaited.contains(change->window)) return false;
    QMargins frame;
    if (change->state != XCB_PROPERTY_NEW_VALUE || !ReadExtents(c, change->window, change->atom, frame)) return false;
    Awaited entry = awaited.take(change->window);
    // Out of the window system's event handling: the placement sends requests of its own.
    QMetaObject::invokeMethod(
        qApp,
        [entry, frame] {
          if (!entry.window.isNull()) entry.stated(frame);
        },
        Qt::QueuedConnection);
    return false;
  }
};

FrameWatcher* TheFrameWatcher() {
  static FrameWatcher* watcher = nullptr;
  if (watcher == nullptr) {
    watcher = new FrameWatcher;
    qApp->installNativeEventFilter(watcher);
  }
  return watcher;
}

}  // namespace

bool StatedFrame(const QWidget* window, QMargins& frame) {
  if (!Decorated(window) || !window->testAttribute(Qt::WA_WState_Created)) return false;
  xcb_connection_t* c = Connection();
  return c != nullptr && ReadExtents(c, static_cast<xcb_window_t>(window->internalWinId()), Atoms(c).extents, frame);
}

QMargins FrameOf(const QWidget* window) {
  QMargins frame;
  if (!Decorated(window) || StatedFrame(window, frame)) return frame;
  if (window->windowHandle() != nullptr && window->isVisible()) return window->windowHandle()->frameMargins();
  return {};
}

bool FrameKnown(const QWidget* window) {
  QMargins frame;
  return !Decorated(window) || (window->windowHandle() != nullptr && window->isVisible()) || StatedFrame(window, frame);
}

void LookAheadForFrames() {
  xcb_connection_t* c = Connection();
  if (c == nullptr) return;
  if (!Asked().atomsAsked) {
    AskAtoms(c);
  } else {
    AskSupport(c);
  }
}

void AskFrameBeforeFirstShowing(QWidget* window) {
  if (!Decorated(window) || window->isVisible() || window->property(kFrameAsked).toBool()) return;
  window->setProperty(kFrameAsked, true);
  if (AskFrame(window)) window->setProperty(kFrameAnswerDue, true);
}

bool AwaitFrameAnswer(QWidget* window, QMargins& frame) {
  if (!window->property(kFrameAnswerDue).toBool()) return false;
  window->setProperty(kFrameAnswerDue, false);
  return WaitForAnswer(window, frame);
}

bool AwaitFrame(QWidget* window, std::function<void(const QMargins&)> stated) {
  xcb_connection_t* c = Connection();
  if (!Decorated(window) || c == nullptr || !ExtentsSupported(c)) return false;
  TheFrameWatcher()->awaited.insert(static_cast<xcb_window_t>(window->winId()), {window, std::move(stated)});
  return true;
}

bool FrameAwaited(const QWidget* window) {
  if (!window->testAttribute(Qt::WA_WState_Created) || Connection() == nullptr) return false;
  return TheFrameWatcher()->awaited.contains(static_cast<xcb_window_t>(window->internalWinId()));
}

}  // namespace layer
