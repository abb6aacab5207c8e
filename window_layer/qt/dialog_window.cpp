#include "window_layer/qt/dialog_window.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace layer {

Qt::WindowFlags DialogFlags(Qt::WindowFlags flags) {
  flags = (flags & ~Qt::WindowType_Mask) | Qt::Dialog;
  flags &= ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
  return flags | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
}

void SetOwnerWindow(QWidget* window, QWidget* owner) {
  if (window == nullptr || owner == nullptr || owner == window) return;
  window->winId();
  owner->winId();
  if (window->windowHandle()->transientParent() != owner->windowHandle()) {
    window->windowHandle()->setTransientParent(owner->windowHandle());
  }
}

ModalShowing::ModalShowing(QWidget* dialog) : dialog_(dialog) { dialog_->installEventFilter(this); }

ModalShowing::~ModalShowing() { dialog_->removeEventFilter(this); }

bool ModalShowing::eventFilter(QObject* watched, QEvent* event) {
  // Only the modal window on top closes: one under it (the owner of a message box) that
  // went down with it comes back with the others.
  if (watched != dialog_ || event->type() != QEvent::WindowStateChange || !dialog_->isMinimized() ||
      QApplication::activeModalWidget() != dialog_) {
    return false;
  }
  QPointer<QWidget> dialog = dialog_;
  QPointer<QWidget> owner = dialog_->parentWidget();
  if (owner.isNull() && dialog_->windowHandle() != nullptr && dialog_->windowHandle()->transientParent() != nullptr) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->windowHandle() == dialog_->windowHandle()->transientParent()) owner = w;
    }
  }
  // Closed once the window system's state change has been handled. The window manager
  // may report the owner's minimising after the dialog's: the windows are brought back
  // at once and once more after that report.
  QMetaObject::invokeMethod(
      qApp,
      [dialog, owner] {
        if (!dialog.isNull()) {
          // Out of the minimised state first, so that it opens normally when it is shown
          // again (the window manager brings its owner back with it).
          dialog->showNormal();
          dialog->close();
        }
        RestoreMinimisedWindows(owner);
        QMetaObject::invokeMethod(
            qApp, [owner] { RestoreMinimisedWindows(owner); }, Qt::QueuedConnection);
      },
      Qt::QueuedConnection);
  return false;
}

void RestoreMinimisedWindows(QWidget* owner) {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->isVisible() && window->isMinimized()) window->showNormal();
  }
  QWidget* modal = QApplication::activeModalWidget();
  if (owner != nullptr && owner->isVisible() && (modal == nullptr || modal == owner)) {
    owner->activateWindow();
    QApplication::setActiveWindow(owner);
  }
}

}  // namespace layer
