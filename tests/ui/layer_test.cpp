// The window layer's rules, on a small form of its own: the order and codes of key
// events, the maximum length, the change event, the drop-down box's pick, the routing
// of mouse events, the dispatch point and the window move.

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStyleFactory>
#include <QTest>
#include <QToolButton>
#include <cfenv>
#include <memory>

#include "core/cp1251.h"
#include "tests/ui/ui_fixture.h"
#include "window_layer/application.h"
#include "window_layer/buttons.h"
#include "window_layer/combo_box.h"
#include "window_layer/dispatch.h"
#include "window_layer/drag.h"
#include "window_layer/edit.h"
#include "window_layer/labels.h"
#include "window_layer/qt/qt_internal.h"
#include "window_layer/shell.h"

namespace {

// A form with one control of each kind; every handler writes what it saw into `log`.
class TLayerForm : public TForm {
 public:
  // The controls and the log are members, so they are already built when this body runs, and the
  // handlers can capture this and use them.
  TLayerForm() : TForm("LayerForm") {
    SetClientSize(300, 200);
    SetColor(clMoneyGreen);
    Edit.SetBounds(10, 10, 150, 24);
    Edit.SetTabOrder(0);
    Other.SetBounds(10, 40, 150, 24);
    Other.SetTabOrder(1);
    Box.SetBounds(170, 10, 60, 24);
    Box.SetItems({"+", "-", "*"});
    Box.SetTabOrder(2);
    Button.SetBounds(10, 80, 60, 24);
    Button.SetCaption("OK");
    Label.SetBounds(100, 80, 20, 16);
    Label.SetCaption("label");
    Edit.OnKeyDown = [this](TObject*, std::uint16_t& key, TShiftState) {
      log.push_back("down " + std::to_string(key));
      key = 0;  // a handler cannot consume the key
    };
    // The character is logged before it is replaced, so the log shows what arrived and not what
    // the field gets. The cast to unsigned char keeps codes above 127 positive: Ж is logged as
    // 198, where a signed char would give -58.
    Edit.OnKeyPress = [this](TObject*, char& key) {
      log.push_back("press " + std::to_string(static_cast<unsigned char>(key)));
      if (pressAnswer >= 0) key = static_cast<char>(pressAnswer);
    };
    Edit.OnChange = [this](TObject*) { log.push_back("change " + Edit.Text()); };
    Edit.OnClick = [this](TObject*) { log.push_back("click"); };
    Edit.OnDblClick = [this](TObject*) { log.push_back("dblclick"); };
    // The second press of a double click carries ssDouble in its shift state. The log text keeps
    // that press apart from a plain one.
    Edit.OnMouseDown = [this](TObject*, TMouseButton, TShiftState shift, int, int) {
      log.push_back((shift & ssDouble) ? "mousedown double" : "mousedown");
    };
    Edit.OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int, int) { log.push_back("mouseup"); };
    // The handler logs the text it finds and then clears the box. A pick that still ends with the
    // item in the box therefore shows that the layer writes the item again after this handler
    // returns.
    Box.OnClick = [this](TObject*) {
      log.push_back("box click '" + Box.Text() + "'");
      Box.SetText("");
    };
    Box.OnChange = [this](TObject*) { log.push_back("box change '" + Box.Text() + "'"); };
    Box.OnKeyPress = [this](TObject*, char& key) {
      log.push_back("box press " + std::string(1, key));
      if (key == '*') Other.SetFocus();  // the character still lands in the box
    };
    // The coordinates are logged as they come in, so a test can tell the button's own client
    // coordinates from the form's.
    Button.OnMouseMove = [this](TObject*, TShiftState, int x, int y) {
      log.push_back("button move " + std::to_string(x) + "," + std::to_string(y));
    };
    OnMouseMove = [this](TObject*, TShiftState, int x, int y) {
      log.push_back("form move " + std::to_string(x) + "," + std::to_string(y));
    };
  }

  // Answering HTCAPTION makes any point of the surface count as the title bar, so a press there
  // starts a window move. With the flag off, the base class decides.
  int HitTest(int x, int y, int defaultAnswer) override {
    return dragAnywhere ? HTCAPTION : TForm::HitTest(x, y, defaultAnswer);
  }

  // The string is the name by which the tests find the control through the driver, as in
  // ui.Focus("Edit"), so renaming a control here means changing the tests too.
  TEdit Edit{this, "Edit"};
  TEdit Other{this, "Other"};
  TComboBox Box{this, "Box"};
  TButton Button{this, "Button"};
  TLabel Label{this, "Label"};
  std::vector<std::string> log;
  int pressAnswer = -1;  // -1: leave the character as it is
  bool dragAnywhere = false;
};

TLayerForm* layerForm = nullptr;

