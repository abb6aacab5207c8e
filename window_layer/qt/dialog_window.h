#pragma once
// Owned and modal windows on a desktop. A window that belongs to another (a side panel,
// a modal dialog, a message box) is transient for it: the window manager keeps it over
// its owner, lists it as no window of its own, and takes it down and back with it.
//
// A modal window is typed as a dialog and asks for the close button only, as the
// platform's dialog frame has it. Some window managers offer a minimise button anyway
// (openbox does on every window), and take the owner and its other windows down with the
// dialog. Hidden so, the dialog would stay modal with nothing on the screen to take
// input: so a modal window that the window manager minimises is closed, as by its close
// button, and the program's windows that went down with it come back. Internal to the
// layer.

#include <QObject>
#include <QPointer>
#include <Qt>

class QWidget;

namespace layer {

// The window flags of a modal window: a dialog with a title bar and the close button,
// no minimise or maximise button.
Qt::WindowFlags DialogFlags(Qt::WindowFlags flags);

// Makes `window` transient for `owner` for the window manager (both get their windows of
// the window system here).
void SetOwnerWindow(QWidget* window, QWidget* owner);

// While it lives, the window manager's minimising of `dialog` (shown modally) closes it
// and brings back the program's minimised windows. Scoped to one modal showing, made
// before the dialog is shown: when it ends (the dialog closed), the keyboard goes back
// to the window and the control that had it before (window_layer/qt/activation.h), else
// to the dialog's owner.
class ModalShowing : public QObject {
 public:
  explicit ModalShowing(QWidget* dialog);
  ~ModalShowing() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* dialog_;
  QPointer<QWidget> returnWindow_;
  QPointer<QWidget> returnFocus_;
};

// Shows again every window of the program that the window manager minimised, and gives
// the keyboard to `owner` when it is shown.
void RestoreMinimisedWindows(QWidget* owner);

}  // namespace layer
