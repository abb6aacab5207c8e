#!/usr/bin/env bash
# Start-up time and memory of the calculator against a bare Qt 6 window (bench/bare_window.cpp:
# the same size, three line edits, a menu bar), both on one X server, interleaved, in
# alternating order, after one uncounted run of each:
#   - time from the start of the process until its main window is mapped (the server's
#     MapNotify of the window whose name begins with the title), and until the program
#     has drawn its first picture into it (the first DamageNotify of the window), both
#     waited for by bench/map_watch.cpp without polling (a poller slows what it measures);
#   - resident memory (VmRSS) and the pages the program wrote itself (Private_Dirty of
#     /proc/PID/smaps_rollup) one second after the start.
# Prints the medians of both programs, the ratio of the medians (time) or their difference
# (memory), the spread of the ratios and differences of the runs taken side by side (the
# middle half of them, 25 to 75 %, and all of them), and the goals: time to mapped <= 1.03x
# the bare window's, resident memory <= the bare window's + 1 MiB.
#   bench/startup.sh [--window-manager] [RUNS]
#       RUNS per program, at least 10 (default 21); --window-manager: on an X server with
#       openbox (tests/desktop/with_window_manager.sh), which frames both windows
#   bench/startup.sh --instructions [--window-manager]
#       instead of times, the instructions each program runs (valgrind's callgrind, one
#       run each) up to the request that maps its main window and from there to its first
#       picture: repeatable where the machine's load makes the times spread
# Both programs run without a session bus (none may be started behind the benchmark's
# back) and with the same platform plugin (xcb) and fonts.
# Needs: xvfb, x11-utils (xwininfo), pkg-config, qt6-base-dev, libx11-dev, libxdamage-dev;
# openbox for --window-manager, valgrind for --instructions. Builds the program in
# ${ZELMARIN_BUILD_DIR:-build}, the bare window and the stopwatch beside it.
set -euo pipefail
cd "$(dirname "$0")/.."

window_manager=0 instructions=0 here=0
while (($#)); do
  case $1 in
    --window-manager) window_manager=1 ;;
    --instructions) instructions=1 ;;
    --here) here=1 ;;  # internal: measure on the display that is set (under the window manager)
    *) break ;;
  esac
  shift
done
RUNS=${1:-21}
[[ $RUNS =~ ^[0-9]+$ ]] && ((RUNS >= 10)) ||
  { echo "usage: $0 [--window-manager] [RUNS >= 10] | $0 --instructions [--window-manager]" >&2; exit 2; }
BUILD_DIR=${ZELMARIN_BUILD_DIR:-build}
program=$BUILD_DIR/zelmarin/zelmarin
bare=$BUILD_DIR/bench/bare_window
watch=$BUILD_DIR/bench/map_watch

if ((!here)); then
  tools=(Xvfb xwininfo pkg-config g++)
  ((window_manager)) && tools+=(openbox xprop)
  ((instructions)) && tools+=(valgrind)
  for tool in "${tools[@]}"; do
    command -v "$tool" >/dev/null || { echo "$0: $tool is missing (./zelmarin.sh bench installs it)" >&2; exit 2; }
  done
  for lib in x11 xdamage; do
    pkg-config --exists $lib || { echo "$0: the -dev package of $lib is missing (./zelmarin.sh bench installs it)" >&2; exit 2; }
  done
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$BUILD_DIR" --target zelmarin >/dev/null
  mkdir -p "$BUILD_DIR/bench"
  # The same optimisation as the program's RelWithDebInfo build, position-independent as
  # Qt requires, as the program's.
  # shellcheck disable=SC2046
  g++ -std=c++20 -O2 -g -fPIC bench/bare_window.cpp $(pkg-config --cflags --libs Qt6Widgets) -o "$bare"
  # shellcheck disable=SC2046
  g++ -std=c++20 -O2 bench/map_watch.cpp $(pkg-config --cflags --libs x11 xdamage) -o "$watch"
  # A program just linked is still unwritten to disk: its pages would count as written by
  # the process that maps them.
  sync "$program" "$bare" "$watch"
  if ((window_manager)); then
    flags=(--here)
    ((instructions)) && flags+=(--instructions)
    exec tests/desktop/with_window_manager.sh bench/startup.sh "${flags[@]}" "$RUNS"
  fi
fi

runtime=$(mktemp -d)
xvfb=""
trap '[[ -n $xvfb ]] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null; rm -rf "$runtime"' EXIT
if ((here)); then
  where="$DISPLAY with openbox"
else
  # An X server of our own, without a window manager.
  display=""
  for n in $(seq 90 150); do
    if [[ ! -e /tmp/.X11-unix/X$n && ! -e /tmp/.X$n-lock ]]; then display=:$n; break; fi
  done
  [[ -n $display ]] || { echo "$0: no free X display number" >&2; exit 1; }
  Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$runtime/xvfb.log" 2>&1 &
  xvfb=$!
  export DISPLAY=$display XDG_RUNTIME_DIR=$runtime
  chmod 700 "$runtime"
  for _ in $(seq 100); do xwininfo -root >/dev/null 2>&1 && break; sleep 0.05; done
  where="$display, no window manager"
  # No session bus: D-Bus would otherwise start a daemon of its own for this display,
  # which would outlive the benchmark.
  export DBUS_SESSION_BUS_ADDRESS=unix:path=$runtime/no-bus
