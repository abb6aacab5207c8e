// The two-operand calculation: Calk through its three triggers ("=", Enter in Edit2, a
// click on the result field), the keys of Edit2 and of the operation box, and picking
// an operator from the list, driven by real keys and clicks.

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include <functional>

#include "tests/ui/calculation_steps.h"
#include "zelmarin1/main_window.h"

namespace {

using namespace calculation_steps;

class TwoOperandTest : public ProgramTest {
 protected:
  // The three texts of a calculation, as a paste or a panel leaves them.
  void Enter(const char* first, const char* second, const char* operation) {
    Write(ui, "Edit1", first);
    Write(ui, "Edit2", second);
    Write(ui, "ComboBox1", operation);
  }
};

// Colour codes of the inputs: 'W' white, 'S' shadow, '=' as before the step.
TColor Expected(char code, TColor before) { return code == 'W' ? clWhite : code == 'S' ? clBtnShadow : before; }

constexpr int kSame = -1;
constexpr const char* kOldResult = "77";

// The operand store before a calculation, so that "kept" is told from "cleared".
constexpr long double kStored1 = 11, kStored2 = 22, kStoredResult = 33;

struct Store {
  long double operand1, operand2, result;
};
constexpr Store kKept{kStored1, kStored2, kStoredResult};
constexpr Store kCleared{0, 0, 0};

// ---- Calk, every outcome, through "=" ----

struct Outcome {
  const char* first;
  const char* second;
  const char* operation;
  std::vector<std::string> shown;  // boxes or the error report, in order
  const char* focus;               // kSameFocus: where it was ("=" has it after the click)
  char edit1, edit2;
  int activeInput;     // kSame: as before
  const char* result;  // text of EditResult afterwards
  bool aqua;           // else the colour stays maroon
  Store store;
};

constexpr const char* kSameFocus = "Button3";

std::string Report(const char* kind, const char* message) { return ReportOf(kind, message); }
std::string NotANumber(const std::string& text) { return ReportOf(EConvertError::ForText(Utf8ToCp1251(text))); }

TEST_F(TwoOperandTest, EveryOutcomeOfTheCalculation) {
  // clang-format off
  const Outcome outcomes[] = {
      // The first text unfit: only the focus moves; the store and the result stay.
      {"1-2", "2", "+", {kMinusBox}, "Edit1", 'W', 'S', 1, kOldResult, false, kKept},
      {"", "2", "+", {kNoDigitsBox}, "Edit1", 'W', 'S', 1, kOldResult, false, kKept},
      {"-", "2", "+", {kNoDigitsBox}, "Edit1", 'W', 'S', 1, kOldResult, false, kKept},
      // Both boxes of IsBadNumberText, then no LacksDigits.
      {"1,,x", "2", "+", {kUnfitCharacterBox, kCountBox}, "Edit1", 'W', 'S', 1, kOldResult, false, kKept},
      // The second text unfit.
      {"7", "12-", "+", {kMinusBox}, "Edit2", 'S', 'W', 2, kOldResult, true, kCleared},
      {"7", "", "+", {kNoDigitsBox}, "Edit2", 'S', 'W', 2, kOldResult, true, kCleared},
      {"7", "E", "+", {kNoDigitsBox}, "Edit2", 'S', 'W', 2, kOldResult, true, kCleared},
      // No operation: ActiveInput stays, the unchanged result turns aqua.
      {"7", "2", "", {kWhatToDoBox}, "ComboBox1", 'S', 'S', kSame, kOldResult, true, kCleared},
      // Division by zero, with the right operand deciding: the old result stays.
      {"8", "0", "/", {kDivisionByZeroBox}, "Edit2", 'S', '=', 2, kOldResult, true, kCleared},
      {"8", "-0", "/", {kDivisionByZeroBox}, "Edit2", 'S', '=', 2, kOldResult, true, kCleared},
      {"0", "0", "/", {kDivisionByZeroBox}, "Edit2", 'S', '=', 2, kOldResult, true, kCleared},
      // Results; the first value is always the left operand.
      {"7", "2", "-", {}, "EditResult", '=', '=', 3, "5", true, kCleared},
      {"7", "2", "/", {}, "EditResult", '=', '=', 3, "3,5", true, kCleared},
      {"10", "4", "%", {}, "EditResult", '=', '=', 3, "0,4", true, kCleared},
      {"50", "200", "%", {}, "EditResult", '=', '=', 3, "100", true, kCleared},
      {"1,5", "-4", "*", {}, "EditResult", '=', '=', 3, "-6", true, kCleared},
      {"2", "10", "^", {}, "EditResult", '=', '=', 3, "1024", true, kCleared},
      {"2", "0,5", "^", {}, "EditResult", '=', '=', 3, "1,4142135623731", true, kCleared},
      {"-2", "3", "^", {}, "EditResult", '=', '=', 3, "-8", true, kCleared},
      {"0", "0", "^", {}, "EditResult", '=', '=', 3, "1", true, kCleared},
      {"7", "5E", "-", {}, "EditResult", '=', '=', 3, "2", true, kCleared},  // "5E" reads as 5
      {"1E-4000", "1E4000", "/", {}, "EditResult", '=', '=', 3, "0", true, kCleared},
      // Beyond the double range matters only for the power.
      {"1E309", "2", "*", {}, "EditResult", '=', '=', 3, "2E309", true, kCleared},
      // Operator texts that only a paste can leave: the first character decides, and
      // only "^" itself is a power.
      {"7", "2", "x", {}, "EditResult", '=', '=', 3, "0", true, kCleared},
      {"7", "2", "^^", {}, "EditResult", '=', '=', 3, "0", true, kCleared},
      {"7", "2", "+x", {}, "EditResult", '=', '=', 3, "9", true, kCleared},
      // Failures that escape: nothing of the window changes, the store keeps what was
      // parsed so far (the power's CalcResult holds the 0 of ApplyOperator).
      {"--5", "2", "+", {NotANumber("--5")}, kSameFocus, '=', '=', kSame, kOldResult, false, kKept},
      {"7", "--5", "+", {NotANumber("--5")}, kSameFocus, '=', '=', kSame, kOldResult, false, {7, kStored2, kStoredResult}},
      {"7", "1E3-", "+", {NotANumber("1E3-")}, kSameFocus, '=', '=', kSame, kOldResult, false, {7, kStored2, kStoredResult}},
      {"7", "1E4933", "+", {NotANumber("1E4933")}, kSameFocus, '=', '=', kSame, kOldResult, false, {7, kStored2, kStoredResult}},
      {"1E4000", "1E4000", "*", {Report("ERangeError", "Результат = до фига")}, kSameFocus, '=', '=', kSame, kOldResult,
       false, {1E4000L, 1E4000L, kStoredResult}},
      {"1E4932", "1E4932", "+", {Report("ERangeError", "Результат = до фига")}, kSameFocus, '=', '=', kSame, kOldResult,
       false, {1E4932L, 1E4932L, kStoredResult}},
      {"10", "5000", "^", {Report("EPowerException", "Результат - ну, очень много")}, kSameFocus, '=', '=', kSame,
       kOldResult, false, {10, 5000, 0}},
      {"0", "-1", "^", {Report("EPowerException", "Результат - бесконечное значение")}, kSameFocus, '=', '=', kSame,
       kOldResult, false, {0, -1, 0}},
      {"-8", "0,5", "^", {Report("EPowerException", "Не могу подсчитать в уме")}, kSameFocus, '=', '=', kSame,
       kOldResult, false, {-8, 0.5, 0}},
      // An operand beyond the double range, base or exponent, fails in the rounding.
      {"1E309", "2", "^", {Report("EOverflow", "Floating point overflow")}, kSameFocus, '=', '=', kSame, kOldResult,
       false, {1E309L, 2, 0}},
      {"2", "-1E400", "^", {Report("EOverflow", "Floating point overflow")}, kSameFocus, '=', '=', kSame, kOldResult,
       false, {2, -1E400L, 0}},
  };
  // clang-format on
  // Each outcome from the start state and from the second input (Down arrow), so that
  // "as before" is told from a colour the calculation sets.
  for (bool fromSecondInput : {false, true}) {
    for (const Outcome& o : outcomes) {
      SCOPED_TRACE(std::string("'") + o.first + "' '" + o.operation + "' '" + o.second + "'" +
                   (fromSecondInput ? " from Edit2" : " from Edit1"));
      Restart();
      Enter(o.first, o.second, o.operation);
      Write(ui, "EditResult", kOldResult);
      if (fromSecondInput) ui.Press(Qt::Key_Down);
      const TColor edit1 = ui.Color("Edit1"), edit2 = ui.Color("Edit2");
      const int activeInput = CalcState.ActiveInput;
      CalcState.Operand1 = kStored1;
      CalcState.Operand2 = kStored2;
      CalcState.CalcResult = kStoredResult;
      ASSERT_EQ(ui.Color("EditResult"), clMaroon);

      ui.Click("Button3");

      EXPECT_EQ(TextsOf(dialogs.messages), o.shown);
      EXPECT_EQ(ui.FocusedName(), o.focus);
      EXPECT_EQ(ui.Color("Edit1"), Expected(o.edit1, edit1));
      EXPECT_EQ(ui.Color("Edit2"), Expected(o.edit2, edit2));
      EXPECT_EQ(CalcState.ActiveInput, o.activeInput == kSame ? activeInput : o.activeInput);
      EXPECT_EQ(ui.Text("EditResult"), o.result);
      EXPECT_EQ(ui.Color("EditResult"), o.aqua ? clAqua : clMaroon);
      EXPECT_EQ(CalcState.Operand1, o.store.operand1);
      EXPECT_EQ(CalcState.Operand2, o.store.operand2);
      EXPECT_EQ(CalcState.CalcResult, o.store.result);
      // The texts are only read.
      EXPECT_EQ(ui.Text("Edit1"), o.first);
      EXPECT_EQ(ui.Text("Edit2"), o.second);
      EXPECT_EQ(ui.Text("ComboBox1"), o.operation);
    }
  }
}

TEST_F(TwoOperandTest, TheCalculationsOwnBoxesHaveTheirCaptionsAndFlags) {
  struct Case {
    const char* first;
    const char* second;
    const char* operation;
    const char* caption;
    unsigned flags;
  };
  const Case cases[] = {
      {"7", "2", "", "Вычисление", MB_ICONQUESTION | MB_SYSTEMMODAL},
      {"8", "0", "/", "ОШИБКА!!!", MB_ICONWARNING | MB_SYSTEMMODAL},
      {"", "2", "+", "Ошибка ввода", MB_ICONERROR},
  };
  for (const Case& c : cases) {
    Restart();
    Enter(c.first, c.second, c.operation);
    ui.Click("Button3");
    ASSERT_EQ(dialogs.messages.size(), 1u) << c.caption;
    EXPECT_EQ(dialogs.messages[0].caption, c.caption);
    EXPECT_EQ(dialogs.messages[0].flags, c.flags) << c.caption;
    EXPECT_EQ(dialogs.messages[0].kind, TMessageKind::MessageBox);
  }
}

TEST_F(TwoOperandTest, AnEscapingFailureEndsInThePlainErrorReport) {
  Enter("7", "--5", "+");
  ui.Click("Button3");
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].kind, TMessageKind::PlainDialog);
  EXPECT_EQ(dialogs.messages[0].caption, "zelmarin");
}