// Each test gets its own new form: SetUp creates, shows and activates it, and TearDown destroys
// it. Text, handlers and flags set by one test therefore do not reach the next.
class LayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Application.CreateForm(layerForm);
    layerForm->SetOuterLeft(100);
    layerForm->SetOuterTop(100);
    layerForm->Show();
    // Key events depend on the form's window being active. If it does not become active, the fatal
    // assertion in SetUp makes the test framework skip the test body, and TearDown still runs.
    QApplication::setActiveWindow(layerForm->Window());
    ASSERT_TRUE(QTest::qWaitForWindowActive(layerForm->Window()));
    // Tests that call ui.Type or ui.Press without naming a control rely on this focus: their keys
    // go to Edit.
    ui.Focus("Edit");
  }
  void TearDown() override { Application.DestroyForms(); }
  TLayerForm& form() { return *layerForm; }

  // Tests read the opened addresses and the modal forms from here, and set onModal to look at a
  // form while ShowModal is still running.
  DialogRecorder dialogs;
  // The driver gets a function and not a pointer because the fixture is constructed before SetUp
  // creates the form. The lambda reads layerForm at the time of use.
  FormDriver ui{[] { return static_cast<TForm*>(layerForm); }};
};

// ---- Keys ----

struct KeyCase {
  // A plain int, because two rows use bare character codes that have no named Qt key.
  int qtKey;
  unsigned modifiers;
  const char* text;  // what the window system reports as typed, UTF-8
  // The log entries in order, joined with '|'. An extra, missing or swapped event makes the string
  // differ.
  const char* expectedLog;
};

TEST_F(LayerTest, KeyDownComesFirstWithTheVirtualKeyThenThePressWithTheCharacter) {
  // The key-down number is a virtual key code and the press number a character code, so they may
  // differ for one key: the comma gives 188 and then 44. The two rows with bare character codes
  // expect no key-down entry at all.
  const KeyCase cases[] = {
      {Qt::Key_Up, 0, "", "down 38"},
      {Qt::Key_Down, 0, "", "down 40"},
      {Qt::Key_F1, 0, "", "down 112"},
      {Qt::Key_Delete, 0, "", "down 46"},
      {Qt::Key_5, 0, "5", "down 53|press 53"},
      {Qt::Key_Comma, 0, ",", "down 188|press 44"},
      {Qt::Key_Space, 0, " ", "down 32|press 32"},
      {Qt::Key_Backspace, 0, "\b", "down 8|press 8"},
      {Qt::Key_Return, 0, "\r", "down 13|press 13"},
      {Qt::Key_Enter, Qt::KeypadModifier, "\r", "down 13|press 13"},
      {Qt::Key_Escape, 0, "\x1b", "down 27|press 27"},
      // The Control key itself comes down first (17), as on Windows.
      {Qt::Key_C, Qt::ControlModifier, "\x03", "down 17|down 67|press 3"},
      {Qt::Key_X, Qt::ControlModifier, "\x18", "down 17|down 88|press 24"},
      {Qt::Key_V, Qt::ControlModifier, "\x16", "down 17|down 86|press 22"},
      // Ctrl+Enter is a line feed and Ctrl+Backspace a delete character, not Enter and Backspace.
      {Qt::Key_Return, Qt::ControlModifier, "\r", "down 17|down 13|press 10"},
      {Qt::Key_Backspace, Qt::ControlModifier, "\b", "down 17|down 8|press 127"},
      {Qt::Key_Asterisk, Qt::KeypadModifier, "*", "down 106|press 42"},
      {Qt::Key_Minus, 0, "-", "down 189|press 45"},
      // A key with Alt is a system key: its key-down runs, nothing is typed. AltGr, where
      // it arrives as Ctrl+Alt, types its character.
      {Qt::Key_D, Qt::AltModifier, "d", "down 18|down 68"},
      {Qt::Key_Return, Qt::AltModifier, "\r", "down 18|down 13"},
      {Qt::Key_Minus, Qt::AltModifier, "-", "down 18|down 189"},
      {Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier, "@", "down 17|down 18|down 81|press 64"},
      // F10 belongs to the menu bar, on a form with one; this form has none.
      {Qt::Key_F10, 0, "", "down 121"},
      // Cyrillic arrives in the code page; a character it lacks as '?'.
      {0x0416, 0, "Ж", "press 198"},
      {0x2713, 0, "✓", "press 63"},
  };
  for (const KeyCase& c : cases) {
    form().log.clear();
    form().pressAnswer = 0;  // keep the field empty between rows
    // For a row with modifiers, QTest first sends the presses of the modifier keys themselves,
    // Ctrl before Alt. That is where the leading "down 17" and "down 18" come from.
    QTest::sendKeyEvent(QTest::Press, ui.Widget("Edit"), static_cast<Qt::Key>(c.qtKey), QString::fromUtf8(c.text),
                        Qt::KeyboardModifiers(c.modifiers));
    std::string joined;
    for (const std::string& entry : form().log) joined += (joined.empty() ? "" : "|") + entry;
    EXPECT_EQ(joined, c.expectedLog) << "key " << std::hex << c.qtKey;
  }
}

