// The main window's layout, start state, and focus and colour rule.

#include <QApplication>
#include <QTest>

#include "tests/ui/ui_fixture.h"
#include "zelmarin1/main_window.h"

namespace {

using MainWindowTest = ProgramTest;

TEST_F(MainWindowTest, OpensWithTheFirstInputActive) {
  EXPECT_EQ(ui.FocusedName(), "Edit1");
  EXPECT_EQ(ui.Color("Edit1"), clWhite);
  EXPECT_EQ(ui.Color("Edit2"), clBtnShadow);
  EXPECT_EQ(ui.Color("EditResult"), clMaroon);
  EXPECT_EQ(CalcState.ActiveInput, 1);
  EXPECT_EQ(zelmarin->Caption(), "\xC7\xE5\xEB\xEC\xE0\xF0\xE8\xED");  // Зелмарин
}

TEST_F(MainWindowTest, DownArrowInTheFirstInputActivatesTheSecond) {
  ui.Press(Qt::Key_Down);
  EXPECT_EQ(ui.FocusedName(), "Edit2");
  EXPECT_EQ(ui.Color("Edit1"), clBtnShadow);
  EXPECT_EQ(ui.Color("Edit2"), clWhite);
  EXPECT_EQ(CalcState.ActiveInput, 2);
}

}  // namespace
