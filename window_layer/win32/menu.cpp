// A real menu bar of the system: its keyboard mode (F10, Alt), its drop-downs and their
// keys are the system's own. Each item is a command with an id, which comes back in
// WM_COMMAND (form.cpp); an item that gets items of its own becomes a drop-down.

#include "window_layer/menu.h"

#include "window_layer/form.h"
#include "window_layer/win32/win32.h"

using layer::win32::Wide;

TMenuItem::TMenuItem(std::string name, std::string caption, layer::win32::MenuBar* bar, layer::win32::Menu* menu)
    : name_(std::move(name)), caption_(std::move(caption)) {
  action_ = new layer::win32::MenuCommand();
  action_->click = [this] { Click(); };
  action_->parent = bar != nullptr ? bar->menu : menu->menu;
  const UINT id = layer::win32::RegisterMenuCommand(action_);
  AppendMenuW(action_->parent, MF_STRING, id, Wide(caption_).c_str());
}

void TMenuItem::MakeSubmenu() {
  submenu_ = new layer::win32::Menu();
  submenu_->menu = CreatePopupMenu();
  ModifyMenuW(action_->parent, action_->id, MF_BYCOMMAND | MF_POPUP | MF_STRING,
              reinterpret_cast<UINT_PTR>(submenu_->menu), Wide(caption_).c_str());
}

// The bar is the form's menu (SetMenu) from the start; the system destroys it, with its
// drop-downs, together with the form's window.
TMainMenu::TMainMenu(TForm* form, std::string name) : name_(std::move(name)) {
  bar_ = new layer::win32::MenuBar();
  bar_->menu = CreateMenu();
  auto* host = new layer::win32::Widget();
  host->kind = layer::win32::Kind::MenuBar;
  host->menu = bar_->menu;
  bar_->host = host;
  form->AttachMenu(this, host);
}

// The records of the items go with the menu; the system's menus go with the window.
TMainMenu::~TMainMenu() {
  auto forget = [](auto& self, std::vector<std::unique_ptr<TMenuItem>>& items) -> void {
    for (auto& item : items) {
      self(self, item->items_);
      layer::win32::UnregisterMenuCommand(item->action_->id);
      delete item->action_;
      delete item->submenu_;
    }
  };
  forget(forget, items_);
  delete bar_->host;
  delete bar_;
}
