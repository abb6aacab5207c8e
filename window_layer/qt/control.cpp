#include "window_layer/control.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

#include "window_layer/dispatch.h"
#include "window_layer/form.h"
#include "window_layer/qt/activation.h"
#include "window_layer/qt/qt_internal.h"
#include "window_layer/qt/window_move.h"

TControl::~TControl() {
  if (form_ != nullptr && form_ != this) form_->UnregisterControl(this);
  // A form's widgets belong to its window, which the form deletes itself.
  if (parent_ != nullptr) delete widget_;
}

void TControl::Attach(QWidget* widget) {
  widget_ = widget;
  widget_->setObjectName(QString::fromStdString(name_));
  if (parent_ != nullptr) {
    widget_->setParent(parent_->Widget());
    // Every control is placed and sized by its form (SetBounds): the size the window
    // system would work out for it when it is shown (measuring its text) is not wanted.
    widget_->setAttribute(Qt::WA_Resized);
    widget_->show();
    fontPending_ = true;  // the parent's font; a form keeps the application's until SetFont
  }
  widget_->setMouseTracking(true);
  ColorChanged();
}

void TControl::UpdateAppearance() {
  if (widget_ == nullptr || (form_ != nullptr && !form_->ControlsPrepared())) return;
  const bool fontApplied = fontPending_;
  if (fontPending_) widget_->setFont(ToQFont(font_));
  if (textColorPending_) {
    QPalette palette = widget_->palette();
    const QColor text = ToQColor(font_.Color);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::ButtonText, text);
    widget_->setPalette(palette);
  }
  // The colours last: a control that hands its palette on to an inner widget (the
  // drop-down box to its edit) hands on the text colour too.
  if (colorPending_) ApplyColor();
  fontPending_ = textColorPending_ = colorPending_ = false;
  if (fontApplied) FontApplied();
}

int TControl::Left() const {
  PrepareForm();
  return widget_->x();
}
int TControl::Top() const {
  PrepareForm();
  return widget_->y();
}
int TControl::Width() const {
  PrepareForm();
  return widget_->width();
}
int TControl::Height() const {
  PrepareForm();
  return widget_->height();
}
void TControl::SetLeft(int left) {
  WithWindow([this, left] { widget_->move(left, widget_->y()); });
}
void TControl::SetTop(int top) {
  WithWindow([this, top] { widget_->move(widget_->x(), top); });
}
void TControl::SetBounds(int left, int top, int width, int height) {
  WithWindow([=, this] { widget_->setGeometry(left, top, width, height); });
}

void TControl::ApplyColor() {
  QPalette palette = widget_->palette();
  palette.setColor(QPalette::Base, ToQColor(color_));
  palette.setColor(QPalette::Button, ToQColor(color_));
  palette.setColor(QPalette::Window, ToQColor(color_));
  widget_->setPalette(palette);
}

void TControl::SetCursor(TCursor cursor) {
  WithWindow([this, cursor] {
    if (cursor == TCursor::crHandPoint) widget_->setCursor(Qt::PointingHandCursor);
    else widget_->unsetCursor();
  });
}

bool TControl::Visible() const { return !Widget()->isHidden(); }
void TControl::SetVisible(bool visible) {
  WithWindow([this, visible] { widget_->setVisible(visible); });
}
bool TControl::Enabled() const { return Widget()->isEnabled(); }
void TControl::SetEnabled(bool enabled) {
  WithWindow([this, enabled] { widget_->setEnabled(enabled); });
}

void TControl::SetFocus() {
  QWidget* window = Widget()->window();
  if (window->isVisible() && !window->isActiveWindow()) {
    window->raise();
    window->activateWindow();
    QApplication::setActiveWindow(window);
  }
  widget_->setFocus(Qt::OtherFocusReason);
  layer::KeepActive(window);
}

bool TControl::Focused() const {
  QWidget* focus = QApplication::focusWidget();
  if (focus == nullptr) focus = Widget()->window()->focusWidget();
  if (focus == nullptr) return false;
  if (focus == widget_ || widget_->focusProxy() == focus) return true;
  // A drop-down box has the focus when its own edit has it.
  const auto* box = qobject_cast<const QComboBox*>(widget_);
  return box != nullptr && box->lineEdit() == focus;
}

void TControl::SetTabStop(bool tabStop) {
  WithWindow([this, tabStop] { widget_->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus); });
}

// Qt announces each change of a widget's name and description itself. The edit inside a
// drop-down box, which takes the focus for it, is read by the same texts.
bool TControl::SetAccessibleName(const std::string& name) {
  WithWindow([this, name] {
    widget_->setAccessibleName(ToQString(name));
    if (auto* box = qobject_cast<QComboBox*>(widget_); box != nullptr && box->lineEdit() != nullptr) {
      box->lineEdit()->setAccessibleName(ToQString(name));
    }
  });
  return true;
}

void TControl::ShowAccessibleDescription(const std::string& description) {
  WithWindow([this, description] {
    widget_->setAccessibleDescription(ToQString(description));
    if (auto* box = qobject_cast<QComboBox*>(widget_); box != nullptr && box->lineEdit() != nullptr) {
      box->lineEdit()->setAccessibleDescription(ToQString(description));
    }
  });
}

bool TControl::StartsWindowMove(int button, int x, int y) {
  if (!answersHitTest_ || button != 0 || form_ == nullptr) return false;
  const QPoint inForm = widget_->mapTo(form_->Widget(), QPoint(x, y));
  int answer = HTCLIENT;
  Dispatch(form_, [&] { answer = form_->HitTest(inForm.x(), inForm.y(), HTCLIENT); });
  if (answer != HTCAPTION) return false;
  // What ReleaseCapture and SendMessage(WM_SYSCOMMAND, SC_MOVE + HTCAPTION) do
  // (window_layer/drag.h): the window follows the mouse until the button is released.
  layer::ReleaseMouseGrab();
  layer::StartWindowMove(form_->Window());
  return true;
}
