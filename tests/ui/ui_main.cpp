// The main of every window test program: the window system on the offscreen platform
// (unless the environment chose another), the program's title and help file.

#include <gtest/gtest.h>

#include <cstdlib>

#include "window_layer/application.h"
#include "zelmarin/program_forms.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  InitializeProgram(argc, argv, nullptr);  // each test installs its own failure hook
  const int result = RUN_ALL_TESTS();
  Application.Finalize();
  return result;
}
