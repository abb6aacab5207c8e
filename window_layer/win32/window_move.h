#pragma once
// The system's move of a window by the mouse (window_move.cpp), for window_layer/drag.h,
// whose names are those of <windows.h>. Internal to the back-end.

namespace layer::win32 {

struct Widget;

void ReleaseMouseCapture();
// Moves a form's window (TForm::Window) with the mouse until the button is released
// (WM_SYSCOMMAND, SC_MOVE + HTCAPTION); returns when the move ends. Nothing when the
// window is hidden.
void MoveWithMouse(Widget& window);
bool MoveWithMouseInProgress();

}  // namespace layer::win32
