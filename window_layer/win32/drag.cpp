// The pair of calls by which a form moves its window with the mouse, on the system's own
// move: the window follows the mouse until the button is released, and the call returns
// then. (No <windows.h> here: ReleaseCapture and SendMessage are names of the layer.)

#include "window_layer/drag.h"

#include "window_layer/form.h"
#include "window_layer/win32/window_move.h"

void ReleaseCapture() { layer::win32::ReleaseMouseCapture(); }

long SendMessage(TForm& form, std::uint32_t message, std::uint32_t wParam, long) {
  if (message != WM_SYSCOMMAND || (wParam & 0xFFF0u) != SC_MOVE) return 0;
  layer::win32::MoveWithMouse(*form.Window());
  return 0;
}

bool WindowMoveInProgress() { return layer::win32::MoveWithMouseInProgress(); }
