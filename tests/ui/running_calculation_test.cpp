// The running calculation in Edit1, driven by real keys (its key scripts are cases of the
// table that both back-ends run, tests/window_cases/): every cell of the transition table, the events of the other
// handlers that touch the running state, the failures that escape and the keys that are discarded.

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include <functional>

#include "tests/ui/calculation_steps.h"
#include "zelmarin1/main_window.h"

namespace {

using namespace calculation_steps;

class RunningCalculationTest : public ProgramTest {
 protected:
};

// The key scripts of the running calculation are cases of the table that both back-ends
// run (tests/window_cases/).

TEST_F(RunningCalculationTest, EveryKeyMakesTheFirstInputActiveAndEveryWriteTheResultStale) {
  struct Case {
    const char* prefix;
    const char* key;
    TColor result;
  };
  // clang-format off
  const Case cases[] = {
      {"", "5", clMaroon},       // typed
      {"5+", "3", clMaroon},     // replaced by the digit
      {"5+3", "*", clMaroon},    // the intermediate total written
      {"5+3", "\r", clMaroon},   // the total written
      {"5", " ", clMaroon},      // emptied
      {"5", ",", clMaroon},      // the comma written
      {"5", "a", clAqua},        // discarded: nothing changes
      {"5+", "+", clAqua},       // ignored operator
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("'") + c.prefix + "' then '" + c.key + "'");
    Restart();
    ui.Type(c.prefix);
    ui.Press(Qt::Key_Down);  // Edit2 active, in white
    ui.Focus("Edit1");       // as the Tab key: the colours stay
    zelmarin->EditResult.SetColor(clAqua);
    ui.Type(c.key);
    EXPECT_EQ(ui.Color("Edit1"), clWhite);
    EXPECT_EQ(ui.Color("Edit2"), clBtnShadow);
    EXPECT_EQ(CalcState.ActiveInput, 1);
    EXPECT_EQ(ui.Color("EditResult"), c.result);
  }
}

// ---- The transition table ----

// The four states, each reached by typing, with the text "12" shown or typed (and "3"
// typed as the right operand in state Second).
struct State {
  const char* name;
  const char* keys;
};
constexpr State kTyping{"Typing", "12"};
constexpr State kShown{"Shown", "2+10\r"};
constexpr State kOperator{"Operator", "12+"};
constexpr State kSecond{"Second", "12+3"};

struct Transition {
  State from;
  const char* setUp;  // more keys, or nullptr
  const char* write;  // a text the program writes into Edit1 (a paste, a panel), or nullptr
  const char* key;
  // Afterwards:
  char pending;  // PendingOperator, 0 none
  bool startNewEntry;
  long double total;  // Operand1
  const char* edit1;
  const char* label;
  const char* focus;
  std::vector<std::string> shown;
};

