// Draws the pictures of docs/ with the program's own widgets, into PNG files, on the
// offscreen platform (which draws no frames or title bars):
//
//   QT_QPA_PLATFORM=offscreen zelmarin-screenshots main docs/main_window.png [FIRST OPERATOR SECOND [HINT]]
//     the main window as it opens; the optional texts (UTF-8) are written into Edit1,
//     ComboBox1, Edit2 and the hint strip first, as an example of a window in use;
//   QT_QPA_PLATFORM=offscreen zelmarin-screenshots panels docs/panels_docked.png
//     the main window with both side panels docked, as a user gets them after the
//     calculation 12,5 * 4 with all three values stored and the mouse over the square
//     root; the main window's thin frame is drawn as a grey line so that the panels are
//     seen to touch it;
//   QT_QPA_PLATFORM=offscreen zelmarin-screenshots about docs/about_box.png
//     the About box as the menu item "О программе" shows it, centred over the main
//     window and translucent.
//
// Each picture is drawn by a run of its own, from the program as it starts.

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTest>
#include <QWidget>
#include <cstdio>
#include <cstring>
#include <vector>

#include "Unit3/memory_form.h"
#include "Unit4/dop_form.h"
#include "core/cp1251.h"
#include "window_layer/application.h"
#include "window_layer/menu.h"
#include "zelmarin/except_class.h"
#include "zelmarin/program_forms.h"
#include "zelmarin1/main_window.h"

namespace {

constexpr const char* kUsage =
    "usage: zelmarin-screenshots main FILE.png [FIRST OPERATOR SECOND [HINT]]\n"
    "       zelmarin-screenshots panels FILE.png\n"
    "       zelmarin-screenshots about FILE.png\n";

// A grey desktop around `area`, as large as it is on a screen of `scale` device pixels
// to the pixel (above 1 on a high-DPI screen, QT_SCALE_FACTOR).
QImage Desktop(QRect area, qreal scale) {
  QImage image(area.size() * scale, QImage::Format_RGB32);
  image.setDevicePixelRatio(scale);
  image.fill(QColor(90, 100, 110));
  return image;
}

QImage MainWindowPicture(char** texts, int count) {
  if (count >= 3) {
    zelmarin->Edit1.SetText(Utf8ToCp1251(texts[0]));
    zelmarin->ComboBox1.SetText(Utf8ToCp1251(texts[1]));
    zelmarin->Edit2.SetText(Utf8ToCp1251(texts[2]));
  }
  if (count == 4) zelmarin->StaticText1.SetCaption(Utf8ToCp1251(texts[3]));
  zelmarin->Show();
  QApplication::processEvents();
  return zelmarin->Window()->grab().toImage();
}

// The windows at their screen places on a grey desktop, each form's outer frame first.
QImage PanelsPicture() {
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

  const std::vector<TForm*> forms{zelmarin, DopForm, MemoryForm};
  QRect area;
  for (const TForm* form : forms) area = area.united(form->Window()->frameGeometry());
  area.adjust(-8, -8, 8, 8);
  QImage image = Desktop(area, forms.front()->Window()->devicePixelRatioF());
  QPainter painter(&image);
  painter.translate(-area.topLeft());
  for (const TForm* form : forms) {
    QWidget* window = form->Window();
    painter.fillRect(window->frameGeometry(), QColor(128, 128, 128));
    painter.drawPixmap(window->geometry().topLeft(), window->grab());
  }
  return image;
}

// The main window with the box over it at their screen places, on a grey desktop.
QImage AboutPicture() {
  zelmarin->Show();
  QApplication::processEvents();
  QImage image;
  SetModalHandler([&](TForm& box) {
    QApplication::processEvents();
    const QPixmap main = zelmarin->Window()->grab();
    const QPoint mainAt = zelmarin->Window()->geometry().topLeft();
    const QPixmap shown = box.Window()->grab();
    const QPoint boxAt = box.Window()->geometry().topLeft();
    const QRect area = QRect(mainAt, main.deviceIndependentSize().toSize())
                           .united(QRect(boxAt, shown.deviceIndependentSize().toSize()))
                           .adjusted(-8, -8, 8, 8);
    image = Desktop(area, main.devicePixelRatio());
    QPainter painter(&image);
    painter.translate(-area.topLeft());
    painter.drawPixmap(mainAt, main);
    painter.setOpacity(box.AlphaBlendValue() / 255.0);
    painter.drawPixmap(boxAt, shown);
  });
  zelmarin->MainMenu1.Find("N4")->Action()->trigger();
  SetModalHandler(nullptr);
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  const bool main = argc >= 3 && std::strcmp(argv[1], "main") == 0 && (argc == 3 || argc == 6 || argc == 7);
  const bool panels = argc == 3 && std::strcmp(argv[1], "panels") == 0;
  const bool about = argc == 3 && std::strcmp(argv[1], "about") == 0;
  if (!main && !panels && !about) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  const char* file = argv[2];

  TExceptClass exceptClass;
  InitializeProgram(argc, argv, &exceptClass);
  CreateProgramForms();
  const QImage image = main ? MainWindowPicture(argv + 3, argc - 3) : panels ? PanelsPicture() : AboutPicture();
  const bool saved = !image.isNull() && image.save(QString::fromLocal8Bit(file), "PNG");
  Application.Finalize();
  if (!saved) {
    std::fprintf(stderr, "zelmarin-screenshots: cannot write %s\n", file);
    return 1;
  }
  return 0;
}
