// Closing the main window ends the message loop, and with it the program, also while
// both side panels are shown: by the window's own close command and by "Выход".

#include <QTimer>
#include <QWidget>

#include "Unit3/memory_form.h"
#include "Unit4/dop_form.h"
#include "tests/ui/ui_fixture.h"
#include "window_layer/application.h"
#include "zelmarin1/main_window.h"

namespace {

using ProgramEndTest = ProgramTest;

TEST_F(ProgramEndTest, ClosingTheMainWindowEndsTheLoopWithThePanelsShown) {
  struct Row { const char* how; void (*close)(); };
  const Row rows[] = {
      {"close command", [] { zelmarin->Window()->close(); }},
      {"menu item N5", [] { zelmarin->MainMenu1.Find("N5")->Action()->trigger(); }},
  };
  for (const Row& row : rows) {
    DopForm->Show();
    MemoryForm->Show();
    bool panelsShownAtClose = false;
    QTimer closer;
    closer.setSingleShot(true);
    QObject::connect(&closer, &QTimer::timeout, [&] {
      panelsShownAtClose = DopForm->Visible() && MemoryForm->Visible();
      row.close();
    });
    closer.start(0);
    // Should the loop not end, this ends it, and the check below tells.
    bool stalled = false;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
      stalled = true;
      Application.Terminate();
    });
    guard.start(30000);
    Application.Run();  // shows the main window again, then runs until it closes
    EXPECT_FALSE(stalled) << row.how;
    EXPECT_TRUE(panelsShownAtClose) << row.how;
    EXPECT_FALSE(zelmarin->Visible()) << row.how;
  }
}

}  // namespace
