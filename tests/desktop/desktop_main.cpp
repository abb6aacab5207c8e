// The main of the desktop test programs: the program's window system chosen as the
// program chooses it in the session that with_window_manager.sh started, its title and
// help file.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "window_layer/application.h"
#include "zelmarin/program_forms.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') {
    std::fputs("no X display: run under tests/desktop/with_window_manager.sh\n", stderr);
    return 77;
  }
  InitializeProgram(argc, argv, nullptr);  // each test installs its own failure hook
  const int result = RUN_ALL_TESTS();
  Application.Finalize();
  return result;
}
