#pragma once
// The system's move of a window by the mouse (window_move.cpp), for window_layer/drag.h,
// whose names are those of <windows.h>. Internal to the back-end.

class TForm;

namespace layer::win32 {

void ReleaseMouseCapture();
// Moves the form's window with the mouse until the button is released (WM_SYSCOMMAND,
// SC_MOVE + HTCAPTION); returns when the move ends.
void MoveWithMouse(TForm& form);
bool MoveWithMouseInProgress();

}  // namespace layer::win32
