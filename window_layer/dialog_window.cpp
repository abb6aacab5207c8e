/*
 * Retypes a window as a dialog once, then ties its native window to the owner's; repeating the
 * call changes nothing.
 */
#include "window_layer/dialog_window.h"

#include <QWidget>
#include <QWindow>

namespace layer {

void MakeDialogOf(QWidget* dialog, QWidget* owner) {
  Qt::WindowFlags flags = dialog->windowFlags();
  if ((flags & Qt::WindowType_Mask) != Qt::Dialog) {
    const QPoint place = dialog->pos();
    flags = (flags & ~Qt::WindowType_Mask) | Qt::Dialog;
    flags &= ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    dialog->setWindowFlags(flags);
    dialog->move(place);
  }
  if (owner == nullptr || owner == dialog) return;
  // winId() forces the native windows into being; until then windowHandle() can be null, and the
  // lines below dereference it.
  dialog->winId();
  owner->winId();
  if (dialog->windowHandle()->transientParent() != owner->windowHandle()) {
    dialog->windowHandle()->setTransientParent(owner->windowHandle());
  }
}

}  // namespace layer
