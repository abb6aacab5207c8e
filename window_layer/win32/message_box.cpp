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
// MB_SYSTEMMODAL keeps it above every other window too.
void layer::RunMessageBox(const std::string& text, const std::string& caption, unsigned flags) {
  MessageBoxW(Owner(), Wide(text).c_str(), Wide(caption).c_str(), MB_OK | (flags & (MB_ICONMASK | MB_SYSTEMMODAL)));
}

// No owner, so that the system centres the box on the screen; MB_TASKMODAL keeps the
// program's windows from taking input while it is shown.
void layer::RunPlainDialog(const std::string& text) {
  HWND active = GetActiveWindow();
  MessageBoxW(nullptr, Wide(text).c_str(), Wide(ApplicationTitle()).c_str(), MB_OK | MB_TASKMODAL);
  if (active != nullptr && IsWindow(active) && IsWindowVisible(active)) SetActiveWindow(active);
}
