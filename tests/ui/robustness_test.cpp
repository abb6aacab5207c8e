// Any key, any paste, any click order: the window keeps working, and whatever fails
// ends in the error report. A fixed pseudo-random session of real input events.

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <random>

#include "tests/ui/ui_fixture.h"
#include "zelmarin1/main_window.h"

namespace {

using RobustnessTest = ProgramTest;

TEST_F(RobustnessTest, ARandomSessionLeavesAWorkingWindow) {
  std::mt19937 random(20040627);
  auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
  const std::vector<std::string> keys = {"0", "1", "5", "9", ",",  ".",  "-",    "+", "*", "/", "%",
                                         "^", "E", "e", " ", "\r", "\b", "\x1b", "a", "Ж", "=", "✓"};
  const std::vector<int> special = {Qt::Key_Up, Qt::Key_Down, Qt::Key_Tab, Qt::Key_F1, Qt::Key_Delete, Qt::Key_Home};
  const std::vector<std::string> controls = {"Edit1",   "Edit2",   "EditResult", "ComboBox1", "Button1", "Button2",
                                             "Button3", "Button4", "Button5",    "Button6",   "Button7", "Button8"};
  const std::vector<std::string> pastes = {"12345678901234567890123456789", "--5", "1E4933",  "1,,2", "-",
                                           std::string(300, '9'),           "абв", "1E-4950", "",     "5E"};
  for (int step = 0; step < 3000; ++step) {
    switch (pick(8)) {
      case 0:
      case 1:
      case 2: ui.Type(keys[pick(keys.size())]); break;
      case 3: ui.Press(special[pick(special.size())]); break;
      case 4: ui.Click(controls[pick(controls.size())]); break;
      case 5:
        QApplication::clipboard()->setText(QString::fromStdString(pastes[pick(pastes.size())]));
        ui.Press(Qt::Key_V, Qt::ControlModifier);
        break;
      case 6: ui.MoveMouseOnForm(static_cast<int>(pick(345)), static_cast<int>(pick(116))); break;
      case 7: ui.PickItem("ComboBox1", std::string(1, "+-/*%^"[pick(6)])); break;
    }
    // A panel may have taken the front: the user comes back to the main window.
    if (QApplication::activeWindow() != zelmarin->Window()) QApplication::setActiveWindow(zelmarin->Window());
    if (QApplication::focusWidget() == nullptr || QApplication::focusWidget()->window() != zelmarin->Window()) {
      ui.Click("Edit1");
    }
  }
  for (const ShownMessage& m : dialogs.messages) {
    if (m.kind == TMessageKind::PlainDialog) {
      EXPECT_EQ(m.text.rfind("Извините, ошибочка вышла - ", 0), 0u);
    }
  }
  // The window still takes input as usual.
  ui.Click("Button4");
  ui.Type("7");
  EXPECT_EQ(ui.Text("Edit1"), "7");
}

}  // namespace