// ---- The three triggers ----

struct TriggerRow {
  const char* trigger;
  std::function<void(FormDriver&)> act;
  const char* first;
  const char* second;
  const char* operation;
  std::size_t shown;
  const char* focus;
  char edit1, edit2;
  int activeInput;
  const char* result;
};

void EnterInSecondInput(FormDriver& ui) { ui.TypeInto("Edit2", "\r"); }
void ClickOnResult(FormDriver& ui) { ui.Click("EditResult"); }
void ClickOnEquals(FormDriver& ui) { ui.Click("Button3"); }

TEST_F(TwoOperandTest, EachTriggerLeavesTheInputsAsItsHandlerSays) {
  const TriggerRow rows[] = {
      // "=" adds nothing to Calk.
      {"=", ClickOnEquals, "7", "2", "-", 0, "EditResult", '=', '=', 3, "5"},
      // Enter in Edit2 paints both inputs in the shadow colour afterwards, whatever Calk did.
      {"Enter", EnterInSecondInput, "7", "2", "-", 0, "EditResult", 'S', 'S', 3, "5"},
      {"Enter", EnterInSecondInput, "", "2", "-", 1, "Edit1", 'S', 'S', 1, kOldResult},
      {"Enter", EnterInSecondInput, "7", "", "-", 1, "Edit2", 'S', 'S', 2, kOldResult},
      {"Enter", EnterInSecondInput, "7", "2", "", 1, "ComboBox1", 'S', 'S', 2, kOldResult},
      {"Enter", EnterInSecondInput, "8", "0", "/", 1, "Edit2", 'S', 'S', 2, kOldResult},
      // A failure ends the key's handler too: the inputs keep the colours of the key.
      {"Enter", EnterInSecondInput, "7", "--5", "+", 1, "Edit2", 'S', 'W', 2, kOldResult},
      // A click on the result field makes it the active field, wherever the focus went.
      {"click", ClickOnResult, "7", "2", "-", 0, "EditResult", 'S', 'S', 3, "5"},
      {"click", ClickOnResult, "", "2", "-", 1, "Edit1", 'S', 'S', 3, kOldResult},
      {"click", ClickOnResult, "7", "", "-", 1, "Edit2", 'S', 'S', 3, kOldResult},
      {"click", ClickOnResult, "7", "2", "", 1, "ComboBox1", 'S', 'S', 3, kOldResult},
      {"click", ClickOnResult, "8", "0", "/", 1, "Edit2", 'S', 'S', 3, kOldResult},
      {"click", ClickOnResult, "7", "--5", "+", 1, "EditResult", '=', '=', 1, kOldResult},
  };
  for (const TriggerRow& r : rows) {
    SCOPED_TRACE(std::string(r.trigger) + " on '" + r.first + "' '" + r.operation + "' '" + r.second + "'");
    Restart();
    Enter(r.first, r.second, r.operation);
    Write(ui, "EditResult", kOldResult);
    const TColor edit1 = ui.Color("Edit1"), edit2 = ui.Color("Edit2");
    r.act(ui);
    EXPECT_EQ(dialogs.messages.size(), r.shown);
    EXPECT_EQ(ui.FocusedName(), r.focus);
    EXPECT_EQ(ui.Color("Edit1"), Expected(r.edit1, edit1));
    EXPECT_EQ(ui.Color("Edit2"), Expected(r.edit2, edit2));
    EXPECT_EQ(CalcState.ActiveInput, r.activeInput);
    EXPECT_EQ(ui.Text("EditResult"), r.result);
  }
}

