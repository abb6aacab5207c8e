// The main of every window test program: the window system on the offscreen platform
// (unless the environment chose another), the program's title and help file.

#include <gtest/gtest.h>

#include <cstdlib>

#include "window_layer/application.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  Application.Initialize(argc, argv);
  Application.SetTitle("zelmarin");
  Application.SetHelpFile("DEDAVI.HLP");
  const int result = RUN_ALL_TESTS();
  Application.Finalize();
  return result;
}
