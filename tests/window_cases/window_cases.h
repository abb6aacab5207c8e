#pragma once
// One table of window cases for both back-ends of the window layer: key scripts of the
// running and the two-operand calculation, the focus and colour rule of the main window,
// the panels' docking and the message boxes, each as the steps a user takes (keys,
// clicks, picks) and what the windows show afterwards (texts, focus, colours, forms
// shown and where). Each back-end runs the table through a small driver of its own that
// types and clicks through its window system and finds the controls by the names the
// program gives them: tests/ui/window_cases_test.cpp (Qt, the real widgets on the
// offscreen platform) and tests/win32_ui/window_cases_driver.cpp (zelmarin.exe under
// Wine, SendInput). A check that a driver cannot make says so (Driver::CannotCheck).
//
// Control names: "Edit1" is a control of the main window, "DopForm.SinButton" one of
// another form; a form alone is named by its name ("MemoryForm").

#include <functional>
#include <string>
#include <vector>

#include "tests/core/core_test_support.h"
#include "window_layer/colors.h"

namespace window_cases {

using Box = core_test::Box;  // text and caption UTF-8; the flags as MessageBox takes them

// ---- Keys ----

// A key of a step's keys: a character (typed as the keyboard gives it), or a key without
// one. In a step's `keys`, "\r" is Enter, "\b" Backspace, "\x1b" Escape, and a key
// without a character stands in braces: "{Down}", "{Up}", "{Left}", "{Right}", "{Tab}",
// "{ShiftTab}", "{F10}"; every other character (UTF-8) is typed as itself.
struct Key {
  enum class Named { None, Enter, Backspace, Escape, Down, Up, Left, Right, Tab, ShiftTab, F10 };
  Named named = Named::None;
  char32_t character = 0;  // when named is None
};
std::vector<Key> ParseKeys(const std::string& keys);

// ---- Checks ----

struct Check {
  enum class What {
    Text,         // the control shows `text`
    Focus,        // `target` has the keyboard focus ("" for none of the program's controls)
    Colour,       // the control is drawn in `colour` (its background, most of its pixels)
    Shown,        // the form `target` is shown
    Hidden,       // the form `target` is hidden
    DockedLeft,   // the form's outer right edge on the main window's left edge, bottoms level
    DockedRight,  // the form's outer left edge on the main window's right edge, tops level
    ActiveInput,  // the field that the side panels act on (0 box, 1 Edit1, 2 Edit2, 3 result)
  };
  What what = What::Text;
  std::string target;
  std::string text;
  TColor colour = 0;
  int number = 0;
  // The back-end alone whose driver makes the check ("Qt", "Win32"), where the two differ
  // by the window system's own rule; empty for both.
  std::string backEnd;
  Check On(std::string backEnd) const;
};
Check Text(std::string control, std::string text);
Check Focus(std::string control);
Check Colour(std::string control, TColor colour);
Check Shown(std::string form);
Check Hidden(std::string form);
Check DockedLeft(std::string form);
Check DockedRight(std::string form);
Check ActiveInput(int field);

// ---- Steps and cases ----

struct Step {
  enum class Act {
    Type,         // `keys` go to whatever has the focus
    Click,        // a left click in the middle of `target`
    ClickField,   // a left click into the text of the drop-down box `target`, near its left end
    DoubleClick,  // a left double click in the middle of `target`
    Pick,         // `keys` is the item picked with the mouse from the opened list of `target`
  };
  Act act = Act::Type;
  std::string target;
  std::string keys;
  std::vector<Box> boxes;     // the message boxes the step shows, in order; each is closed with OK
  std::vector<Check> checks;  // what holds once the step and its boxes are done
  // The same step with these checks after it.
  Step Then(std::vector<Check> after) const;
};
Step Keys(std::string keys, std::vector<Box> boxes = {});
Step Click(std::string control, std::vector<Box> boxes = {});
Step ClickField(std::string box);
Step DoubleClick(std::string control);
Step Pick(std::string box, std::string item);

// A case: a fresh program (the main window shown and active, Edit1 with the focus), the
// steps in order, and the checks at the end.
struct Case {
  std::string name;
  std::vector<Step> steps;
  std::vector<Check> checks;
};

// The whole table.
const std::vector<Case>& Cases();

// ---- The driver of a back-end ----

// Outer frame of a form, in screen pixels.
struct Frame {
  int left = 0, top = 0, width = 0, height = 0;
};

class Driver {
 public:
  virtual ~Driver() = default;
  virtual const char* BackEnd() = 0;  // "Qt" or "Win32"
  // A fresh program for the next case (false if it does not start); Stop ends it.
  virtual bool Start() = 0;
  virtual void Stop() = 0;

  virtual void Type(const std::vector<Key>& keys) = 0;
  virtual void Click(const std::string& control) = 0;
  virtual void ClickField(const std::string& box) = 0;
  virtual void DoubleClick(const std::string& control) = 0;
  virtual void Pick(const std::string& box, const std::string& item) = 0;
  // The message boxes shown since the last call, each closed with its OK button, waiting
  // for `expected` of them where boxes open apart from the input that raised them. A box
  // that a driver cannot tell the flags of has flags 0.
  virtual std::vector<Box> TakeBoxes(std::size_t expected) = 0;
  // Returns once the program has handled all input sent so far; false if it does not
  // (a box it shows that the step did not expect holds the input).
  virtual bool Settle() = 0;

  virtual std::string Text(const std::string& control) = 0;
  virtual std::string Focused() = 0;
  // The colour the control is drawn in, and the colour a TColor stands for in this
  // window system, both as RGB values.
  virtual TColor DrawnColour(const std::string& control) = 0;
  virtual TColor Resolved(TColor colour) = 0;
  // Whether `holds` holds, once what the program does without input (painting) is done:
  // a driver whose window system paints later waits for it a while.
  virtual bool Eventually(const std::function<bool()>& holds) { return holds(); }
  virtual bool FormShown(const std::string& form) = 0;
  virtual Frame OuterFrame(const std::string& form) = 0;  // "zelmarin" is the main window
  virtual int ActiveInput() = 0;
  // Why this driver cannot make the check, or "" when it can.
  virtual std::string CannotCheck(const Check& check) = 0;
  // Whether the boxes' flags are seen (else only their texts and captions are compared).
  virtual bool SeesBoxFlags() = 0;
};

// Runs the case through the driver, with a failure of the current test for every check
// that does not hold.
void Run(const Case& c, Driver& driver);

}  // namespace window_cases
