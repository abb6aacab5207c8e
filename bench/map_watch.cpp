// The stopwatch of the start-up benchmark (bench/startup.sh): starts a program and waits,
// blocked on the X server's events instead of polling it, until the program maps a
// top-level window whose name begins with TITLE. Then, one second after the start, it
// reads the program's resident memory, ends the program and prints one line (the
// program's own standard output is dropped):
//   MICROSECONDS_TO_MAPPED RSS_KIB NAME
// The time runs from just before the program is started to the server's MapNotify. A
// poller (xwininfo in a loop) competes with the program for the server and the processors
// and slows what it measures, the bare window by about 30 ms on a 50 ms start.
//   map_watch TITLE PROGRAM [ARGS...]    exit code 1: no such window within 30 s
// Needs $DISPLAY; built by bench/startup.sh against Xlib (libx11-dev).

#include <X11/Xlib.h>
#include <fcntl.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

namespace {

long long NowUs() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

long RssKib(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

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

  long long mapped = -1;
  std::string name;
  while (mapped < 0) {
    while (mapped < 0 && XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type != MapNotify || event.xmap.event != root) continue;
      const long long at = NowUs();
      name = NameOf(display, event.xmap.window);
      if (name.rfind(title, 0) == 0) mapped = at;
    }
    if (mapped >= 0) break;
    if (waitpid(pid, nullptr, WNOHANG) == pid) {
      std::fprintf(stderr, "map_watch: %s ended before it showed a window named %s\n", argv[2], title.c_str());
      return 1;
    }
    if (NowUs() - start > 30'000'000) return giveUp("showed no such window in 30 s");
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(ConnectionNumber(display), &readable);
    timeval wait{0, 100'000};  // also to notice a program that ends
    select(ConnectionNumber(display) + 1, &readable, nullptr, nullptr, &wait);
  }

  const long long rest = 1'000'000 - (NowUs() - start);
  if (rest > 0) std::this_thread::sleep_for(std::chrono::microseconds(rest));
  const long rss = RssKib(pid);
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  XCloseDisplay(display);
  std::printf("%lld %ld %s\n", mapped - start, rss, name.c_str());
  return 0;
}
