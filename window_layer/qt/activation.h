#pragma once
// Keeping the keyboard where a handler put it. A handler that gives the focus to a
// control of another window in answer to a click (a function button of a side panel
// gives it to the main window's field) runs when the click arrives; a window manager
// that activates clicked windows (openbox does so on the button press) may hand its own
// activation of the clicked window to the program only afterwards, and the next key
// would then land in the clicked window instead.
//
// So after SetFocus has made a window active, the layer keeps it so until the user's
// next mouse press: an activation of a side panel in the meantime (however late the
// window manager's comes) is answered by activating the window again, and a key that
// reaches a side panel meanwhile is handed to the kept window's focus control. A press
// on the panel whose activation was answered so gives the panel its activation back (a
// window manager activates a clicked window before the program sees the press). A modal
// window (a dialog, a message box) is never overruled: one that opens ends the keeping.
//
// The same holds when a modal window closes: the keyboard goes back to the window and
// the control that had it when the modal window opened, whichever of the program's
// windows the window manager activates next (some activate a side panel once a dialog
// of the main window goes away), until the user's next mouse press.
// Internal to the layer.

class QWidget;

namespace layer {

void KeepActive(QWidget* window);
// Makes `window` active again with `focus` (a control of it, or nullptr for the one it
// had) and keeps it so as KeepActive does. Nothing happens when the window is hidden.
void ReturnKeyboardTo(QWidget* window, QWidget* focus);
// Ends the keeping: the program itself gives the keyboard to another window (the help
// window it opens).
void StopKeeping();

}  // namespace layer
