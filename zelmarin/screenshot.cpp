// Renders the main window, as the program draws it, into a PNG file:
//   QT_QPA_PLATFORM=offscreen build/zelmarin/zelmarin-screenshot docs/main_window.png

#include <QApplication>
#include <QPixmap>
#include <QWidget>
#include <cstdio>

#include "window_layer/application.h"
#include "zelmarin/except_class.h"
#include "zelmarin/program_forms.h"
#include "zelmarin1/main_window.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: zelmarin-screenshot FILE.png\n", stderr);
    return 2;
  }
  TExceptClass exceptClass;
  Application.OnException = [&](TObject* Sender, const Exception& E) { exceptClass.HandleException(Sender, E); };
  Application.Initialize(argc, argv);
  Application.SetTitle("zelmarin");
  Application.SetHelpFile("DEDAVI.HLP");
  CreateProgramForms();
  zelmarin->Show();
  QApplication::processEvents();
  const bool saved = zelmarin->Window()->grab().save(QString::fromLocal8Bit(argv[1]), "PNG");
  Application.Finalize();
  if (!saved) {
    std::fprintf(stderr, "zelmarin-screenshot: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
