// Draws the main window with both side panels docked, as a user gets them after the
// calculation 12,5 * 4 with all three values stored and the mouse over the square
// root, into a PNG file. The offscreen platform draws no title bars; the main window's
// thin frame is drawn as a grey line so that the panels are seen to touch it:
//   QT_QPA_PLATFORM=offscreen build/Unit4/zelmarin-panels-screenshot docs/panels_docked.png

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTest>
#include <QWidget>
#include <cstdio>

#include "Unit3/memory_form.h"
#include "Unit4/dop_form.h"
#include "window_layer/application.h"
#include "window_layer/menu.h"
#include "zelmarin/except_class.h"
#include "zelmarin/program_forms.h"
#include "zelmarin1/main_window.h"

namespace {

// The windows at their screen places on a grey desktop, each form's outer frame first.
QImage Picture(const std::vector<TForm*>& forms) {
  QRect area;
  for (const TForm* form : forms) area = area.united(form->Window()->frameGeometry());
  area.adjust(-8, -8, 8, 8);
  const qreal scale = forms.front()->Window()->devicePixelRatioF();
  QImage image(area.size() * scale, QImage::Format_RGB32);
  image.setDevicePixelRatio(scale);
  image.fill(QColor(90, 100, 110));
  QPainter painter(&image);
  painter.translate(-area.topLeft());
  for (const TForm* form : forms) {
    QWidget* window = form->Window();
    painter.fillRect(window->frameGeometry(), QColor(128, 128, 128));
    painter.drawPixmap(window->geometry().topLeft(), window->grab());
  }
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: zelmarin-panels-screenshot FILE.png\n", stderr);
    return 2;
  }
  TExceptClass exceptClass;
  InitializeProgram(argc, argv, &exceptClass);
  CreateProgramForms();
  zelmarin->Show();
  QApplication::processEvents();

  zelmarin->Edit1.SetText("12,5");
  zelmarin->ComboBox1.SetText("*");
  zelmarin->Edit2.SetText("4");
  QTest::mouseClick(zelmarin->Button3.Widget(), Qt::LeftButton);
  for (TButton* store : {&zelmarin->Button1, &zelmarin->Button2, &zelmarin->Button8}) {
    QTest::mouseClick(store->Widget(), Qt::LeftButton);
  }
  zelmarin->MainMenu1.Find("N1")->Action()->trigger();
  QTest::mouseMove(DopForm->KorButton.Widget());
  QApplication::processEvents();

  const bool saved =
      Picture({zelmarin, DopForm, MemoryForm}).save(QString::fromLocal8Bit(argv[1]), "PNG");
  Application.Finalize();
  if (!saved) {
    std::fprintf(stderr, "zelmarin-panels-screenshot: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
