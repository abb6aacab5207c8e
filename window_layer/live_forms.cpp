/*
 * Keeps the existing forms in the order they were added, and one replaceable modal handler, each
 * in a function-local static that is built at its first use; the form added first among those left
 * counts as the main one.
 */
#include "window_layer/live_forms.h"

#include <algorithm>
#include <utility>

namespace {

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

TForm* MainForm() { return Forms().empty() ? nullptr : Forms().front(); }

TForm* ActiveForm() {
  for (TForm* form : Forms()) {
    if (form->Active()) return form;
  }
  // With no form active the main form stands in, or nullptr while the list is empty.
  return MainForm();
}

TModalHandler SetModalHandler(TModalHandler handler) {
  TModalHandler previous = std::move(ModalHandler());
  ModalHandler() = std::move(handler);
  return previous;
}