// The keyboard flow from the first value to the result is a case of the table that both
// back-ends run (tests/window_cases/).

TEST_F(TwoOperandTest, AfterAFailureTheWindowTakesTheNextKeyAndTheFirstValueStaysStored) {
  ui.Type("7\r+");
  ASSERT_EQ(ui.FocusedName(), "Edit2");
  Write(ui, "Edit2", "--5");  // a paste: '-' cannot be typed here
  ui.Type("\r");
  EXPECT_EQ(TextsOf(dialogs.messages), std::vector<std::string>{NotANumber("--5")});
  EXPECT_EQ(CalcState.Operand1, 7);
  EXPECT_EQ(ui.Color("EditResult"), clMaroon);
  EXPECT_EQ(ui.FocusedName(), "Edit2");

  // Keys that give no character still edit: Home, Delete leaves "-5".
  ui.Press(Qt::Key_Home);
  ui.Press(Qt::Key_Delete);
  ui.Type("\r");
  EXPECT_EQ(ui.Text("EditResult"), "2");
  EXPECT_EQ(ui.Color("EditResult"), clAqua);
  EXPECT_EQ(ui.FocusedName(), "EditResult");
  EXPECT_EQ(CalcState.Operand1, 0);
}

// ---- Keys of Edit2 ----