fi
export QT_QPA_PLATFORM=xcb

cpu=$(awk -F': ' '/^model name/ {print $2; exit}' /proc/cpuinfo)

if ((instructions)); then
  # count NAME PROGRAM: "INSTRUCTIONS_TO_MAPPED INSTRUCTIONS_MAPPED_TO_DRAWN" of one run
  # under callgrind: its dumps before the request that maps the window and before the
  # first picture put into it (shared memory or not) are parts 1 and 2.
  count() {
    local out=$runtime/$1.cg
    valgrind --tool=callgrind --dump-before=xcb_map_window --dump-before=xcb_shm_put_image \
      --dump-before=xcb_put_image --callgrind-out-file="$out" "$2" >/dev/null 2>"$runtime/$1.log" &
    local pid=$! waited
    for waited in $(seq 1200); do
      [[ -e $out.2 ]] && break
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.05
    done
    kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true
    [[ -e $out.2 ]] || { echo "$0: $1 drew no picture under callgrind:" >&2; cat "$runtime/$1.log" >&2; exit 1; }
    echo "$(awk '/^totals:/ {print $2}' "$out.1") $(awk '/^totals:/ {print $2}' "$out.2")"
  }
  read -r b_map b_draw <<<"$(count bare "$bare")"
  read -r p_map p_draw <<<"$(count zelmarin "$program")"
  echo "instructions (callgrind), $where, $cpu"
  awk -v bm="$b_map" -v bd="$b_draw" -v pm="$p_map" -v pd="$p_draw" 'BEGIN {
    printf "%-22s %20s %26s\n", "", "up to mapping", "up to the first picture"
    printf "%-22s %18.2f M %24.2f M\n", "bare Qt 6 window", bm / 1e6, (bm + bd) / 1e6
    printf "%-22s %18.2f M %24.2f M\n", "zelmarin", pm / 1e6, (pm + pd) / 1e6
    printf "%-22s %19.3fx %25.3fx\n", "zelmarin / bare", pm / bm, (pm + pd) / (bm + bd)
  }'
  exit 0
fi

# measure TITLE PROGRAM: one line "US_TO_MAPPED US_TO_DRAWN RSS_KIB PRIVATE_DIRTY_KIB";
# a failure ends the script.
measure() {
  local line mapped drawn rss dirty
  line=$("$watch" "$1" "$2" 2>"$runtime/watch.log" </dev/null) || { cat "$runtime/watch.log" >&2; exit 1; }
  read -r mapped drawn rss dirty _ <<<"$line"
  echo "$mapped $drawn $rss $dirty"
}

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

# The runs side by side: per row the bare window's four values, then the program's.
paste -d' ' "$runtime/bare" "$runtime/program" >"$runtime/pairs"
echo "$RUNS runs each, interleaved, Xvfb $where, $(nproc) cores, $cpu"
awk '
  function sort(a, n,   i, j, t) { for (i = 2; i <= n; ++i) for (j = i; j > 1 && a[j - 1] > a[j]; --j) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t } }
  function q(a, n, p,   x, i) { x = 1 + (n - 1) * p; i = int(x); return (i >= n) ? a[n] : a[i] + (x - i) * (a[i + 1] - a[i]) }
  { for (c = 1; c <= 4; ++c) { b[c, NR] = $c; p[c, NR] = $(c + 4) } }
  END {
    n = NR
    split("time to mapped|time to first picture|resident after 1 s|written pages after 1 s", label, "|")
    printf "%-24s %13s %13s %13s %26s\n", "", "bare Qt 6", "zelmarin", "zelmarin/bare", "runs side by side: 25-75 %, all"
    for (c = 1; c <= 4; ++c) {
      for (i = 1; i <= n; ++i) { x[i] = b[c, i]; y[i] = p[c, i]; r[i] = (c <= 2) ? p[c, i] / b[c, i] : (p[c, i] - b[c, i]) / 1024 }
      sort(x, n); sort(y, n); sort(r, n)
      bm = q(x, n, 0.5); pm = q(y, n, 0.5)
      if (c <= 2) {
        ratio[c] = pm / bm
        printf "%-24s %10.1f ms %10.1f ms %12.2fx %10.2fx-%.2fx, %.2fx-%.2fx\n", label[c], bm / 1000, pm / 1000, ratio[c], q(r, n, 0.25), q(r, n, 0.75), r[1], r[n]
      } else {
        diff[c] = (pm - bm) / 1024
        printf "%-24s %9.2f MiB %9.2f MiB %+9.2f MiB %+10.2f to %+.2f, %+.2f to %+.2f MiB\n", label[c], bm / 1024, pm / 1024, diff[c], q(r, n, 0.25), q(r, n, 0.75), r[1], r[n]
      }
    }
    printf "goals: time to mapped <= 1.03x: %s; resident <= +1.00 MiB: %s\n", (ratio[1] <= 1.03) ? "met" : "missed", (diff[3] <= 1.0) ? "met" : "missed"
    for (i = 1; i <= n; ++i) { x[i] = b[1, i]; y[i] = p[1, i] }
    sort(x, n); sort(y, n)
    printf "times to mapped, all runs: bare %.1f-%.1f ms, zelmarin %.1f-%.1f ms\n", x[1] / 1000, x[n] / 1000, y[1] / 1000, y[n] / 1000
  }' "$runtime/pairs"
