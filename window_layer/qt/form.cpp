#include "window_layer/form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFrame>
#include <QKeyEvent>
#include <QLayout>
#include <QMenuBar>
#include <QMoveEvent>
#include <QPixmap>
#include <QResizeEvent>
#include <QShowEvent>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

#include "window_layer/dispatch.h"
#include "window_layer/qt/dialog_window.h"
#include "window_layer/qt/form_geometry.h"
#include "window_layer/qt/frame_extents.h"
#include "window_layer/qt/qt_internal.h"
#include "window_layer/qt/routed_widget.h"

namespace layer {
namespace {

// The outer window of a form, with the layer's record of its outer frame
// (window_layer/qt/form_geometry.h). Closing it runs OnClose; closing the main form ends
// the message loop.
class FormWindow : public QFrame {
 public:
  explicit FormWindow(TForm* form) : QFrame(nullptr), form_(form) {}
  QEventLoop* modalLoop = nullptr;
  FormGeometry geometry;

 protected:
  void closeEvent(QCloseEvent* event) override {
    if (form_->OnClose) Dispatch(form_, [&] { form_->OnClose(form_); });
    event->accept();
    if (MainForm() == form_) QCoreApplication::quit();
  }
  void hideEvent(QHideEvent* event) override {
    QFrame::hideEvent(event);
    // The window manager's minimising leaves the window shown for the program; the modal
    // loop ends when the window is hidden (window_layer/qt/dialog_window.h closes a modal
    // window that is minimised).
    if (modalLoop != nullptr && !event->spontaneous()) modalLoop->quit();
    // A panel or dialog that goes away with the keyboard leaves no window active: the
    // main window takes it back, with its own focus control. Without a window manager
    // (and under some) nothing else would, and the keys would reach no window.
    TForm* main = MainForm();
    QWidget* active = QApplication::activeWindow();
    if ((active == nullptr || active == this) && main != nullptr && main != form_ && main->Window()->isVisible()) {
      main->Window()->activateWindow();
      QApplication::setActiveWindow(main->Window());
    }
  }
  void keyPressEvent(QKeyEvent* event) override { event->accept(); }
  // The layer's record follows the window where the window system or the layer's own
  // move by the mouse puts it.
  // While the frame is awaited (window_layer/qt/frame_extents.h) the window system's place
  // counts a frame it does not know yet: the record keeps where the form was placed.
  void moveEvent(QMoveEvent* event) override {
    QFrame::moveEvent(event);
    QMargins frame;
    if (FrameAwaited(this)) return;
    if (StatedFrame(this, frame)) {
      geometry.Moved(this, frame);
    } else {
      geometry.Moved(this);
    }
  }
  void resizeEvent(QResizeEvent* event) override {
    QFrame::resizeEvent(event);
    geometry.Resized(this, event->size());
  }
  // However the window comes to be shown, its controls are ready before it is drawn.
  void showEvent(QShowEvent* event) override {
    form_->PrepareControls();
    QFrame::showEvent(event);
  }

 private:
  TForm* form_;
};

FormGeometry& GeometryOf(QWidget* window) { return static_cast<FormWindow*>(window)->geometry; }

// Places a form's window: by its client area inside the frame where the window manager
// states the frame (window_layer/qt/frame_extents.h), else as the window system places it.
void Place(QWidget* window, int left, int top) {
  FormGeometry& geometry = GeometryOf(window);
  QMargins frame;
  if (StatedFrame(window, frame)) {
    geometry.MoveTo(window, left, top, frame);
  } else {
    geometry.MoveTo(window, left, top);
  }
}

// The window system forgets a window's place with its flags; the layer's record keeps it.
void SetWindowFlagsKeepingPlace(QWidget* window, Qt::WindowFlags flags) {
  const int left = GeometryOf(window).Left(), top = GeometryOf(window).Top();
  window->setWindowFlags(flags);
  Place(window, left, top);
}

// The client surface of a form. Keys that reach it came up from a control that left
// them; they were routed there already.
class ClientWidget : public Routed<QWidget> {
 public:
  using Routed<QWidget>::Routed;

