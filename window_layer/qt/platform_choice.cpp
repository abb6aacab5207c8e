#include "window_layer/qt/platform_choice.h"

#include <wayland-client.h>

#include <cstdlib>
#include <cstring>

namespace layer {
namespace {

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

}  // namespace

// Qt reads its options with one dash or two, the value in the next argument.
std::string UserPlatform(const WindowSystemSetting& setting) {
  const std::vector<std::string>& args = setting.arguments;
  for (std::size_t i = 1; i + 1 < args.size(); ++i) {
    if (args[i] == "-platform" || args[i] == "--platform") return args[i + 1];
  }
  return setting.qpaPlatform;
}

std::string PlatformToAsk(const WindowSystemSetting& setting) {
  if (!UserPlatform(setting).empty()) return {};
  if (!setting.display.empty()) return "xcb";
  if (!setting.waylandDisplay.empty()) return "wayland";
  return {};
}

bool RunsOnWayland(const WindowSystemSetting& setting) {
  std::string platform = UserPlatform(setting);
  if (platform.empty()) platform = PlatformToAsk(setting);
  return platform.rfind("wayland", 0) == 0;
}

bool UsesWaylandInputMethod(const WindowSystemSetting& setting) {
  return RunsOnWayland(setting) && (setting.inputMethod.empty() || setting.inputMethod == "wayland");
}

WindowSystemSetting CurrentWindowSystemSetting(int argc, char** argv) {
  WindowSystemSetting setting;
  for (int i = 0; i < argc; ++i) setting.arguments.emplace_back(argv[i] != nullptr ? argv[i] : "");
  setting.qpaPlatform = Variable("QT_QPA_PLATFORM");
  setting.display = Variable("DISPLAY");
  setting.waylandDisplay = Variable("WAYLAND_DISPLAY");
  setting.inputMethod = Variable("QT_IM_MODULE");
  return setting;
}

// A connection of its own, closed again before Qt makes its own: the registry's globals
// after one round trip are what the compositor offers.
bool WaylandDisplayHasSeat() {
  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) return true;
  bool seat = false;
  static const wl_registry_listener listener = {
      [](void* data, wl_registry*, std::uint32_t, const char* interface, std::uint32_t) {
        if (std::strcmp(interface, wl_seat_interface.name) == 0) *static_cast<bool*>(data) = true;
      },
      [](void*, wl_registry*, std::uint32_t) {},
  };
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &listener, &seat);
  const bool answered = wl_display_roundtrip(display) >= 0;
  wl_registry_destroy(registry);
  wl_display_disconnect(display);
  return seat || !answered;
}

WindowSystemChoice::WindowSystemChoice(const WindowSystemSetting& setting) {
  const std::string platform = PlatformToAsk(setting);
  if (!platform.empty()) {
    setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
    platformSet_ = true;
  }
  if (UsesWaylandInputMethod(setting) && !WaylandDisplayHasSeat()) {
    inputMethod_ = setting.inputMethod;
    setenv("QT_IM_MODULE", "compose", 1);
    inputMethodSet_ = true;
  }
}

WindowSystemChoice::~WindowSystemChoice() {
  if (platformSet_) unsetenv("QT_QPA_PLATFORM");
  if (inputMethodSet_) {
    if (inputMethod_.empty()) {
      unsetenv("QT_IM_MODULE");
    } else {
      setenv("QT_IM_MODULE", inputMethod_.c_str(), 1);
    }
  }
}

}  // namespace layer
