// At a scale factor of 2 (this program runs with QT_SCALE_FACTOR=2) every window keeps
// its proportions: the window system draws it at twice the size in device pixels, the
// designed layout holds in the forms' own pixels, the docking rules still join the panels
// to the main window edge to edge, and the picture drawn at 2x, scaled down, is the picture
// drawn at 1x (nothing is left at its device-pixel size, nothing is scaled twice).

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <array>
#include <cstdlib>

#include "Unit2/about_form.h"
#include "Unit3/memory_form.h"
#include "Unit4/dop_form.h"
#include "tests/ui/ui_fixture.h"
#include "zelmarin1/main_window.h"

namespace {

class HighDpiTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    ASSERT_EQ(qApp->devicePixelRatio(), 2.0) << "the test runs with QT_SCALE_FACTOR=2";
  }
};

// Share of pixels whose colour differs by more than `tolerance` in some channel.
double DifferingShare(const QImage& a, const QImage& b, int tolerance) {
  if (a.size() != b.size()) return 1.0;
  long differing = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      if (std::abs(qRed(p) - qRed(q)) > tolerance || std::abs(qGreen(p) - qGreen(q)) > tolerance ||
          std::abs(qBlue(p) - qBlue(q)) > tolerance) {
        ++differing;
      }
    }
  }
  return static_cast<double>(differing) / (a.width() * a.height());
}

// The window drawn at 2x and scaled down against the same window drawn at 1x in its own
// pixels. Text is drawn from a font of twice the size, so its edges differ a little; a
// control left at its device size or placed in device pixels changes whole areas.
void ExpectSamePictureAtBothScales(TForm& form) {
  QWidget* window = form.Window();
  const QPixmap atTwo = window->grab();
  EXPECT_EQ(atTwo.devicePixelRatio(), 2.0) << form.Name();
  EXPECT_EQ(atTwo.size(), window->size() * 2) << form.Name();
  QPixmap atOne(window->size());
  atOne.setDevicePixelRatio(1.0);
  window->render(&atOne);
  const QImage down = atTwo.toImage()
                          .scaled(window->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                          .convertToFormat(QImage::Format_RGB32);
  EXPECT_LT(DifferingShare(down, atOne.toImage().convertToFormat(QImage::Format_RGB32), 96), 0.02) << form.Name();
}

TEST_F(HighDpiTest, TheMainWindowKeepsItsDesignedLayoutInItsOwnPixels) {
  EXPECT_EQ(zelmarin->ClientWidth(), 345);
  EXPECT_EQ(zelmarin->ClientHeight(), 116);
  struct Place {
    const char* name;
    int left, top, width, height;
  };
  // clang-format off
  const Place places[] = {
      {"Edit1", 39, 2, 228, 30},   {"Edit2", 37, 33, 228, 30},  {"EditResult", 37, 64, 228, 30},
      {"Button1", 318, 7, 26, 20}, {"Button3", 266, 67, 52, 20}, {"Button7", 292, 37, 26, 20},
      {"ComboBox1", 1, 24, 36, 21}, {"Panel1", 1, 96, 342, 3},
  };
  // clang-format on
  for (const Place& p : places) {
    const TControl& c = ui.Control(p.name);
    EXPECT_EQ((std::array{c.Left(), c.Top(), c.Width(), c.Height()}), (std::array{p.left, p.top, p.width, p.height}))
        << p.name;
  }
}

TEST_F(HighDpiTest, TheMainWindowIsDrawnAtTwiceItsSizeWithTheSamePicture) {
  ui.TypeInto("Edit1", "12,5");
  ExpectSamePictureAtBothScales(*zelmarin);
}

TEST_F(HighDpiTest, ThePanelsDockEdgeToEdgeAndKeepTheirPictures) {
  ui.ChooseMenu("N1");
  ui.Click("Button1");
  QApplication::processEvents();
  ASSERT_TRUE(DopForm->Visible());
  ASSERT_TRUE(MemoryForm->Visible());
  EXPECT_EQ(DopForm->OuterLeft() + DopForm->OuterWidth(), zelmarin->OuterLeft());
  EXPECT_EQ(DopForm->OuterTop() + DopForm->OuterHeight(), zelmarin->OuterTop() + zelmarin->OuterHeight());
  EXPECT_EQ(MemoryForm->OuterLeft(), zelmarin->OuterLeft() + zelmarin->OuterWidth());
  EXPECT_EQ(MemoryForm->OuterTop(), zelmarin->OuterTop());
  EXPECT_EQ(DopForm->ClientWidth(), 115);
  EXPECT_EQ(DopForm->ClientHeight(), 103);
  ExpectSamePictureAtBothScales(*DopForm);
  ExpectSamePictureAtBothScales(*MemoryForm);
}

TEST_F(HighDpiTest, TheAboutBoxKeepsItsPicture) {
  bool shown = false;
  dialogs.onModal = [&](TForm& form) {
    shown = true;
    EXPECT_EQ(form.ClientWidth(), 193);
    EXPECT_EQ(form.ClientHeight(), 144);
    ExpectSamePictureAtBothScales(form);
  };
  ui.ChooseMenu("N4");
  EXPECT_TRUE(shown);
}

}  // namespace
