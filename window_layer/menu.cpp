#include "window_layer/menu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "window_layer/dispatch.h"
#include "window_layer/form.h"
#include "window_layer/qt_internal.h"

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

TMenuItem& TMenuItem::Add(std::string name, std::string caption) {
  if (submenu_ == nullptr) {
    submenu_ = new QMenu(host_);
    submenu_->setObjectName(QString::fromStdString(name_) + QStringLiteral("Menu"));
    submenu_->setTitle(action_->text());
    action_->setMenu(submenu_);
  }
  items_.push_back(std::unique_ptr<TMenuItem>(new TMenuItem(std::move(name), std::move(caption), nullptr, submenu_)));
  return *items_.back();
}

TMenuItem* TMenuItem::Find(const std::string& name) {
  if (name == name_) return this;
  for (auto& item : items_) {
    if (TMenuItem* found = item->Find(name)) return found;
  }
  return nullptr;
}

void TMenuItem::Click() {
  if (OnClick) Dispatch(this, [&] { OnClick(this); });
}

TMainMenu::TMainMenu(TForm* form, std::string name) : name_(std::move(name)) {
  bar_ = new QMenuBar();
  bar_->setObjectName(QString::fromStdString(name_));
  bar_->setNativeMenuBar(false);
  form->AttachMenu(this, bar_);
}

TMainMenu::~TMainMenu() = default;

TMenuItem& TMainMenu::Add(std::string name, std::string caption) {
  items_.push_back(std::unique_ptr<TMenuItem>(new TMenuItem(std::move(name), std::move(caption), bar_, nullptr)));
  return *items_.back();
}

TMenuItem* TMainMenu::Find(const std::string& name) {
  for (auto& item : items_) {
    if (TMenuItem* found = item->Find(name)) return found;
  }
  return nullptr;
}