struct SecondInputKey {
  const char* before;
  int caret;
  const char* keys;
  const char* after;
  int caretAfter;  // kSame: not checked
  std::vector<std::string> shown;
};

TEST_F(TwoOperandTest, TheSecondInputTakesDigitsTheCommaSpaceAndBackspaceOnly) {
  const SecondInputKey cases[] = {
      {"", 0, "0", "0", 1, {}},
      {"12", 2, "3", "123", 3, {}},
      {"12", 0, "3", "312", 1, {}},  // a digit goes in at the caret
      // The comma is appended by AddDecimalComma, the caret put at the end.
      {"12", 0, ",", "12,", 3, {}},
      {"12", 1, ".", "12,", 3, {}},
      {"", 0, ",", "0,", 2, {}},
      {"-", 1, ",", "-0,", 3, {}},
      {"1,5", 0, ",", "1,5", 3, {}},
      {"1E5", 3, ",", "1E5,", 4, {}},
      {"12", 2, " ", "", 0, {}},
      {"12", 2, "\b", "1", 1, {}},
      // Discarded: signs, operators, letters, Cyrillic, Escape.
      {"12", 2, "-+*/=%^", "12", 2, {}},
      {"12", 2, "aEe", "12", 2, {}},
      {"12", 2, "жЖ", "12", 2, {}},
      {"12", 2, "\x1b", "12", 2, {}},
      // The entry check runs on the text before the digit.
      {"1-2", 3, "3", "1-2", 3, {kMinusBox}},
      {"1,2,3", 5, "4", "1,2,3", 5, {kCountBox}},
      {"5E-", 3, "3", "5E-3", 4, {}},
      // A text of one character always passes the check.
      {"x", 1, "5", "x5", 2, {}},
  };
  for (const SecondInputKey& c : cases) {
    SCOPED_TRACE(std::string("'") + c.before + "' + '" + c.keys + "'");
    Restart();
    Write(ui, "Edit2", c.before);
    zelmarin->Edit2.SetSelStart(c.caret);
    ui.Focus("Edit2");  // as the Tab key: the colours still show Edit1 active
    ui.Type(c.keys);
    EXPECT_EQ(ui.Text("Edit2"), c.after);
    EXPECT_EQ(zelmarin->Edit2.SelStart(), c.caretAfter);
    EXPECT_EQ(TextsOf(dialogs.messages), c.shown);
    // Every key makes Edit2 the active input.
    EXPECT_EQ(ui.Color("Edit2"), clWhite);
    EXPECT_EQ(ui.Color("Edit1"), clBtnShadow);
    EXPECT_EQ(CalcState.ActiveInput, 2);
    EXPECT_EQ(ui.FocusedName(), "Edit2");
  }
}

