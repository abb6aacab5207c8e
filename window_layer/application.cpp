// What the application object does alike in both back-ends: its forms, the order of its
// start and end around the window system, and its names (kept in
// window_layer/application_names.h). Each back-end's application.cpp starts the window
// system, runs its message loop and ends it (TApplication::Initialize, RunMessageLoop,
// EndWindowSystem).

#include "window_layer/application.h"

#include "window_layer/application_names.h"
#include "window_layer/dispatch.h"
#include "window_layer/help.h"

void TApplication::Adopt(std::unique_ptr<TForm> form) {
  TForm* created = form.get();
  forms_.push_back(std::move(form));
  created->CreateHandle();
  if (created->OnCreate) Dispatch(created, [&] { created->OnCreate(created); });
}

void TApplication::DestroyForms() {
  while (!forms_.empty()) forms_.pop_back();
}

const std::string& TApplication::Title() const { return ApplicationTitle(); }

void TApplication::SetHelpFile(const std::string& helpFile) { SetApplicationHelpFile(helpFile); }
const std::string& TApplication::HelpFile() const { return ApplicationHelpFile(); }

int TApplication::Run() {
  if (!qt_) return 1;
  if (TForm* main = MainForm()) main->Show();
  return RunMessageLoop();
}

// The forms first, then the help window, then the window system they were made in.
void TApplication::Finalize() {
  DestroyForms();
  CloseHelpWindow();
  EndWindowSystem();
}
