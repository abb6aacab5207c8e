#pragma once
// Moving a window by the mouse, as the Windows pair
//   ReleaseCapture(); SendMessage(form, WM_SYSCOMMAND, SC_MOVE + HTCAPTION, 0);
// does: the window follows the mouse until the button is released. On X11 and the
// other platforms that can lose the release of a system move, the layer moves the
// window itself under a mouse grab, so the move always ends with the release.
// The call returns at once; the move goes on in the message loop.

#include <cstdint>

class TForm;

constexpr std::uint32_t WM_SYSCOMMAND = 0x0112;
constexpr std::uint32_t SC_MOVE = 0xF010;

void ReleaseCapture();
// Only WM_SYSCOMMAND with SC_MOVE (+ any hit-test code) is understood; other messages
// are ignored. Returns 0.
long SendMessage(TForm& form, std::uint32_t message, std::uint32_t wParam, long lParam);

// True while a move started this way is in progress (for tests).
bool WindowMoveInProgress();