TEST_F(LayerTest, KeyPressAnswerDecidesWhatTheFieldGets) {
  struct Case {
    // An int and not a char, so that -1 can mean "leave it" beside the real character values, 0
    // included.
    int answer;
    const char* typed;
    const char* text;
  };
  // clang-format off
  const Case cases[] = {
      {-1, "7", "7"},  // left as it is: inserted
      {0, "7", ""},    // 0: discarded
      {'9', "7", "9"}, // another character is inserted instead
  };
  // clang-format on
  for (const Case& c : cases) {
    // Emptying the field first makes the expected text the result of this row's single key.
    form().Edit.SetText("");
    form().pressAnswer = c.answer;
    ui.Type(c.typed);
    EXPECT_EQ(ui.Text("Edit"), c.text) << "answer " << c.answer;
  }
}

// The shortcuts reach the key press handler as characters, 22 for paste and 24 for cut, so setting
// the character to 0 must also stop the action behind it.
TEST_F(LayerTest, DiscardedCopyCutAndPasteCharactersDoNothing) {
  QApplication::clipboard()->setText(QStringLiteral("123"));
  form().Edit.SetText("45");
  form().pressAnswer = 0;
  ui.Press(Qt::Key_V, Qt::ControlModifier);
  ui.Press(Qt::Key_A, Qt::ControlModifier);
  ui.Press(Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(ui.Text("Edit"), "45");
  form().pressAnswer = -1;
  // The paste gives "45" + "123" = "45123". Had the discarded Ctrl+A still selected the text, the
  // paste would have replaced it and left "123".
  ui.Press(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(ui.Text("Edit"), "45123");
}

// ---- Maximum length ----

TEST_F(LayerTest, MaximumLengthLimitsTypingAndPastingButNeverTheProgramsWrites) {
  struct Case {
    const char* start;  // written by the program
    int caret;          // -1: at the end
    bool selectAll;
    const char* clipboard;  // nullptr: type "9" instead of pasting
    const char* text;
  };
  // clang-format off
  const Case cases[] = {
      {"1234", -1, false, nullptr, "12349"},
      {"12345", -1, false, nullptr, "12345"},         // full: the typed digit is refused
      {"1234567", -1, false, nullptr, "1234567"},     // longer than the limit by the program: kept, nothing added
      {"12", -1, false, "abcdef", "12abc"},           // a paste is cut to what fits
      {"12", 0, false, "abcdef", "abc12"},
      {"12345", -1, true, "abcdef", "abcde"},         // replacing the selection
      {"1234567", -1, true, "ab", "ab"},
  };
  // clang-format on
  form().Edit.SetMaxLength(5);
  // With a limit of 5, "12" leaves room for 3 characters, so pasting "abcdef" adds "abc" at the
  // caret. A selection counts as free room: with "12345" fully selected the paste may bring 5
  // characters, "abcde".
  for (const Case& c : cases) {
    form().Edit.SetText(c.start);
    // QLineEdit's own maximum length would truncate such a write: "1234567" would become "12345".
    // This check comes before any key is sent, so a cut here is not mistaken for a typing fault.
    EXPECT_EQ(ui.Text("Edit"), c.start) << "the program's write is never cut";
    auto* edit = static_cast<QLineEdit*>(ui.Widget("Edit"));
    if (c.selectAll) edit->selectAll();
    else edit->setCursorPosition(c.caret < 0 ? static_cast<int>(edit->text().size()) : c.caret);
    if (c.clipboard != nullptr) {
      QApplication::clipboard()->setText(QString::fromUtf8(c.clipboard));
      ui.Press(Qt::Key_V, Qt::ControlModifier);
    } else {
      ui.Type("9");
    }
    EXPECT_EQ(ui.Text("Edit"), c.text) << "from " << c.start;
  }
}

TEST_F(LayerTest, ATwentyThreeCharacterResultStaysWholeInAFieldOfTwentyTwo) {
  form().Edit.SetMaxLength(22);
  const std::string result = "-1,23456789012345E-4000";
  // Guards the test's premise: the text must be one character longer than the limit of 22, or the
  // checks below would prove nothing.
  ASSERT_EQ(result.size(), 23u);
  form().Edit.SetText(result);
  EXPECT_EQ(form().Edit.Text(), result);
}

// ---- Change event ----

TEST_F(LayerTest, ChangeFiresOnEveryRealChangeAndNeverOnTheSameText) {
  // The steps run in order on one field and build on each other: "12", "12", "123", "12", "", "",
  // "". Moving a step changes the expected counts of those after it.
  struct Step {
    const char* action;
    const char* argument;
    int changes;
  };
  // clang-format off
  const Step steps[] = {
      {"write", "12", 1},
      {"write", "12", 0},  // the same text
      {"type", "3", 1},
      {"type", "\b", 1},
      {"write", "", 1},
      {"type", "\b", 0},  // nothing to delete
      {"write", "", 0},
  };
  // clang-format on
  for (const Step& s : steps) {
    form().log.clear();
    form().pressAnswer = -1;
    // The action is compared as a std::string, because comparing two char pointers would compare
    // addresses and not the text.
    if (std::string(s.action) == "write") form().Edit.SetText(s.argument);
    else ui.Type(s.argument);
    int changes = 0;
    // rfind with position 0 is a prefix test, so entries such as "change 12" count and the "press"
    // and "down" entries of typed keys do not. The comparison adds 1 or 0.
    for (const std::string& entry : form().log) changes += entry.rfind("change", 0) == 0;
    EXPECT_EQ(changes, s.changes) << s.action << " '" << s.argument << "'";
  }
}

// ---- Drop-down box ----

TEST_F(LayerTest, PickingAnItemRaisesClickThenShowsTheItemThenRaisesChange) {
  form().Box.SetText("-");
  form().log.clear();
  ui.PickItem("Box", "*");
  // The click handler already sees '*' and then clears the box, yet the change handler sees '*'
  // again. The item must be written after the click and before the change.
  EXPECT_EQ(form().log, (std::vector<std::string>{"box click '*'", "box change '*'"}));
  EXPECT_EQ(ui.Text("Box"), "*");
}

TEST_F(LayerTest, TheProgramsWriteIntoTheBoxRaisesNothingTypingDoes) {
  form().log.clear();
  form().Box.SetText("+");
  EXPECT_TRUE(form().log.empty());
  // Emptied so that the typed character alone makes up the final text. The log is not cleared
  // again, so the check below also covers this write, which must raise nothing.
  form().Box.SetText("");
  ui.TypeInto("Box", "*");
  // The handler moved the focus away; the character still went into the box.
  EXPECT_EQ(form().log, (std::vector<std::string>{"box press *", "box change '*'"}));
  EXPECT_EQ(ui.Text("Box"), "*");
  EXPECT_EQ(ui.FocusedName(), "Other");
}

// The box holds "+", which is one of its items. An editable QComboBox reports an activation on
// Enter for such a text, and the layer must not pass that on as a click or a change.
TEST_F(LayerTest, EnterInTheBoxIsNoPick) {
  form().Box.SetText("+");
  form().log.clear();
  ui.Focus("Box");
  ui.Press(Qt::Key_Return);
  EXPECT_EQ(form().log, (std::vector<std::string>{"box press \r"}));
}

// ---- Mouse ----

TEST_F(LayerTest, MouseMovesGoToTheControlUnderTheMouseInItsClientCoordinates) {
  // The point is in the form's client coordinates, while the expected text is in those of the
  // control hit: 15, 85 on a button at 10, 80 becomes 5, 5.
  struct Case {
    int x, y;
    const char* expected;
  };
  // clang-format off
  const Case cases[] = {
      {5, 5, "form move 5,5"},
      {15, 85, "button move 5,5"},    // Button at 10, 80
      {105, 85, ""},                  // the label has no handler; the form gets nothing
      {20, 20, ""},                   // the edit has none either
      {299, 199, "form move 299,199"},
  };
  // clang-format on
  for (const Case& c : cases) {
    form().log.clear();
    ui.MoveMouseOnForm(c.x, c.y);
    std::string joined;
    for (const std::string& entry : form().log) joined += entry;
    // An empty expected string means that no handler ran: a move over a control without a handler
    // must not fall through to the form behind it.
    EXPECT_EQ(joined, c.expected) << c.x << "," << c.y;
  }
}

// The click comes before the mouse-up. In a double click the second press raises the double click
// first, then the mouse-down marked as double, and no second click.
TEST_F(LayerTest, ClickAndDoubleClickOrder) {
  form().log.clear();
  ui.Click("Edit");
  EXPECT_EQ(form().log, (std::vector<std::string>{"mousedown", "click", "mouseup"}));
  form().log.clear();
  ui.DoubleClick("Edit");
  EXPECT_EQ(form().log,
            (std::vector<std::string>{"mousedown", "click", "mouseup", "dblclick", "mousedown double", "mouseup"}));
}

// ---- Dispatch ----

TEST_F(LayerTest, AFailureInAHandlerGoesToTheHookAndTheNextEventIsHandled) {
  std::vector<std::string> failures;
  SetFailureHook([&](TObject* sender, const Exception& e) {
    failures.push_back(e.ClassName() + ": " + e.Message() + (sender == &form().Button ? " (Button)" : ""));
  });
  // The count shows that the second click is still delivered after the first one threw. The sender
  // check in the hook shows that the failure is reported with the control it came from.
  int clicks = 0;
  form().Button.OnClick = [&](TObject*) {
    ++clicks;
    throw EZeroDivide();
  };
  ui.Click("Button");
  ui.Click("Button");
  // The hook holds a reference to the local vector, so it has to be removed before the test
  // returns.
  SetFailureHook(nullptr);
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(failures, (std::vector<std::string>{"EZeroDivide: Floating point division by zero (Button)",
                                                "EZeroDivide: Floating point division by zero (Button)"}));
}

// The exception leaves the handler before it can set the character to 0, so the layer itself has
// to drop the key: "12" must not become "125".
TEST_F(LayerTest, AKeyPressHandlerThatFailsLetsNoCharacterIntoTheField) {
  std::vector<std::string> failures;
  SetFailureHook([&](TObject*, const Exception& e) { failures.push_back(e.ClassName()); });
  form().Edit.SetText("12");
  form().Edit.OnKeyPress = [](TObject*, char&) { throw EConvertError("'12' is not a valid floating point value"); };
  ui.Type("5");
  SetFailureHook(nullptr);
  EXPECT_EQ(ui.Text("Edit"), "12");
  EXPECT_EQ(failures, (std::vector<std::string>{"EConvertError"}));
}

TEST_F(LayerTest, FailuresOfOtherKindsReachTheHookToo) {
  std::vector<std::string> failures;
  SetFailureHook([&](TObject*, const Exception& e) { failures.push_back(e.ClassName() + ": " + e.Message()); });
  // Position 5 lies beyond the end of "ab", so substr throws std::out_of_range. Its message
  // belongs to the standard library, which is why the prefix alone is checked below.
  form().Button.OnClick = [](TObject*) { (void)std::string("ab").substr(5); };
  ui.Click("Button");
  // An int carries no message and is no kind of exception class, so the hook gets a fixed text.
  form().Button.OnClick = [](TObject*) { throw 42; };
  ui.Click("Button");
  SetFailureHook(nullptr);
  // A fatal check, because the lines below index the vector. The hook is removed before it, since
  // a failed ASSERT returns from the test at once.
  ASSERT_EQ(failures.size(), 2u);
  EXPECT_EQ(failures[0].rfind("Exception: ", 0), 0u);
  EXPECT_EQ(failures[1], "Exception: Unknown failure");
}

TEST_F(LayerTest, NoFloatingPointTrapIsEnabled) {
  // Qt does not survive floating-point traps; the core detects its faults itself.
  EXPECT_EQ(fegetexcept(), 0);
  form().Button.OnClick = [](TObject*) {
    // volatile keeps the compiler from working out the division in advance, so it really runs
    // inside the handler. With no trap enabled it yields infinity and execution goes on.
    volatile double zero = 0;
    volatile double quotient = 1 / zero;
    (void)quotient;
  };
  ui.Click("Button");
  EXPECT_EQ(fegetexcept(), 0);
}

// ---- Window move ----

TEST_F(LayerTest, ADragOfTheSurfaceMovesTheWindowUntilTheButtonIsReleased) {
  form().dragAnywhere = true;
  QWidget* client = form().Widget();
  const QPoint start = form().Window()->pos();
  // The point 50, 150 lies on the bare surface, below the button, which ends at y = 104. The press
  // itself starts the move, before any motion.
  MouseDrag drag(client, QPoint(50, 150));
  EXPECT_TRUE(WindowMoveInProgress());
  drag.MoveBy(QPoint(30, 20));
  EXPECT_EQ(form().Window()->pos(), start + QPoint(30, 20));
  drag.Release();
  EXPECT_FALSE(WindowMoveInProgress());
  const QPoint end = form().Window()->pos();
  // A move event after the release must not shift the window. A drag state left behind would make
  // it follow this point.
  QMouseEvent later(QEvent::MouseMove, QPointF(10, 10), client->mapToGlobal(QPointF(10, 10)), Qt::NoButton,
                    Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(client, &later);
  EXPECT_EQ(form().Window()->pos(), end);
}

// The release never reaches the form here. The later move event reports no button held, and the
// layer must take that as the end of the drag and leave the window where it was, although the
// point is 10, 10 away from the press.
TEST_F(LayerTest, AMoveThatLostItsReleaseEndsAtTheFirstMoveWithoutAButton) {
  form().dragAnywhere = true;
  QWidget* client = form().Widget();
  QTest::mousePress(client, Qt::LeftButton, Qt::NoModifier, QPoint(50, 150));
  ASSERT_TRUE(WindowMoveInProgress());
  const QPoint held = form().Window()->pos();
  QMouseEvent move(QEvent::MouseMove, QPointF(60, 160), client->mapToGlobal(QPointF(60, 160)), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(client, &move);
  EXPECT_FALSE(WindowMoveInProgress());
  EXPECT_EQ(form().Window()->pos(), held);
}

// The form's HTCAPTION answer must not swallow presses on a child button: the click arrives and no
// move starts.
TEST_F(LayerTest, ButtonsStillWorkOnADraggableForm) {
  form().dragAnywhere = true;
  int clicks = 0;
  form().Button.OnClick = [&](TObject*) { ++clicks; };
  ui.Click("Button");
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(WindowMoveInProgress());
}

// ---- Other controls and windows ----

TEST_F(LayerTest, ASelfSizingLabelFitsItsTextAndIgnoresAWriteOfTheSameText) {
  TLabel& label = form().Label;
  const QSize labelSize = label.Widget()->size();
  label.SetCaption("a much longer label text");
  EXPECT_GT(label.Width(), labelSize.width());
  // Widths are compared with each other and not with fixed numbers, because the pixel width of a
  // text depends on the font in use.
  const int wide = label.Width();
  label.SetCaption("a much longer label text");
  EXPECT_EQ(label.Width(), wide);
  label.SetCaption("ab");
  EXPECT_LT(label.Width(), wide) << "a short text after a long one shrinks it again";
}

// Unlike a button, a label counts as part of the form's surface, so a press on it reaches the
// form's hit test.
TEST_F(LayerTest, APressOnALabelOfADraggableFormMovesTheWindow) {
  form().dragAnywhere = true;
  QTest::mousePress(form().Label.Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
  EXPECT_TRUE(WindowMoveInProgress());
  // Ends the move that the press began, through the same widget.
  QTest::mouseRelease(form().Label.Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
  EXPECT_FALSE(WindowMoveInProgress());
}

TEST_F(LayerTest, PictureButtonsDrawTheirGlyphWithTheBottomLeftColourTransparent) {
  // A local control on the form: it is destroyed at the end of the test body, before TearDown
  // destroys its parent.
  TBitBtn picture(&form(), "Picture");
  picture.SetBounds(200, 80, 26, 20);
  const TColor grey = RGB(160, 160, 164), navy = RGB(0, 0, 64);
  TGlyph glyph{10, 10, std::vector<TColor>(100, grey)};
  // Pixels are stored row by row from the top, so index i * 10 + i is column i of row i. The
  // diagonal exposes a flipped picture: read bottom-up, the pixel at 0, 9 would be navy and would
  // itself become the transparent colour.
  for (int i = 0; i < 10; ++i) glyph.Pixels[i * 10 + i] = navy;  // a diagonal, top-left to bottom-right
  picture.SetGlyph(glyph);
  const QImage image = static_cast<QPushButton*>(picture.Widget())->icon().pixmap(10, 10).toImage();
  ASSERT_EQ(image.size(), QSize(10, 10));
  // Pixel 0, 9 is the bottom-left corner, which sets the transparent colour, and 5, 0 is another
  // grey pixel that must vanish with it. Pixel 3, 3 on the diagonal stays navy.
  EXPECT_EQ(qAlpha(image.pixel(0, 9)), 0);
  EXPECT_EQ(qAlpha(image.pixel(5, 0)), 0);
  EXPECT_EQ(image.pixel(3, 3), qRgb(0, 0, 64));
  EXPECT_TRUE(picture.Caption().empty());
}

TEST_F(LayerTest, RadioButtonsOnOneParentFormAGroup) {
  TRadioButton first(&form(), "First"), second(&form(), "Second");
  first.SetBounds(200, 120, 16, 16);
  second.SetBounds(200, 140, 16, 16);
  first.SetChecked(true);
  int clicks = 0;
  second.OnClick = [&](TObject*) { ++clicks; };
  // The point 8, 8 is the middle of the 16 by 16 button. Nothing unchecks the first button
  // directly; that has to follow from the shared parent.
  QTest::mouseClick(second.Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(8, 8));
  EXPECT_TRUE(second.Checked());
  EXPECT_FALSE(first.Checked());
  EXPECT_EQ(clicks, 1);
}

TEST_F(LayerTest, TranslucencyIsTheWindowsOpacity) {
  form().SetAlphaBlendValue(240);
  // 240 / 255 is about 0.941. The window's opacity gets a small tolerance, while the value read
  // back from the form must be exactly 240.
  EXPECT_NEAR(form().Window()->windowOpacity(), 240 / 255.0, 0.01);
  EXPECT_EQ(form().AlphaBlendValue(), 240);
}

TEST_F(LayerTest, OuterGeometryIsTheWindowWithItsFrame) {
  const QRect frame = form().Window()->frameGeometry();
  EXPECT_EQ(form().OuterLeft(), frame.x());
  EXPECT_EQ(form().OuterTop(), frame.y());
  EXPECT_EQ(form().OuterWidth(), frame.width());
  EXPECT_EQ(form().OuterHeight(), frame.height());
  EXPECT_EQ(form().ClientWidth(), 300);
  EXPECT_EQ(form().ClientHeight(), 200);
  // Negative places put the window partly off the screen. They must be kept as given and not moved
  // to 0.
  form().SetOuterLeft(-40);
  form().SetOuterTop(-30);
  EXPECT_EQ(form().OuterLeft(), -40);
  EXPECT_EQ(form().OuterTop(), -30);
}

TEST_F(LayerTest, TheShellOpensOnlyWithTheVerbOpen) {
  // As with the Windows function, a result above 32 means success, so 33 is a success and 2 a
  // failure. The refused call must also leave nothing in the recorder's list.
  EXPECT_EQ(ShellExecute(&form(), "open", "mailto:zelmarin@example.org", "", "", SW_HIDE), 33);
  EXPECT_EQ(ShellExecute(&form(), "print", "https://zelmarin.example.org/", "", "", SW_HIDE), 2);
  EXPECT_EQ(dialogs.opened, (std::vector<std::string>{"mailto:zelmarin@example.org"}));
}

struct TModalForm : TForm {
  TModalForm() : TForm("ModalForm") { SetClientSize(100, 60); }
};

TEST_F(LayerTest, AModalFormIsShownWhileTheRecorderLooksAndHiddenAfterwards) {
  TModalForm* modal = nullptr;
  Application.CreateForm(modal);
  bool visibleInside = false, modalInside = false;
  // This runs inside ShowModal, so the two flags catch the form's state while it is up. The checks
  // after the call see the state once it has returned.
  dialogs.onModal = [&](TForm& f) {
    visibleInside = f.Visible();
    modalInside = f.Modal();
  };
  modal->ShowModal();
  EXPECT_TRUE(visibleInside);
  EXPECT_TRUE(modalInside);
  EXPECT_FALSE(modal->Visible());
  EXPECT_EQ(dialogs.modalForms.size(), 1u);
}

// A form whose fonts and colours are set while it is hidden: its widgets have them by
// the time it is drawn, and a change once it is shown takes effect at once.
struct TLateForm : TForm {
  TLateForm() : TForm("LateForm") {
    SetClientSize(200, 80);
    SetColor(clYellow);
    Panel.SetBounds(0, 40, 200, 40);
    Panel.SetColor(clMoneyGreen);
    Edit.SetBounds(4, 4, 120, 30);
    Edit.SetFont(TFont{"MS Sans Serif", 19, true, false, clRed});
    Edit.SetColor(RGB(192, 192, 192));
    Box.SetBounds(130, 4, 40, 21);
    Box.SetFont(TFont{"MS Sans Serif", 13, false, false, clNavy});
    Box.SetColor(clAqua);
    // The 10 by 10 size is too narrow for the text on purpose: the label must replace it with the
    // width of its caption.
    Label.SetBounds(4, 4, 10, 10);
    Label.SetCaption("label");
  }
  // Panel has to be declared before Label, because members are built in this order and Label takes
  // Panel as its parent.
  TPanel Panel{this, "Panel"};
  TEdit Edit{this, "Edit"};
  TComboBox Box{this, "Box"};
  TLabel Label{&Panel, "Label"};
};

TEST_F(LayerTest, AFormShownLaterHasTheFontsAndColoursSetWhileItWasHidden) {
  TLateForm* late = nullptr;
  Application.CreateForm(late);
  late->Show();
  const QWidget* edit = late->Edit.Widget();
  EXPECT_EQ(edit->font().pixelSize(), 19);
  EXPECT_TRUE(edit->font().bold());
  EXPECT_EQ(edit->palette().color(QPalette::Text), QColor(255, 0, 0));
  EXPECT_EQ(edit->palette().color(QPalette::Base), QColor(192, 192, 192));
  const auto* box = static_cast<const QComboBox*>(late->Box.Widget());
  EXPECT_EQ(box->font().pixelSize(), 13);
  // An editable QComboBox contains a line edit with a palette of its own, so colours set on the
  // box alone would not prove that the typed text shows them.
  EXPECT_EQ(box->lineEdit()->palette().color(QPalette::Base), QColor(0, 255, 255)) << "the box's own edit too";
  EXPECT_EQ(box->lineEdit()->palette().color(QPalette::Text), QColor(0, 0, 128));
  EXPECT_EQ(late->Widget()->palette().color(QPalette::Window), QColor(255, 255, 0));
  EXPECT_EQ(late->Panel.Widget()->palette().color(QPalette::Window), ToQColor(clMoneyGreen));
  const QWidget* label = late->Label.Widget();
  // No font was set on this label, so 11 pixels is the default it gets.
  EXPECT_EQ(label->font().pixelSize(), 11);
  EXPECT_EQ(label->width(), QFontMetrics(label->font()).horizontalAdvance(QStringLiteral("label")));

  // No events are processed between these writes and the checks, so the new font and colours must
  // reach the widget within the calls themselves.
  late->Edit.SetFont(TFont{"MS Sans Serif", 13, false, false, clBlue});
  late->Edit.SetColor(clWhite);
  EXPECT_EQ(edit->font().pixelSize(), 13);
  EXPECT_EQ(edit->palette().color(QPalette::Text), QColor(0, 0, 255));
  EXPECT_EQ(edit->palette().color(QPalette::Base), QColor(255, 255, 255));
}

TEST(ProgramStyle, AMenuBarTooNarrowForItsItemsShowsTheOverflowButtonWithFusionsPicture) {
  QWidget window;
  window.setFixedSize(80, 40);
  auto* bar = new QMenuBar(&window);
  // Keeps the bar a widget inside this window. On platforms with a system menu bar it could
  // otherwise be taken out of the window and have no overflow button.
  bar->setNativeMenuBar(false);
  for (const char* item : {"Первый", "Второй", "Третий", "Четвёртый"}) bar->addAction(QString::fromUtf8(item));
  bar->setGeometry(0, 0, 80, 24);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const auto* overflow = bar->findChild<QToolButton*>();
  ASSERT_NE(overflow, nullptr);
  EXPECT_TRUE(overflow->isVisible());
  // A separate Fusion style supplies the expected picture, whatever style the program runs with.
  // The caller owns what the factory returns, hence the unique_ptr.
  std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
  const QImage expected = fusion->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton).pixmap(16, 16).toImage();
  const QImage shown = overflow->icon().pixmap(16, 16).toImage();
  // Without this check two empty pictures would compare as equal and the test would pass with no
  // picture at all.
  ASSERT_FALSE(expected.isNull());
  // Both images are brought to one format first, since QImage's comparison also looks at the
  // format and not just at the colours.
  EXPECT_EQ(shown.convertToFormat(QImage::Format_ARGB32), expected.convertToFormat(QImage::Format_ARGB32));
}

// ---- Window styles ----

TEST(WindowStyle, StyleBitsBecomeWindowKinds) {
  struct Case {
    std::uint32_t style;
    bool frameless, borderLine, tool, resizable, close, minimize, maximize;
  };
  // clang-format off
  const Case cases[] = {
      // A sizeable form with all border icons.
      {WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, false, false, false, true, true, true, true},
      // ... with THICKFRAME and MAXIMIZEBOX toggled off: fixed, no maximise button.
      {WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, false, false, false, false, true, true, false},
      // A pop-up without the dialog frame: no title bar, a thin border line; the
      // maximise bit has no effect there.
      {WS_POPUP | WS_BORDER | WS_MAXIMIZEBOX, true, true, true, false, false, false, false},
      {WS_POPUP, true, false, true, false, false, false, false},
      // A dialog with only the system menu.
      {WS_POPUP | WS_CAPTION | WS_SYSMENU, false, false, false, false, true, false, false},
  };
  // clang-format on
  for (const Case& c : cases) {
    // WS_CAPTION is made of WS_BORDER and WS_DLGFRAME, so a plain test for one shared bit would
    // confuse the rows: a captioned window has the border bit but no thin line, and WS_POPUP with
    // WS_BORDER has no title bar. WS_POPUP alone does not make a tool window either, as the last
    // row shows.
    const TWindowKind kind = WindowKindOf(TCreateParams{c.style, 0});
    EXPECT_EQ(kind.Frameless, c.frameless) << std::hex << c.style;
    EXPECT_EQ(kind.BorderLine, c.borderLine) << std::hex << c.style;
    EXPECT_EQ(kind.ToolWindow, c.tool) << std::hex << c.style;
    EXPECT_EQ(kind.Resizable, c.resizable) << std::hex << c.style;
    EXPECT_EQ(kind.CloseButton, c.close) << std::hex << c.style;
    EXPECT_EQ(kind.MinimizeButton, c.minimize) << std::hex << c.style;
    EXPECT_EQ(kind.MaximizeButton, c.maximize) << std::hex << c.style;
  }
}

// ---- Text boundary ----

TEST(TextBoundary, EveryByteSurvivesTheRoundTripAndUnknownCharactersBecomeQuestionMarks) {
  std::string all;
  // The counter is an int because a one-byte counter could never reach 256 and the loop would not
  // end. Byte 0 is left out. Byte 152 is included, although code page 1251 assigns no character to
  // it.
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(FromQString(ToQString(all)), all);
  // The euro sign exists in code page 1251 and is kept, while the check mark does not and becomes
  // '?'.
  EXPECT_EQ(FromQString(QStringLiteral("Зелмарин ✓ €")), Utf8ToCp1251("Зелмарин ? €"));
  // This character takes two UTF-16 units in a QString. It must still become one question mark and
  // not one for each unit.
  EXPECT_EQ(FromQString(QString::fromUcs4(U"\U0001F600", 1)), "?");
}

}  // namespace
