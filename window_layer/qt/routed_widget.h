#pragma once
// The layer's Qt widgets: each forwards the window system's mouse and key events of
// its control to the control's routing (window_layer/event_target.h), which runs the
// handlers through Dispatch. Every
// mouse event is taken by the control under the mouse, so nothing reaches the parent.
// Internal to the layer.

#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QWidget>

#include "window_layer/event_target.h"
#include "window_layer/qt/form_geometry.h"
#include "window_layer/qt/window_move.h"

namespace layer {

TShiftState ShiftOf(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
int ButtonOf(Qt::MouseButton button);  // 0 left, 1 right, 2 middle, -1 another

// What a key press leaves for the widget itself.
struct KeyOutcome {
  bool pass;      // hand the event to the widget's own handling
  bool replaced;  // ... with this character instead of the typed one
  char32_t character;
};
// `widget` is the owner's widget that the key came to.
KeyOutcome RouteKeyEvent(EventTarget* owner, QWidget* widget, QKeyEvent* event);

// The window system's menu of an edit field names each item's keys (Ctrl+Z, Ctrl+A,
// ...). Those keys give characters (Ctrl+Z 26, Ctrl+A 1), which a control's key-press
// handler (OnKeyPress) decides about as about any other and may discard: the menu of a
// field whose control has one (`filtered`) names no keys. Shows the menu at `at` (screen
// pixels); it deletes itself when it closes.
void PopUpFieldMenu(QMenu* menu, bool filtered, const QPoint& at);

template <class Base>
class Routed : public Base {
 public:
  template <class... Args>
  explicit Routed(EventTarget* owner, Args&&... args) : Base(std::forward<Args>(args)...), owner_(owner) {}

 protected:
  EventTarget* owner_;

  void keyPressEvent(QKeyEvent* event) override {
    const KeyOutcome outcome = RouteKeyEvent(owner_, this, event);
    if (!outcome.pass) {
      event->accept();
      return;
    }
    if (!outcome.replaced) {
      HandOnKey(event);
      return;
    }
    const int key = outcome.character == 8    ? Qt::Key_Backspace
                    : outcome.character == 13 ? Qt::Key_Return
                                              : Qt::Key_unknown;
    QKeyEvent replaced(QEvent::KeyPress, key, Qt::NoModifier, QString::fromUcs4(&outcome.character, 1));
    HandOnKey(&replaced);
  }

  // The widget's own handling of a key and of a button release, after the handlers.
  virtual void HandOnKey(QKeyEvent* event) { Base::keyPressEvent(event); }
  virtual void HandOnRelease(QMouseEvent* event) { Base::mouseReleaseEvent(event); }

  void mousePressEvent(QMouseEvent* event) override {
    if (inDoubleClick_) {
      Base::mousePressEvent(event);
      return;
    }
    NoteMousePress(ScreenPoint(event->globalPosition()));
    if (owner_->StartsWindowMove(ButtonOf(event->button()), event->position().toPoint().x(),
                                 event->position().toPoint().y())) {
      event->accept();
      return;
    }
    Base::mousePressEvent(event);
    const QPoint p = event->position().toPoint();
    owner_->RouteMousePress(ButtonOf(event->button()), ShiftOf(event->buttons(), event->modifiers()), p.x(), p.y(),
                            false);
    event->accept();
  }

  void mouseDoubleClickEvent(QMouseEvent* event) override {
    NoteMousePress(ScreenPoint(event->globalPosition()));
    if (owner_->StartsWindowMove(ButtonOf(event->button()), event->position().toPoint().x(),
                                 event->position().toPoint().y())) {
      event->accept();
      return;
    }
    inDoubleClick_ = true;
    Base::mouseDoubleClickEvent(event);
    inDoubleClick_ = false;
    const QPoint p = event->position().toPoint();
    owner_->RouteMousePress(ButtonOf(event->button()), ShiftOf(event->buttons(), event->modifiers()) | ssDouble, p.x(),
                            p.y(), true);
    event->accept();
  }

  void mouseReleaseEvent(QMouseEvent* event) override {
    HandOnRelease(event);
    const QPoint p = event->position().toPoint();
    owner_->RouteMouseRelease(ButtonOf(event->button()), ShiftOf(event->buttons(), event->modifiers()), p.x(), p.y(),
                              this->rect().contains(p));
    event->accept();
  }

  void mouseMoveEvent(QMouseEvent* event) override {
    Base::mouseMoveEvent(event);
    const QPoint p = event->position().toPoint();
    owner_->RouteMouseMove(ShiftOf(event->buttons(), event->modifiers()), p.x(), p.y());
    event->accept();
  }

 private:
  bool inDoubleClick_ = false;
};

}  // namespace layer
