#!/usr/bin/env bash
# Runs the tests of the Windows cross build (cmake/mingw-w64-x86_64.cmake) under Wine:
#   tools/wine/wine_ctest.sh BUILD_DIR [CTEST OPTION...]
# CTest starts each test program through wine64 (the toolchain's
# CMAKE_CROSSCOMPILING_EMULATOR). Wine needs an X display even for console programs (it
# hangs without one), so the script starts an Xvfb server of its own on a free display
# (-displayfd) and stops it by its PID when it ends, also on failure. The Wine prefix is
# BUILD_DIR/wineprefix, made on the first run (5 to 11 s) and used again afterwards; its
# wineserver is stopped at the end. The window tests of zelmarin.exe run in the same
# prefix, one at a time (the tests' RUN_SERIAL).
set -euo pipefail

if [[ $# -lt 1 || ! -f $1/CTestTestfile.cmake ]]; then
  echo "usage: $0 BUILD_DIR [CTEST OPTION...] (BUILD_DIR: a configured cross build)" >&2
  exit 2
fi
build_dir=$(cd "$1" && pwd)
shift

wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver64
[[ -x $wine ]] || wine=$(command -v wine64 || command -v wine)
[[ -x $wineserver ]] || wineserver=$(command -v wineserver)

export WINEPREFIX=$build_dir/wineprefix
export WINEARCH=win64
export WINEDEBUG=-all
# Neither Mono nor Gecko: a new prefix would offer to download them.
export WINEDLLOVERRIDES="mscoree,mshtml="

runtime=$(mktemp -d)
xvfb_pid=
cleanup() {
  if [[ -d $WINEPREFIX ]]; then "$wineserver" -k 2>/dev/null || true; fi
  if [[ -n $xvfb_pid ]]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$runtime"
}
trap cleanup EXIT

# Xvfb writes the number of the display it took, and a newline, once it accepts clients.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$runtime/display" >"$runtime/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
  [[ $(wc -l <"$runtime/display") -ge 1 ]] && break
  kill -0 "$xvfb_pid" 2>/dev/null || { cat "$runtime/xvfb.log" >&2; echo "Xvfb did not start" >&2; exit 1; }
  sleep 0.1
done
display=$(tr -dc 0-9 <"$runtime/display")
[[ -n $display ]] || { echo "Xvfb gave no display number" >&2; exit 1; }
export DISPLAY=:$display

# The prefix's settings for the window tests: every window on Wine's virtual desktop (no
# window manager is needed, and windows are placed and activated as on Windows); Wine's
# own fonts (MS Sans Serif among them) in the prefix's Fonts folder, and Arial, Times New
# Roman and Courier New drawn with the metric-compatible Liberation faces.
configure_prefix() {
  local fonts=$WINEPREFIX/drive_c/windows/Fonts
  mkdir -p "$fonts"
  if [[ -d /usr/share/wine/fonts ]]; then
    for font in /usr/share/wine/fonts/*; do ln -sf "$font" "$fonts/"; done
  fi
  cat >"$runtime/settings.reg" <<'REG'
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\Explorer]
"Desktop"="Default"

[HKEY_CURRENT_USER\Software\Wine\Explorer\Desktops]
"Default"="1024x768"

[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]
"Arial"="Liberation Sans"
"Times New Roman"="Liberation Serif"
"Courier New"="Liberation Mono"
REG
  "$wine" regedit /S "$runtime/settings.reg" >>"$runtime/wineboot.log" 2>&1
}

if [[ ! -f $WINEPREFIX/.zelmarin-desktop-ready ]]; then
  rm -rf "$WINEPREFIX"
  start=$(date +%s%N)
  "$wine" wineboot --init >"$runtime/wineboot.log" 2>&1 || { cat "$runtime/wineboot.log" >&2; exit 1; }
  configure_prefix || { cat "$runtime/wineboot.log" >&2; exit 1; }
  "$wineserver" -w
  touch "$WINEPREFIX/.zelmarin-desktop-ready"
  echo "Wine prefix $WINEPREFIX made in $((($(date +%s%N) - start) / 1000000)) ms"
fi

# A program that Wine leaves hanging fails after five minutes instead of holding the run.
ctest --test-dir "$build_dir" --output-on-failure --timeout 300 "$@"
