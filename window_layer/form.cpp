// What a form does alike in both back-ends: the making of its window (the standard
// parameters, the form's AdjustWindowStyle, then the back-end's ApplyWindowStyle), its
// controls and their tab order, and the forms that exist. Each back-end's form.cpp holds
// the window system's window (TForm::ApplyWindowStyle, LinkTabOrder, TakesFocusOnOpening,
// ApplyWaitingAppearance).

#include "window_layer/form.h"

#include <algorithm>
#include <utility>

// The parameters pass through three hands: AdjustWindowStyle fills them, params_ keeps the result
// for CreationParams, and ApplyWindowStyle gives the window the style held in params_, so the
// assignment must come before that call.
void TForm::CreateHandle() {
  if (handleCreated_) return;
  // Set before the virtual call, so a call that comes back here from an override returns at once.
  handleCreated_ = true;
  TCreateParams params;
  AdjustWindowStyle(params);
  params_ = params;
  ApplyWindowStyle();
  ApplyTabOrder();
}

void TForm::AdjustWindowStyle(TCreateParams& Params) { Params = StandardWindowStyle(borderStyle_, borderIcons_); }

int TForm::HitTest(int, int, int defaultAnswer) { return defaultAnswer; }

void TForm::RegisterControl(TControl* control) { controls_.push_back(control); }

void TForm::UnregisterControl(TControl* control) {
  // Takes out each entry equal to the pointer; a control that is not in the list changes nothing.
  controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
}

TControl* TForm::FindControl(const std::string& name) const {
  for (TControl* c : controls_) {
    // The names must match exactly, case included; of two controls with the same name the one
    // registered first is found.
    if (c->Name() == name) return c;
  }
  return nullptr;
}

void TForm::ApplyTabOrder() {
  std::vector<TControl*> ordered;
  for (TControl* c : controls_) {
    // A negative tab order keeps a control out of the chain.
    if (c->TabOrder() >= 0) ordered.push_back(c);
  }
  // Stable, so controls with equal numbers keep their order of registration: A 2, B 0, C 2 gives
  // B, A, C.
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const TControl* a, const TControl* b) { return a->TabOrder() < b->TabOrder(); });
  LinkTabOrder(ordered);
}

TControl* TForm::FirstFocusControl() const {
  TControl* first = nullptr;
  for (TControl* c : controls_) {
    const bool takesFocus = c->TabOrder() >= 0 && TakesFocusOnOpening(*c) && c->Enabled() && c->Visible();
    // The strict comparison leaves a tie with the control registered first, as the stable sort in
    // ApplyTabOrder does.
    if (takesFocus && (first == nullptr || c->TabOrder() < first->TabOrder())) first = c;
  }
  return first;
}

void TForm::MakeWindows() const {
  if (windowsMade_) return;
  windowsMade_ = true;
  // Work asked for from here on is done at once.
  const std::vector<std::function<void()>> waiting = std::move(waitingForWindows_);
  // A moved-from vector has no promised content, so it is emptied explicitly. The steps then run
  // from the local list, in the order they were asked for.
  waitingForWindows_.clear();
  for (const auto& step : waiting) step();
}

void TForm::WhenWindowsMade(std::function<void()> step) {
  if (windowsMade_) {
    step();
  } else {
    waitingForWindows_.push_back(std::move(step));
  }
}

void TForm::PrepareControls() {
  if (controlsPrepared_) return;
  // Comes before the flag below, so the steps that waited for the windows still see
  // ControlsPrepared() false.
  MakeWindows();
  controlsPrepared_ = true;
  ApplyWaitingAppearance();
  // The loop walks controls_ itself, so a FormShowing must not register or unregister controls.
  for (TControl* control : controls_) control->FormShowing();
}

namespace {

// A static inside a function is made on first use, so the list is ready even for a form made
// during static initialisation.
std::vector<TForm*>& Forms() {
  static std::vector<TForm*> forms;
  return forms;
}

TModalHandler& ModalHandler() {
  static TModalHandler handler;
  return handler;
}

}  // namespace

void layer::AddLiveForm(TForm* form) { Forms().push_back(form); }

void layer::RemoveLiveForm(TForm* form) {
  auto& forms = Forms();
  forms.erase(std::remove(forms.begin(), forms.end(), form), forms.end());
}

TModalHandler layer::CurrentModalHandler() { return ModalHandler(); }

const std::vector<TForm*>& LiveForms() { return Forms(); }

// When the first form is removed, the next oldest takes its place here.
TForm* MainForm() { return Forms().empty() ? nullptr : Forms().front(); }

TForm* ActiveForm() {
  for (TForm* form : Forms()) {
    if (form->Active()) return form;
  }
  return MainForm();
}

// Returns the handler that was set before, so that a caller can put it back afterwards.
TModalHandler SetModalHandler(TModalHandler handler) {
  TModalHandler previous = std::move(ModalHandler());
  ModalHandler() = std::move(handler);
  return previous;
}
