// Long numbers in the fields of the main window and the memory panel, made by real
// keys and clicks: each field shows the longest text it is made to hold, of the widest
// characters a number has, whole in its designed width; a text the program writes is
// shown from its first character, and a caret the program places is in view.

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "Unit3/memory_form.h"
#include "Unit4/dop_form.h"
#include "tests/ui/ui_fixture.h"
#include "zelmarin1/main_window.h"

namespace {

// Where the field draws the place before its first character now, and where it draws
// it with the text laid out from its start. Equal: the text is shown from its start.
// Leaves the caret where it was.
struct TextStart {
  int shown;
  int fromStart;
};
TextStart StartOf(QLineEdit* field) {
  const int caret = field->cursorPosition();
  (void)field->grab();  // draws the field: its text is laid out as the user sees it
  field->setCursorPosition(0);
  const int shown = field->inputMethodQuery(Qt::ImCursorRectangle).toRect().x();
  (void)field->grab();  // with the caret at the start the text is drawn from there
  const int fromStart = field->inputMethodQuery(Qt::ImCursorRectangle).toRect().x();
  field->setCursorPosition(caret);
  (void)field->grab();
  return {shown, fromStart};
}

// The whole text in view: drawn with the caret after its end, it still starts at the
// left end of the field.
void ExpectShownWhole(QLineEdit* field) {
  SCOPED_TRACE(field->objectName().toStdString() + " '" + field->text().toStdString() + "'");
  const int caret = field->cursorPosition();
  field->setCursorPosition(static_cast<int>(field->text().size()));
  const TextStart start = StartOf(field);
  field->setCursorPosition(caret);
  EXPECT_EQ(start.shown, start.fromStart)
      << "the first " << (start.fromStart - start.shown) << " pixels of the text are out of view";
}

void ExpectShownFromStart(QLineEdit* field) {
  SCOPED_TRACE(field->objectName().toStdString() + " '" + field->text().toStdString() + "'");
  const TextStart start = StartOf(field);
  EXPECT_EQ(start.shown, start.fromStart);
}

// The caret drawn inside the field's contents. (The field reports the caret's place
// as a rectangle a few pixels wider on each side, centred on it.)
void ExpectCaretInView(QLineEdit* field) {
  SCOPED_TRACE(field->objectName().toStdString() + " '" + field->text().toStdString() + "'");
  (void)field->grab();
  const int caret = field->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
  EXPECT_GE(caret, field->contentsRect().left());
  EXPECT_LE(caret, field->contentsRect().right());
}

class LongNumbersTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    ui.ChooseMenu("N1");
    ASSERT_TRUE(DopForm->Visible());
  }
  QLineEdit* Field(const std::string& name) { return static_cast<QLineEdit*>(ui.Widget(name)); }
  QLineEdit* Slot(const std::string& name) { return static_cast<QLineEdit*>(mem.Widget(name)); }
  void ClickOnPanel(const std::string& name) {
    QApplication::setActiveWindow(DopForm->Window());
    dop.Click(name);
  }

  FormDriver dop{[] { return static_cast<TForm*>(DopForm); }};
  FormDriver mem{[] { return static_cast<TForm*>(MemoryForm); }};
};

// Every digit, so that no wider one is missed; with the comma, both minus signs and the
// exponent's 'E' where the number has them.
TEST_F(LongNumbersTest, TheLongestTextOfTheWidestCharactersShowsWholeInEveryField) {
  for (char d = '1'; d <= '9'; ++d) {
    SCOPED_TRACE(std::string("digit ") + d);
    const std::string digits22(22, d);
    // Typed: 22 digits in each input, their most.
    ui.Click("Button4");
    ui.TypeInto("Edit1", digits22);
    ASSERT_EQ(ui.Text("Edit1"), digits22);
    ExpectShownWhole(Field("Edit1"));
    ui.Click("Button1");
    ui.Click("Button6");
    ui.Type(digits22);
    ASSERT_EQ(ui.Text("Edit2"), digits22);
    ExpectShownWhole(Field("Edit2"));
    ui.Click("Button2");
    ExpectShownWhole(Slot("Edit1"));
    ExpectShownWhole(Slot("Edit2"));
    // 21 digits and the exponent's 'E' in the second input.
    ui.Click("Button6");
    ui.Type(std::string(21, d));
    ClickOnPanel("ButtonExp");
    ASSERT_EQ(ui.Text("Edit2"), std::string(21, d) + "E");
    ExpectShownWhole(Field("Edit2"));
    // The longest number of all, 23 characters: "-d,ddddddddddddddE-4931" in the first
    // input (the sign by "/-/"), and the same as the result of "* 1".
    const std::string mantissa = std::string(1, d) + "," + std::string(14, d);
    const std::string longest = "-" + mantissa + "E-4931";
    ui.Click("Button6");
    ui.Click("Button4");
    ui.TypeInto("Edit1", mantissa);
    ClickOnPanel("ButtonExp");
    ClickOnPanel("ButtonExp");
    ui.Type("4931");
    ui.Click("Button5");
    ASSERT_EQ(ui.Text("Edit1"), longest);
    ExpectShownWhole(Field("Edit1"));
    ui.Type("\r*1\r");
    ASSERT_EQ(ui.Text("EditResult"), longest);
    ExpectShownWhole(Field("EditResult"));
    ui.Click("Button1");
    ui.Click("Button8");
    ExpectShownWhole(Slot("Edit1"));
    ExpectShownWhole(Slot("Edit3"));
  }
}

TEST_F(LongNumbersTest, ATextTheProgramWritesShowsFromItsStartAndACaretItPlacesIsInView) {
  // Pi replaces the text and leaves the caret alone.
  ui.TypeInto("Edit2", "5");
  ClickOnPanel("PiButton");
  ASSERT_EQ(ui.Text("Edit2"), "3,14159265358979323846");
  ExpectShownFromStart(Field("Edit2"));
  // A text longer than the field holds when typed: 21 digits, the exponent and its
  // minus sign, and the number's own minus sign in front, 24 characters. "/-/" puts the
  // caret after the end.
  ui.Click("Button4");
  ui.TypeInto("Edit1", "987654321098765432109");
  ClickOnPanel("ButtonExp");
  ClickOnPanel("ButtonExp");
  ui.Click("Button5");
  ASSERT_EQ(ui.Text("Edit1"), "-987654321098765432109E-");
  ExpectCaretInView(Field("Edit1"));
  EXPECT_EQ(Field("Edit1")->cursorPosition(), 24);
  // Stored, it is written into the panel's slot; recalled, into the second input. Both
  // show it from its start.
  ui.Click("Button1");
  ExpectShownFromStart(Slot("Edit1"));
  ui.Click("Edit2");
  mem.DoubleClick("Edit1");
  ASSERT_EQ(ui.Text("Edit2"), "-987654321098765432109E-");
  ExpectShownFromStart(Field("Edit2"));
  // The comma key puts the caret after the end: in view.
  ui.Click("Button4");
  ui.TypeInto("Edit1", "1234567890123456789012");
  ui.Type(",");
  ExpectCaretInView(Field("Edit1"));
}

}  // namespace
