// The windows at the ends of the 32-bit range of screen positions: the placement rules
// of the panels and the About box reach them on purpose with their own overflow and
// range checks. Wherever a window stands, its left, top, width and height read right,
// the rules' checks fail exactly where their sums leave the range, and nothing of the
// layer's own geometry overflows on the way (the sanitizer build stops at the first
// signed overflow).

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <climits>
#include <cstdint>
#include <cstdlib>

#include "Unit2/about_form.h"
#include "Unit3/memory_form.h"
#include "Unit4/dop_form.h"
#include "tests/ui/ui_fixture.h"
#include "window_layer/drag.h"
#include "zelmarin1/main_window.h"

namespace {

class RangeEdgesTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    // The outer sizes where every window stands well inside the range.
    mainWidth = zelmarin->OuterWidth();
    mainHeight = zelmarin->OuterHeight();
    dopWidth = DopForm->OuterWidth();
    dopHeight = DopForm->OuterHeight();
    aboutWidth = AboutForm->OuterWidth();
    aboutHeight = AboutForm->OuterHeight();
    memoryWidth = MemoryForm->OuterWidth();
    dialogs.onModal = [this](TForm& form) {
      shownAbout.push_back({form.OuterLeft(), form.OuterTop(), form.OuterWidth(), form.OuterHeight()});
    };
  }

  // Puts the main window at (left, top) and, unless told otherwise, lets the window
  // system answer the move. It keeps its size; its place is where the window system put
  // it (the offscreen one nudges a window left of the screen by its frame's width, 2
  // pixels; an X server holds no window beyond 32767, so the test that runs there too
  // does not wait for its answer).
  void PlaceMainWindow(int left, int top, bool answered = true) const {
    zelmarin->SetOuterLeft(left);
    zelmarin->SetOuterTop(top);
    if (answered) QApplication::processEvents();
    ASSERT_LE(std::abs(std::int64_t{zelmarin->OuterLeft()} - left), 2);
    ASSERT_LE(std::abs(std::int64_t{zelmarin->OuterTop()} - top), 2) << zelmarin->OuterTop();
    ASSERT_EQ(zelmarin->OuterWidth(), mainWidth);
    ASSERT_EQ(zelmarin->OuterHeight(), mainHeight);
  }

  std::vector<std::string> ErrorReports() const {
    std::vector<std::string> reports;
    for (const ShownMessage& m : dialogs.messages) {
      if (m.kind == TMessageKind::PlainDialog) reports.push_back(m.text.substr(0, m.text.find('\r')));
    }
    return reports;
  }

  // The About box's centred origin in whole numbers (twice the centre is an integer).
  static std::int64_t Centred(std::int64_t origin, std::int64_t ownerExtent, std::int64_t extent) {
    return (2 * origin + ownerExtent - extent) / 2;
  }

  struct Place {
    int left, top, width, height;
  };
  std::vector<Place> shownAbout;
  int mainWidth = 0, mainHeight = 0, dopWidth = 0, dopHeight = 0, aboutWidth = 0, aboutHeight = 0, memoryWidth = 0;
  FormDriver mem{[] { return static_cast<TForm*>(MemoryForm); }};
};

constexpr const char* kIntOverflow = "Извините, ошибочка вышла - EIntOverflow: Integer overflow";
constexpr const char* kRangeError = "Извините, ошибочка вышла - ERangeError: Range check error";

// The main window's right edge past 2147483647: the About box's left leaves the range
// (its top is set), a store overflows after the text and the top, and the extra
// functions panel docks at the left edge as anywhere else.
TEST_F(RangeEdgesTest, TheMainWindowsRightEdgeBeyondTheEndOfTheRange) {
  PlaceMainWindow(2147483600, 200);
  const int left = zelmarin->OuterLeft(), top = zelmarin->OuterTop();
  ASSERT_GT(std::int64_t{left} + mainWidth, INT_MAX);

  AboutForm->SetOuterLeft(10);
  ui.ChooseMenu("N4");
  EXPECT_EQ(ErrorReports(), std::vector<std::string>{kRangeError});
  EXPECT_TRUE(shownAbout.empty());
  EXPECT_EQ(AboutForm->OuterTop(), Centred(top, mainHeight, aboutHeight));
  EXPECT_EQ(AboutForm->OuterLeft(), 10);

  struct Store {
    const char* button;
    TEdit* field;
    const char* slot;
  };
  const Store stores[] = {{"Button1", &zelmarin->Edit1, "Edit1"},
                          {"Button2", &zelmarin->Edit2, "Edit2"},
                          {"Button8", &zelmarin->EditResult, "Edit3"}};
  for (const Store& s : stores) {
    SCOPED_TRACE(s.button);
    dialogs.messages.clear();
    MemoryForm->SetOuterLeft(7);
    MemoryForm->SetOuterTop(9);
    s.field->SetText(s.button);
    ui.Click(s.button);
    EXPECT_EQ(ErrorReports(), std::vector<std::string>{kIntOverflow});
    EXPECT_EQ(mem.Text(s.slot), s.button);
    EXPECT_EQ(MemoryForm->OuterTop(), top);
    EXPECT_EQ(MemoryForm->OuterLeft(), 7);
    EXPECT_FALSE(MemoryForm->Visible());
  }

  dialogs.messages.clear();
  ui.ChooseMenu("N1");
  EXPECT_TRUE(dialogs.messages.empty());
  ASSERT_TRUE(DopForm->Visible());
  EXPECT_EQ(DopForm->OuterLeft(), left - dopWidth);
  EXPECT_EQ(DopForm->OuterTop(), top + mainHeight - dopHeight);
  EXPECT_EQ(DopForm->OuterWidth(), dopWidth);
  EXPECT_EQ(DopForm->OuterHeight(), dopHeight);
}

