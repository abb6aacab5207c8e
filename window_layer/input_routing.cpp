/*
 * Turns the window system's key, mouse and text events into calls of a control's handlers, each
 * made through Dispatch. A left press and its release work together through clickPending_, which
 * decides whether OnClick fires. The key route also opens help and tells its caller which
 * character is left for the field.
 */
#include "window_layer/input_routing.h"

#include "window_layer/combo_box.h"
#include "window_layer/dispatch.h"
#include "window_layer/edit.h"
#include "window_layer/form.h"
#include "window_layer/help.h"
#include "window_layer/keys.h"

TMouseButton layer::ToMouseButton(int button) {
  return button == 1 ? TMouseButton::mbRight : button == 2 ? TMouseButton::mbMiddle : TMouseButton::mbLeft;
}

// Returns -1 when the key carries no character, 0 when OnKeyPress failed or set the key to 0, else
// the character's code up to 255.
int TControl::RouteKey(std::uint16_t virtualKey, TShiftState shift, int character) {
  if (OnKeyDown && virtualKey != 0) {
    Dispatch(this, [&] {
      std::uint16_t key = virtualKey;  // never consumed, whatever the handler does to it
      OnKeyDown(this, key, shift);
    });
  }
  if (virtualKey == VK_F1 && shift == 0) {
    Dispatch(this, [&] {
      // Climbs from the control through its parents and stops at the first that has help; on one
      // control a context number goes before a keyword.
      for (const TControl* c = this; c != nullptr; c = c->Parent()) {
        if (c->HelpContext() != 0) {
          ::HelpContext(c->HelpContext());
          return;
        }
        if (!c->HelpKeyword().empty()) {
          ::HelpKeyword(c->HelpKeyword());
          return;
        }
      }
    });
  }
  if (character < 0) return -1;
  char key = static_cast<char>(character);
  // A key-press handler that fails has not let its character through: the field never
  // sees the key, whatever the handler had left in it.
  if (OnKeyPress && !Dispatch(this, [&] { OnKeyPress(this, key); })) return 0;
  // Through unsigned char, because a plain char may be signed: code 192 would come back as -64 and
  // look like no character.
  return static_cast<unsigned char>(key);
}

void TControl::RouteMousePress(int button, TShiftState shift, int x, int y, bool doubleClick) {
  if (button < 0) return;
  // The second press of a double click arms no click, so its release calls OnMouseUp without
  // another OnClick.
  if (button == 0) clickPending_ = !doubleClick;
  if (doubleClick && button == 0 && OnDblClick) Dispatch(this, [&] { OnDblClick(this); });
  if (OnMouseDown) Dispatch(this, [&] { OnMouseDown(this, layer::ToMouseButton(button), shift, x, y); });
}

void TControl::RouteMouseRelease(int button, TShiftState shift, int x, int y, bool inside) {
  if (button < 0) return;
  // A click needs a left press before it and a release inside the control.
  const bool click = button == 0 && clickPending_ && inside && !clicksFromWidget_;
  if (button == 0) clickPending_ = false;
  if (click && OnClick) Dispatch(this, [&] { OnClick(this); });
  if (OnMouseUp) Dispatch(this, [&] { OnMouseUp(this, layer::ToMouseButton(button), shift, x, y); });
}

void TControl::RouteMouseMove(TShiftState shift, int x, int y) {
  if (OnMouseMove) Dispatch(this, [&] { OnMouseMove(this, shift, x, y); });
}

bool TControl::SelectMenuBar() { return form_ != nullptr && form_->SelectMenuBar(); }

void TControl::RouteClick() {
  if (OnClick) Dispatch(this, [&] { OnClick(this); });
}

void TEdit::RouteChange() {
  std::string now = Text();
  if (now == lastText_) return;
  // Stored before OnChange runs, so a handler that leads back here with the same text does not
  // fire it again.
  lastText_ = std::move(now);
  if (OnChange) Dispatch(this, [&] { OnChange(this); });
}

void TComboBox::RoutePicked(int index) {
  // An own copy of the list, so the item stays valid even if OnClick changes the combo box's
  // items.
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
