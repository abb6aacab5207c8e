#pragma once
// The outer geometry of a form as the layer keeps it: where its window stands on the
// screen and how big it is, in the 32-bit screen pixels of every placement rule. The
// placement rules reach both ends of the 32-bit range on purpose, and there a window's
// corners lie beyond it: no width, height or difference is read from a rectangle or
// taken as a difference of points there. Sums of coordinates are made in 64 bits and
// brought back to the range at its nearest end:
//   ScreenCoordinate(std::int64_t{INT_MIN} + 3 - 11) == INT_MIN
// Internal to the layer.

#include <cstdint>

class QMargins;
class QPoint;
class QPointF;
class QSize;
class QWidget;

namespace layer {

// The 32-bit coordinate nearest to `value`.
int ScreenCoordinate(std::int64_t value);
// A screen point of the window system (a mouse position, which may lie anywhere) in
// whole pixels, rounded, at the nearest end of the range when it lies beyond.
QPoint ScreenPoint(const QPointF& point);

class FormGeometry {
 public:
  int Left() const { return left_; }
  int Top() const { return top_; }
  // The size of the whole window, the frame the window system adds included.
  int Width(const QMargins& frame) const;
  int Height(const QMargins& frame) const;

  // The layer places the window: kept here, then the window follows.
  void MoveTo(QWidget* window, int left, int top);
  // The same for a window whose frame the window manager states
  // (window_layer/qt/frame_extents.h): its client area goes inside that frame.
  void MoveTo(QWidget* window, int left, int top, const QMargins& frame);
  // The window's position as the window system reports it after a move; for a window
  // whose frame the window manager states, from its client area and that frame.
  void Moved(const QWidget* window);
  void Moved(const QWidget* window, const QMargins& frame);
  // The window's size after the layer laid it out: its fixed size, or the size it asks
  // for within its limits.
  void LaidOut(const QWidget* window);
  // The window's size as the window system reports it. A window of fixed size has the
  // size its layout fixed, whatever the window system reports: it may report another one
  // for a window that it cannot hold whole (the offscreen one gives a width of 1 to a
  // window whose right edge lies beyond the range).
  void Resized(const QWidget* window, const QSize& size);

 private:
  int left_ = 0;
  int top_ = 0;
  int width_ = 0;
  int height_ = 0;
  void Take(const QSize& size);
};

}  // namespace layer
