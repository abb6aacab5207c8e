// The program in a Wayland session without an X display: it runs on Wayland, where the
// compositor places every window, and each of its windows opens, takes input and goes
// away again. The session is weston's headless one, whose display has no seat (no
// keyboard, no pointer): there no person can type, so the clicks and keys come through
// Qt's own entry for a window system's input (QWindowSystemInterface, which QTest's
// window events use), as the Wayland plugin would hand them on; the program reaches
// for the seat's input method itself when a field takes the focus, and Qt's Wayland
// plugin must not be led into its fault there.
//   with_window_manager.sh --session weston wayland_session_test

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "Unit2/about_form.h"
#include "Unit3/memory_form.h"
#include "Unit4/dop_form.h"
#include "core/cp1251.h"
#include "window_layer/application.h"
#include "window_layer/dispatch.h"
#include "window_layer/menu.h"
#include "zelmarin/except_class.h"
#include "zelmarin/program_forms.h"
#include "zelmarin1/main_window.h"

namespace {

TExceptClass TestExceptClass;

// Waits, running the message loop, until `condition` holds; a guard against a stall
// only (20 s without success fails the test), no measure of speed.
bool WaitUntil(const std::function<bool()>& condition, const std::string& what) {
  QElapsedTimer timer;
  timer.start();
  while (!condition()) {
    if (timer.elapsed() > 20000) {
      ADD_FAILURE() << "stalled waiting until " << what;
      return false;
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

std::string Text(const TEdit& edit) { return Cp1251ToUtf8(edit.Text()); }

// A window the compositor shows: Qt has its surface exposed.
bool Shown(const TForm& form) {
  return form.Visible() && form.Window()->windowHandle() != nullptr && form.Window()->windowHandle()->isExposed();
}

// A click on the centre of a control, and keys, as the window system hands them in.
void Click(TControl& control) {
  QWidget* widget = control.Widget();
  QWindow* window = widget->window()->windowHandle();
  QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, widget->mapTo(widget->window(), widget->rect().center()));
}
void Type(QWidget* into, const char* keys) {
  for (const char* k = keys; *k != '\0'; ++k) {
    const Qt::Key key = *k == '\r' ? Qt::Key_Return : *k == '\x1b' ? Qt::Key_Escape : Qt::Key(*k);
    QTest::keyClick(into->window()->windowHandle(), key, Qt::NoModifier);
  }
}
// An item of the main menu's bar, clicked where the bar shows it.
void ClickMenuBar(const std::string& itemName) {
  QAction* action = zelmarin->MainMenu1.Find(itemName)->Action();
  for (QObject* host : action->associatedObjects()) {
    if (auto* bar = qobject_cast<QMenuBar*>(host); bar != nullptr && bar->isVisible()) {
      QTest::mouseClick(bar->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                        bar->mapTo(bar->window(), bar->actionGeometry(action).center()));
      return;
    }
  }
  ADD_FAILURE() << "no menu bar entry " << itemName;
}

class WaylandSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetFailureHook([](TObject* sender, const Exception& e) { TestExceptClass.HandleException(sender, e); });
    CreateProgramForms();
    zelmarin->Show();
    ASSERT_TRUE(WaitUntil([] { return Shown(*zelmarin); }, "the main window is shown"));
  }
  void TearDown() override {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (widget->isVisible() && widget != zelmarin->Window()) widget->hide();
    }
    Application.DestroyForms();
    SetFailureHook(nullptr);
  }
};

// Started with the session's environment alone, the program runs on Wayland.
TEST_F(WaylandSessionTest, RunsOnWaylandWhereNoXDisplayIs) {
  EXPECT_EQ(std::getenv("DISPLAY"), nullptr);
  EXPECT_EQ(QGuiApplication::platformName().toStdString(), "wayland");
}

// "C", 16, "√", 1: a field with the focus and the caret, typed into; the function
// panel's button works on it and gives it the keyboard back.
TEST_F(WaylandSessionTest, FieldsTakeClicksAndKeysAndThePanelWorksOnThem) {
  Click(zelmarin->Button4);
  ASSERT_TRUE(WaitUntil([] { return zelmarin->Edit1.Focused(); }, "\"C\" gives the first input the focus"));
  Type(zelmarin->Edit1.Widget(), "16");
  ASSERT_TRUE(WaitUntil([] { return Text(zelmarin->Edit1) == "16"; }, "16 is typed"));
  ClickMenuBar("N1");
  ASSERT_TRUE(WaitUntil([] { return Shown(*DopForm); }, "the functions panel is shown"));
  Click(DopForm->KorButton);
  ASSERT_TRUE(WaitUntil([] { return Text(zelmarin->Edit1) == "4"; }, "the root is taken"));
  Type(zelmarin->Edit1.Widget(), "1");
  EXPECT_TRUE(WaitUntil([] { return Text(zelmarin->Edit1) == "41"; }, "the first input reads 41"));
  // The memory panel opens with a stored value.
  Click(zelmarin->Button1);
  EXPECT_TRUE(WaitUntil([] { return Shown(*MemoryForm); }, "the memory panel is shown"));
  EXPECT_EQ(Text(MemoryForm->Edit1), "41");
  // The panel goes away from the menu again, and the fields still take keys.
  ClickMenuBar("N1");
  EXPECT_TRUE(WaitUntil([] { return !DopForm->Visible(); }, "the functions panel is hidden"));
  Click(zelmarin->Button4);
  Type(zelmarin->Edit1.Widget(), "7");
  EXPECT_TRUE(WaitUntil([] { return Text(zelmarin->Edit1) == "7"; }, "a key reaches the first input"));
}

// A message box opens over the main window, takes its key and goes away; the program
// takes input again. The box's modal loop runs inside the key that opens it: what the
// user does in the box runs from that loop.
TEST_F(WaylandSessionTest, AMessageBoxOpensAndGoesAwayWithItsKey) {
  Click(zelmarin->Edit2);
  ASSERT_TRUE(WaitUntil([] { return zelmarin->Edit2.Focused(); }, "the second input has the focus"));
  std::string caption;
  bool closed = false;
  QTimer::singleShot(0, [&] {
    QWidget* box = nullptr;
    if (!WaitUntil(
            [&] {
              box = QApplication::activeModalWidget();
              return box != nullptr && box->windowHandle() != nullptr && box->windowHandle()->isExposed();
            },
            "the message box is shown")) {
      if (box != nullptr) box->hide();
      return;
    }
    caption = box->windowTitle().toStdString();
    Type(box, "\x1b");
    closed = WaitUntil([] { return QApplication::activeModalWidget() == nullptr; }, "Escape closes the box");
  });
  Type(zelmarin->Edit2.Widget(), "\r");  // both inputs empty: "Ошибка ввода", until it is closed
  ASSERT_TRUE(WaitUntil([&] { return closed; }, "the box is closed"));
  EXPECT_EQ(caption, "Ошибка ввода");
  Click(zelmarin->Button4);
  Type(zelmarin->Edit1.Widget(), "5");
  EXPECT_TRUE(WaitUntil([] { return Text(zelmarin->Edit1) == "5"; }, "a key reaches the first input"));
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (wayland == nullptr || *wayland == '\0') {
    std::fputs("no Wayland display: run under tests/desktop/with_window_manager.sh --session weston\n", stderr);
    return 77;
  }
  InitializeProgram(argc, argv, nullptr);  // each test installs its own failure hook
  const int result = RUN_ALL_TESTS();
  Application.Finalize();
  return result;
}