TEST_F(RunningCalculationTest, EveryCellOfTheTransitionTable) {
  const char* E1 = "Edit1";
  const char* Box = "ComboBox1";
  const Transition cells[] = {
      // digit
      {kTyping, nullptr, nullptr, "7", 0, false, 0, "127", "", E1, {}},
      {kShown, nullptr, nullptr, "7", 0, false, 0, "7", "", E1, {}},
      {kOperator, nullptr, nullptr, "7", '+', false, 12, "7", "+", E1, {}},
      {kSecond, nullptr, nullptr, "7", '+', false, 12, "37", "+", E1, {}},
      // digit on an unfit text: the message, the digit discarded (a typed text is never
      // unfit; a paste or a panel can leave one)
      {kTyping, nullptr, "1-2", "7", 0, false, 0, "1-2", "", E1, {kMinusBox}},
      {kSecond, nullptr, "1-2", "7", '+', false, 12, "1-2", "+", E1, {kMinusBox}},
      // ',' and '.'
      {kTyping, nullptr, nullptr, ",", 0, false, 0, "12,", "", E1, {}},
      {kShown, nullptr, nullptr, ",", 0, false, 0, "0,", "", E1, {}},
      {kOperator, nullptr, nullptr, ".", '+', false, 12, "0,", "+", E1, {}},
      {kSecond, nullptr, nullptr, ".", '+', false, 12, "3,", "+", E1, {}},
      // operator, text not empty
      {kTyping, nullptr, nullptr, "*", '*', true, 12, "12", "*", E1, {}},
      {kShown, nullptr, nullptr, "*", '*', true, 12, "12", "*", E1, {}},
      {kOperator, nullptr, nullptr, "*", '+', true, 12, "12", "+", E1, {}},
      {kSecond, nullptr, nullptr, "*", '*', true, 15, "15", "*", E1, {}},
      // operator, text empty (emptied with Backspace, which keeps the state)
      {kTyping, "\b\b", nullptr, "*", 0, false, 0, "", "", E1, {}},
      {kShown, "\b\b", nullptr, "*", 0, true, 0, "", "", E1, {}},
      {kOperator, "\b\b", nullptr, "*", '+', true, 12, "", "+", E1, {}},
      {kSecond, "\b", nullptr, "*", '+', false, 12, "", "+", E1, {}},
      // Enter
      {kTyping, nullptr, nullptr, "\r", 0, true, 0, "12", "", Box, {}},
      {kShown, nullptr, nullptr, "\r", 0, true, 0, "12", "", Box, {}},
      {kOperator, nullptr, nullptr, "\r", 0, true, 0, "24", "", E1, {}},
      {kSecond, nullptr, nullptr, "\r", 0, true, 0, "15", "", E1, {}},
      // Enter, text unfit: no test in Typing and Shown; else the message, the operation dropped
      {kTyping, nullptr, "1-2", "\r", 0, true, 0, "1-2", "", Box, {}},
      {kShown, nullptr, "1-2", "\r", 0, true, 0, "1-2", "", Box, {}},
      {kOperator, nullptr, "1-2", "\r", 0, true, 12, "1-2", "", Box, {kMinusBox}},
      {kSecond, nullptr, "1-2", "\r", 0, true, 12, "1-2", "", Box, {kMinusBox}},
      {kSecond, nullptr, "-", "\r", 0, true, 12, "-", "", Box, {kNoDigitsBox}},
      {kSecond, nullptr, "1,,x", "\r", 0, true, 12, "1,,x", "", Box, {kUnfitCharacterBox, kCountBox}},
      // space
      {kTyping, nullptr, nullptr, " ", 0, true, 0, "", "", E1, {}},
      {kShown, nullptr, nullptr, " ", 0, true, 0, "", "", E1, {}},
      {kOperator, nullptr, nullptr, " ", '+', true, 12, "", "+", E1, {}},
      {kSecond, nullptr, nullptr, " ", '+', true, 12, "", "+", E1, {}},
      // Backspace
      {kTyping, nullptr, nullptr, "\b", 0, false, 0, "1", "", E1, {}},
      {kShown, nullptr, nullptr, "\b", 0, true, 0, "1", "", E1, {}},
      {kOperator, nullptr, nullptr, "\b", '+', true, 12, "1", "+", E1, {}},
      {kSecond, nullptr, nullptr, "\b", '+', false, 12, "", "+", E1, {}},
  };
  for (const Transition& t : cells) {
    SCOPED_TRACE(std::string(t.from.name) + " + '" + (t.setUp ? t.setUp : "") + "'" +
                 (t.write ? std::string(" written '") + t.write + "'" : std::string()) + ", key '" + t.key + "'");
    Restart();
    ui.Type(t.from.keys);
    if (t.setUp != nullptr) ui.Type(t.setUp);
    if (t.write != nullptr) Write(ui, "Edit1", t.write);
    ui.Type(t.key);
    EXPECT_EQ(CalcState.PendingOperator, t.pending);
    EXPECT_EQ(CalcState.StartNewEntry, t.startNewEntry);
    EXPECT_EQ(CalcState.Operand1, t.total);
    EXPECT_EQ(ui.Text("Edit1"), t.edit1);
    EXPECT_EQ(ui.Text("Label1"), t.label);
    EXPECT_EQ(ui.FocusedName(), t.focus);
    EXPECT_EQ(TextsOf(dialogs.messages), t.shown);
    if (std::string(t.focus) == Box) {
      EXPECT_EQ(ui.Text("ComboBox1"), "");
      EXPECT_EQ(ui.Color("Edit1"), clBtnShadow);
      EXPECT_EQ(ui.Color("Edit2"), clBtnShadow);
      EXPECT_EQ(CalcState.ActiveInput, 1);
    }
  }
}

