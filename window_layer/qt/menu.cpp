#include "window_layer/menu.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

#include "window_layer/form.h"
#include "window_layer/qt/qt_internal.h"

namespace layer {
namespace {

// The bar. Its keyboard mode is Qt's own (Alt alone, or TForm::SelectMenuBar for F10);
// F10 leaves it again, as Escape does.
class MenuBarWidget : public QMenuBar {
 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::NoModifier) {
      QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QMenuBar::keyPressEvent(&escape);
      event->accept();
      return;
    }
    QMenuBar::keyPressEvent(event);
  }
};

// A submenu. Its captions mark no letter, so a letter selects the next item whose
// caption begins with it (the first one when none is selected); the item is not run.
class MenuWidget : public QMenu {
 public:
  using QMenu::QMenu;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    const QString typed = event->text();
    const bool letter = typed.size() == 1 && typed[0].isPrint() && !typed[0].isSpace() &&
                        (event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == 0;
    if (!letter) {
      QMenu::keyPressEvent(event);
      return;
    }
    event->accept();
    const QList<QAction*> items = actions();
    const qsizetype count = items.size();
    const qsizetype from = items.indexOf(activeAction());
    for (qsizetype step = 1; step <= count; ++step) {
      QAction* item = items[(from + step + count) % count];
      if (item->isSeparator() || !item->isVisible() || !item->isEnabled()) continue;
      if (item->text().remove(QLatin1Char('&')).startsWith(typed, Qt::CaseInsensitive)) {
        setActiveAction(item);
        return;
      }
    }
  }
};

}  // namespace
}  // namespace layer

TMenuItem::TMenuItem(std::string name, std::string caption, QMenuBar* bar, QMenu* menu)
    : name_(std::move(name)), caption_(std::move(caption)) {
  host_ = bar != nullptr ? static_cast<QWidget*>(bar) : static_cast<QWidget*>(menu);
  if (bar != nullptr) {
    action_ = bar->addAction(ToQString(caption_));
  } else {
    action_ = menu->addAction(ToQString(caption_));
  }
  action_->setObjectName(QString::fromStdString(name_));
  QObject::connect(action_, &QAction::triggered, action_, [this] { Click(); });
}

void TMenuItem::MakeSubmenu() {
  submenu_ = new layer::MenuWidget(host_);
  submenu_->setObjectName(QString::fromStdString(name_) + QStringLiteral("Menu"));
  submenu_->setTitle(action_->text());
  action_->setMenu(submenu_);
}

TMainMenu::TMainMenu(TForm* form, std::string name) : name_(std::move(name)) {
  bar_ = new layer::MenuBarWidget();
  bar_->setObjectName(QString::fromStdString(name_));
  bar_->setNativeMenuBar(false);
  form->AttachMenu(this, bar_);
}

TMainMenu::~TMainMenu() = default;
