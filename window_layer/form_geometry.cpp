#include "window_layer/form_geometry.h"

#include <QMargins>
#include <QPoint>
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
    return ScreenCoordinate(std::llround(std::clamp(v, static_cast<double>(INT_MIN) - 1, static_cast<double>(INT_MAX) + 1)));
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

// The position is read as a point: its corners are no part of it.
void FormGeometry::Moved(const QWidget* window) {
  const QPoint position = window->pos();
  left_ = position.x();
  top_ = position.y();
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