TEST_F(RunningCalculationTest, EnterWithNothingPendingEmptiesTheOperationBox) {
  Write(ui, "ComboBox1", "^");
  ui.Type("4\r");
  EXPECT_EQ(ui.Text("ComboBox1"), "");
  EXPECT_EQ(ui.FocusedName(), "ComboBox1");
  // The operand store of the two-operand calculation is left alone.
  CalcState.Operand1 = 4;
  ui.Focus("Edit1");
  ui.Type("\r");
  EXPECT_EQ(CalcState.Operand1, 4);
}

// ---- Events of the other handlers ----

struct OtherEvent {
  const char* event;
  std::function<void(FormDriver&)> before;  // runs before the keys in Edit1
  const char* keys;                         // typed into Edit1
  std::function<void(FormDriver&)> act;
  char pending;
  bool startNewEntry;
  long double total;
  const char* label;
  const char* then;   // typed into Edit1 afterwards (focused as the Tab key does)
  const char* edit1;  // what Edit1 then shows
};

void NoStep(FormDriver&) {}

TEST_F(RunningCalculationTest, EventsOfTheOtherHandlersThatTouchTheRunningState) {
  // clang-format off
  const OtherEvent rows[] = {
      // Edit2Change: back to Typing; the label keeps the old operator.
      {"typing into Edit2", NoStep, "12+3", [](FormDriver& ui) { ui.TypeInto("Edit2", "4"); },
       0, false, 0, "+", "*2\r", "6"},
      {"C of the second row on a non-empty Edit2", [](FormDriver& ui) { Write(ui, "Edit2", "4"); }, "12+3",
       [](FormDriver& ui) { ui.Click("Button6"); }, 0, false, 0, "+", "\r", "3"},
      {"an operator typed into the box", NoStep, "12+3", [](FormDriver& ui) { ui.TypeInto("ComboBox1", "-"); },
       0, false, 0, "+", "\r", "3"},
      {"an operator picked", NoStep, "12+", [](FormDriver& ui) { ui.PickItem("ComboBox1", "*"); },
       0, false, 0, "+", "5", "125"},
      {"a program write into Edit2", NoStep, "12+3", [](FormDriver& ui) { Write(ui, "Edit2", "9"); },
       0, false, 0, "+", "\r", "3"},
      // Sbros1Click: state Shown, everything emptied.
      {"C of the first row", NoStep, "12+3", [](FormDriver& ui) { ui.Click("Button4"); },
       0, true, 0, "", "5+1\r", "6"},
      // Edit2Click: the operator dropped and the label emptied; the rest stays.
      {"click in Edit2 in state Second", NoStep, "12+3", [](FormDriver& ui) { ui.Click("Edit2"); },
       0, false, 12, "", "4", "34"},
      {"click in Edit2 in state Operator", NoStep, "12+", [](FormDriver& ui) { ui.Click("Edit2"); },
       0, true, 12, "", "4", "4"},
      // Calk past the check of the first value without a failure: the total becomes 0
      // and a pending operation goes on from there.
      {"a calculation with a result",
       [](FormDriver& ui) { Write(ui, "Edit2", "2"); Write(ui, "ComboBox1", "+"); }, "12+3",
       [](FormDriver& ui) { ui.Click("Button3"); }, '+', false, 0, "+", "\r", "3"},
      {"a calculation with an unfit second value",
       [](FormDriver& ui) { Write(ui, "ComboBox1", "+"); }, "12+3",
       [](FormDriver& ui) { ui.Click("Button3"); }, '+', false, 0, "+", "\r", "3"},
      // ... an unfit first value ends Calk before the store is touched.
      {"a calculation with an unfit first value",
       [](FormDriver& ui) { Write(ui, "Edit2", "2"); Write(ui, "ComboBox1", "+"); }, "12+",
       [](FormDriver& ui) { Write(ui, "Edit1", "3-"); ui.Click("Button3"); Write(ui, "Edit1", "3"); },
       '+', true, 12, "+", "\r", "15"},
      // ... and a failure leaves the parsed first value as the total.
      {"a calculation that fails",
       [](FormDriver& ui) { Write(ui, "Edit2", "--5"); Write(ui, "ComboBox1", "+"); }, "12+3",
       [](FormDriver& ui) { ui.Click("Button3"); }, '+', false, 3, "+", "\r", "6"},
      // Leaving the operation box is no change of it, whatever text it holds.
      {"the focus through the operation box", [](FormDriver& ui) { Write(ui, "ComboBox1", "*"); }, "12+3",
       [](FormDriver& ui) { ui.Focus("ComboBox1"); ui.Press(Qt::Key_Tab); }, '+', false, 12, "+", "\r", "15"},
      // A panel's write into Edit1 changes no state: the next key works on the new text.
      {"a program write into Edit1", NoStep, "12+3", [](FormDriver& ui) { Write(ui, "Edit1", "1E2"); },
       '+', false, 12, "+", "\r", "112"},
  };
  // clang-format on
  for (const OtherEvent& r : rows) {
    SCOPED_TRACE(r.event);
    Restart();
    r.before(ui);
    ui.TypeInto("Edit1", r.keys);
    r.act(ui);
    EXPECT_EQ(CalcState.PendingOperator, r.pending);
    EXPECT_EQ(CalcState.StartNewEntry, r.startNewEntry);
    EXPECT_EQ(CalcState.Operand1, r.total);
    EXPECT_EQ(ui.Text("Label1"), r.label);
    ui.TypeInto("Edit1", r.then);
    EXPECT_EQ(ui.Text("Edit1"), r.edit1);
  }
}

