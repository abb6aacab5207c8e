#include "window_layer/qt/platform_choice.h"

#include <dlfcn.h>
#include <wayland-client.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <type_traits>

namespace layer {
namespace {

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// What the question for a seat needs of libwayland-client, from the library loaded when a
// Wayland display is asked (Qt's Wayland platform loads it then anyway): linked to the
// program, the library and the two it needs would be loaded, and their symbols bound, at
// every start, on X too. Nullptr where it cannot be loaded.
struct WaylandClient {
  wl_display* (*connect)(const char* name);
  void (*disconnect)(wl_display* display);
  int (*roundtrip)(wl_display* display);
  wl_proxy* (*marshalFlags)(wl_proxy* proxy, std::uint32_t opcode, const wl_interface* interface, std::uint32_t version,
                            std::uint32_t flags, ...);
  std::uint32_t (*version)(wl_proxy* proxy);
  int (*addListener)(wl_proxy* proxy, void (**implementation)(void), void* data);
  void (*destroy)(wl_proxy* proxy);
  const wl_interface* registryInterface;
};

const WaylandClient* LoadedWaylandClient() {
  static const WaylandClient* loaded = []() -> const WaylandClient* {
    void* library = dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) return nullptr;
    static WaylandClient client;
    const auto find = [library](auto& function, const char* name) {
      function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(library, name));
      return function != nullptr;
    };
    const bool found =
        find(client.connect, "wl_display_connect") && find(client.disconnect, "wl_display_disconnect") &&
        find(client.roundtrip, "wl_display_roundtrip") && find(client.marshalFlags, "wl_proxy_marshal_flags") &&
        find(client.version, "wl_proxy_get_version") && find(client.addListener, "wl_proxy_add_listener") &&
        find(client.destroy, "wl_proxy_destroy") && find(client.registryInterface, "wl_registry_interface");
    return found ? &client : nullptr;
  }();
  return loaded;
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
// after one round trip are what the compositor offers. (What the protocol's header does
// inline for wl_display_get_registry, wl_registry_add_listener and wl_registry_destroy is
// done here through the loaded library.)
bool WaylandDisplayHasSeat() {
  const WaylandClient* wl = LoadedWaylandClient();
  if (wl == nullptr) return true;
  wl_display* display = wl->connect(nullptr);
  if (display == nullptr) return true;
  bool seat = false;
  static const wl_registry_listener listener = {
      [](void* data, wl_registry*, std::uint32_t, const char* interface, std::uint32_t) {
        if (std::strcmp(interface, "wl_seat") == 0) *static_cast<bool*>(data) = true;
      },
      [](void*, wl_registry*, std::uint32_t) {},
  };
  auto* asking = reinterpret_cast<wl_proxy*>(display);
  wl_proxy* registry =
      wl->marshalFlags(asking, WL_DISPLAY_GET_REGISTRY, wl->registryInterface, wl->version(asking), 0, nullptr);
  wl->addListener(registry, reinterpret_cast<void (**)(void)>(const_cast<wl_registry_listener*>(&listener)), &seat);
  const bool answered = wl->roundtrip(display) >= 0;
  wl->destroy(registry);
  wl->disconnect(display);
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
