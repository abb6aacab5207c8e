#include "window_layer/qt/activation.h"

#include <xcb/xcb.h>
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <cstdint>
#include <cstdlib>

namespace layer {
namespace {

// A window of the program that the user works in: the main window, a side panel, the
// help window; no modal window and no pop-up (a menu, a drop-down list).
bool IsWorkWindow(const QWidget* window) {
  if (window == nullptr || !window->isWindow() || window->isModal()) return false;
  const Qt::WindowFlags type = window->windowFlags() & Qt::WindowType_Mask;
  return type == Qt::Window || type == Qt::Tool || type == Qt::Dialog;
}

// Whether a mouse button is held down over `window` now, as the X server has it. A window
// manager that activates a clicked window does so on the press, before it lets the
// press through to the program; the program's own state of the buttons follows only
// with the press.
bool ButtonHeldOver(const QWidget* window) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return false;
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* c = x11 != nullptr ? x11->connection() : nullptr;
  if (c == nullptr) return false;
  xcb_query_pointer_reply_t* pointer =
      xcb_query_pointer_reply(c, xcb_query_pointer(c, static_cast<xcb_window_t>(window->winId())), nullptr);
  if (pointer == nullptr) return false;
  constexpr std::uint16_t kButtons = XCB_KEY_BUT_MASK_BUTTON_1 | XCB_KEY_BUT_MASK_BUTTON_2 | XCB_KEY_BUT_MASK_BUTTON_3 |
                                     XCB_KEY_BUT_MASK_BUTTON_4 | XCB_KEY_BUT_MASK_BUTTON_5;
  // The position in the window's own device pixels.
  const QPoint at(pointer->win_x, pointer->win_y);
  const bool held = pointer->same_screen && (pointer->mask & kButtons) != 0 &&
                    QRect(QPoint(0, 0), window->size() * window->devicePixelRatioF()).contains(at);
  std::free(pointer);
  return held;
}

void Activate(QWidget* window) {
  window->activateWindow();
  QApplication::setActiveWindow(window);
}

// While a mouse button is held down in one of the program's windows, that window keeps
// the activation: an activation of another window by the window manager meanwhile (the
// late answer to an activation the program asked for before the press) is answered by
// activating the pressed window again, from within the window system's activation and
// so before the focus moves: the control being pressed keeps the focus and its press (a
// button that lost the focus would click nothing on the release).
class Keeper : public QObject {
 public:
  QPointer<QWidget> kept;
  QPointer<QWidget> overruled;  // the panel whose activation was answered last
  QPointer<QWidget> pressedIn;  // the window a mouse button is held down in

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (HoldsPressedWindow(watched, event)) return false;
    if (kept.isNull()) return false;
    if (QApplication::activeModalWidget() != nullptr) {
      kept = overruled = nullptr;
      return false;
    }
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick: {
        // The user picks a window anew. The activation of a window that comes before a
        // press on it (a window manager activates a clicked window first) was the
        // user's: the window has it back. The press reaches the window system's window
        // before the widget. The keeping ends before the window is activated: the
        // activation reaches this filter at once, and answered there it would go back
        // to the kept window, whose focus control would take the focus from the control
        // being pressed (a button then loses its press, and the release clicks nothing).
        auto* widget = qobject_cast<QWidget*>(watched);
        auto* window = qobject_cast<QWindow*>(watched);
        QPointer<QWidget> pressed = overruled;
        kept = overruled = nullptr;
        if (!pressed.isNull() && ((widget != nullptr && widget->window() == pressed) ||
                                  (window != nullptr && window == pressed->windowHandle()))) {
          Activate(pressed);
        }
        return false;
      }
      case QEvent::WindowActivate: {
        // The window manager's activation of another window (the window system's focus
        // went to it); the program's own activations are left alone.
        auto* window = qobject_cast<QWidget*>(watched);
        if (window != nullptr && window != kept && IsWorkWindow(window) && window->windowHandle() != nullptr &&
            QGuiApplication::focusWindow() == window->windowHandle() && kept->isVisible()) {
          if (ButtonHeldOver(window)) {
            // The user's click on that window, whose press comes next: it keeps the
            // activation. Taken back now, the activation would come back only after the
            // press has reached the window, and the button pressed would lose its press
            // with the focus (the release would then click nothing).
            kept = overruled = nullptr;
            return false;
          }
          overruled = window;
          Activate(kept);
        }
        return false;
      }
      case QEvent::KeyPress:
      case QEvent::KeyRelease: {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget == nullptr) return false;
        QWidget* window = widget->window();
        if (window == kept || !IsWorkWindow(window) || !kept->isVisible()) return false;
        // A key that reached another form's window while this one was to have it.
        QPointer<QWidget> target = kept->focusWidget() != nullptr ? kept->focusWidget() : kept.data();
        Activate(kept);
        auto* key = static_cast<QKeyEvent*>(event);
        QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->nativeScanCode(), key->nativeVirtualKey(),
                       key->nativeModifiers(), key->text(), key->isAutoRepeat(), static_cast<quint16>(key->count()));
        if (!target.isNull()) QApplication::sendEvent(target, &copy);
        return true;
      }
      default: return false;
    }
  }

 private:
  bool HoldsPressedWindow(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    switch (event->type()) {
      case QEvent::MouseButtonPress:
        if (widget != nullptr && IsWorkWindow(widget->window())) pressedIn = widget->window();
        return false;
      case QEvent::MouseButtonRelease:
        if (QGuiApplication::mouseButtons() == Qt::NoButton) pressedIn = nullptr;
        return false;
      case QEvent::WindowActivate:
        if (pressedIn.isNull() || QGuiApplication::mouseButtons() == Qt::NoButton) {
          pressedIn = nullptr;
          return false;
        }
        if (widget != nullptr && widget != pressedIn && IsWorkWindow(widget) && widget->windowHandle() != nullptr &&
            QGuiApplication::focusWindow() == widget->windowHandle() && pressedIn->isVisible() &&
            QApplication::activeModalWidget() == nullptr) {
          Activate(pressedIn);
          return true;
        }
        return false;
      default: return false;
    }
  }
};

Keeper* TheKeeper() {
  static Keeper* keeper = nullptr;
  if (keeper == nullptr) {
    keeper = new Keeper;
    keeper->setParent(qApp);
    qApp->installEventFilter(keeper);
  }
  return keeper;
}

}  // namespace

void KeepActive(QWidget* window) {
  if (qApp == nullptr || window == nullptr || !window->isVisible()) return;
  TheKeeper()->kept = window;
}

void ReturnKeyboardTo(QWidget* window, QWidget* focus) {
  if (qApp == nullptr || window == nullptr || !window->isVisible()) return;
  Activate(window);
  if (focus != nullptr && focus->window() == window && focus->isVisible() && focus->isEnabled()) {
    focus->setFocus(Qt::ActiveWindowFocusReason);
  }
  KeepActive(window);
}

void StopKeeping() {
  if (qApp == nullptr) return;
  TheKeeper()->kept = TheKeeper()->overruled = nullptr;
}

}  // namespace layer
