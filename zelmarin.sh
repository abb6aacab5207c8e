#!/usr/bin/env bash
# Set-up, build, start and test of the calculator on Debian.
#   ./zelmarin.sh run     install what is missing, build, start the calculator
#   ./zelmarin.sh test    install what is missing, build, run every test headless,
#                         the window tests in a sanitizer build and the Windows
#                         build's under Wine too
#   ./zelmarin.sh windows install the Windows tools, cross-build the core and its tests
#   ./zelmarin.sh bench   build and run the benchmarks
#   ./zelmarin.sh fuzz [SECONDS]   build and run the fuzzer (clang)
#   ./zelmarin.sh soak [MINUTES]   long random sessions of the windows under the sanitizers
set -euo pipefail
cd "$(dirname "$0")"

BUILD_DIR=${ZELMARIN_BUILD_DIR:-build}
JOBS=$(nproc 2>/dev/null || echo 2)

PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation fonts-dejavu-core qt6-translations-l10n
  locales
  xvfb xauth x11-utils
  desktop-file-utils appstream dpkg-dev
  clang-14 libclang-rt-14-dev
)

# The Windows build (windows, test): the mingw-w64 cross compiler with posix threads,
# GoogleTest's sources to build for it, and Wine with its fonts on a headless X server
# to run its tests.
WINDOWS_PACKAGES=(
  g++-mingw-w64-x86-64-posix googletest
  wine wine64 fonts-wine xvfb
)
WINDOWS_BUILD_DIR=${ZELMARIN_WINDOWS_BUILD_DIR:-$BUILD_DIR-windows}

# install_missing [PACKAGE...]: installs those of the Debian packages (PACKAGES when none
# are named) that are missing, as root; otherwise prints the command.
install_missing() {
  local wanted=("$@") missing=()
  ((${#wanted[@]})) || wanted=("${PACKAGES[@]}")
  for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  if ((${#missing[@]})); then
    if [[ $(id -u) -eq 0 ]]; then
      export DEBIAN_FRONTEND=noninteractive
      apt-get update -qq
      apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
    else
      echo "Missing packages. Run as root:" >&2
      echo "  sudo apt-get update && sudo apt-get install -y --no-install-recommends ${missing[*]}" >&2
      exit 1
    fi
  fi
  # The core's tests also run under a locale with a decimal comma.
  if ! locale -a 2>/dev/null | grep -qi '^ru_RU\.utf-\?8$'; then
    if [[ $(id -u) -eq 0 ]]; then
      localedef -i ru_RU -f UTF-8 ru_RU.UTF-8
    else
      echo "Missing locale ru_RU.UTF-8. Run as root:" >&2
      echo "  sudo localedef -i ru_RU -f UTF-8 ru_RU.UTF-8" >&2
      exit 1
    fi
  fi
}

configure_and_build() {
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$BUILD_DIR" -j "$JOBS"
}

# The Windows cross build of the core and its tests (the window layer has no Windows
# back-end yet): optimised as the Linux build, without its debug information, which
# takes the cross compiler a third of its time.
build_windows() {
  cmake -S . -B "$WINDOWS_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -DNDEBUG" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -DNDEBUG" \
        -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DZELMARIN_WITH_UI=OFF >/dev/null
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

case "${1:-run}" in
  run)
    install_missing
    configure_and_build
    exec "$BUILD_DIR/zelmarin/zelmarin"
    ;;
  test)
    install_missing
    configure_and_build
    QT_QPA_PLATFORM=offscreen ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$JOBS"
    sanitizer_test
    install_missing "${WINDOWS_PACKAGES[@]}"
    build_windows
    tools/wine/wine_ctest.sh "$WINDOWS_BUILD_DIR" -j "$JOBS"
    ;;
  windows)
    install_missing cmake ninja-build "${WINDOWS_PACKAGES[@]}"
    build_windows
    echo "Windows build in $WINDOWS_BUILD_DIR; its tests: tools/wine/wine_ctest.sh $WINDOWS_BUILD_DIR"
    ;;
  bench)
    install_missing
    configure_and_build -DZELMARIN_WITH_BENCHMARKS=ON
    for b in "$BUILD_DIR"/bench/*_bench; do "$b"; done
    ;;
  fuzz)
    install_missing
    exec fuzz/run_fuzzer.sh "${2:-600}"
    ;;
  soak)
    install_missing
    ZELMARIN_SANITIZE_BUILD_DIR=$SANITIZE_BUILD_DIR exec tests/ui/random_session/soak.sh "${2:-20}"
    ;;
  *)
    echo "usage: $0 run|test|windows|bench|fuzz [SECONDS]|soak [MINUTES]" >&2
    exit 2
    ;;
esac
