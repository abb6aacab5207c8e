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

namespace {

// The selected item of a menu, -1 for none.
int SelectedItem(HMENU menu) {
  const int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STATE;
    if (GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info) && (info.fState & MFS_HILITE) != 0) return i;
  }
  return -1;
}

wchar_t Upper(wchar_t c) {
  // CharUpperW takes a single character in the low word of its argument.
  return static_cast<wchar_t>(
      reinterpret_cast<UINT_PTR>(CharUpperW(reinterpret_cast<LPWSTR>(static_cast<UINT_PTR>(c)))));
}

}  // namespace

namespace layer::win32 {

bool SelectItemByLetter(HWND form, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  auto* menu = reinterpret_cast<HMENU>(lParam);
  // The menu bar (and the system menu) takes no letter, as the Qt back-end's bar.
  if ((HIWORD(wParam) & MF_POPUP) == 0 || (HIWORD(wParam) & MF_SYSMENU) != 0 || menu == nullptr) return false;
  const wchar_t letter = Upper(static_cast<wchar_t>(LOWORD(wParam)));
  const int count = GetMenuItemCount(menu);
  const int selected = SelectedItem(menu);
  for (int step = 1; step <= count; ++step) {
    const int item = (selected + step + count) % count;
    wchar_t caption[64] = {};
    if (GetMenuStringW(menu, static_cast<UINT>(item), caption, 64, MF_BYPOSITION) > 0 && Upper(caption[0]) == letter) {
      // Wine's menus take no MNC_SELECT: they keep their selection. The form checks
      // once the answer has been taken (CheckMenuSelection).
      PostMessageW(form, kCheckMenuSelection, static_cast<WPARAM>(item), lParam);
      result = MAKELRESULT(item, MNC_SELECT);
      return true;
    }
  }
  return false;
}

// Moves the selection to the item SelectItemByLetter chose when the system did not: with
// Down keys, which the menu takes before any key the user typed after the letter.
void CheckMenuSelection(HWND form, WPARAM wParam, LPARAM lParam) {
  auto* menu = reinterpret_cast<HMENU>(lParam);
  const int count = GetMenuItemCount(menu);
  const int target = static_cast<int>(wParam);
  const int selected = SelectedItem(menu);
  if (count <= 0 || target >= count || selected == target) return;
  // Down goes to the next item, from the last to the first, and from no selection to the
  // first.
  const int downs = selected < 0 ? target + 1 : (target - selected + count) % count;
  for (int i = 0; i < downs; ++i) PostMessageW(form, WM_KEYDOWN, VK_DOWN, 0);
}

}  // namespace layer::win32
