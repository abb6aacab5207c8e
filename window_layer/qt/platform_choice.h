#pragma once
// The window system the program starts on. In a Wayland session that also offers an X
// display (the desktops start Xwayland for X11 programs), the program runs on X: there
// it places its own windows, which its forms do (the designed place, panels docked to
// the main window, dialogs centred over it), while a Wayland compositor places every
// window itself. A platform the user chose (QT_QPA_PLATFORM, -platform) is kept.
// On Wayland the program keeps clear of a fault of Qt's Wayland plugin (6.4): on a
// display without a seat (no keyboard, no pointer: a headless compositor) whose
// compositor offers a text-input protocol, Qt's Wayland input method reaches for the
// seat's text input when a field takes the focus, and the program ends with SIGSEGV.
// There the program asks for Qt's own compose input method, which needs no seat, in place
// of Qt's Wayland one (chosen by default, or by QT_IM_MODULE=wayland); another input
// method the user chose is left alone.
// Internal to the layer.

#include <string>
#include <vector>

namespace layer {

// What the choice depends on: the program's arguments and the variables of its
// environment that name a display, a platform or an input method.
struct WindowSystemSetting {
  std::vector<std::string> arguments;  // argv, the program's name first
  std::string qpaPlatform;             // QT_QPA_PLATFORM
  std::string display;                 // DISPLAY
  std::string waylandDisplay;          // WAYLAND_DISPLAY
  std::string inputMethod;             // QT_IM_MODULE
};

// The platform the user chose: -platform NAME (or --platform), else QT_QPA_PLATFORM;
// empty where none was chosen.
std::string UserPlatform(const WindowSystemSetting& setting);

// The platform the program asks Qt for: empty where the user chose one (Qt takes that),
// "xcb" where an X display is named, else "wayland" where a Wayland display is, else
// empty (Qt's own default, which finds no display).
std::string PlatformToAsk(const WindowSystemSetting& setting);

// Whether Qt will run on Wayland: the user's platform or the one asked for is one of
// Qt's Wayland platforms ("wayland", "wayland-egl", a list that starts with one).
bool RunsOnWayland(const WindowSystemSetting& setting);
// Whether Qt will use its Wayland input method there (no other one named).
bool UsesWaylandInputMethod(const WindowSystemSetting& setting);

// The setting of this process.
WindowSystemSetting CurrentWindowSystemSetting(int argc, char** argv);

// Whether the Wayland display named in the environment offers a seat; true where it
// cannot be reached (Qt then reports that itself).
bool WaylandDisplayHasSeat();

// Sets the environment for the start of Qt's application object, and puts it back when
// it goes out of scope, so that no program started later inherits the choice.
class WindowSystemChoice {
 public:
  explicit WindowSystemChoice(const WindowSystemSetting& setting);
  ~WindowSystemChoice();
  WindowSystemChoice(const WindowSystemChoice&) = delete;
  WindowSystemChoice& operator=(const WindowSystemChoice&) = delete;

 private:
  bool platformSet_ = false;
  bool inputMethodSet_ = false;
  std::string inputMethod_;  // the user's QT_IM_MODULE, put back
};

}  // namespace layer
