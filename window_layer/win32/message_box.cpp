// The system's message boxes.

#include "window_layer/message_box.h"

#include "window_layer/application_names.h"
#include "window_layer/form.h"
#include "window_layer/win32/win32.h"

using layer::win32::Wide;

namespace {

HWND Owner() {
  TForm* form = ActiveForm();
  return form != nullptr && form->Visible() ? form->Window()->hwnd : nullptr;
}

}  // namespace

// The active form owns the box, which is modal for it (MB_APPLMODAL, the default);
// MB_SYSTEMMODAL keeps it above every other window too. Closed, it gives the keyboard
// back to the window and control that had it.
void layer::RunMessageBox(const std::string& text, const std::string& caption, unsigned flags) {
  const layer::win32::KeyboardPlace returnTo = layer::win32::KeyboardNow();
  MessageBoxW(Owner(), Wide(text).c_str(), Wide(caption).c_str(), MB_OK | (flags & (MB_ICONMASK | MB_SYSTEMMODAL)));
  layer::win32::ReturnKeyboardTo(returnTo);
}

// No owner, so that the system centres the box on the screen; MB_TASKMODAL keeps the
// program's windows from taking input while it is shown. The system then activates
// whichever window it likes when the box goes: the keyboard goes back explicitly.
void layer::RunPlainDialog(const std::string& text) {
  const layer::win32::KeyboardPlace returnTo = layer::win32::KeyboardNow();
  MessageBoxW(nullptr, Wide(text).c_str(), Wide(ApplicationTitle()).c_str(), MB_OK | MB_TASKMODAL);
  layer::win32::ReturnKeyboardTo(returnTo);
}
