#!/usr/bin/env bash
# Set-up, build, start and test of the calculator on Debian 12.
#   ./zelmarin.sh run                 install what the program needs, build it, start it (needs a display)
#   ./zelmarin.sh test                install that and the test tools, build everything, run every test headless,
#                                     the window tests in a sanitizer build and the Windows
#                                     build's under Wine too
#   ./zelmarin.sh windows             install the Windows tools, cross-build the program, the core and
#                                     their tests (the core's listing of results from a Linux
#                                     build of the core alone, for the test that compares them)
#   ./zelmarin.sh bench [--build-only]   install that and Google Benchmark, build the benchmarks, run each one
#   ./zelmarin.sh fuzz [SECONDS [ARG...]]   install clang, build the fuzzer and run it (600 s unless
#                                     told; the ARGs go to the fuzzer)
#   ./zelmarin.sh soak [MINUTES]      long random sessions of the windows under the sanitizers
# As root the missing Debian packages are installed with apt-get; as another user the
# script prints the apt-get command and stops. The build goes to ${ZELMARIN_BUILD_DIR:-build}
# (the Windows build's to ${ZELMARIN_WINDOWS_BUILD_DIR:-<that>-windows}, the windows
# command's Linux build of the core to ${ZELMARIN_CORE_BUILD_DIR:-<that>-core}, the
# fuzzer's to build-fuzz/).
set -euo pipefail
cd "$(dirname "$0")"

BUILD_DIR=${ZELMARIN_BUILD_DIR:-build}
JOBS=${ZELMARIN_JOBS:-$(nproc 2>/dev/null || echo 2)}

# The Debian packages, each named once, in the group of what it is for.
# The build: every command.
BUILD_PACKAGES=(
  cmake ninja-build            # the build system
)
# The Linux build's compiler: run, test, bench, windows (the Linux build of the core,
# whose results the Windows build's are compared with).
COMPILER_PACKAGES=(
  g++                          # the C++20 compiler
)
# Building and running the program: run, test, bench.
PROGRAM_PACKAGES=(
  qt6-base-dev                 # Qt 6 Widgets, with its window-system plugins (X11, offscreen)
  qt6-wayland                  # Qt's Wayland platform, for a Wayland session without an X display
  libxcb1-dev                  # XCB: the window layer reads the frames the X11 window manager states
  libwayland-dev               # the Wayland client library's header: the window layer asks a Wayland display for its
                               # seat, through the library loaded then
  qt6-translations-l10n        # Qt's own texts in Russian (such as the fields' context menu), read at run time
  fonts-dejavu-core            # DejaVu Sans, for any other family a form names
)
# The metric-compatible faces of the forms' Windows font families: run, test, bench,
# windows. The Linux build draws Arial, "MS Sans Serif", Times New Roman and Courier New
# with them; the Wine prefix of the Windows tests maps Arial, Times New Roman and Courier
# New to them (without them Wine's stand-in cuts texts off, "радианы" among them).
FONT_PACKAGES=(
  fonts-liberation             # Liberation Sans, Serif and Mono
)
# A headless X server: test, bench, windows (Wine needs a display even for console programs).
X_SERVER_PACKAGES=(
  xvfb                         # the X server without a screen
)
# The tools that read the X server's windows, and Xlib for the programs that watch them:
# test, bench.
X_TOOLS_PACKAGES=(
  x11-utils                    # xwininfo, xprop: the windows' names, state and properties
  libx11-dev                   # Xlib, for the test programs and the stopwatch that talk to the server
)
# A real window manager on the X server: test, bench (bench/startup.sh --window-manager).
WINDOW_MANAGER_PACKAGES=(
  openbox                      # openbox with its stock settings: frames and places the windows
)
# GoogleTest for the Linux build's tests: test, windows (the program that lists the
# core's results is built on it).
GTEST_PACKAGES=(
  libgtest-dev libgmock-dev    # GoogleTest and GoogleMock
)
# The tests: test.
TEST_PACKAGES=(
  python3                      # tools/include_cycles.py: the window layer's include graph
  locales                      # ru_RU.UTF-8, the locale with a decimal comma that tests also run under
  xfwm4 marco                  # more X11 window managers that know a window's frame before they map it
  mate-settings-daemon-common  # the mouse settings' schema, without which marco ends at its start
  fluxbox                      # an X11 window manager that tells the frame only after the map
  mutter                       # GNOME's compositor: a headless Wayland session with Xwayland
  kwin-wayland                 # KDE's compositor, the same
  kwin-style-breeze            # KDE's own window decoration (KWin draws no frame without one)
  weston                       # a headless Wayland session without X and without a seat
  xwayland                     # the X server of the Wayland sessions
  dbus-daemon                  # dbus-run-session: the Wayland sessions' own session bus
  libgl1-mesa-dri              # Mesa's software renderer, which the compositors draw with
  xdotool libxtst-dev          # input sent through the X server (XTest)
  desktop-file-utils           # desktop-file-validate: the menu entry
  appstream                    # appstreamcli: the AppStream metainfo
  dpkg-dev file                # the Debian package: CPack's Debian generator runs dpkg-shlibdeps and file
  dbus-x11                     # a session bus (dbus-daemon, dbus-launch); it also answers the
                               # accessibility packages' need of one, which would otherwise bring systemd
  at-spi2-core                 # the accessibility bus and registry on the session bus
  python3-pyatspi gir1.2-atspi-2.0   # a screen reader's view of the program over AT-SPI
)
# The Windows build of the program, the core and their tests: test, windows.
WINDOWS_PACKAGES=(
  g++-mingw-w64-x86-64-posix   # the mingw-w64 cross compiler, with posix threads
  googletest                   # GoogleTest's sources, built for Windows
  wine wine64 fonts-wine       # Wine and its fonts, to run the Windows tests
)
# The benchmarks: bench.
BENCH_PACKAGES=(
  libbenchmark-dev             # Google Benchmark
  pkg-config                   # bench/startup.sh builds a bare Qt window and an X11 stopwatch with it
  libxdamage-dev               # the stopwatch sees the program's first picture (the X DAMAGE extension)
  valgrind                     # bench/startup.sh --instructions counts the start-up's instructions
)
# The fuzzer: fuzz.
FUZZ_PACKAGES=(
  clang-14 libclang-rt-14-dev  # clang with libFuzzer and the address and undefined-behaviour sanitizers
)

