#include "window_layer/activation.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace layer {
namespace {

// A side panel: a tool window of the program shown modeless.
bool IsPanelWindow(const QWidget* window) {
  return window != nullptr && (window->windowFlags() & Qt::WindowType_Mask) == Qt::Tool && !window->isModal();
}

class Keeper : public QObject {
 public:
  QPointer<QWidget> kept;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (kept.isNull()) return false;
    if (QApplication::activeModalWidget() != nullptr) {
      kept = nullptr;
      return false;
    }
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
        kept = nullptr;  // the user picks a window anew
        return false;
      case QEvent::WindowActivate: {
        auto* window = qobject_cast<QWidget*>(watched);
        if (window != nullptr && window != kept && window->isWindow() && IsPanelWindow(window) &&
            kept->isVisible()) {
          QWidget* target = kept;
          target->activateWindow();
          QApplication::setActiveWindow(target);
        }
        return false;
      }
      case QEvent::KeyPress:
      case QEvent::KeyRelease: {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget == nullptr) return false;
        QWidget* window = widget->window();
        if (window == kept || !IsPanelWindow(window) || !kept->isVisible()) return false;
        // A key that reached another form's window while this one was to have it.
        QPointer<QWidget> target = kept->focusWidget() != nullptr ? kept->focusWidget() : kept.data();
        kept->activateWindow();
        QApplication::setActiveWindow(kept);
        auto* key = static_cast<QKeyEvent*>(event);
        QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->nativeScanCode(), key->nativeVirtualKey(),
                       key->nativeModifiers(), key->text(), key->isAutoRepeat(), static_cast<quint16>(key->count()));
        if (!target.isNull()) QApplication::sendEvent(target, &copy);
        return true;
      }
      default:
        return false;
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

}  // namespace layer
