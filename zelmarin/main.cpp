// The calculator's start-up, in its fixed order. The program has no options of its own
// (the window system's, such as -display, still apply).

#include <memory>

#if !defined(ZELMARIN_LAYER_WIN32)
#include <QGuiApplication>
#endif

#include "window_layer/application.h"
#include "window_layer/dispatch.h"
#include "zelmarin/except_class.h"
#include "zelmarin/program_forms.h"

int main(int argc, char** argv) {
  auto exceptClass = std::make_unique<TExceptClass>();
  InitializeProgram(argc, argv, exceptClass.get());
#if !defined(ZELMARIN_LAYER_WIN32)
  // The program's desktop entry, by which the desktop gives its windows the entry's name
  // and icon (on Wayland, the windows' application id).
  QGuiApplication::setDesktopFileName(QStringLiteral(ZELMARIN_APP_ID));
#endif
  CreateProgramForms();
  const int exitCode = Application.Run();
  Application.Finalize();
  SetFailureHook(nullptr);
  exceptClass.reset();
  return exitCode;
}
