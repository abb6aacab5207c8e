// Renders the main window, as the program draws it, into a PNG file:
//   QT_QPA_PLATFORM=offscreen build/zelmarin/zelmarin-screenshot docs/main_window.png [FIRST OP SECOND [HINT]]
// The optional texts (UTF-8) are written into Edit1, ComboBox1, Edit2 and the hint strip
// first, as an example of a window in use.

#include <QApplication>
#include <QPixmap>
#include <QWidget>
#include <cstdio>

#include "core/cp1251.h"
#include "window_layer/application.h"
#include "zelmarin/except_class.h"
#include "zelmarin/program_forms.h"
#include "zelmarin1/main_window.h"

int main(int argc, char** argv) {
  if (argc != 2 && argc != 5 && argc != 6) {
    std::fputs("usage: zelmarin-screenshot FILE.png [FIRST OPERATOR SECOND [HINT]]\n", stderr);
    return 2;
  }
  TExceptClass exceptClass;
  InitializeProgram(argc, argv, &exceptClass);
  CreateProgramForms();
  if (argc >= 5) {
    zelmarin->Edit1.SetText(Utf8ToCp1251(argv[2]));
    zelmarin->ComboBox1.SetText(Utf8ToCp1251(argv[3]));
    zelmarin->Edit2.SetText(Utf8ToCp1251(argv[4]));
  }
  if (argc == 6) zelmarin->StaticText1.SetCaption(Utf8ToCp1251(argv[5]));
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