// ---- Failures that escape ----

struct EscapingFailure {
  const char* keys;   // typed first
  const char* write;  // then written into Edit1 (a paste, a panel)
  const char* key;    // the key that fails
  std::string report;
  // The state from before the key, which stays:
  char pending;
  bool startNewEntry;
  long double total;
  const char* label;
};

std::string NotANumber(const char* text) { return ReportOf(EConvertError::ForText(text)); }

TEST_F(RunningCalculationTest, AFailureLeavesTheStateAsBeforeTheKeyAndTheKeyOutOfTheText) {
  const std::string tooMuch = ReportOf("ERangeError", "Результат = до фига");
  const EscapingFailure cases[] = {
      // ParseNumber on the text of an operator key, with nothing pending ...
      {"", "--5", "+", NotANumber("--5"), 0, false, 0, ""},
      {"", "-", "*", NotANumber("-"), 0, false, 0, ""},
      {"", "1E3-", "-", NotANumber("1E3-"), 0, false, 0, ""},
      {"", "1E4933", "/", NotANumber("1E4933"), 0, false, 0, ""},
      // ... and as the right operand of the pending operator.
      {"5*2", "--5", "+", NotANumber("--5"), '*', false, 5, "*"},
      {"5*2", "-", "-", NotANumber("-"), '*', false, 5, "*"},
      // On Enter: the text passes both checks and is no number.
      {"5*2", "--5", "\r", NotANumber("--5"), '*', false, 5, "*"},
      {"5*2", "1E3-", "\r", NotANumber("1E3-"), '*', false, 5, "*"},
      {"5*2", "1E4933", "\r", NotANumber("1E4933"), '*', false, 5, "*"},
      // Overflowing totals.
      {"2*1", "1E4932", "\r", tooMuch, '*', false, 2, "*"},
      {"2*1", "1E4932", "+", tooMuch, '*', false, 2, "*"},
  };
  for (const EscapingFailure& c : cases) {
    SCOPED_TRACE(std::string("'") + c.keys + "', '" + c.write + "' written, key '" + c.key + "'");
    Restart();
    ui.Type(c.keys);
    Write(ui, "Edit1", c.write);
    ui.Type(c.key);
    EXPECT_EQ(TextsOf(dialogs.messages), std::vector<std::string>{c.report});
    EXPECT_EQ(CalcState.PendingOperator, c.pending);
    EXPECT_EQ(CalcState.StartNewEntry, c.startNewEntry);
    EXPECT_EQ(CalcState.Operand1, c.total);
    EXPECT_EQ(ui.Text("Label1"), c.label);
    EXPECT_EQ(ui.Text("Edit1"), c.write);
    EXPECT_EQ(ui.FocusedName(), "Edit1");
  }
}

