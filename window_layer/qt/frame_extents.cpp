#include "window_layer/qt/frame_extents.h"

#include <xcb/xcb.h>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace layer {
namespace {

// Marks a window whose frame was asked for.
constexpr const char* kFrameAsked = "zelmarinFrameAsked";

// The window manager answers the request by setting the property; it does so at once, so
// a short wait is enough. The guard only keeps a window manager that never answers from
// holding up the showing.
constexpr auto kAnswerGuard = std::chrono::milliseconds(250);
constexpr auto kAnswerPoll = std::chrono::milliseconds(1);

bool Decorated(const QWidget* window) { return !(window->windowFlags() & Qt::FramelessWindowHint); }

xcb_connection_t* Connection() {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
  xcb_intern_atom_reply_t* reply =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
  const xcb_atom_t atom = reply != nullptr ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
  std::free(reply);
  return atom;
}

// The program has one connection to the X server; its atoms are asked for once.
xcb_atom_t ExtentsAtom(xcb_connection_t* c) {
  static const xcb_atom_t atom = Atom(c, "_NET_FRAME_EXTENTS");
  return atom;
}

xcb_window_t Root(xcb_connection_t* c) { return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root; }

// Whether the window manager lists the request among what it supports.
bool RequestSupported(xcb_connection_t* c) {
  static int supported = -1;
  if (supported >= 0) return supported == 1;
  supported = 0;
  const xcb_atom_t request = Atom(c, "_NET_REQUEST_FRAME_EXTENTS");
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      c, xcb_get_property(c, 0, Root(c), Atom(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 0, 4096), nullptr);
  if (reply != nullptr) {
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
    const int count = xcb_get_property_value_length(reply) / static_cast<int>(sizeof(xcb_atom_t));
    for (int i = 0; i < count; ++i) {
      if (atoms[i] == request) supported = 1;
    }
    std::free(reply);
  }
  return supported == 1;
}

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

// Asks the window manager for the frame of `window` (made now, not mapped yet) and waits
// for its answer, the property on the window.
void AskFrame(QWidget* window) {
  xcb_connection_t* c = Connection();
  if (c == nullptr || !RequestSupported(c)) return;
  const auto id = static_cast<xcb_window_t>(window->winId());
  const xcb_atom_t extents = ExtentsAtom(c);
  QMargins frame;
  if (ReadExtents(c, id, extents, frame)) return;
  xcb_client_message_event_t event{};
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = id;
  event.type = Atom(c, "_NET_REQUEST_FRAME_EXTENTS");
  xcb_send_event(c, 0, Root(c), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&event));
  xcb_flush(c);
  const auto start = std::chrono::steady_clock::now();
  while (!ReadExtents(c, id, extents, frame) && std::chrono::steady_clock::now() - start < kAnswerGuard) {
    std::this_thread::sleep_for(kAnswerPoll);
  }
}

}  // namespace

bool StatedFrame(const QWidget* window, QMargins& frame) {
  if (!Decorated(window) || !window->testAttribute(Qt::WA_WState_Created)) return false;
  xcb_connection_t* c = Connection();
  return c != nullptr && ReadExtents(c, static_cast<xcb_window_t>(window->internalWinId()), ExtentsAtom(c), frame);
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

void AskFrameBeforeFirstShowing(QWidget* window) {
  if (!Decorated(window) || window->isVisible() || window->property(kFrameAsked).toBool()) return;
  window->setProperty(kFrameAsked, true);
  AskFrame(window);
}

}  // namespace layer
