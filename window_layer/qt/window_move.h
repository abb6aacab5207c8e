#pragma once
// The layer's own move of a window by the mouse, under a mouse grab: the window follows
// the cursor and the move ends with the release of the button (window_layer/drag.h is
// the forms' way in; a control whose form answers HTCAPTION starts one too). Internal
// to the layer.

class QPoint;
class QWidget;

namespace layer {

// The screen position of the last button press, where a window move starts from.
void NoteMousePress(const QPoint& global);
QPoint LastMousePress();

// Lets go of the mouse grab of any widget.
void ReleaseMouseGrab();
// Starts moving `window` from the last press; nothing when it is hidden or a move is in
// progress. Returns at once; the move goes on in the message loop.
void StartWindowMove(QWidget* window);
bool WindowMoveInProgress();

}  // namespace layer
