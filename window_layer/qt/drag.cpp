/*
 * Turns the platform's window-dragging calls into the layer's own window move.
 */
#include "window_layer/drag.h"

#include "window_layer/form.h"
#include "window_layer/qt/window_move.h"

void ReleaseCapture() { layer::ReleaseMouseGrab(); }

long SendMessage(TForm& form, std::uint32_t message, std::uint32_t wParam, long) {
  // Masking the low four bits lets SC_MOVE + HTCAPTION match SC_MOVE.
  if (message != WM_SYSCOMMAND || (wParam & 0xFFF0u) != SC_MOVE) return 0;
  layer::StartWindowMove(form.Window());
  return 0;
}

bool WindowMoveInProgress() { return layer::WindowMoveInProgress(); }
