#pragma once
// The frame a window manager puts around a form's window. The placement rules of the
// forms count outer frames, title bar and borders included; the window system places a
// window by its client area. On X11 the window manager states the frame of each window
// it decorates in the window's property _NET_FRAME_EXTENTS, which the layer reads itself
// (the window system's own copy may lag behind the window manager's), and it states it
// before the window is first shown when asked with _NET_REQUEST_FRAME_EXTENTS (openbox
// and most X11 window managers answer), so that the window's outer size is exact and its
// frame lands where the form was placed from the first showing on. Some (fluxbox, KWin)
// do not answer before the map and state the frame only afterwards: the layer waits for
// it then and places the window once more. Internal to the layer.

#include <QMargins>
#include <functional>

class QWidget;

namespace layer {

// The frame that the window manager states for `window` (X11's _NET_FRAME_EXTENTS on
// the window, read from it): false where it states none, as on other window systems and
// for windows it does not decorate.
bool StatedFrame(const QWidget* window, QMargins& frame);

// The frame around `window`: the one its window manager states, else the window
// system's for a shown window, else none (not known). Frameless windows have none.
QMargins FrameOf(const QWidget* window);
// Whether FrameOf knows the frame: a shown or frameless window, or one whose frame the
// window manager stated before its showing.
bool FrameKnown(const QWidget* window);

// Asks the X server ahead, without waiting for its answers, what asking a window manager
// for a frame needs: the first call the atoms (as the window system starts), the next
// what the window manager supports (as a decorated form's window takes its style). The
// first showing of a form then waits for none of these answers.
void LookAheadForFrames();

// Before the first showing of a decorated window: asks the window manager for the frame
// it will draw, and AwaitFrameAnswer waits a moment for the answer, which the window
// manager gives while the program goes on between the two: true with the frame when it
// came. Nothing where the window manager does not offer it, nor later (the frame is
// stated then).
void AskFrameBeforeFirstShowing(QWidget* window);
bool AwaitFrameAnswer(QWidget* window, QMargins& frame);

// For a decorated window about to be shown whose frame is not stated yet: `stated` runs
// once, from the message loop, when the window manager states it. False, and nothing
// waits, where the window manager states no frames at all or the window is not on X.
bool AwaitFrame(QWidget* window, std::function<void(const QMargins&)> stated);
// Whether AwaitFrame waits for the window's frame still.
bool FrameAwaited(const QWidget* window);

}  // namespace layer
