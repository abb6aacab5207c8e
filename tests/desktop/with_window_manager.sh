#!/usr/bin/env bash
# Runs a command on a desktop of its own: an X server (Xvfb) on a free display with a
# window manager (openbox, with its stock configuration) that has taken the screen, and,
# with --accessibility, a D-Bus session bus on which the accessibility bus of the
# screen readers is started on demand. Both servers are stopped by their process ids when
# the command ends, also when it fails or is interrupted.
#   with_window_manager.sh [--accessibility] COMMAND [ARGS...]
# The command's exit code is passed on; 77 (skipped) when Xvfb or openbox is missing.
set -u
accessibility=0
if [[ ${1:-} == --accessibility ]]; then accessibility=1; shift; fi
(($#)) || { echo "usage: $0 [--accessibility] COMMAND [ARGS...]" >&2; exit 2; }
for tool in Xvfb openbox xprop; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: skipped"; exit 77; }
done
if ((accessibility)); then
  command -v dbus-daemon >/dev/null || { echo "dbus-daemon is missing: skipped"; exit 77; }
fi

runtime=$(mktemp -d)
xvfb="" wm="" bus=""
stop() {
  # The window manager and the bus first, then the X server they talk to.
  for pid in $bus $wm $xvfb; do
    kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  done
  rm -rf "$runtime"
}
trap stop EXIT
trap 'exit 130' INT TERM

# Xvfb picks a free display number itself and writes it to the descriptor.
exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 1024x768x24 -nolisten tcp -noreset >"$runtime/xvfb.log" 2>&1 &
xvfb=$!
number=""
read -r -t 30 -u "$displayfd" number || true
exec {displayfd}<&-
[[ -n $number ]] || { echo "Xvfb did not start:"; cat "$runtime/xvfb.log"; exit 1; }
export DISPLAY=:$number

# The window manager with its stock configuration, not the user's.
export HOME=$runtime XDG_CONFIG_HOME=$runtime/config XDG_RUNTIME_DIR=$runtime XDG_CACHE_HOME=$runtime/cache
mkdir -p "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME"
chmod 700 "$runtime"
openbox >"$runtime/openbox.log" 2>&1 &
wm=$!
# It has taken the screen when the root window names its check window and that window
# names it back (a guard of 30 s against a window manager that never comes up).
managed=0
for _ in $(seq 600); do
  check=$(xprop -root -notype _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*window id # \(0x[0-9a-f]*\).*/\1/p')
  if [[ -n $check ]] && xprop -id "$check" -notype _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "$check"; then
    managed=1
    break
  fi
  kill -0 "$wm" 2>/dev/null || break
  sleep 0.05
done
((managed)) || { echo "openbox did not take the screen:"; cat "$runtime/openbox.log"; exit 1; }

if ((accessibility)); then
  # A session bus of our own; the accessibility bus and its registry are started on it
  # by D-Bus activation when the first program asks for them.
  dbus-daemon --session --nofork --print-address=3 --address="unix:path=$runtime/bus" \
    3>"$runtime/bus.address" >"$runtime/bus.log" 2>&1 &
  bus=$!
  for _ in $(seq 600); do
    [[ -s $runtime/bus.address ]] && break
    kill -0 "$bus" 2>/dev/null || break
    sleep 0.05
  done
  [[ -s $runtime/bus.address ]] || { echo "the session bus did not start:"; cat "$runtime/bus.log"; exit 1; }
  DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$runtime/bus.address")
  export DBUS_SESSION_BUS_ADDRESS
  # Qt's bridge to the screen readers runs whether or not one is asking.
  export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
else
  # No session bus: nothing may start one behind the test's back (D-Bus would launch
  # a daemon of its own for the X display, which no one would stop).
  export DBUS_SESSION_BUS_ADDRESS=unix:path=$runtime/no-bus
fi

export QT_QPA_PLATFORM=xcb
"$@"
