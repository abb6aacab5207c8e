#include "window_layer/qt/dialog_window.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include "window_layer/qt/activation.h"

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

namespace {

// The owner of a dialog: its parent, else the window it is transient for.
QWidget* OwnerOf(const QWidget* dialog) {
  if (QWidget* parent = dialog->parentWidget()) return parent->window();
  const QWindow* handle = dialog->windowHandle();
  if (handle == nullptr || handle->transientParent() == nullptr) return nullptr;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->windowHandle() == handle->transientParent()) return w;
  }
  return nullptr;
}

}  // namespace

ModalShowing::ModalShowing(QWidget* dialog) : dialog_(dialog) {
  dialog_->installEventFilter(this);
  QWidget* active = QApplication::activeWindow();
  if (active != nullptr && active != dialog_) {
    returnWindow_ = active;
    returnFocus_ = active->focusWidget();
  }
}

ModalShowing::~ModalShowing() {
  dialog_->removeEventFilter(this);
  // A modal window over this one is still up (a box shown while closing): it gives the
  // keyboard back itself.
  QWidget* modal = QApplication::activeModalWidget();
  if (modal != nullptr && modal != dialog_) return;
  if (returnWindow_.isNull() || !returnWindow_->isVisible()) {
    returnWindow_ = OwnerOf(dialog_);
    returnFocus_ = nullptr;
  }
  ReturnKeyboardTo(returnWindow_, returnFocus_);
}

bool ModalShowing::eventFilter(QObject* watched, QEvent* event) {
  // Only the modal window on top closes: one under it (the owner of a message box) that
  // went down with it comes back with the others.
  if (watched != dialog_ || event->type() != QEvent::WindowStateChange || !dialog_->isMinimized() ||
      QApplication::activeModalWidget() != dialog_) {
    return false;
  }
  QPointer<QWidget> dialog = dialog_;
  QPointer<QWidget> owner = !returnWindow_.isNull() ? returnWindow_.data() : OwnerOf(dialog_);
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
    if (modal == nullptr) {
      ReturnKeyboardTo(owner, nullptr);
    } else {
      owner->activateWindow();
      QApplication::setActiveWindow(owner);
    }
  }
}

}  // namespace layer
