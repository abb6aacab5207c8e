#include "window_layer/application.h"

#include "window_layer/application_names.h"
#include "window_layer/message_box.h"
#include "window_layer/win32/win32.h"

TApplication Application;

TApplication::TApplication() = default;

TApplication::~TApplication() {
  // Windows cannot be destroyed in the static destruction at exit: Finalize does it.
  if (qt_) {
    for (auto& form : forms_) (void)form.release();
  }
}

void TApplication::EndWindowSystem() { qt_.reset(); }

// A desktop is always there; the system's message boxes and the forms' window class are
// all that is set up. The core's boxes come through the application's message box.
void TApplication::Initialize(int&, char**) {
  if (qt_) return;
  qt_ = std::make_unique<layer::win32::Application>();
  layer::win32::FormClass();
  SetMessageSink(
      [](const std::string& text, const std::string& caption, unsigned flags) { MessageBox(text, caption, flags); });
}

void TApplication::SetTitle(const std::string& title) { SetApplicationTitle(title); }

int TApplication::RunMessageLoop() {
  qt_->exitCode = layer::win32::RunMessageLoop(nullptr, nullptr);
  return qt_->exitCode;
}

void TApplication::Terminate() {
  if (qt_) PostQuitMessage(0);
}
