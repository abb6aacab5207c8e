#pragma once
// Window tests: the program's forms on the offscreen platform, driven by real key and
// mouse events, with recorders in place of every dialog (message boxes, the error
// report, help, the shell), so that nothing modal can stall a test.
//
//   TEST_F(ProgramTest, ClearButtonEmptiesTheFirstInput) {
//     ui.TypeInto("Edit1", "12");
//     ui.Click("Button4");
//     EXPECT_EQ(ui.Text("Edit1"), "");
//     EXPECT_EQ(ui.FocusedName(), "Edit1");
//   }
//
// Texts in and out of the driver are UTF-8; the recorders keep UTF-8 copies too.

#include <gtest/gtest.h>

#include <qnamespace.h>
#include <QPoint>

#include <functional>
#include <string>
#include <vector>

#include "window_layer/form.h"
#include "window_layer/help.h"
#include "window_layer/message_box.h"

class QWidget;

// One message box or plain dialog as the program showed it.
struct ShownMessage {
  std::string text;     // UTF-8; line breaks as shown (CR LF)
  std::string caption;  // UTF-8
  unsigned flags = 0;
  TMessageKind kind = TMessageKind::MessageBox;
};

// Installs recorders for message boxes, help, the shell and modal forms; restores the
// real ones when it goes.
class DialogRecorder {
 public:
  DialogRecorder();
  ~DialogRecorder();
  std::vector<ShownMessage> messages;
  std::vector<THelpRequest> help;
  std::vector<std::string> opened;  // shell "open" requests, UTF-8
  std::vector<std::string> modalForms;
  // Runs while a form is shown modally (the form is visible then); empty: just record.
  TModalHandler onModal;

 private:
  TMessageBoxHandler previousBoxes_;
  THelpHandler previousHelp_;
  TModalHandler previousModal_;
};

// Real input on the offscreen platform for one form: named steps as a user takes them.
class FormDriver {
 public:
  // The form as it is when a step runs (forms are made afresh for every test).
  explicit FormDriver(std::function<TForm*()> form) : form_(std::move(form)) {}
  explicit FormDriver(TForm& form) : form_([&form] { return &form; }) {}
  TForm& Form() const { return *form_(); }
  TControl& Control(const std::string& name) const;
  QWidget* Widget(const std::string& name) const;

  // Keyboard. Keys go to the widget that has the focus, as typing does. In `keys`,
  // "\r" is Enter, "\b" Backspace, "\x1b" Escape; any other character is typed as is.
  void Type(const std::string& keys) const;
  // Puts the focus on the control as the Tab key would (no click), then types.
  void TypeInto(const std::string& name, const std::string& keys) const;
  void Focus(const std::string& name) const;
  // One key with modifiers, e.g. Press(Qt::Key_Down), Press(Qt::Key_V, Qt::ControlModifier).
  void Press(int qtKey, unsigned qtModifiers = 0) const;

  // Mouse, at the control's centre unless a point (client coordinates) is given.
  void Click(const std::string& name) const;
  void Click(const std::string& name, int x, int y) const;
  void DoubleClick(const std::string& name) const;
  void MoveMouseOver(const std::string& name) const;
  // A move over the form's client area; it lands on whatever lies at that point.
  void MoveMouseOnForm(int x, int y) const;
  // Picks an item of a drop-down box from its opened list.
  void PickItem(const std::string& comboName, const std::string& item) const;
  // Runs a menu item as a click on it does.
  void ChooseMenu(const std::string& itemName) const;

  std::string Text(const std::string& name) const;  // edits, boxes, labels; UTF-8
  TColor Color(const std::string& name) const;
  std::string FocusedName() const;  // the control with the focus, "" if none of this form

 private:
  std::function<TForm*()> form_;
};

// ---- Mouse steps on any widget (points in the widget's own coordinates) ----

// The whole sequence of a double click at `at`: press, release, double-click press,
// release.
void DoubleClickAt(QWidget* widget, QPoint at);

// A drag with `button` held: the press at `at` when made, MoveBy for each move of the
// mouse, Release at the end (or when it goes). A move keeps the event's point at `at`
// and puts the pointer at `at` + `by` on the screen, as a window that follows the mouse
// sees it.
//   MouseDrag drag(widget, QPoint(10, 5));
//   EXPECT_TRUE(WindowMoveInProgress());
//   drag.MoveBy(QPoint(30, 20));
//   drag.Release();
class MouseDrag {
 public:
  MouseDrag(QWidget* widget, QPoint at, Qt::MouseButton button = Qt::LeftButton);
  ~MouseDrag();
  MouseDrag(const MouseDrag&) = delete;
  MouseDrag& operator=(const MouseDrag&) = delete;
  void MoveBy(QPoint by) const;
  void Release();

 private:
  QWidget* widget_;
  QPoint at_;
  Qt::MouseButton button_;
  bool held_ = true;
};

// ---- Loops ----

// Runs `loop` (a modal loop or the message loop: a call that returns when the loop
// ends); `firstTurn` runs on the loop's first turn, to close what the loop waits for.
// Should the loop not end within 30 seconds, `stop` ends it, and the answer is false;
// true when the loop ended by itself.
bool RunLoopWithStallGuard(const std::function<void()>& loop, const std::function<void()>& firstTurn,
                           const std::function<void()>& stop);

// The program's four forms, created as start-up creates them, with the main window
// shown and active. Each test starts afresh and leaves no form behind.
class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // A fresh program for the next row of a table: the forms made anew (through the
  // test's own SetUp and TearDown), the recorded messages dropped.
  void Restart();

  DialogRecorder dialogs;
  FormDriver ui;  // the main window

 public:
  ProgramTest();
};
