// The stopwatch of the start-up benchmark (bench/startup.sh): starts a program and waits,
// blocked on the X server's events instead of polling it, until the program maps a
// top-level window whose name begins with TITLE, and then until the program first draws
// into that window. One second after the start it reads the program's memory, ends the
// program and prints one line (the program's own standard output is dropped):
//   MICROSECONDS_TO_MAPPED MICROSECONDS_TO_DRAWN RSS_KIB PRIVATE_DIRTY_KIB NAME
// The times run from just before the program is started to the server's MapNotify of the
// window and to its first DamageNotify (the X DAMAGE extension: the first picture the
// program puts into the window). The memory is VmRSS and the pages the program has
// written itself (Private_Dirty of /proc/PID/smaps_rollup).
//
// Without a window manager the window is mapped as a child of the root window. A
// reparenting window manager (openbox) puts it into a frame of its own first and maps it
// there: the stopwatch follows every top-level window from its creation, so it sees the
// program's window mapped inside the frame too. A poller (xwininfo in a loop) competes
// with the program for the server and the processors and slows what it measures, the bare
// window by about 30 ms on a 50 ms start.
//   map_watch TITLE PROGRAM [ARGS...]    exit code 1: no such window, or not drawn, within 30 s
// Needs $DISPLAY; built by bench/startup.sh against Xlib and libXdamage.

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <fcntl.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <thread>

namespace {

long long NowUs() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The value in kB of the line FIELD ("VmRSS:", "Private_Dirty:") of a /proc file, -1 when
// it has none.
long KibField(const std::string& path, const std::string& field) {
  std::ifstream file(path);
  for (std::string line; std::getline(file, line);) {
    if (line.rfind(field, 0) == 0) return std::stol(line.substr(field.size()));
  }
  return -1;
}

// A window may be gone by the time the stopwatch looks at it (the program's own short-lived
// windows): such errors are not the program's failure.
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

// The window's name as its title bar shows it: _NET_WM_NAME (UTF-8), else WM_NAME.
std::string NameOf(Display* display, Window window) {
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &count, &after, &data) ==
          Success &&
      data != nullptr) {
    std::string name(reinterpret_cast<char*>(data), count);
    XFree(data);
    return name;
  }
  char* name = nullptr;
  if (XFetchName(display, window, &name) == 0 || name == nullptr) return "";
  std::string result(name);
  XFree(name);
  return result;
}

// The viewable window named TITLE... at or below `window` (a window manager's frame holds
// the program's window a level or two down), 0 when there is none.
Window NamedViewable(Display* display, Window window, const std::string& title, int depth) {
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display, window, &attributes) == 0 || attributes.map_state != IsViewable) return 0;
  if (NameOf(display, window).rfind(title, 0) == 0) return window;
  if (depth == 0) return 0;
  Window root, parent, *children = nullptr;
  unsigned int count = 0;
  Window found = 0;
  if (XQueryTree(display, window, &root, &parent, &children, &count) != 0) {
    for (unsigned int i = 0; i < count && found == 0; ++i)
      found = NamedViewable(display, children[i], title, depth - 1);
    if (children != nullptr) XFree(children);
  }
  return found;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: map_watch TITLE PROGRAM [ARGS...]\n", stderr);
    return 2;
  }
  const std::string title = argv[1];
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fputs("map_watch: no X display\n", stderr);
    return 2;
  }
  int damageEvent = 0, damageError = 0;
  if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
    std::fputs("map_watch: the X server has no DAMAGE extension\n", stderr);
    return 2;
  }
  XSetErrorHandler(IgnoreErrors);
  const Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  XSync(display, False);

  const long long start = NowUs();
  const pid_t pid = fork();
  if (pid == 0) {
    close(ConnectionNumber(display));
    const int null = open("/dev/null", O_WRONLY);  // this program's output is the one line
    dup2(null, STDOUT_FILENO);
    close(null);
    execvp(argv[2], argv + 2);
    _exit(127);
  }
  const auto giveUp = [&](const char* why) {
    std::fprintf(stderr, "map_watch: %s %s\n", argv[2], why);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return 1;
  };

  // Every top-level window is followed from its creation: its own map (inside a frame of
  // the window manager) and what is drawn into it.
  std::map<Window, Damage> followed;
  Window window = 0;  // the program's window, once mapped
  long long mapped = -1, drawn = -1;
  std::string name;
  const auto mappedNow = [&](Window w, long long at) {
    window = w;
    mapped = at;
    name = NameOf(display, w);
  };
  while (drawn < 0) {
    while (drawn < 0 && XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      const long long at = NowUs();
      if (event.type == CreateNotify && event.xcreatewindow.parent == root) {
        const Window w = event.xcreatewindow.window;
        XSelectInput(display, w, StructureNotifyMask);
        followed.emplace(w, XDamageCreate(display, w, XDamageReportNonEmpty));
      } else if (event.type == MapNotify && mapped < 0) {
        const Window w = event.xmap.window;
        if (NameOf(display, w).rfind(title, 0) == 0) {
          mappedNow(w, at);
        } else if (event.xmap.event == root) {
          // A frame mapped before the stopwatch followed the window inside it.
          if (const Window inside = NamedViewable(display, w, title, 2); inside != 0) mappedNow(inside, at);
        }
      } else if (event.type == damageEvent + XDamageNotify) {
        const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
        if (mapped >= 0 && damage.drawable == window) drawn = at;
      }
    }
    if (drawn >= 0) break;
    if (waitpid(pid, nullptr, WNOHANG) == pid) {
      std::fprintf(stderr, "map_watch: %s ended before it showed and drew a window named %s\n", argv[2], title.c_str());
      return 1;
    }
    if (NowUs() - start > 30'000'000) return giveUp("showed and drew no such window in 30 s");
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(ConnectionNumber(display), &readable);
    timeval wait{0, 100'000};  // also to notice a program that ends
    select(ConnectionNumber(display) + 1, &readable, nullptr, nullptr, &wait);
  }

  const long long rest = 1'000'000 - (NowUs() - start);
  if (rest > 0) std::this_thread::sleep_for(std::chrono::microseconds(rest));
  const std::string proc = "/proc/" + std::to_string(pid);
  const long rss = KibField(proc + "/status", "VmRSS:");
  const long privateDirty = KibField(proc + "/smaps_rollup", "Private_Dirty:");
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  for (const auto& [w, damage] : followed) XDamageDestroy(display, damage);
  XCloseDisplay(display);
  std::printf("%lld %lld %ld %ld %s\n", mapped - start, drawn - start, rss, privateDirty, name.c_str());
  return 0;
}
