// Draws the About box as the menu item "О программе" shows it, centred over the main
// window and translucent, into a PNG file (the desktop's frames and title bars are not
// drawn on the offscreen platform):
//   QT_QPA_PLATFORM=offscreen build/Unit2/zelmarin-about-screenshot docs/about_box.png

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QWidget>
#include <cstdio>

#include "Unit2/about_form.h"
#include "window_layer/application.h"
#include "window_layer/menu.h"
#include "zelmarin/except_class.h"
#include "zelmarin/program_forms.h"
#include "zelmarin1/main_window.h"

namespace {

// The main window with the box over it at their screen places, on a grey desktop.
QImage Picture(const QPixmap& main, QPoint mainAt, const QPixmap& box, QPoint boxAt, qreal boxOpacity) {
  const QRect area = QRect(mainAt, main.deviceIndependentSize().toSize())
                         .united(QRect(boxAt, box.deviceIndependentSize().toSize()))
                         .adjusted(-8, -8, 8, 8);
  const qreal scale = main.devicePixelRatio();  // above 1 on a high-DPI screen (QT_SCALE_FACTOR)
  QImage image(area.size() * scale, QImage::Format_RGB32);
  image.setDevicePixelRatio(scale);
  image.fill(QColor(90, 100, 110));
  QPainter painter(&image);
  painter.translate(-area.topLeft());
  painter.drawPixmap(mainAt, main);
  painter.setOpacity(boxOpacity);
  painter.drawPixmap(boxAt, box);
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: zelmarin-about-screenshot FILE.png\n", stderr);
    return 2;
  }
  TExceptClass exceptClass;
  InitializeProgram(argc, argv, &exceptClass);
  CreateProgramForms();
  zelmarin->Show();
  QApplication::processEvents();

  bool saved = false;
  SetModalHandler([&](TForm& box) {
    QApplication::processEvents();
    const QImage image = Picture(zelmarin->Window()->grab(), zelmarin->Window()->geometry().topLeft(),
                                 box.Window()->grab(), box.Window()->geometry().topLeft(),
                                 box.AlphaBlendValue() / 255.0);
    saved = image.save(QString::fromLocal8Bit(argv[1]), "PNG");
  });
  zelmarin->MainMenu1.Find("N4")->Action()->trigger();
  SetModalHandler(nullptr);
  Application.Finalize();
  if (!saved) {
    std::fprintf(stderr, "zelmarin-about-screenshot: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
