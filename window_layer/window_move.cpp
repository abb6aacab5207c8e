#include "window_layer/window_move.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace layer {
namespace {

QPoint& PressPosition() {
  static QPoint position;
  return position;
}

// A window move under the layer's own mouse grab: the window follows the cursor and the
// move ends with the release of the button, or with the first event that shows no
// button held (a release the window system lost).
class WindowMove : public QObject {
 public:
  WindowMove(QWidget* window, QPoint grabOffset) : window_(window), offset_(grabOffset) {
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
        window_->move(e->globalPosition().toPoint() - offset_);
        return true;
      }
      case QEvent::MouseButtonRelease:
        window_->move(static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - offset_);
        End();
        return true;
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
        return true;
      default:
        return false;
    }
  }

 private:
  void End();
  QWidget* window_;
  QPoint offset_;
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
  CurrentMove() = new WindowMove(window, LastMousePress() - window->pos());
}

bool WindowMoveInProgress() { return CurrentMove() != nullptr; }

}  // namespace layer
