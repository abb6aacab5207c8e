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

// The program's four forms, created as start-up creates them, with the main window
// shown and active. Each test starts afresh and leaves no form behind.
class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  DialogRecorder dialogs;
  FormDriver ui;  // the main window

 public:
  ProgramTest();
};
