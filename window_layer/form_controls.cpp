/*
 * Keeps a form's controls in one list, in order of registration, and draws from it the lookup by
 * name, the tab order, the first focus and the one-time preparation. The list holds plain pointers
 * and deletes nothing, so a control must be unregistered before it is destroyed.
 */
#include "window_layer/form_controls.h"

#include <algorithm>

void TForm::RegisterControl(TControl* control) { controls_.push_back(control); }

void TForm::UnregisterControl(TControl* control) {
  controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
}

TControl* TForm::FindControl(const std::string& name) const {
  for (TControl* c : controls_) {
    if (c->Name() == name) return c;
  }
  return nullptr;
}

void TForm::ApplyTabOrder() {
  std::vector<TControl*> ordered;
  for (TControl* c : controls_) {
    if (c->TabOrder() >= 0) ordered.push_back(c);
  }
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const TControl* a, const TControl* b) { return a->TabOrder() < b->TabOrder(); });
  LinkTabOrder(ordered);
}

TControl* TForm::FirstFocusControl() const {
  TControl* first = nullptr;
  for (TControl* c : controls_) {
    const bool takesFocus = c->TabOrder() >= 0 && TakesFocusOnOpening(*c) && c->Enabled() && c->Visible();
    // Only a smaller tab order replaces the candidate, so equals go to the earlier control.
    if (takesFocus && (first == nullptr || c->TabOrder() < first->TabOrder())) first = c;
  }
  return first;
}

void TForm::PrepareControls() {
  if (controlsPrepared_) return;
  // Set first, so that a FormShowing that leads back here does not start a second round.
  controlsPrepared_ = true;
  ApplyWaitingAppearance();
  for (TControl* control : controls_) control->FormShowing();
}
