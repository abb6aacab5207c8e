/*
 * Hands a visible window to the system's move loop; the flag stays set until SendMessageW returns,
 * so a nested call does nothing.
 */
#include "window_layer/win32/window_move.h"

#include "window_layer/win32/win32.h"

namespace layer::win32 {

namespace {
bool moving = false;
}

void ReleaseMouseCapture() { ::ReleaseCapture(); }

void MoveWithMouse(Widget& window) {
  if (moving || !IsWindowVisible(window.hwnd)) return;
  moving = true;
  SendMessageW(window.hwnd, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, 0);
  moving = false;
}

bool MoveWithMouseInProgress() { return moving; }

}  // namespace layer::win32
