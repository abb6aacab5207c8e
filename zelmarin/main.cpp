// The calculator's start-up, in its fixed order.

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <memory>
#include <string_view>

#include "window_layer/application.h"
#include "zelmarin/except_class.h"
#include "zelmarin/program_forms.h"

namespace {

void ReportWhenShown(int triesLeft) {
  QTimer::singleShot(10, [triesLeft] {
    TForm* main = Application.MainForm();
    const QWindow* window = main->Window()->windowHandle();
    const bool shown = main->Visible() && window != nullptr && window->isExposed();
    if (!shown && triesLeft > 0) return ReportWhenShown(triesLeft - 1);
    std::printf("%s %s %dx%d\n", shown ? "shown" : "hidden", main->Window()->windowTitle().toUtf8().constData(),
                main->ClientWidth(), main->ClientHeight());
    std::fflush(stdout);
    QCoreApplication::exit(shown ? 0 : 3);
  });
}

}  // namespace

int main(int argc, char** argv) {
  auto exceptClass = std::make_unique<TExceptClass>();
  Application.OnException = [&](TObject* Sender, const Exception& E) { exceptClass->HandleException(Sender, E); };
  Application.Initialize(argc, argv);
  Application.SetTitle("zelmarin");
  Application.SetHelpFile("DEDAVI.HLP");
  CreateProgramForms();
  // Hidden option of the installation check: once the main window is shown and drawn on
  // the screen, print its caption and client size and end; exit code 3 if it never is.
  if (argc == 2 && std::string_view(argv[1]) == "--check-start") ReportWhenShown(500);
  const int exitCode = Application.Run();
  Application.Finalize();
  Application.OnException = nullptr;
  exceptClass.reset();
  return exitCode;
}
