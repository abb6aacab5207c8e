#include "tests/window_cases/window_cases.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>

namespace window_cases {

// ---- Keys ----

std::vector<Key> ParseKeys(const std::string& keys) {
  struct NamedKey {
    const char* name;
    Key::Named key;
  };
  static const NamedKey kNamed[] = {
      {"{Down}", Key::Named::Down},   {"{Up}", Key::Named::Up},   {"{Left}", Key::Named::Left},
      {"{Right}", Key::Named::Right}, {"{Tab}", Key::Named::Tab}, {"{ShiftTab}", Key::Named::ShiftTab},
      {"{F10}", Key::Named::F10},
  };
  std::vector<Key> parsed;
  for (std::size_t i = 0; i < keys.size();) {
    const unsigned char c = static_cast<unsigned char>(keys[i]);
    if (c == '{') {
      bool found = false;
      for (const NamedKey& n : kNamed) {
        if (keys.compare(i, std::char_traits<char>::length(n.name), n.name) == 0) {
          parsed.push_back({n.key, 0});
          i += std::char_traits<char>::length(n.name);
          found = true;
          break;
        }
      }
      if (found) continue;
    }
    if (c == '\r' || c == '\b' || c == 0x1B) {
      parsed.push_back({c == '\r' ? Key::Named::Enter : c == '\b' ? Key::Named::Backspace : Key::Named::Escape, 0});
      ++i;
      continue;
    }
    // One character of UTF-8.
    char32_t character = c;
    int more = 0;
    if (c >= 0xF0) {
      character = c & 0x07;
      more = 3;
    } else if (c >= 0xE0) {
      character = c & 0x0F;
      more = 2;
    } else if (c >= 0xC0) {
      character = c & 0x1F;
      more = 1;
    }
    ++i;
    for (; more > 0 && i < keys.size(); --more, ++i) character = (character << 6) | (keys[i] & 0x3F);
    parsed.push_back({Key::Named::None, character});
  }
  return parsed;
}

// ---- Checks, steps ----

namespace {

Check MakeCheck(Check::What what, std::string target) {
  Check check;
  check.what = what;
  check.target = std::move(target);
  return check;
}

Step MakeStep(Step::Act act, std::string target, std::string keys, std::vector<Box> boxes) {
  Step step;
  step.act = act;
  step.target = std::move(target);
  step.keys = std::move(keys);
  step.boxes = std::move(boxes);
  return step;
}

}  // namespace

Check Text(std::string control, std::string text) {
  Check check = MakeCheck(Check::What::Text, std::move(control));
  check.text = std::move(text);
  return check;
}
Check Focus(std::string control) { return MakeCheck(Check::What::Focus, std::move(control)); }
Check Colour(std::string control, TColor colour) {
  Check check = MakeCheck(Check::What::Colour, std::move(control));
  check.colour = colour;
  return check;
}
Check Shown(std::string form) { return MakeCheck(Check::What::Shown, std::move(form)); }
Check Hidden(std::string form) { return MakeCheck(Check::What::Hidden, std::move(form)); }
Check DockedLeft(std::string form) { return MakeCheck(Check::What::DockedLeft, std::move(form)); }
Check DockedRight(std::string form) { return MakeCheck(Check::What::DockedRight, std::move(form)); }
Check ActiveInput(int field) {
  Check check = MakeCheck(Check::What::ActiveInput, {});
  check.number = field;
  return check;
}

Check Check::On(std::string only) const {
  Check check = *this;
  check.backEnd = std::move(only);
  return check;
}

Step Step::Then(std::vector<Check> after) const {
  Step step = *this;
  step.checks = std::move(after);
  return step;
}

Step Keys(std::string keys, std::vector<Box> boxes) {
  return MakeStep(Step::Act::Type, {}, std::move(keys), std::move(boxes));
}
Step Click(std::string control, std::vector<Box> boxes) {
  return MakeStep(Step::Act::Click, std::move(control), {}, std::move(boxes));
}
Step ClickField(std::string box) { return MakeStep(Step::Act::ClickField, std::move(box), {}, {}); }
Step DoubleClick(std::string control) { return MakeStep(Step::Act::DoubleClick, std::move(control), {}, {}); }
Step Pick(std::string box, std::string item) { return MakeStep(Step::Act::Pick, std::move(box), std::move(item), {}); }

// ---- The runner ----

namespace {

std::string Hex(TColor colour) {
  char text[32];
  std::snprintf(text, sizeof text, "RGB(%u, %u, %u)", GetRValue(colour), GetGValue(colour), GetBValue(colour));
  return text;
}

void Verify(const Check& check, Driver& driver) {
  if (!check.backEnd.empty() && check.backEnd != driver.BackEnd()) return;
  const std::string cannot = driver.CannotCheck(check);
  if (!cannot.empty()) {
    // Said once a run, in the test's output.
    static std::set<std::string> said;
    if (said.insert(cannot).second)
      std::printf("[   NOTE   ] not checked on %s: %s\n", driver.BackEnd(), cannot.c_str());
    return;
  }
  switch (check.what) {
    case Check::What::Text: EXPECT_EQ(driver.Text(check.target), check.text) << "the text of " << check.target; break;
    case Check::What::Focus: EXPECT_EQ(driver.Focused(), check.target) << "the focus"; break;
    case Check::What::Colour: {
      const TColor wanted = driver.Resolved(check.colour);
      driver.Eventually([&] { return driver.DrawnColour(check.target) == wanted; });
      EXPECT_EQ(Hex(driver.DrawnColour(check.target)), Hex(wanted)) << "the colour of " << check.target;
      break;
    }
    case Check::What::Shown: EXPECT_TRUE(driver.FormShown(check.target)) << check.target << " is shown"; break;
    case Check::What::Hidden: EXPECT_FALSE(driver.FormShown(check.target)) << check.target << " is hidden"; break;
    case Check::What::DockedLeft:
    case Check::What::DockedRight: {
      const Frame panel = driver.OuterFrame(check.target);
      const Frame main = driver.OuterFrame("zelmarin");
      if (check.what == Check::What::DockedLeft) {
        EXPECT_EQ(panel.left + panel.width, main.left) << check.target << "'s right edge on the main window's left";
        EXPECT_EQ(panel.top + panel.height, main.top + main.height) << check.target << "'s bottom level";
      } else {
        EXPECT_EQ(panel.left, main.left + main.width) << check.target << "'s left edge on the main window's right";
        EXPECT_EQ(panel.top, main.top) << check.target << "'s top level";
      }
      break;
    }
    case Check::What::ActiveInput: EXPECT_EQ(driver.ActiveInput(), check.number) << "the active input"; break;
  }
}

void ExpectBoxes(const std::vector<Box>& shown, const std::vector<Box>& expected, bool flags) {
  auto seen = [flags](std::vector<Box> boxes) {
    if (!flags) {
      for (Box& box : boxes) box.flags = 0;
    }
    return boxes;
  };
  EXPECT_EQ(seen(shown), seen(expected)) << "the message boxes";
}

}  // namespace

void Run(const Case& c, Driver& driver) {
  SCOPED_TRACE(c.name);
  if (!driver.Start()) {
    ADD_FAILURE() << "the program does not start";
    return;
  }
  for (std::size_t i = 0; i < c.steps.size(); ++i) {
    const Step& step = c.steps[i];
    SCOPED_TRACE("step " + std::to_string(i + 1) + " of " + std::to_string(c.steps.size()));
    switch (step.act) {
      case Step::Act::Type: driver.Type(ParseKeys(step.keys)); break;
      case Step::Act::Click: driver.Click(step.target); break;
      case Step::Act::ClickField: driver.ClickField(step.target); break;
      case Step::Act::DoubleClick: driver.DoubleClick(step.target); break;
      case Step::Act::Pick: driver.Pick(step.target, step.keys); break;
    }
    ExpectBoxes(driver.TakeBoxes(step.boxes.size()), step.boxes, driver.SeesBoxFlags());
    if (!step.checks.empty()) {
      EXPECT_TRUE(driver.Settle()) << "the program takes the step's input";
      for (const Check& check : step.checks) Verify(check, driver);
    }
  }
  EXPECT_TRUE(driver.Settle()) << "the program takes the case's input";
  for (const Check& check : c.checks) Verify(check, driver);
  ExpectBoxes(driver.TakeBoxes(0), {}, driver.SeesBoxFlags());
  driver.Stop();
}

// ---- The table ----

namespace {

const std::string kMain = "zelmarin";
const Box kNoDataBox = core_test::kNoDataBox;
const Box kDivideByZeroBox = core_test::kDivideByZeroBox;
const Box kUndefinedBox = core_test::kUndefinedBox;
const Box kWhatToDoBox{"Что делать-то???", "Вычисление", 0x1020};  // MB_ICONQUESTION | MB_SYSTEMMODAL

// The colours of the two inputs, 'W' white (the active one) and 'S' the shadow colour.
std::vector<Check> Inputs(char edit1, char edit2) {
  return {Colour("Edit1", edit1 == 'W' ? clWhite : clBtnShadow), Colour("Edit2", edit2 == 'W' ? clWhite : clBtnShadow)};
}

std::vector<Check> Joined(std::vector<Check> first, const std::vector<Check>& more) {
  first.insert(first.end(), more.begin(), more.end());
  return first;
}

// A key script of the running calculation in Edit1, typed from the start: what Edit1
// and the operator label show and where the focus is; every key makes Edit1 the active
// input, in white, unless Enter sends the keyboard on to the operation box, which leaves
// both inputs in the shadow colour.
Case Running(std::vector<Step> steps, const char* edit1, const char* label, const char* focus) {
  std::string name = "running calculation '";
  for (const Step& s : steps) {
    for (char c : s.keys) name += c == '\r' ? "\\r" : c == '\b' ? "\\b" : c == 0x1B ? "\\x1b" : std::string(1, c);
  }
  name += "'";
  const bool toTheBox = std::string(focus) == "ComboBox1";
  return {name, std::move(steps),
          Joined({Text("Edit1", edit1), Text("Label1", label), Focus(focus), ActiveInput(1)},
                 Inputs(toTheBox ? 'S' : 'W', 'S'))};
}
Case Running(const char* keys, const char* edit1, const char* label, const char* focus, std::vector<Box> boxes = {}) {
  return Running({Keys(keys, std::move(boxes))}, edit1, label, focus);
}

// An event of the main window's focus and colour rule, after steps that bring the window
// into a telling state: where the focus is, the colours of the inputs, ActiveInput.
Case Rule(const char* name, std::vector<Step> steps, const char* focus, char edit1, char edit2, int activeInput) {
  return {std::string("focus and colour: ") + name, std::move(steps),
          Joined({Focus(focus), ActiveInput(activeInput)}, Inputs(edit1, edit2))};
}

// One step of the keyboard flow through the two-operand calculation and what it leaves.
Step Flow(Step step, const char* focus, const char* edit1, const char* box, const char* edit2, const char* result,
          TColor resultColour, char edit1Colour, char edit2Colour, int activeInput) {
  return step.Then(Joined({Focus(focus), Text("Edit1", edit1), Text("ComboBox1", box), Text("Edit2", edit2),
                           Text("EditResult", result), Colour("EditResult", resultColour), ActiveInput(activeInput)},
                          Inputs(edit1Colour, edit2Colour)));
}

std::vector<Case> MakeCases() {
  std::vector<Case> cases;
  auto add = [&](Case c) { cases.push_back(std::move(c)); };

  // ---- The running calculation in Edit1 ----
  // clang-format off
  add(Running("12", "12", "", "Edit1"));
  add(Running("2+3", "3", "+", "Edit1"));
  // No precedence: each operator applies the pending one first.
  add(Running("2+3*", "5", "*", "Edit1"));
  add(Running("2+3*4\r", "20", "", "Edit1"));
  // In state Operator the left operand is the right one too.
  add(Running("5+\r", "10", "", "Edit1"));
  // A second operator right after the first is ignored.
  add(Running("5+*", "5", "+", "Edit1"));
  add(Running("5+*3\r", "8", "", "Edit1"));
  // After Enter an operator continues from the shown total.
  add(Running("5+5\r-4\r", "6", "", "Edit1"));
  // Backspace edits the shown total; the next digit still replaces the text.
  add(Running("12+3\r\b", "1", "", "Edit1"));
  add(Running("12+3\r\b7", "7", "", "Edit1"));
  // Space clears the entry and keeps the pending operator.
  add(Running("9-5 2\r", "7", "", "Edit1"));
  add(Running("9-5 ", "", "-", "Edit1"));
  // A comma right after an operator starts the right operand as "0,".
  add(Running("3+,5\r", "3,5", "", "Edit1"));
  add(Running("3+.", "0,", "+", "Edit1"));
  add(Running("1.5*2\r", "3", "", "Edit1"));
  add(Running("0,1+0,2\r", "0,3", "", "Edit1"));
  add(Running("7/2\r", "3,5", "", "Edit1"));
  add(Running("1,5,,", "1,5", "", "Edit1"));
  // An operator on an empty field changes nothing but the label.
  add(Running("+", "", "", "Edit1"));
  add(Running("5+ *", "", "+", "Edit1"));
  add(Running("5+ *3\r", "8", "", "Edit1"));
  // Enter with nothing pending: on to the operation box.
  add(Running("12\r", "12", "", "ComboBox1"));
  add(Running("\r", "", "", "ComboBox1"));
  // Enter on an empty field with an operator pending: the message, the operation is dropped.
  add(Running("5+ \r", "", "", "ComboBox1", {kNoDataBox}));
  // A refused division gives 0 as the new total.
  add(Running("8/0\r", "0", "", "Edit1", {kDivideByZeroBox}));
  add(Running("8/0+", "0", "+", "Edit1", {kDivideByZeroBox}));
  add(Running({Keys("8/0+", {kDivideByZeroBox}), Keys("3\r")}, "3", "", "Edit1"));
  // Discarded: '%', '^', '=', letters, Escape.
  add(Running("5%^=aEe\x1b" "2", "52", "", "Edit1"));
  // The maximum length of a typed text is 22 characters.
  add(Running("12345678901234567890123", "1234567890123456789012", "", "Edit1"));
  // clang-format on

  // ---- The focus and colour rule of the main window ----
  // A focus move by itself (Tab, Shift+Tab) changes neither the colours nor ActiveInput:
  // it brings the window into the telling states.
  // clang-format off
  add(Rule("window created", {}, "Edit1", 'W', 'S', 1));
  add(Rule("click in Edit1", {Keys("{Down}"), Click("Edit1")}, "Edit1", 'W', 'S', 1));
  add(Rule("click in Edit2", {Click("Edit2")}, "Edit2", 'S', 'W', 2));
  add(Rule("Down arrow in Edit1", {Keys("{Down}")}, "Edit2", 'S', 'W', 2));
  add(Rule("Up arrow in Edit2", {Keys("{Down}{Up}")}, "Edit1", 'W', 'S', 1));
  // Edit1 keeps its colour: white from the start.
  add(Rule("Up arrow in EditResult", {Keys("{ShiftTab}{Up}")}, "Edit2", 'W', 'W', 2));
  add(Rule("Up arrow in EditResult after Down", {Keys("{Down}{ShiftTab}{ShiftTab}{Up}")}, "Edit2", 'S', 'W', 2));
  add(Rule("C first row", {Keys("{Down}"), Click("Button4")}, "Edit1", 'W', 'S', 1));
  add(Rule("C second row", {Click("Button6")}, "Edit2", 'S', 'W', 2));
  add(Rule("/-/ first row", {Keys("{Down}"), Click("Button5")}, "Edit1", 'W', 'S', 1));
  add(Rule("/-/ second row", {Click("Button7")}, "Edit2", 'S', 'W', 2));
  add(Rule("Tab from Edit1 to Edit2", {Keys("{Tab}")}, "Edit2", 'W', 'S', 1));
  // Leaving the operation box is no pick, also when its text is one of its items that
  // was typed there.
  add(Rule("Tab into the operation box holding a typed operator and on",
           {Keys("{ShiftTab}{ShiftTab}+{ShiftTab}{ShiftTab}{ShiftTab}{Tab}")}, "EditResult", 'S', 'W', 2));
  // Nor is a click into the box's text: its click event is a pick from the list.
  add(Rule("click into the operation box holding a typed operator, then to a button",
           {Keys("{ShiftTab}{ShiftTab}*"), ClickField("ComboBox1"),
            Keys("{ShiftTab}{ShiftTab}{ShiftTab}{ShiftTab}{ShiftTab}")}, "Button4", 'S', 'W', 2));
  // clang-format on
  // A store button: no rule of the main window's moves the focus or the colours. The
  // memory panel it shows takes the keyboard where the window system gives a new window
  // the focus: Windows activates the shown window (the panel's first field), Qt's
  // offscreen platform keeps the clicked button.
  cases.push_back(
      {"focus and colour: click on a store button",
       {Click("Button1")},
       Joined({ActiveInput(1), Focus("Button1").On("Qt"), Focus("MemoryForm.Edit1").On("Win32")}, Inputs('W', 'S'))});

  // ---- The two-operand calculation ----
  // The keyboard flow, start to result, no mouse.
  // clang-format off
  cases.push_back({"two operands: the keyboard flow", {
      Flow(Keys("12.5"), "Edit1", "12,5", "", "", "", clMaroon, 'W', 'S', 1),
      Flow(Keys("\r"), "ComboBox1", "12,5", "", "", "", clMaroon, 'S', 'S', 1),
      // Digits are no operation.
      Flow(Keys("7"), "ComboBox1", "12,5", "", "", "", clMaroon, 'S', 'S', 1),
      Flow(Keys("/"), "Edit2", "12,5", "/", "", "", clMaroon, 'S', 'W', 2),
      Flow(Keys("2\r"), "EditResult", "12,5", "/", "2", "6,25", clAqua, 'S', 'S', 3),
      Flow(Keys("{Up}"), "Edit2", "12,5", "/", "2", "6,25", clAqua, 'S', 'W', 2),
      // Division by zero keeps the result.
      Flow(Keys("\b0\r", {kDivideByZeroBox}), "Edit2", "12,5", "/", "0", "6,25", clAqua, 'S', 'S', 2),
      // A change makes the result stale.
      Flow(Keys("\b4"), "Edit2", "12,5", "/", "4", "6,25", clMaroon, 'S', 'W', 2),
      Flow(Keys("{Up}"), "Edit1", "12,5", "/", "4", "6,25", clMaroon, 'W', 'S', 1),
      // A new first value, Enter: the box is emptied.
      Flow(Keys("\b\b\b\b3\r"), "ComboBox1", "3", "", "4", "6,25", clMaroon, 'S', 'S', 1),
      Flow(Keys("*"), "Edit2", "3", "*", "4", "6,25", clMaroon, 'S', 'W', 2),
      Flow(Keys("\r"), "EditResult", "3", "*", "4", "12", clAqua, 'S', 'S', 3),
  }, {}});
  // clang-format on
  // "=", and a click on the result field, which then is the active field.
  cases.push_back({"two operands: '='",
                   {Keys("7\r-2"), Click("Button3")},
                   Joined({Text("EditResult", "5"), Focus("EditResult"), Colour("EditResult", clAqua), ActiveInput(3)},
                          Inputs('S', 'W'))});
  cases.push_back({"two operands: a click on the result field",
                   {Keys("7\r-2"), Click("EditResult")},
                   Joined({Text("EditResult", "5"), Focus("EditResult"), ActiveInput(3)}, Inputs('S', 'S'))});
  // No operation: the box asks, takes the focus, the unchanged result turns aqua.
  cases.push_back({"two operands: no operation",
                   {Keys("7{Down}2"), Click("Button3", {kWhatToDoBox})},
                   Joined({Focus("ComboBox1"), Text("EditResult", ""), Colour("EditResult", clAqua), ActiveInput(2)},
                          Inputs('S', 'S'))});
  // An empty first value: the focus goes back to it, the result keeps its colour.
  cases.push_back({"two operands: no first value",
                   {Keys("{Down}2"), Click("Button3", {kNoDataBox})},
                   Joined({Focus("Edit1"), Colour("EditResult", clMaroon), ActiveInput(1)}, Inputs('W', 'S'))});
  // The second input takes digits, the comma, Space and Backspace only.
  cases.push_back({"two operands: the keys of the second input",
                   {Keys("{Down}7q8x-+*/%^=E")},
                   Joined({Text("Edit2", "78"), Focus("Edit2")}, Inputs('S', 'W'))});
  cases.push_back({"two operands: the comma and Space in the second input",
                   {Keys("{Down}1.5,"), Keys(" 3,").Then({Text("Edit2", "3,")}), Keys("5\b\b")},
                   {Text("Edit2", "3")}});
  // The operation box takes one operator and sends the keyboard on; other keys are
  // discarded there, Backspace too.
  cases.push_back({"two operands: the keys of the operation box",
                   {Keys("5\r7\b=a,"), Keys("^")},
                   Joined({Text("ComboBox1", "^"), Focus("Edit2"), ActiveInput(2)}, Inputs('S', 'W'))});
  // A picked operator: the box shows it, both inputs turn to the shadow colour, and the
  // calculation uses it.
  cases.push_back(
      {"two operands: an operator picked from the list",
       {Keys("9"), Pick("ComboBox1", "-").Then(Joined({Text("ComboBox1", "-"), ActiveInput(0)}, Inputs('S', 'S'))),
        Click("Edit2"), Keys("4\r")},
       {Text("EditResult", "5"), Focus("EditResult")}});
  // A click into the box's text picks nothing: the operator stays, "=" uses it.
  cases.push_back({"two operands: a click into the operation box keeps its operator",
                   {Keys("3\r*4"), ClickField("ComboBox1"), Click("Button3")},
                   Joined({Text("ComboBox1", "*"), Text("EditResult", "12"), Focus("EditResult")}, Inputs('S', 'W'))});

  // ---- The panels ----
  // The functions panel from the menu bar's first item, docked at the main window's left
  // edge; picked again, hidden.
  cases.push_back({"functions panel: shown and hidden from the menu",
                   {Keys("{F10}\r").Then({Shown("DopForm"), DockedLeft("DopForm")}), Click("Edit1"), Keys("{F10}\r")},
                   {Hidden("DopForm")}});
  // Its buttons work on the active input, which takes the focus back.
  cases.push_back({"functions panel: the square root of the first input",
                   {Keys("16{F10}\r"), Click("DopForm.KorButton")},
                   {Text("Edit1", "4"), Focus("Edit1"), Colour("EditResult", clMaroon)}});
  cases.push_back({"functions panel: in degrees",
                   {Keys("{Down}90{F10}\r"), Click("DopForm.RadioButton2"),
                    Click("DopForm.CosButton").Then({Text("Edit2", "0"), Focus("Edit2")}), Keys("\b90"),
                    Click("DopForm.TgButton", {kUndefinedBox})},
                   {Text("Edit2", "90"), Focus("Edit2"), ActiveInput(2)}});
  // A store button copies its field into the memory panel, docked at the main window's
  // right edge; a double click on a slot copies it back into the active input.
  cases.push_back(
      {"memory panel: store and recall",
       {Keys("7,25"),
        Click("Button1").Then({Shown("MemoryForm"), DockedRight("MemoryForm"), Text("MemoryForm.Edit1", "7,25")}),
        Click("Button4"), DoubleClick("MemoryForm.Edit1")},
       {Text("Edit1", "7,25"), Text("MemoryForm.Edit3", "")}});
  cases.push_back({"memory panel: the result's slot, recalled into the second input",
                   {Keys("6\r*7\r"), Click("Button8").Then({Text("MemoryForm.Edit3", "42"), DockedRight("MemoryForm")}),
                    Click("Edit2"), DoubleClick("MemoryForm.Edit3")},
                   {Text("Edit2", "42"), Colour("EditResult", clMaroon)}});
  return cases;
}

}  // namespace

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = MakeCases();
  return cases;
}

}  // namespace window_cases
