#include "window_layer/message_box.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QShowEvent>
#include <QSpacerItem>
#include <QWindow>

#include "window_layer/application_names.h"
#include "window_layer/form.h"
#include "window_layer/qt/dialog_window.h"
#include "window_layer/qt/qt_internal.h"

namespace {

// Line breaks of the calculator's texts are CR LF; the window system wants LF.
QString DisplayText(const std::string& text) {
  QString shown = ToQString(text);
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return shown;
}

// A box belongs to the modal window that is up, else to the main window: it is a dialog
// of that window for the window manager (transient for it), whichever of the program's
// windows happened to be active when the box was asked for.
QWidget* Owner() {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  TForm* main = MainForm();
  if (main != nullptr && main->Window()->isVisible()) return main->Window();
  TForm* form = ActiveForm();
  return form != nullptr ? form->Window() : nullptr;
}

// Room a title bar takes beside its caption: the window's icon and up to three buttons
// with their spacing, as the window managers' stock themes draw them.
constexpr int kTitleBarRoom = 104;

// Like the platform's message boxes, a box is at least as wide as its caption needs in
// the title bar's (bold) font, so that the caption reads whole.
void FitCaption(QMessageBox& box) {
  QFont title = QApplication::font();
  title.setBold(true);
  const int needed = QFontMetrics(title).horizontalAdvance(box.windowTitle()) + kTitleBarRoom;
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
    grid->addItem(new QSpacerItem(needed, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                  grid->columnCount());
  }
}

// Shows the box modally, a dialog of its owner (window_layer/qt/dialog_window.h): Qt makes a
// box with a parent transient for it. Closed, it gives the keyboard back to the window
// and control that had it (without a window manager nothing else would reactivate one).
void Run(QMessageBox& box) {
  FitCaption(box);
  layer::ModalShowing showing(&box);
  box.exec();
}

QMessageBox::Icon IconOf(unsigned flags) {
  switch (flags & 0xF0u) {
    case MB_ICONERROR: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONWARNING: return QMessageBox::Warning;
    case 0x40u: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

// The plain dialog sits in the middle of the screen, not over its owner. It starts at the
// corner of its owner's screen, so that it is never placed over an owner that stands at
// the ends of the 32-bit range (the window system would give it corners beyond the
// range there); shown, with its size known, it moves to the middle.
class CentredBox : public QMessageBox {
 public:
  CentredBox(QMessageBox::Icon icon, const QString& title, const QString& text, QMessageBox::StandardButtons buttons,
             QWidget* owner)
      : QMessageBox(icon, title, text, buttons, owner) {
    screen_ = owner != nullptr && owner->screen() != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen_ != nullptr) move(screen_->availableGeometry().topLeft());
  }

 protected:
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);
    if (screen_ == nullptr) return;
    const QRect area = screen_->availableGeometry();
    const QSize size = frameGeometry().size();
    move(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2);
  }

 private:
  QScreen* screen_ = nullptr;
};

}  // namespace

void layer::RunMessageBox(const std::string& text, const std::string& caption, unsigned flags) {
  QMessageBox box(IconOf(flags), ToQString(caption), DisplayText(text), QMessageBox::Ok, Owner());
  box.setObjectName(QStringLiteral("MessageBox"));
  box.setWindowModality(Qt::ApplicationModal);
  if (flags & MB_SYSTEMMODAL) box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
  Run(box);
}

void layer::RunPlainDialog(const std::string& text) {
  CentredBox box(QMessageBox::NoIcon, ToQString(ApplicationTitle()), DisplayText(text), QMessageBox::Ok, Owner());
  box.setObjectName(QStringLiteral("PlainDialog"));
  box.setWindowModality(Qt::ApplicationModal);
  Run(box);
}
