#pragma once
// The frame a window manager puts around a form's window. The placement rules of the
// forms count outer frames, title bar and borders included; the window system places a
// window by its client area. Where the window manager supports it (the EWMH request
// _NET_REQUEST_FRAME_EXTENTS, which openbox and most X11 window managers answer), the
// frame of a window not shown yet is asked for before its first showing, so that its
// outer size is exact and its frame lands where the form was placed.

#include <QMargins>
#include <QPoint>

class QWidget;

namespace layer {

// The frame around `window`: the window manager's for a shown window, the one it
// announced for a window not shown yet, else that of a shown decorated window of the
// program (the same window manager draws them alike), else none. Frameless windows have
// none.
QMargins FrameOf(const QWidget* window);

// Before the first showing of a decorated window: asks the window manager for the frame
// it will draw and moves the client area by it, so that the outer frame's top-left
// corner lands at the window's designed place. Later showings need nothing: the window
// system knows the frame by then.
void PlaceFrameBeforeFirstShowing(QWidget* window);

}  // namespace layer
