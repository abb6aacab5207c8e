#pragma once
// The main menu of a form: top-level items, each a command or a submenu.
// From the keyboard: F10, or Alt pressed and released alone, selects the bar's first
// item (TForm::SelectMenuBar); Left and Right move along the bar, Enter runs an item or
// opens its submenu (Down opens it too), Escape or F10 leaves the bar and gives the
// keyboard back to the control that had it. In an opened menu Up and Down move, Enter
// runs, a letter selects the next item that begins with it, Escape closes it.
//   TMenuItem& help = menu.Add("N2", "?");
//   help.Add("Hlp", "Помощь"_cp).OnClick = Handler(this, &Tzelmarin::HlpClick);

#include <memory>
#include <string>
#include <vector>

#include "window_layer/native.h"
#include "window_layer/object.h"

class TForm;

class TMenuItem : public TObject {
 public:
  const std::string& Name() const { return name_; }
  const std::string& Caption() const { return caption_; }
  int HelpContext() const { return helpContext_; }
  void SetHelpContext(int context) { helpContext_ = context; }
  // Adds an item to this item's submenu (the item becomes a submenu).
  TMenuItem& Add(std::string name, std::string caption);
  TMenuItem* Find(const std::string& name);
  // Runs the item's command as a click on it does.
  void Click();

  TNotifyEvent OnClick;

  // ---- Used by the layer itself ----
  layer::NativeAction* Action() const { return action_; }

 private:
  friend class TMainMenu;
  TMenuItem(std::string name, std::string caption, layer::NativeMenuBar* bar, layer::NativeMenu* menu);
  // Makes the item's submenu (submenu_) for its first item of its own.
  void MakeSubmenu();
  std::string name_;
  std::string caption_;
  int helpContext_ = 0;
  layer::NativeAction* action_ = nullptr;
  layer::NativeMenu* submenu_ = nullptr;
  layer::NativeWidget* host_ = nullptr;
  std::vector<std::unique_ptr<TMenuItem>> items_;
};

class TMainMenu : public TObject {
 public:
  TMainMenu(TForm* form, std::string name);
  ~TMainMenu() override;
  const std::string& Name() const { return name_; }
  TMenuItem& Add(std::string name, std::string caption);
  // The item of that name anywhere in the menu, or nullptr.
  TMenuItem* Find(const std::string& name);

 private:
  std::string name_;
  layer::NativeMenuBar* bar_;
  std::vector<std::unique_ptr<TMenuItem>> items_;
};
