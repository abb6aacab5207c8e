#pragma once
// Modal windows on a desktop. A modal window belongs to the window it was opened for:
// the window manager is told that it is a dialog of that window (typed as a dialog,
// transient for it, with the close button only), so that it stays over it, is not
// listed as a window of its own, and goes down and comes back with it. A window manager
// may still minimise it (openbox offers the button on every dialog, and takes the
// dialog's owner down with it); the dialog then stays modal, and comes back with its
// owner when the user brings the program back.

class QWidget;

namespace layer {

// Makes the hidden top-level `dialog` a dialog of `owner` for the window manager; its
// place on the screen stays.
void MakeDialogOf(QWidget* dialog, QWidget* owner);

}  // namespace layer
