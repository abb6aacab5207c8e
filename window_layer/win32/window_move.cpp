#include "window_layer/win32/window_move.h"

#include "window_layer/form.h"
#include "window_layer/win32/win32.h"

namespace layer::win32 {

namespace {
bool moving = false;
}

void ReleaseMouseCapture() { ::ReleaseCapture(); }

void MoveWithMouse(TForm& form) {
  if (moving || !form.Visible()) return;
  moving = true;
  SendMessageW(form.Window()->hwnd, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, 0);
  moving = false;
}

bool MoveWithMouseInProgress() { return moving; }

}  // namespace layer::win32
