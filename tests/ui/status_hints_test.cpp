// The hint strip of the main window: the controls' hints, the calculation summary of
// "=" and the result field, the background regions with their exact bounds, and the
// rule that only the background empties the strip. Real mouse moves on the offscreen
// platform.

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QFontMetrics>
#include <QTest>
#include <QWidget>

#include "core/cp1251.h"
#include "tests/ui/ui_fixture.h"
#include "window_layer/text.h"
#include "zelmarin1/main_window.h"

namespace {

// In this hint the fifth letter of "значeния" is the Latin e (101); every other
// letter is Cyrillic.
const std::string kSecondValueHint =
    "Ввод второго знач"
    "e"
    "ния";
const std::string kClearHint = "Сброс значения (клавиша ПРОБЕЛ очищает только окно ввода)";
const std::string kSignHint = "Инверсия знака числа";
const std::string kStoreHint = "Запомнить значение";
const std::string kResultHint = "Результат операции над значениями ";
const std::string kChoiceHint = "Выбор операции: * / + % ^";
const std::string kKeyboardHint = "Для ввода значений используйте клавиатуру";

class StatusHintsTest : public ProgramTest {
 protected:
  // The pointer stays where the last test left it, and a move to where it already is
  // raises nothing: each test starts with it off the windows.
  void SetUp() override {
    ProgramTest::SetUp();
    QCursor::setPos(0, 0);
    QApplication::processEvents();
  }
  std::string Strip() const { return ui.Text("StaticText1"); }
  // Puts a text into the strip that none of the checks below expects, so that each
  // check sees a write of its own.
  void ShowSignHint() const {
    ui.MoveMouseOver("Button5");
    ASSERT_EQ(Strip(), kSignHint);
  }
  // A point of the main window's client area where no control lies.
  bool OnBackground(int x, int y) const { return zelmarin->Widget()->childAt(x, y) == nullptr; }
};

TEST_F(StatusHintsTest, TheStripIsEmptyAtStart) { EXPECT_EQ(Strip(), ""); }

TEST_F(StatusHintsTest, EachControlWithAHintWritesItsText) {
  struct Row {
    const char* control;
    const std::string& hint;
  };
  // clang-format off
  const Row rows[] = {
      {"Edit2", kSecondValueHint},
      {"Button4", kClearHint},  {"Button6", kClearHint},    // "C"
      {"Button5", kSignHint},   {"Button7", kSignHint},     // "/-/"
      {"Button1", kStoreHint},  {"Button2", kStoreHint},  {"Button8", kStoreHint},  // "П->"
      {"Button3", kResultHint}, {"EditResult", kResultHint},  // fields empty: no summary
  };
  // clang-format on
  for (const Row& row : rows) {
    ui.MoveMouseOnForm(10, 1);  // the background's top rows empty the strip
    ASSERT_EQ(Strip(), "");
    ui.MoveMouseOver(row.control);
    EXPECT_EQ(Strip(), row.hint) << row.control;
  }
}

TEST_F(StatusHintsTest, TheSecondValueHintHasALatinE) {
  ui.MoveMouseOver("Edit2");
  const std::string shown = zelmarin->StaticText1.Caption();
  ASSERT_EQ(shown.size(), 21u);
  EXPECT_EQ(shown[17], 'e');
  EXPECT_EQ(shown.substr(0, 17) + shown.substr(18), Utf8ToCp1251("Ввод второго значния"));
}

TEST_F(StatusHintsTest, ResultHintSummarisesTheCalculationOnceAllThreeFieldsHoldText) {
  struct Row {
    const char* first;
    const char* operation;
    const char* second;
    std::string strip;
  };
  const Row rows[] = {
      {"12", "+", "3", "12 + 3 ="},
      {"-1,5E3", "^", "0,25", "-1,5E3 ^ 0,25 ="},
      // Taken as they stand, numbers or not.
      {"--5", "x", "1E", "--5 x 1E ="},
      {"1", "%", " ", "1 %   ="},
      // One field empty: the general hint, whichever it is.
      {"12", "+", "", kResultHint},
      {"", "+", "3", kResultHint},
      {"12", "", "3", kResultHint},
      {"", "", "", kResultHint},
  };
  for (const char* control : {"Button3", "EditResult"}) {
    for (const Row& row : rows) {
      zelmarin->Edit1.SetText(Utf8ToCp1251(row.first));
      zelmarin->ComboBox1.SetText(Utf8ToCp1251(row.operation));
      zelmarin->Edit2.SetText(Utf8ToCp1251(row.second));
      ShowSignHint();
      ui.MoveMouseOver(control);
      EXPECT_EQ(Strip(), row.strip) << control << " over '" << row.first << "' '" << row.operation << "' '"
                                    << row.second << "'";
    }
  }
}

// The background regions, each row a point where no control lies: the operation-box
// frame is X 1..37, Y 21..47 (the box itself at 1, 24, 36 x 21 covers its middle, and
// Edit2 from X 37, Y 33 its right edge below Y 33); the keyboard hint holds for Y 4..106;
// above and below that the strip is emptied.
TEST_F(StatusHintsTest, BackgroundRegionsHaveExactBounds) {
  struct Row {
    int x, y;
    const char* box;
    std::string strip;
  };
  // clang-format off
  const Row rows[] = {
      // The operation-box frame, at its corners and edges.
      {1, 21, "", kChoiceHint},     {37, 21, "", kChoiceHint},   {37, 32, "", kChoiceHint},
      {1, 47, "", kChoiceHint},     {36, 47, "", kChoiceHint},   {20, 22, "", kChoiceHint},
      {1, 21, "%", "%"},            {36, 47, "%", "%"},          {37, 24, "^", "^"},
      // Just outside the frame: the keyboard hint.
      {0, 21, "", kKeyboardHint},   {0, 30, "", kKeyboardHint},  {0, 47, "", kKeyboardHint},
      {38, 21, "", kKeyboardHint},  {38, 32, "", kKeyboardHint},
      {1, 20, "", kKeyboardHint},   {10, 20, "", kKeyboardHint}, {37, 20, "", kKeyboardHint},
      {1, 48, "", kKeyboardHint},   {36, 48, "%", kKeyboardHint},
      // The band of the keyboard hint and the rows above and below it, at both sides.
      // (Not at 0, 0: a test move to the null point lands in the middle of the form.)
      {0, 3, "", ""},               {344, 3, "", ""},            {10, 1, "", ""},
      {0, 4, "", kKeyboardHint},    {344, 4, "", kKeyboardHint}, {10, 4, "", kKeyboardHint},
      {0, 106, "", kKeyboardHint},  {344, 106, "", kKeyboardHint},
      {0, 107, "", ""},             {344, 107, "", ""},          {0, 115, "", ""},
      {200, 115, "", ""},
      {300, 90, "", kKeyboardHint}, {344, 50, "", kKeyboardHint},
  };
  // clang-format on
  for (const Row& row : rows) {
    zelmarin->ComboBox1.SetText(row.box);
    ShowSignHint();
    ASSERT_TRUE(OnBackground(row.x, row.y)) << "a control lies at " << row.x << ", " << row.y;
    ui.MoveMouseOnForm(row.x, row.y);
    EXPECT_EQ(Strip(), row.strip) << "at " << row.x << ", " << row.y << " with box '" << row.box << "'";
  }
}

// Three corners of the bounds lie under Edit2 (37, 33, 228 x 30): a real mouse there
// gets Edit2's hint, so the background rule is asked for them directly.
TEST_F(StatusHintsTest, BoundsUnderTheSecondInputHoldForTheBackgroundRule) {
  struct Row {
    int x, y;
    std::string strip;
  };
  // clang-format off
  const Row rows[] = {
      {37, 47, kChoiceHint}, {38, 47, kKeyboardHint}, {37, 48, kKeyboardHint},
      {1, 21, kChoiceHint},  {37, 21, kChoiceHint},   {0, 30, kKeyboardHint},  {10, 20, kKeyboardHint},
      {5, 3, ""},            {5, 4, kKeyboardHint},   {5, 106, kKeyboardHint}, {5, 107, ""},
  };
  // clang-format on
  for (const Row& row : rows) {
    zelmarin->StaticText1.SetCaption(Utf8ToCp1251(kSignHint));
    zelmarin->FormMouseMove(zelmarin, 0, row.x, row.y);
    EXPECT_EQ(Strip(), row.strip) << "at " << row.x << ", " << row.y;
  }
  for (const auto& [x, y] : {std::pair{37, 47}, std::pair{38, 47}, std::pair{37, 48}}) {
    ShowSignHint();
    ui.MoveMouseOnForm(x, y);
    EXPECT_EQ(Strip(), kSecondValueHint) << "at " << x << ", " << y;
  }
}

TEST_F(StatusHintsTest, ControlsWithoutAHintKeepTheLastText) {
  ui.MoveMouseOver("Button4");
  ASSERT_EQ(Strip(), kClearHint);
  for (const char* control : {"Edit1", "ComboBox1", "Label1", "Panel1", "StaticText1"}) {
    ui.MoveMouseOver(control);
    EXPECT_EQ(Strip(), kClearHint) << control;
  }
}

TEST_F(StatusHintsTest, KeysAndProgramWritesLeaveTheStripAlone) {
  ui.MoveMouseOver("Button7");
  ASSERT_EQ(Strip(), kSignHint);
  ui.TypeInto("Edit1", "5");
  ui.TypeInto("Edit2", "7");
  ui.Press(Qt::Key_Up);
  zelmarin->EditResult.SetText("12");
  zelmarin->ComboBox1.SetText("+");
  EXPECT_EQ(Strip(), kSignHint);
}

TEST_F(StatusHintsTest, TheStripSizesItselfToItsText) {
  const QWidget* strip = ui.Widget("StaticText1");
  const QFontMetrics metrics(strip->font());
  ui.MoveMouseOver("Button4");
  const int longWidth = strip->width();
  EXPECT_GE(longWidth, metrics.horizontalAdvance(QString::fromStdString(kClearHint)));
  EXPECT_LE(strip->x() + longWidth, zelmarin->ClientWidth());
  ui.MoveMouseOver("Button5");
  EXPECT_LT(strip->width(), longWidth);
  EXPECT_GE(strip->width(), metrics.horizontalAdvance(QString::fromStdString(kSignHint)));
  ui.MoveMouseOnForm(344, 110);
  EXPECT_EQ(strip->geometry(), QRect(1, 100, 4, 4));
}

// Counts the paint and resize events of one widget.
class RedrawCounter : public QObject {
 public:
  explicit RedrawCounter(QWidget* widget) : widget_(widget) { widget_->installEventFilter(this); }
  ~RedrawCounter() override { widget_->removeEventFilter(this); }
  int count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint || event->type() == QEvent::Resize) ++count;
    return false;
  }

 private:
  QWidget* widget_;
};

TEST_F(StatusHintsTest, AWriteOfTheTextOnShowNeitherRedrawsNorResizes) {
  QWidget* strip = ui.Widget("StaticText1");
  ASSERT_TRUE(QTest::qWaitForWindowExposed(zelmarin->Window()));
  ui.MoveMouseOver("Button5");
  QApplication::processEvents();
  RedrawCounter counter(strip);
  QTest::mouseMove(ui.Widget("Button5"), QPoint(3, 3));
  ui.MoveMouseOver("Button7");  // the same hint
  QApplication::processEvents();
  EXPECT_EQ(counter.count, 0);
  // A different text is drawn: the counter does see the strip's events.
  ui.MoveMouseOver("Button4");
  QApplication::processEvents();
  EXPECT_GT(counter.count, 0);
}

}  // namespace