 protected:
  void keyPressEvent(QKeyEvent* event) override { event->ignore(); }
};

}  // namespace
}  // namespace layer

// The form's widgets, and its controls', are made when they are first needed
// (TForm::MakeWindows): a form that start-up makes hidden, never shown, costs none. A
// form with a main menu has them made with its menu.
TForm::TForm(std::string name) : TControl(nullptr, std::move(name)), window_(nullptr) {
  SetOwnerForm(this);
  SetAnswersHitTest();
  windowsMade_ = false;
  WithWindow([this] {
    window_ = new layer::FormWindow(this);
    window_->setObjectName(QString::fromStdString(Name()) + QStringLiteral("Window"));
    auto* layout = new QVBoxLayout(window_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* client = new layer::ClientWidget(this);
    client->setParent(window_);
    client->setFixedSize(100, 100);
    layout->addWidget(client);
    Attach(client);
    client->setAutoFillBackground(true);
    client->setFocusPolicy(Qt::NoFocus);
    window_->layout()->activate();
    layer::GeometryOf(window_).LaidOut(window_);
  });
  layer::AddLiveForm(this);
}

TForm::~TForm() {
  layer::RemoveLiveForm(this);
  delete window_;  // with the client widget and the menu bar
}

std::string TForm::Caption() const { return FromQString(Window()->windowTitle()); }
void TForm::SetCaption(const std::string& caption) {
  WithWindow([this, caption] { window_->setWindowTitle(ToQString(caption)); });
}

namespace {
// The frame around a form's window (window_layer/qt/frame_extents.h); for a window whose
// frame is not known yet, that of a shown decorated window of the program (the same
// window manager draws them alike).
QMargins FrameOf(const QWidget* window) {
  if (layer::FrameKnown(window)) return layer::FrameOf(window);
  for (const TForm* form : LiveForms()) {
    if (!form->WindowsMade()) continue;  // not shown yet
    const QWidget* other = form->Window();
    if (other != window && other->isVisible() && !(other->windowFlags() & Qt::FramelessWindowHint)) {
      return layer::FrameOf(other);
    }
  }
  return {};
}
}  // namespace

// The layer's own record (window_layer/qt/form_geometry.h): a window may stand at the ends of
// the 32-bit range, where its corners lie beyond it. The frame is the window manager's
// (window_layer/qt/frame_extents.h).
int TForm::OuterLeft() const { return layer::GeometryOf(Window()).Left(); }
int TForm::OuterTop() const { return layer::GeometryOf(Window()).Top(); }
int TForm::OuterWidth() const { return layer::GeometryOf(Window()).Width(FrameOf(window_)); }
int TForm::OuterHeight() const { return layer::GeometryOf(Window()).Height(FrameOf(window_)); }
void TForm::SetOuterLeft(int left) {
  WithWindow([this, left] { layer::Place(window_, left, OuterTop()); });
}
void TForm::SetOuterTop(int top) {
  WithWindow([this, top] { layer::Place(window_, OuterLeft(), top); });
}

int TForm::ClientWidth() const { return Widget()->width(); }
int TForm::ClientHeight() const { return Widget()->height(); }

void TForm::SetClientSize(int width, int height) {
  WithWindow([=, this] {
    Widget()->setFixedSize(width, height);
    window_->layout()->activate();
    window_->adjustSize();
    layer::GeometryOf(window_).LaidOut(window_);
  });
}

void TForm::SetAlphaBlendValue(int alpha) {
  alpha_ = std::clamp(alpha, 0, 255);
  WithWindow([this, opacity = alpha_ / 255.0] { window_->setWindowOpacity(opacity); });
}

// A form whose windows are not made yet has not been shown.
bool TForm::Visible() const { return WindowsMade() && window_->isVisible(); }

void TForm::Show() {
  MakeWindows();
  CreateHandle();
  KeepOverMainWindow();
  // The frame lands where the form was placed, from the first showing on: the window
  // manager is asked for it before then.
  if (!window_->isVisible()) {
    // The window system's window is made at the form's size, and keeps it until the map:
    // made smaller (the menu bar without the height of the items it was given while
    // hidden) and resized by the layout's pass from the message loop after the map, the
    // main window was now and then kept 18 pixels short by fluxbox, its bottom cut off.
    QLayout* layout = window_->layout();
    if (menuBar_ != nullptr) menuBar_->updateGeometry();
    if (layout != nullptr) layout->activate();
    layer::AskFrameBeforeFirstShowing(window_);
    // The window manager answers while the controls are made ready (their fonts given,
    // their texts measured), which the showing would do first anyway; what that changes
    // of the layout is laid out before the map too.
    PrepareControls();
    if (layout != nullptr) layout->activate();
    QMargins frame;
    if (layer::AwaitFrameAnswer(window_, frame) || layer::StatedFrame(window_, frame)) {
      layer::GeometryOf(window_).MoveTo(window_, OuterLeft(), OuterTop(), frame);
    } else if (!layer::FrameAwaited(window_)) {
      // A window manager that states the frame only after the map places the client
      // area where the frame was to be: once the frame is known, the window goes where
      // the form was placed (there or since, by the program), in one correction.
      layer::AwaitFrame(window_, [this](const QMargins& stated) {
        layer::GeometryOf(window_).MoveTo(window_, OuterLeft(), OuterTop(), stated);
      });
    }
  }
  window_->show();
  window_->raise();
  window_->activateWindow();
  // A window that opens gives the focus to the first control in tab order that takes it.
  if (window_->focusWidget() == nullptr) {
    if (TControl* first = FirstFocusControl()) first->Widget()->setFocus(Qt::ActiveWindowFocusReason);
  }
}

// A widget that takes the focus at all: one that is no tab stop takes it from a click.
bool TForm::TakesFocusOnOpening(const TControl& control) { return control.Widget()->focusPolicy() != Qt::NoFocus; }

void TForm::Hide() {
  if (WindowsMade()) window_->hide();
}

// Closing runs OnClose also for a window not shown.
void TForm::Close() { Window()->close(); }

void TForm::ShowModal() {
  MakeWindows();
  CreateHandle();
  auto* window = static_cast<layer::FormWindow*>(window_);
  modal_ = true;
  window_->setWindowModality(Qt::ApplicationModal);
  if (TModalHandler handler = layer::CurrentModalHandler()) {
    Show();
    Dispatch(this, [&] { handler(*this); });
    window_->hide();
  } else {
    // A dialog of the main window for the window manager.
    if ((window_->windowFlags() & Qt::WindowType_Mask) != Qt::Dialog) {
      layer::SetWindowFlagsKeepingPlace(window_, layer::DialogFlags(window_->windowFlags()));
    }
    TForm* main = MainForm();
    if (main != nullptr && main != this) layer::SetOwnerWindow(window_, main->Window());
    layer::ModalShowing showing(window_);
    QEventLoop loop;
    window->modalLoop = &loop;
    Show();
    if (window_->isVisible()) loop.exec(QEventLoop::DialogExec);
    window->modalLoop = nullptr;
  }
  window_->setWindowModality(Qt::NonModal);
  modal_ = false;
}

bool TForm::Active() const { return WindowsMade() && window_->isActiveWindow(); }

void TForm::SetIcon(const std::string& imagePath) {
  WithWindow([this, imagePath] {
    QPixmap pixmap(QString::fromStdString(imagePath));
    if (!pixmap.isNull()) window_->setWindowIcon(pixmap);
  });
}

void TForm::SetIcon(const char* const* xpm) {
  WithWindow([this, xpm] {
    QPixmap pixmap(xpm);
    if (!pixmap.isNull()) window_->setWindowIcon(pixmap);
    // The first icon given stands for the program: the windows without one of their own
    // (dialogs, message boxes, the help window) show it too.
    if (!pixmap.isNull() && QApplication::windowIcon().isNull()) QApplication::setWindowIcon(pixmap);
  });
}

// The fonts and colours wait for the form to be prepared (TControl::UpdateAppearance):
// the form's first, then its controls'.
void TForm::ApplyWaitingAppearance() {
  UpdateAppearance();
  for (TControl* control : controls_) control->UpdateAppearance();
}

// A panel (a frameless tool window) stays over the main window: its window is transient
// for the main window's. Both windows of the window system are made here, at the panel's
// first showing, not when the form is created: a panel never shown costs none.
void TForm::KeepOverMainWindow() {
  TForm* main = MainForm();
  if (!WindowKindOf(params_).ToolWindow || main == nullptr || main == this) return;
  layer::SetOwnerWindow(window_, main->Window());
}

void TForm::ApplyWindowStyle() {
  WithWindow([this] {
    const TWindowKind kind = WindowKindOf(params_);
    if (!kind.Frameless) layer::LookAheadForFrames();
    Qt::WindowFlags flags;
    if (kind.Frameless) {
      flags = (kind.ToolWindow ? Qt::Tool : Qt::Window) | Qt::FramelessWindowHint;
    } else {
      flags = ((params_.Style & WS_POPUP) ? Qt::Dialog : Qt::Window) | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
      if (kind.CloseButton) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
      if (kind.MinimizeButton) flags |= Qt::WindowMinimizeButtonHint;
      if (kind.MaximizeButton) flags |= Qt::WindowMaximizeButtonHint;
    }
    layer::SetWindowFlagsKeepingPlace(window_, flags);
    auto* frame = static_cast<QFrame*>(window_);
    if (kind.BorderLine) {
      frame->setFrameStyle(QFrame::Box | QFrame::Plain);
      frame->setLineWidth(1);
    } else {
      frame->setFrameStyle(QFrame::NoFrame);
    }
    window_->layout()->setSizeConstraint(kind.Resizable ? QLayout::SetMinimumSize : QLayout::SetFixedSize);
    if (kind.Resizable) {
      Widget()->setMinimumSize(Widget()->size());
      Widget()->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    window_->layout()->activate();
    window_->adjustSize();
    layer::GeometryOf(window_).LaidOut(window_);
  });
}

void TForm::AttachMenu(TMainMenu* menu, QWidget* bar) {
  MakeWindows();
  menu_ = menu;
  menuBar_ = bar;
  bar->setParent(window_);
  static_cast<QVBoxLayout*>(window_->layout())->insertWidget(0, bar);
  window_->layout()->activate();
  window_->adjustSize();
  layer::GeometryOf(window_).LaidOut(window_);
}

// The bar's own keyboard mode, as Alt pressed and released alone starts it: the bar is
// given that press and release.
bool TForm::SelectMenuBar() {
  if (menuBar_ == nullptr || !menuBar_->isVisible()) return false;
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
  QApplication::sendEvent(menuBar_, &press);
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
  QApplication::sendEvent(menuBar_, &release);
  return true;
}

void TForm::LinkTabOrder(const std::vector<TControl*>& ordered) {
  WithWindow([ordered] {
    for (std::size_t i = 1; i < ordered.size(); ++i) {
      QWidget::setTabOrder(ordered[i - 1]->Widget(), ordered[i]->Widget());
    }
  });
}

void TForm::ApplyColor() {
  TControl::ApplyColor();
  QPalette palette = window_->palette();
  palette.setColor(QPalette::Window, ToQColor(Color()));
  window_->setPalette(palette);
}