TEST_F(TwoOperandTest, CopyCutAndPasteKeysDoNothingInTheSecondInput) {
  QClipboard* clipboard = QApplication::clipboard();
  Write(ui, "Edit2", "45");
  ui.Focus("Edit2");
  ui.Press(Qt::Key_A, Qt::ControlModifier);                              // discarded too: no select-all by the key
  QTest::keyClick(ui.Widget("Edit2"), Qt::Key_Home, Qt::ShiftModifier);  // select "45"
  ASSERT_EQ(zelmarin->Edit2.SelLength(), 2);
  clipboard->setText(QStringLiteral("123"));
  ui.Press(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(clipboard->text().toStdString(), "123");
  ui.Press(Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(ui.Text("Edit2"), "45");
  EXPECT_EQ(clipboard->text().toStdString(), "123");
  ui.Press(Qt::Key_End);
  ui.Press(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(ui.Text("Edit2"), "45");
}

// ---- The operation box ----

TEST_F(TwoOperandTest, PasteKeyDoesNothingInTheOperationBox) {
  QApplication::clipboard()->setText(QStringLiteral("x"));
  Write(ui, "ComboBox1", "+");
  ui.Focus("ComboBox1");
  ui.Press(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(ui.Text("ComboBox1"), "+");
  EXPECT_EQ(ui.FocusedName(), "ComboBox1");
}

struct BoxKey {
  const char* before;
  const char* key;
  const char* after;
  bool movesOn;  // the focus goes to Edit2, which becomes the active input
};

TEST_F(TwoOperandTest, TypingIntoTheBoxLeavesOneOperatorAndMovesOnToTheSecondValue) {
  // clang-format off
  const BoxKey cases[] = {
      {"", "+", "+", true}, {"", "-", "-", true}, {"", "/", "/", true},
      {"", "*", "*", true}, {"", "%", "%", true}, {"", "^", "^", true},
      {"+", "*", "*", true}, {"^", "%", "%", true}, {"+x", "-", "-", true},
      // Discarded: the operator stays.
      {"+", "\b", "+", false}, {"+", "5", "+", false}, {"+", "\r", "+", false},
      {"", "a", "", false}, {"", "=", "", false}, {"", ",", "", false}, {"", " ", "", false},
  };
  // clang-format on
  for (const BoxKey& c : cases) {
    SCOPED_TRACE(std::string("'") + c.before + "' + '" + c.key + "'");
    Restart();
    Write(ui, "ComboBox1", c.before);
    zelmarin->EditResult.SetColor(clAqua);
    CalcState.PendingOperator = '+';
    ui.Focus("ComboBox1");
    ui.Type(c.key);
    EXPECT_EQ(ui.Text("ComboBox1"), c.after);
    EXPECT_EQ(ui.FocusedName(), c.movesOn ? "Edit2" : "ComboBox1");
    EXPECT_EQ(ui.Color("Edit1"), c.movesOn ? clBtnShadow : clWhite);
    EXPECT_EQ(ui.Color("Edit2"), c.movesOn ? clWhite : clBtnShadow);
    EXPECT_EQ(CalcState.ActiveInput, c.movesOn ? 2 : 1);
    // The user's change of the box makes the result stale and ends the running calculation.
    EXPECT_EQ(ui.Color("EditResult"), c.movesOn ? clMaroon : clAqua);
    EXPECT_EQ(CalcState.PendingOperator, c.movesOn ? 0 : '+');
    EXPECT_TRUE(dialogs.messages.empty());
  }
}

TEST_F(TwoOperandTest, PickingAnOperatorShowsItWithBothInputsInTheShadowColour) {
  struct Case {
    const char* before;
    std::function<void(FormDriver&)> pick;
    const char* after;
  };
  // clang-format off
  const Case cases[] = {
      {"", [](FormDriver& ui) { ui.PickItem("ComboBox1", "*"); }, "*"},
      {"+", [](FormDriver& ui) { ui.PickItem("ComboBox1", "^"); }, "^"},
      {"%", [](FormDriver& ui) { ui.PickItem("ComboBox1", "%"); }, "%"},  // the same item again
      {"x", [](FormDriver& ui) { ui.PickItem("ComboBox1", "-"); }, "-"},
      // The arrow keys pick the next item of the list, as a click in it does.
      {"", [](FormDriver& ui) { ui.Focus("ComboBox1"); ui.Press(Qt::Key_Down); }, "+"},
      {"", [](FormDriver& ui) { ui.Focus("ComboBox1"); ui.Press(Qt::Key_Down); ui.Press(Qt::Key_Down); }, "-"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("'") + c.before + "' -> '" + c.after + "'");
    Restart();
    Write(ui, "ComboBox1", c.before);
    zelmarin->EditResult.SetColor(clAqua);
    CalcState.PendingOperator = '-';
    CalcState.Operand1 = 5;
    c.pick(ui);
    EXPECT_EQ(ui.Text("ComboBox1"), c.after);
    EXPECT_EQ(ui.Color("Edit1"), clBtnShadow);
    EXPECT_EQ(ui.Color("Edit2"), clBtnShadow);
    EXPECT_EQ(CalcState.ActiveInput, 0);
    EXPECT_EQ(ui.Color("EditResult"), clMaroon);
    EXPECT_EQ(CalcState.PendingOperator, 0);
    EXPECT_EQ(CalcState.Operand1, 0);
  }
}

TEST_F(TwoOperandTest, APickedOperatorIsTheOneTheCalculationUses) {
  ui.Type("9");
  ui.PickItem("ComboBox1", "-");
  ui.TypeInto("Edit2", "4\r");
  EXPECT_EQ(ui.Text("EditResult"), "5");
  EXPECT_EQ(ui.FocusedName(), "EditResult");
}

}  // namespace
