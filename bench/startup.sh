#!/usr/bin/env bash
# Start-up time and memory of the calculator against a bare Qt 6 window (bench/bare_window.cpp:
# the same size, three line edits, a menu bar), both on one Xvfb X server, interleaved,
# in alternating order:
#   - time from the start of the process until its main window is mapped: the server's
#     MapNotify of the first window whose name begins with the title, waited for by
#     bench/map_watch.cpp without polling (a poller slows what it measures);
#   - resident memory (VmRSS of /proc/PID/status) one second after the start.
# Prints the medians of both and the ratio and difference against the goals
# (time <= 1.1 x the bare window's, memory <= the bare window's + 5 MiB).
#   bench/startup.sh [RUNS]        RUNS per program, at least 10 (default 15)
# Needs: xvfb, x11-utils (xwininfo), pkg-config, qt6-base-dev, libx11-dev (with libgl-dev);
# builds the program in ${ZELMARIN_BUILD_DIR:-build}, the bare window and the stopwatch
# beside it.
set -euo pipefail
cd "$(dirname "$0")/.."

RUNS=${1:-15}
((RUNS >= 10)) || { echo "usage: $0 [RUNS >= 10]" >&2; exit 2; }
BUILD_DIR=${ZELMARIN_BUILD_DIR:-build}
for tool in Xvfb xwininfo pkg-config g++; do
  command -v "$tool" >/dev/null || { echo "$0: $tool is missing (./zelmarin.sh bench installs it)" >&2; exit 2; }
done
pkg-config --exists x11 || { echo "$0: Xlib (libx11-dev) is missing (./zelmarin.sh bench installs it)" >&2; exit 2; }

cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD_DIR" --target zelmarin >/dev/null
program=$BUILD_DIR/zelmarin/zelmarin
bare=$BUILD_DIR/bench/bare_window
watch=$BUILD_DIR/bench/map_watch
mkdir -p "$BUILD_DIR/bench"
# The same optimisation as the program's RelWithDebInfo build.
# shellcheck disable=SC2046
g++ -std=c++20 -O2 -g -fPIC bench/bare_window.cpp $(pkg-config --cflags --libs Qt6Widgets) -o "$bare"
# shellcheck disable=SC2046
g++ -std=c++20 -O2 bench/map_watch.cpp $(pkg-config --cflags --libs x11) -o "$watch"

# A display of our own.
display=""
for n in $(seq 90 150); do
  if [[ ! -e /tmp/.X11-unix/X$n && ! -e /tmp/.X$n-lock ]]; then display=:$n; break; fi
done
[[ -n $display ]] || { echo "$0: no free X display number" >&2; exit 1; }
runtime=$(mktemp -d)
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$runtime/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -rf "$runtime"' EXIT
export DISPLAY=$display QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$runtime
for _ in $(seq 100); do xwininfo -root >/dev/null 2>&1 && break; sleep 0.05; done

# measure TITLE PROGRAM: prints "MICROSECONDS_TO_MAPPED RSS_KIB"; a failure ends the script.
measure() {
  local line elapsed rss
  line=$("$watch" "$1" "$2" 2>"$runtime/watch.log" </dev/null) || { cat "$runtime/watch.log" >&2; exit 1; }
  read -r elapsed rss _ <<<"$line"
  echo "$elapsed $rss"
}

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
# "MIN-MAX" of the times in ms, to show how much the runs spread.
spread() { cut -d' ' -f1 "$1" | sort -n | awk 'NR == 1 {lo = $1} {hi = $1} END {printf "%.0f-%.0f ms", lo / 1000, hi / 1000}'; }

: >"$runtime/program" && : >"$runtime/bare"
# One run of each first, not counted: the disk cache and the font cache warm up.
measure "Зелмарин" "$program" >/dev/null
measure "bare-window" "$bare" >/dev/null
for i in $(seq "$RUNS"); do
  if ((i % 2)); then
    measure "Зелмарин" "$program" >>"$runtime/program"
    measure "bare-window" "$bare" >>"$runtime/bare"
  else
    measure "bare-window" "$bare" >>"$runtime/bare"
    measure "Зелмарин" "$program" >>"$runtime/program"
  fi
done

p_time=$(cut -d' ' -f1 "$runtime/program" | median)
b_time=$(cut -d' ' -f1 "$runtime/bare" | median)
p_rss=$(cut -d' ' -f2 "$runtime/program" | median)
b_rss=$(cut -d' ' -f2 "$runtime/bare" | median)

cpu=$(awk -F': ' '/^model name/ {print $2; exit}' /proc/cpuinfo)
echo "$RUNS runs each, interleaved, Xvfb $display, $(nproc) cores, $cpu"
awk -v pt="$p_time" -v bt="$b_time" -v pr="$p_rss" -v br="$b_rss" 'BEGIN {
  printf "%-22s %18s %22s\n", "", "time to mapped", "resident after 1 s"
  printf "%-22s %15.1f ms %18.1f MiB\n", "bare Qt 6 window", bt / 1000, br / 1024
  printf "%-22s %15.1f ms %18.1f MiB\n", "zelmarin", pt / 1000, pr / 1024
  printf "%-22s %17.2fx %+18.1f MiB\n", "zelmarin / bare", pt / bt, (pr - br) / 1024
  printf "%-22s %18s %22s\n", "goal", "<= 1.10x", "<= +5.0 MiB"
  printf "%-22s %18s %22s\n", "", (pt <= 1.1 * bt) ? "met" : "missed", (pr - br <= 5 * 1024) ? "met" : "missed"
}'
echo "spread of the times: bare $(spread "$runtime/bare"), zelmarin $(spread "$runtime/program")"
