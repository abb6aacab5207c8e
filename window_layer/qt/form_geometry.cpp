#include "window_layer/qt/form_geometry.h"

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <algorithm>
#include <climits>
#include <cmath>

namespace layer {

int ScreenCoordinate(std::int64_t value) { return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX)); }

QPoint ScreenPoint(const QPointF& point) {
  // Limited first, so that the rounding stays well inside the 64-bit range.
  auto whole = [](double v) {
    if (std::isnan(v)) return 0;
    return ScreenCoordinate(
        std::llround(std::clamp(v, static_cast<double>(INT_MIN) - 1, static_cast<double>(INT_MAX) + 1)));
  };
  return {whole(point.x()), whole(point.y())};
}

int FormGeometry::Width(const QMargins& frame) const {
  return ScreenCoordinate(std::int64_t{width_} + frame.left() + frame.right());
}

int FormGeometry::Height(const QMargins& frame) const {
  return ScreenCoordinate(std::int64_t{height_} + frame.top() + frame.bottom());
}

void FormGeometry::MoveTo(QWidget* window, int left, int top) {
  left_ = left;
  top_ = top;
  window->move(left, top);
}

// The window system's own placement by the frame (QWidget::move) counts the frame it
// knows itself, which may lag behind the window manager's, or, for a hidden window, the
// frame it learns when the window is shown: the client area is placed instead. One whose
// corners would lie beyond the 32-bit range is moved as it is.
void FormGeometry::MoveTo(QWidget* window, int left, int top, const QMargins& frame) {
  const std::int64_t x = std::int64_t{left} + frame.left(), y = std::int64_t{top} + frame.top();
  const QSize size = window->size();
  if (x < INT_MIN || y < INT_MIN || x + size.width() - 1 > INT_MAX || y + size.height() - 1 > INT_MAX) {
    MoveTo(window, left, top);
    return;
  }
  left_ = left;
  top_ = top;
  window->setGeometry(QRect(QPoint(static_cast<int>(x), static_cast<int>(y)), size));
}

// The position is read as a point: its corners are no part of it.
void FormGeometry::Moved(const QWidget* window) {
  const QPoint position = window->pos();
  left_ = position.x();
  top_ = position.y();
}

void FormGeometry::Moved(const QWidget* window, const QMargins& frame) {
  const QPoint client = window->geometry().topLeft();
  left_ = ScreenCoordinate(std::int64_t{client.x()} - frame.left());
  top_ = ScreenCoordinate(std::int64_t{client.y()} - frame.top());
}

// A window of fixed size has it as its minimum and maximum; a resizable one gets the
// size it asks for, within its limits.
void FormGeometry::LaidOut(const QWidget* window) {
  Take(window->sizeHint().expandedTo(window->minimumSize()).boundedTo(window->maximumSize()));
}

void FormGeometry::Resized(const QWidget* window, const QSize& size) {
  Take(window->minimumSize() == window->maximumSize() ? window->minimumSize() : size);
}

void FormGeometry::Take(const QSize& size) {
  width_ = size.width();
  height_ = size.height();
}

}  // namespace layer
