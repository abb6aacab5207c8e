#pragma once
// TComboBox: an editable drop-down box with list items, no automatic completion.
// OnChange fires on every change that the user makes, by typing or by picking an item;
// a text written by the program raises nothing. Picking an item raises OnClick first,
// then the item becomes the box's text, then OnChange fires: whatever OnClick did to
// the text, the box shows the picked item afterwards. Keys go through OnKeyDown and
// OnKeyPress as for edits (window_layer/control.h).

#include <string>
#include <vector>

#include "window_layer/control.h"

class TComboBox : public TControl {
 public:
  TComboBox(TControl* parent, std::string name);

  std::string Text() const;
  void SetText(const std::string& text);
  void SetItems(const std::vector<std::string>& items);
  std::vector<std::string> Items() const;
  void SetItemHeight(int height);

  TNotifyEvent OnChange;

  // ---- Used by the layer itself ----
  void RoutePicked(int index);
  void RouteEdited();

 protected:
  void ApplyColor() override;

 private:
  // Writes the picked item into the box's field, which raises nothing (RoutePicked).
  void ShowPickedItem(const std::string& item);
};