// The main window's bottom near 2147483647: the About box is centred over it, its own
// bottom past the end of the range, and shown with its size.
TEST_F(RangeEdgesTest, TheMainWindowsBottomAtTheEndOfTheRange) {
  PlaceMainWindow(300, INT_MAX - mainHeight / 2);
  const int left = zelmarin->OuterLeft(), top = zelmarin->OuterTop();
  ASSERT_GT(std::int64_t{top} + mainHeight, INT_MAX);
  const std::int64_t boxTop = Centred(top, mainHeight, aboutHeight);
  ASSERT_LE(boxTop, INT_MAX);
  ui.ChooseMenu("N4");
  EXPECT_TRUE(dialogs.messages.empty());
  ASSERT_EQ(shownAbout.size(), 1u);
  EXPECT_EQ(shownAbout[0].top, boxTop);
  EXPECT_EQ(shownAbout[0].left, Centred(left, mainWidth, aboutWidth));
  EXPECT_EQ(shownAbout[0].width, aboutWidth);
  EXPECT_EQ(shownAbout[0].height, aboutHeight);
  // The extra functions panel's top is the 32-bit sum top + height - its height: the
  // first sum leaves the range.
  ui.ChooseMenu("N1");
  EXPECT_EQ(ErrorReports(), std::vector<std::string>{kIntOverflow});
  EXPECT_FALSE(DopForm->Visible());
}

// The main window at -2147483648: the extra functions panel's left leaves the range and
// the error report, the real plain dialog here, opens in the middle of the screen. Runs
// on the offscreen platform and on an X server (range_edges_test_on_xvfb).
TEST_F(RangeEdgesTest, TheMainWindowAtTheStartOfTheRangeAndTheRealErrorReport) {
  PlaceMainWindow(INT_MIN, 250, /*answered=*/false);
  const int top = zelmarin->OuterTop();
  ASSERT_LT(std::int64_t{zelmarin->OuterLeft()} - dopWidth, INT_MIN);
  DopForm->SetOuterLeft(7);
  TMessageBoxHandler recorder = SetMessageBoxHandler(nullptr);
  QString text;
  QRect frame;
  // Answers the dialog as soon as its modal loop runs.
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    closer.stop();
    text = box->text();
    frame = box->frameGeometry();
    box->accept();
  });
  closer.start(0);
  ui.ChooseMenu("N1");
  SetMessageBoxHandler(std::move(recorder));
  EXPECT_TRUE(text.startsWith(QString::fromUtf8(kIntOverflow))) << text.toStdString();
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_TRUE(screen.contains(frame)) << "the dialog stands in the middle of the screen";
  EXPECT_LE(std::abs(frame.center().x() - screen.center().x()), 1);
  EXPECT_FALSE(DopForm->Visible());
  EXPECT_EQ(DopForm->OuterTop(), top + mainHeight - dopHeight);
  EXPECT_EQ(DopForm->OuterLeft(), 7);
  // The About box over it, wherever the window system has put the main window by now.
  const std::int64_t boxLeft = Centred(zelmarin->OuterLeft(), mainWidth, aboutWidth);
  ui.ChooseMenu("N4");
  if (boxLeft >= INT_MIN) {
    ASSERT_EQ(shownAbout.size(), 1u);
    EXPECT_EQ(shownAbout[0].left, boxLeft);
  } else {
    EXPECT_EQ(ErrorReports().back(), kRangeError);
  }
}

// The memory panel docked at the main window at -2147483648 and dragged to the left,
// past the start of the range: it stops at -2147483648; dragged back, it follows the
// mouse again.
TEST_F(RangeEdgesTest, APanelDraggedPastTheStartOfTheRangeStopsThere) {
  PlaceMainWindow(INT_MIN, 260);
  const int top = zelmarin->OuterTop();
  ui.Click("Button1");
  ASSERT_TRUE(MemoryForm->Visible());
  ASSERT_EQ(MemoryForm->OuterLeft(), zelmarin->OuterLeft() + mainWidth);
  QWidget* surface = MemoryForm->Widget();
  const QPoint at(10, 5);
  // Where the mouse holds the panel, from its outer top-left corner.
  const QPoint grip = surface->mapTo(MemoryForm->Window(), at);
  QTest::mousePress(surface, Qt::LeftButton, Qt::NoModifier, at);
  ASSERT_TRUE(WindowMoveInProgress());
  // The mouse at 3 pixels in from the start of the range, fewer than the grip's.
  ASSERT_GT(grip.x(), 3);
  auto moveTo = [&](std::int64_t x, std::int64_t y, QEvent::Type type, Qt::MouseButtons held) {
    QMouseEvent e(type, QPointF(at), QPointF(static_cast<double>(x), static_cast<double>(y)), Qt::LeftButton, held,
                  Qt::NoModifier);
    QApplication::sendEvent(surface, &e);
  };
  moveTo(INT_MIN + 3, top + 5, QEvent::MouseMove, Qt::LeftButton);
  EXPECT_EQ(MemoryForm->OuterLeft(), INT_MIN);
  EXPECT_EQ(MemoryForm->OuterTop(), top + 5 - grip.y());
  EXPECT_EQ(MemoryForm->OuterWidth(), memoryWidth);
  moveTo(std::int64_t{INT_MIN} + 500, top + 25, QEvent::MouseButtonRelease, Qt::NoButton);
  EXPECT_FALSE(WindowMoveInProgress());
  EXPECT_EQ(MemoryForm->OuterLeft(), INT_MIN + 500 - grip.x());
  EXPECT_EQ(MemoryForm->OuterTop(), top + 25 - grip.y());
  EXPECT_TRUE(dialogs.messages.empty());
}

}  // namespace
