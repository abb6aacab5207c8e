// Closing the main window ends the message loop, and with it the program, also while
// both side panels are shown: by the window's own close command and by "Выход".

#include <QWidget>

#include "Unit3/memory_form.h"
#include "Unit4/dop_form.h"
#include "tests/ui/ui_fixture.h"
#include "window_layer/application.h"
#include "zelmarin1/main_window.h"

namespace {

using ProgramEndTest = ProgramTest;

TEST_F(ProgramEndTest, ClosingTheMainWindowEndsTheLoopWithThePanelsShown) {
  struct Row {
    const char* how;
    void (*close)();
  };
  const Row rows[] = {
      {"close command", [] { zelmarin->Window()->close(); }},
      {"menu item N5", [] { zelmarin->MainMenu1.Find("N5")->Action()->trigger(); }},
  };
  for (const Row& row : rows) {
    DopForm->Show();
    MemoryForm->Show();
    bool panelsShownAtClose = false;
    const bool ended =
        RunLoopWithStallGuard([] { Application.Run(); },  // shows the main window again, then runs until it closes
                              [&] {
                                panelsShownAtClose = DopForm->Visible() && MemoryForm->Visible();
                                row.close();
                              },
                              [] { Application.Terminate(); });
    EXPECT_TRUE(ended) << row.how;
    EXPECT_TRUE(panelsShownAtClose) << row.how;
    EXPECT_FALSE(zelmarin->Visible()) << row.how;
  }
}

}  // namespace