# install_missing PACKAGE...: installs those of the Debian packages that are missing, as
# root; as another user prints the command and stops.
install_missing() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  ((${#missing[@]})) || return 0
  if [[ $(id -u) -ne 0 ]]; then
    echo "Missing packages. Run as root:" >&2
    echo "  sudo apt-get update && sudo apt-get install -y --no-install-recommends ${missing[*]}" >&2
    exit 1
  fi
  echo "Installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get -o DPkg::Lock::Timeout=600 update -qq </dev/null
  apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}" </dev/null >/dev/null
}

# The core's tests and the window tests also run under a locale with a decimal comma.
install_comma_locale() {
  locale -a 2>/dev/null | grep -qi '^ru_RU\.utf-\?8$' && return 0
  if [[ $(id -u) -ne 0 ]]; then
    echo "Missing locale ru_RU.UTF-8. Run as root:" >&2
    echo "  sudo localedef -i ru_RU -f UTF-8 ru_RU.UTF-8" >&2
    exit 1
  fi
  localedef -i ru_RU -f UTF-8 ru_RU.UTF-8
}

# configure OPTION...: the build folder, with each command's options set explicitly, so
# that one command's choice never carries into another's build.
configure() {
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
}

WINDOWS_BUILD_DIR=${ZELMARIN_WINDOWS_BUILD_DIR:-$BUILD_DIR-windows}
CORE_BUILD_DIR=${ZELMARIN_CORE_BUILD_DIR:-$BUILD_DIR-core}

# The core's results for a fixed sequence of arguments, listed by the Linux build in
# $1/core_results.txt, for the Windows build's test that compares its own listing with it.
list_core_results() {
  "$1"/tests/core/core_results_listing 20000 >"$1/core_results.txt"
}

# The Linux build of the core alone, in a folder of its own (no Qt needed), and its listing.
core_reference() {
  cmake -S . -B "$CORE_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELMARIN_WITH_UI=OFF \
        -DZELMARIN_WITH_TESTS=ON -DZELMARIN_WITH_BENCHMARKS=OFF >/dev/null
  cmake --build "$CORE_BUILD_DIR" -j "$JOBS" --target core_results_listing
  list_core_results "$CORE_BUILD_DIR"
}

# The Windows cross build of the program (the window layer's Win32 back-end), the core and
# their tests, options set explicitly as configure does: optimised as the Linux build,
# without its debug information, which takes the cross compiler a third of its time.
# The argument names the listing of the core's results from the Linux build, which a test
# of the Windows build compares with its own.
build_windows() {
  cmake -S . -B "$WINDOWS_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -DNDEBUG" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -DNDEBUG" \
        -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DZELMARIN_WITH_UI=ON -DZELMARIN_WITH_TESTS=ON \
        "-DZELMARIN_REFERENCE_CORE_RESULTS=$1" >/dev/null
  cmake --build "$WINDOWS_BUILD_DIR" -j "$JOBS"
}

# The program and its window tests built with AddressSanitizer and
# UndefinedBehaviorSanitizer in a build folder of their own, and run; a sanitizer report
# fails the run.
SANITIZE_BUILD_DIR=${ZELMARIN_SANITIZE_BUILD_DIR:-build-sanitize}
sanitizer_test() {
  cmake -S . -B "$SANITIZE_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELMARIN_SANITIZE=ON >/dev/null
  cmake --build "$SANITIZE_BUILD_DIR" -j "$JOBS"
  QT_QPA_PLATFORM=offscreen ctest --test-dir "$SANITIZE_BUILD_DIR" --output-on-failure -j "$JOBS"
}

# The same rule as the program's own: a display named, or a window-system plugin chosen.
has_display() {
  [[ -n ${DISPLAY:-} || -n ${WAYLAND_DISPLAY:-} || -n ${QT_QPA_PLATFORM:-} ]]
}

case "${1:-run}" in
  run)
    if ! has_display; then
      echo "zelmarin.sh run: no graphical display (DISPLAY or WAYLAND_DISPLAY is not set): start it in a desktop session, or use ./zelmarin.sh test" >&2
      exit 2
    fi
    install_missing "${BUILD_PACKAGES[@]}" "${COMPILER_PACKAGES[@]}" "${PROGRAM_PACKAGES[@]}" "${FONT_PACKAGES[@]}"
    configure -DZELMARIN_WITH_TESTS=OFF -DZELMARIN_WITH_BENCHMARKS=OFF
    cmake --build "$BUILD_DIR" -j "$JOBS" --target zelmarin
    exec "$BUILD_DIR/zelmarin/zelmarin"
    ;;
  test)
    install_missing "${BUILD_PACKAGES[@]}" "${COMPILER_PACKAGES[@]}" "${PROGRAM_PACKAGES[@]}" \
                    "${FONT_PACKAGES[@]}" "${X_SERVER_PACKAGES[@]}" "${X_TOOLS_PACKAGES[@]}" \
                    "${WINDOW_MANAGER_PACKAGES[@]}" "${GTEST_PACKAGES[@]}" "${TEST_PACKAGES[@]}" \
                    "${WINDOWS_PACKAGES[@]}"
    install_comma_locale
    configure -DZELMARIN_WITH_TESTS=ON -DZELMARIN_WITH_BENCHMARKS=OFF
    cmake --build "$BUILD_DIR" -j "$JOBS"
    QT_QPA_PLATFORM=offscreen ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$JOBS"
    list_core_results "$BUILD_DIR"
    sanitizer_test
    build_windows "$(cd "$BUILD_DIR" && pwd)/core_results.txt"
    tools/wine/wine_ctest.sh "$WINDOWS_BUILD_DIR" -j "$JOBS"
    ;;
  windows)
    install_missing "${BUILD_PACKAGES[@]}" "${COMPILER_PACKAGES[@]}" "${GTEST_PACKAGES[@]}" \
                    "${WINDOWS_PACKAGES[@]}" "${FONT_PACKAGES[@]}" "${X_SERVER_PACKAGES[@]}"
    core_reference
    build_windows "$(cd "$CORE_BUILD_DIR" && pwd)/core_results.txt"
    echo "Windows build in $WINDOWS_BUILD_DIR: zelmarin/zelmarin.exe, zelmarin-*-windows-x64.zip; its tests: tools/wine/wine_ctest.sh $WINDOWS_BUILD_DIR"
    ;;
  bench)
    install_missing "${BUILD_PACKAGES[@]}" "${COMPILER_PACKAGES[@]}" "${PROGRAM_PACKAGES[@]}" "${FONT_PACKAGES[@]}" \
                    "${X_SERVER_PACKAGES[@]}" "${X_TOOLS_PACKAGES[@]}" "${WINDOW_MANAGER_PACKAGES[@]}" "${BENCH_PACKAGES[@]}"
    configure -DZELMARIN_WITH_TESTS=OFF -DZELMARIN_WITH_BENCHMARKS=ON
    cmake --build "$BUILD_DIR" -j "$JOBS"
    [[ ${2:-} == --build-only ]] && exit 0
    for b in "$BUILD_DIR"/bench/*_bench; do "$b"; done
    ;;
  fuzz)
    install_missing "${BUILD_PACKAGES[@]}" "${FUZZ_PACKAGES[@]}"
    exec fuzz/run_fuzzer.sh "${2:-600}" "${@:3}"
    ;;
  soak)
    install_missing "${BUILD_PACKAGES[@]}" "${COMPILER_PACKAGES[@]}" "${PROGRAM_PACKAGES[@]}" "${FONT_PACKAGES[@]}" \
                    "${X_SERVER_PACKAGES[@]}" "${X_TOOLS_PACKAGES[@]}" "${WINDOW_MANAGER_PACKAGES[@]}" "${GTEST_PACKAGES[@]}" \
                    "${TEST_PACKAGES[@]}"
    install_comma_locale
    ZELMARIN_SANITIZE_BUILD_DIR=$SANITIZE_BUILD_DIR exec tests/ui/random_session/soak.sh "${2:-20}"
    ;;
  *)
    echo "usage: $0 run | test | windows | bench [--build-only] | fuzz [SECONDS [ARG...]] | soak [MINUTES]" >&2
    exit 2
    ;;
esac
