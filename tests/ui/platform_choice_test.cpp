// The window system the program asks Qt for, from its arguments and environment: the X
// display wherever one is named (in a Wayland session with Xwayland too), Wayland where
// it is the only display, and a platform the user chose kept as it is; and where Qt's
// Wayland input method would run, for the guard against its fault on a seatless display.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "window_layer/qt/platform_choice.h"

namespace {

using layer::WindowSystemSetting;

struct ChoiceCase {
  const char* what;
  std::vector<std::string> arguments;
  const char* qpaPlatform;
  const char* display;
  const char* waylandDisplay;
  const char* inputMethod;
  const char* asked;   // PlatformToAsk
  bool onWayland;      // RunsOnWayland
  bool waylandMethod;  // UsesWaylandInputMethod
};

// clang-format off
const ChoiceCase kCases[] = {
    {"an X session",                         {"zelmarin"}, "", ":0", "", "", "xcb", false, false},
    {"a Wayland session with Xwayland",      {"zelmarin"}, "", ":0", "wayland-0", "", "xcb", false, false},
    {"a Wayland session without X",          {"zelmarin"}, "", "", "wayland-0", "", "wayland", true, true},
    {"no display at all",                    {"zelmarin"}, "", "", "", "", "", false, false},
    {"QT_QPA_PLATFORM=wayland kept",         {"zelmarin"}, "wayland", ":0", "wayland-0", "", "", true, true},
    {"QT_QPA_PLATFORM=wayland-egl kept",     {"zelmarin"}, "wayland-egl", ":0", "wayland-0", "", "", true, true},
    {"QT_QPA_PLATFORM=offscreen kept",       {"zelmarin"}, "offscreen", "", "wayland-0", "", "", false, false},
    {"QT_QPA_PLATFORM=xcb kept",             {"zelmarin"}, "xcb", "", "wayland-0", "", "", false, false},
    {"-platform wayland kept",               {"zelmarin", "-platform", "wayland"}, "", ":0", "wayland-0", "", "", true, true},
    {"--platform offscreen kept",            {"zelmarin", "--platform", "offscreen"}, "", ":0", "", "", "", false, false},
    {"-platform before QT_QPA_PLATFORM",     {"zelmarin", "-platform", "wayland"}, "xcb", ":0", "wayland-0", "", "", true, true},
    {"-platform without a name",             {"zelmarin", "-platform"}, "", ":0", "wayland-0", "", "xcb", false, false},
    {"Qt's Wayland input method named",      {"zelmarin"}, "", "", "wayland-0", "wayland", "wayland", true, true},
    {"another input method named",           {"zelmarin"}, "", "", "wayland-0", "ibus", "wayland", true, false},
};
// clang-format on

TEST(PlatformChoiceTest, TheXDisplayWhereOneIsElseWaylandAndTheUsersChoiceKept) {
  for (const ChoiceCase& c : kCases) {
    SCOPED_TRACE(c.what);
    const WindowSystemSetting setting{c.arguments, c.qpaPlatform, c.display, c.waylandDisplay, c.inputMethod};
    EXPECT_EQ(layer::PlatformToAsk(setting), c.asked);
    EXPECT_EQ(layer::RunsOnWayland(setting), c.onWayland);
    EXPECT_EQ(layer::UsesWaylandInputMethod(setting), c.waylandMethod);
  }
}

}  // namespace
