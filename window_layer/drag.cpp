#include "window_layer/drag.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

#include "window_layer/form.h"
#include "window_layer/routed_widget.h"

namespace layer {
namespace {
QPoint& PressPosition() {
  static QPoint position;
  return position;
}
}  // namespace
void NoteMousePress(const QPoint& global) { PressPosition() = global; }
QPoint LastMousePress() { return PressPosition(); }
}  // namespace layer

namespace {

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

void ReleaseCapture() {
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
}

long SendMessage(TForm& form, std::uint32_t message, std::uint32_t wParam, long) {
  if (message != WM_SYSCOMMAND || (wParam & 0xFFF0u) != SC_MOVE) return 0;
  QWidget* window = form.Window();
  if (!window->isVisible() || CurrentMove() != nullptr) return 0;
  // Wayland lets only the compositor move windows; elsewhere the layer moves them, as
  // the system move of X11 can lose the button release and leave the window stuck.
  if (QGuiApplication::platformName() == QLatin1String("wayland") && window->windowHandle() != nullptr &&
      window->windowHandle()->startSystemMove()) {
    return 0;
  }
  CurrentMove() = new WindowMove(window, layer::LastMousePress() - window->pos());
  return 0;
}

bool WindowMoveInProgress() { return CurrentMove() != nullptr; }
