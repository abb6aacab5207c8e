#include "window_layer/qt/activation.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace layer {
namespace {

// A window of the program that the user works in: the main window, a side panel, the
// help window; no modal window and no pop-up (a menu, a drop-down list).
bool IsWorkWindow(const QWidget* window) {
  if (window == nullptr || !window->isWindow() || window->isModal()) return false;
  const Qt::WindowFlags type = window->windowFlags() & Qt::WindowType_Mask;
  return type == Qt::Window || type == Qt::Tool || type == Qt::Dialog;
}

void Activate(QWidget* window) {
  window->activateWindow();
  QApplication::setActiveWindow(window);
}

class Keeper : public QObject {
 public:
  QPointer<QWidget> kept;
  QPointer<QWidget> overruled;  // the panel whose activation was answered last

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (kept.isNull()) return false;
    if (QApplication::activeModalWidget() != nullptr) {
      kept = overruled = nullptr;
      return false;
    }
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick: {
        // The user picks a window anew. The activation of a panel that comes before a
        // press on it (a window manager activates a clicked window first) was the
        // user's: the panel has it back.
        // The press reaches the window system's window before the widget.
        auto* widget = qobject_cast<QWidget*>(watched);
        auto* window = qobject_cast<QWindow*>(watched);
        if (!overruled.isNull() && ((widget != nullptr && widget->window() == overruled) ||
                                    (window != nullptr && window == overruled->windowHandle()))) {
          Activate(overruled);
        }
        kept = overruled = nullptr;
        return false;
      }
      case QEvent::WindowActivate: {
        // The window manager's activation of another window (the window system's focus
        // went to it); the program's own activations are left alone.
        auto* window = qobject_cast<QWidget*>(watched);
        if (window != nullptr && window != kept && IsWorkWindow(window) && window->windowHandle() != nullptr &&
            QGuiApplication::focusWindow() == window->windowHandle() && kept->isVisible()) {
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
