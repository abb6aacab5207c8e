// What every control keeps and how its input reaches its handlers, alike in both
// back-ends: the properties kept by the layer itself (its form, colour, font, tab order)
// and the routing of keys, mouse and clicks through Dispatch. Each back-end's
// control.cpp gives the window system the control's window, geometry and state.

#include "window_layer/control.h"

#include "window_layer/dispatch.h"
#include "window_layer/form.h"
#include "window_layer/help.h"
#include "window_layer/keys.h"

namespace {

// A button as the window system's routing numbers it (0 left, 1 right, 2 middle) in the
// handlers' terms; another number counts as the left one.
TMouseButton ToMouseButton(int button) {
  return button == 1 ? TMouseButton::mbRight : button == 2 ? TMouseButton::mbMiddle : TMouseButton::mbLeft;
}

}  // namespace

// A control is one of its form's controls from its making on, whether or not its window
// has been made yet.
TControl::TControl(TControl* parent, std::string name) : name_(std::move(name)), parent_(parent) {
  if (parent_ != nullptr) {
    form_ = parent_->OwnerForm();
    color_ = parent_->Color();
    font_ = parent_->Font();
    if (form_ != nullptr) form_->RegisterControl(this);
  }
}

layer::NativeWidget* TControl::Widget() const {
  if (form_ != nullptr) form_->MakeWindows();
  return widget_;
}

void TControl::WithWindow(std::function<void()> step) {
  if (form_ != nullptr) {
    form_->WhenWindowsMade(std::move(step));
  } else {
    step();
  }
}

void TControl::ColorChanged() {
  colorPending_ = true;
  UpdateAppearance();
}

// The geometry as the window system shows it, also on a form not shown yet (its
// self-sizing labels take their sizes first).
void TControl::PrepareForm() const {
  if (form_ != nullptr) form_->PrepareControls();
}

void TControl::SetColor(TColor color) {
  if (color == color_) return;
  color_ = color;
  ColorChanged();
  if (!colorMeanings_.empty()) UpdateAccessibleDescription();
}

void TControl::SetAccessibleDescription(const std::string& description) {
  accessibleDescription_ = description;
  UpdateAccessibleDescription();
}

void TControl::SetColorMeaning(TColor color, const std::string& words) {
  auto meaning = colorMeanings_.begin();
  while (meaning != colorMeanings_.end() && meaning->first != color) ++meaning;
  if (meaning == colorMeanings_.end()) colorMeanings_.emplace_back(color, words);
  else meaning->second = words;
  UpdateAccessibleDescription();
}

void TControl::UpdateAccessibleDescription() {
  std::string description = accessibleDescription_;
  for (const auto& [color, words] : colorMeanings_) {
    if (color != color_) continue;
    description = description.empty() ? words : words + ". " + description;
    break;
  }
  if (description == shownDescription_) return;
  shownDescription_ = std::move(description);
  ShowAccessibleDescription(shownDescription_);
}

void TControl::SetFont(const TFont& font) {
  font_ = font;
  fontPending_ = textColorPending_ = true;
  UpdateAppearance();
}

void TControl::SetTabOrder(int order) {
  tabOrder_ = order;
  if (form_ != nullptr) form_->ApplyTabOrder();
}

int TControl::RouteKey(std::uint16_t virtualKey, TShiftState shift, int character) {
  if (OnKeyDown && virtualKey != 0) {
    Dispatch(this, [&] {
      std::uint16_t key = virtualKey;  // never consumed, whatever the handler does to it
      OnKeyDown(this, key, shift);
    });
  }
  if (virtualKey == VK_F1 && shift == 0) {
    Dispatch(this, [&] {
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
  return static_cast<unsigned char>(key);
}

void TControl::RouteMousePress(int button, TShiftState shift, int x, int y, bool doubleClick) {
  if (button < 0) return;
  if (button == 0) clickPending_ = !doubleClick;
  if (doubleClick && button == 0 && OnDblClick) Dispatch(this, [&] { OnDblClick(this); });
  if (OnMouseDown) Dispatch(this, [&] { OnMouseDown(this, ToMouseButton(button), shift, x, y); });
}

void TControl::RouteMouseRelease(int button, TShiftState shift, int x, int y, bool inside) {
  if (button < 0) return;
  const bool click = button == 0 && clickPending_ && inside && !clicksFromWidget_;
  if (button == 0) clickPending_ = false;
  if (click && OnClick) Dispatch(this, [&] { OnClick(this); });
  if (OnMouseUp) Dispatch(this, [&] { OnMouseUp(this, ToMouseButton(button), shift, x, y); });
}

void TControl::RouteMouseMove(TShiftState shift, int x, int y) {
  if (OnMouseMove) Dispatch(this, [&] { OnMouseMove(this, shift, x, y); });
}

bool TControl::SelectMenuBar() { return form_ != nullptr && form_->SelectMenuBar(); }

void TControl::RouteClick() {
  if (OnClick) Dispatch(this, [&] { OnClick(this); });
}
