#include "window_layer/qt/window_move.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>
#include <cstdint>

#include "window_layer/qt/form_geometry.h"

namespace layer {
namespace {

QPoint& PressPosition() {
  static QPoint position;
  return position;
}

// A window move under the layer's own mouse grab: the window follows the cursor and the
// move ends with the release of the button, or with the first event that shows no
// button held (a release the window system lost).
// The window may be dragged to the ends of the 32-bit range and the mouse beyond them:
// its place is worked out in 64 bits and stops at the end of the range.
class WindowMove : public QObject {
 public:
  WindowMove(QWidget* window, QPoint press)
      : window_(window),
        offsetX_(std::int64_t{press.x()} - window->pos().x()),
        offsetY_(std::int64_t{press.y()} - window->pos().y()) {
    qApp->installEventFilter(this);
    window_->grabMouse();
  }
  ~WindowMove() override {
    qApp->removeEventFilter(this);
    if (QWidget::mouseGrabber() == window_) window_->releaseMouse();
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (!(e->buttons() & (Qt::LeftButton | Qt::MiddleButton))) {
          End();
          return false;
        }
        Follow(e->globalPosition());
        return true;
      }
      case QEvent::MouseButtonRelease:
        Follow(static_cast<QMouseEvent*>(event)->globalPosition());
        End();
        return true;
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick: return true;
      default: return false;
    }
  }

 private:
  void End();
  void Follow(const QPointF& mouse) {
    const QPoint at = ScreenPoint(mouse);
    window_->move(ScreenCoordinate(at.x() - offsetX_), ScreenCoordinate(at.y() - offsetY_));
  }
  QWidget* window_;
  std::int64_t offsetX_;
  std::int64_t offsetY_;
};

WindowMove*& CurrentMove() {
  static WindowMove* move = nullptr;
  return move;
}

void WindowMove::End() {
  CurrentMove() = nullptr;
  deleteLater();
  qApp->removeEventFilter(this);
  if (QWidget::mouseGrabber() == window_) window_->releaseMouse();
}

}  // namespace

void NoteMousePress(const QPoint& global) { PressPosition() = global; }
QPoint LastMousePress() { return PressPosition(); }

void ReleaseMouseGrab() {
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
}

void StartWindowMove(QWidget* window) {
  if (!window->isVisible() || CurrentMove() != nullptr) return;
  // Wayland lets only the compositor move windows; elsewhere the layer moves them, as
  // the system move of X11 can lose the button release and leave the window stuck.
  if (QGuiApplication::platformName() == QLatin1String("wayland") && window->windowHandle() != nullptr &&
      window->windowHandle()->startSystemMove()) {
    return;
  }
  CurrentMove() = new WindowMove(window, LastMousePress());
}

bool WindowMoveInProgress() { return CurrentMove() != nullptr; }

}  // namespace layer