TEST_F(RunningCalculationTest, AfterAFailureTheFieldTakesTheNextKey) {
  // 1E4000 * 1E4000 overflows; the pending operation stays and can be finished with
  // a smaller right operand.
  ui.Type("1");
  Write(ui, "Edit1", "1E4000");
  ui.Type("*1");
  Write(ui, "Edit1", "1E4000");
  ui.Type("\r");
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(ui.Text("Label1"), "*");
  ui.Type(" 2\r");
  EXPECT_EQ(ui.Text("Edit1"), "2E4000");
  EXPECT_EQ(ui.Text("Label1"), "");
  EXPECT_EQ(dialogs.messages.size(), 1u);
}

// ---- Keys that never reach the text ----

TEST_F(RunningCalculationTest, DiscardedKeysNeverReachTheTextNorTheState) {
  struct Case {
    const char* name;
    int qtKey;
    unsigned modifiers;
    const char* text;
  };
  // clang-format off
  const Case cases[] = {
      {"letter", Qt::Key_A, 0, "a"},        {"capital E", Qt::Key_E, 0, "E"},
      {"per cent", Qt::Key_Percent, 0, "%"}, {"power", Qt::Key_AsciiCircum, 0, "^"},
      {"equals", Qt::Key_Equal, 0, "="},     {"Cyrillic", 0x0416, 0, "Ж"},
      {"Escape", Qt::Key_Escape, 0, "\x1b"}, {"Ctrl+A", Qt::Key_A, Qt::ControlModifier, "\x01"},
      {"copy", Qt::Key_C, Qt::ControlModifier, "\x03"},
      {"cut", Qt::Key_X, Qt::ControlModifier, "\x18"},
      {"paste", Qt::Key_V, Qt::ControlModifier, "\x16"},
  };
  // clang-format on
  QClipboard* clipboard = QApplication::clipboard();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    ui.Type("12+34");
    QTest::keyClick(ui.Widget("Edit1"), Qt::Key_Left, Qt::ShiftModifier);  // "4" selected
    clipboard->setText(QStringLiteral("9"));
    QTest::sendKeyEvent(QTest::Click, ui.Widget("Edit1"), static_cast<Qt::Key>(c.qtKey), QString::fromUtf8(c.text),
                        Qt::KeyboardModifiers(c.modifiers));
    EXPECT_EQ(ui.Text("Edit1"), "34");
    EXPECT_EQ(zelmarin->Edit1.SelLength(), 1);
    EXPECT_EQ(clipboard->text().toStdString(), "9");
    EXPECT_EQ(CalcState.PendingOperator, '+');
    EXPECT_FALSE(CalcState.StartNewEntry);
    EXPECT_EQ(CalcState.Operand1, 12);
    EXPECT_TRUE(dialogs.messages.empty());
  }
}

}  // namespace
