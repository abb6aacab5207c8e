// How a drop-down box reports its picks and edits, alike in both back-ends. Each
// back-end's combo_box.cpp holds the window system's box (TComboBox::ShowPickedItem
// writes the picked item into its field).

#include "window_layer/combo_box.h"

#include "window_layer/dispatch.h"

void TComboBox::RoutePicked(int index) {
  const std::vector<std::string> items = Items();
  if (index < 0 || index >= static_cast<int>(items.size())) return;
  const std::string& item = items[static_cast<std::size_t>(index)];
  if (OnClick) Dispatch(this, [&] { OnClick(this); });
  // The picked item becomes the text after the click handler, whatever it wrote.
  ShowPickedItem(item);
  if (OnChange) Dispatch(this, [&] { OnChange(this); });
}

void TComboBox::RouteEdited() {
  if (OnChange) Dispatch(this, [&] { OnChange(this); });
}
