// The items of a main menu as both back-ends keep them. Each back-end's menu.cpp holds
// the window system's menus (the items' constructor and TMenuItem::MakeSubmenu).

#include "window_layer/menu.h"

#include "window_layer/dispatch.h"

TMenuItem& TMenuItem::Add(std::string name, std::string caption) {
  if (submenu_ == nullptr) MakeSubmenu();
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
