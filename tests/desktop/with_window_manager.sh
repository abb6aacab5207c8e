#!/usr/bin/env bash
# Runs a command on a desktop of its own, as a session starts the user's programs:
#   with_window_manager.sh [--session SESSION] [--accessibility] COMMAND [ARGS...]
# SESSION is one of
#   openbox, xfwm4, fluxbox, marco   an X server (Xvfb) on a free display with that window
#                                    manager, in its stock configuration, on the screen;
#                                    the command gets DISPLAY (openbox when none is named)
#   mutter                           GNOME's compositor, headless, on a virtual monitor:
#                                    a Wayland session with Xwayland
#   kwin                             KDE's compositor, headless (virtual), with Xwayland
#   weston                           weston headless: a Wayland session alone, no X
#                                    display, and no seat (no keyboard, no pointer)
# In the Wayland sessions the command runs as the compositor's session program, with the
# environment the compositor gives it (WAYLAND_DISPLAY, and DISPLAY for Xwayland) and
# XDG_SESSION_TYPE=wayland, on a session bus of its own; nothing chooses Qt's platform
# for it. On the X servers QT_QPA_PLATFORM is not set either: an X display alone is
# what a program finds there.
# With --accessibility (X sessions) a D-Bus session bus on which the accessibility bus of
# the screen readers is started on demand. Every server is stopped by its process id when
# the command ends, also when it fails or is interrupted.
# The command's exit code is passed on; 77 (skipped) when a server or the window manager
# is missing. ZELMARIN_DESKTOP_SESSION names the session for the command.
set -u
session=openbox accessibility=0
while (($#)); do
  case $1 in
    --session) session=${2:-}; shift 2 ;;
    --accessibility) accessibility=1; shift ;;
    *) break ;;
  esac
done
(($#)) || { echo "usage: $0 [--session SESSION] [--accessibility] COMMAND [ARGS...]" >&2; exit 2; }
# A compositor starts its session program in a folder of its own choosing.
[[ $1 == */* ]] && set -- "$(realpath "$1")" "${@:2}"

case $session in
  openbox | xfwm4 | fluxbox | marco) kind=x11; tools=(Xvfb xprop "$session") ;;
  mutter) kind=wayland; tools=(dbus-run-session mutter Xwayland) ;;
  kwin) kind=wayland; tools=(dbus-run-session kwin_wayland Xwayland) ;;
  weston) kind=wayland; tools=(dbus-run-session weston) ;;
  *) echo "unknown session '$session'" >&2; exit 2 ;;
esac
((accessibility)) && tools+=(dbus-daemon)
for tool in "${tools[@]}"; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: skipped"; exit 77; }
done
export ZELMARIN_DESKTOP_SESSION=$session

runtime=$(mktemp -d)
chmod 700 "$runtime"
servers=()  # process ids, stopped last to first
session_group=""  # the process group of a Wayland session while it runs
# end PID: ends a server, with SIGKILL when it is still there after 5 s (fluxbox can
# hang in its own shutdown).
end() {
  kill -- "$1" 2>/dev/null || return 0
  local i
  for ((i = 0; i < 100; i++)); do
    kill -0 -- "$1" 2>/dev/null || break
    sleep 0.05
  done
  kill -KILL -- "$1" 2>/dev/null
  wait "$1" 2>/dev/null
}
stop() {
  local i
  [[ -n $session_group ]] && end "-$session_group"
  for ((i = ${#servers[@]} - 1; i >= 0; i--)); do end "${servers[i]}"; done
  [[ -n ${ZELMARIN_KEEP_RUNTIME:-} ]] && echo "kept $runtime" || rm -rf "$runtime"
}
trap stop EXIT
trap 'exit 130' INT TERM

# Every desktop starts from the stock settings, not the user's.
export HOME=$runtime XDG_CONFIG_HOME=$runtime/config XDG_RUNTIME_DIR=$runtime XDG_CACHE_HOME=$runtime/cache
export XDG_DATA_HOME=$runtime/data
mkdir -p "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_HOME"
# GSettings keeps the window managers' settings in memory (no dconf service to start).
export GSETTINGS_BACKEND=memory
unset QT_QPA_PLATFORM DISPLAY WAYLAND_DISPLAY XDG_SESSION_TYPE

# wait_for GUARD CONDITION...: polls every 50 ms until the condition holds or GUARD
# seconds have passed (a guard against a server that never comes up, no measure).
wait_for() {
  local guard=$(($1 * 20)) i
  shift
  for ((i = 0; i < guard; i++)); do
    "$@" && return 0
    sleep 0.05
  done
  return 1
}

# A window manager has taken the screen when the root window names its check window and
# that window names it back.
wm_managing() {
  kill -0 "$wm" 2>/dev/null || return 1
  local check
  check=$(xprop -root -notype _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*window id # \(0x[0-9a-f]*\).*/\1/p')
  [[ -n $check ]] && xprop -id "$check" -notype _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "$check"
}

run_x11() {
  # Xvfb picks a free display number itself and writes it to the descriptor.
  exec {displayfd}<> <(:)
  Xvfb -displayfd "$displayfd" -screen 0 1024x768x24 -nolisten tcp -noreset >"$runtime/xvfb.log" 2>&1 &
  servers+=($!)
  local number=""
  read -r -t 30 -u "$displayfd" number || true
  exec {displayfd}<&-
  [[ -n $number ]] || { echo "Xvfb did not start:"; cat "$runtime/xvfb.log"; return 1; }
  export DISPLAY=:$number

  case $session in
    openbox) openbox >"$runtime/wm.log" 2>&1 & ;;
    # Without a compositor of its own: Xvfb draws no effects, and the windows' frames
    # are the same either way.
    xfwm4) xfwm4 --compositor=off >"$runtime/wm.log" 2>&1 & ;;
    fluxbox) fluxbox >"$runtime/wm.log" 2>&1 & ;;
    marco) marco --no-composite >"$runtime/wm.log" 2>&1 & ;;
  esac
  wm=$!
  servers+=("$wm")
  wait_for 30 wm_managing || { echo "$session did not take the screen:"; cat "$runtime/wm.log"; return 1; }

  if ((accessibility)); then
    # A session bus of our own; the accessibility bus and its registry are started on it
    # by D-Bus activation when the first program asks for them.
    dbus-daemon --session --nofork --print-address=3 --address="unix:path=$runtime/bus" \
      3>"$runtime/bus.address" >"$runtime/bus.log" 2>&1 &
    servers+=($!)
    wait_for 30 test -s "$runtime/bus.address" || { echo "the session bus did not start:"; cat "$runtime/bus.log"; return 1; }
    DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$runtime/bus.address")
    export DBUS_SESSION_BUS_ADDRESS
    # Qt's bridge to the screen readers runs whether or not one is asking.
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
  else
    # No session bus: nothing may start one behind the test's back (D-Bus would launch
    # a daemon of its own for the X display, which no one would stop).
    export DBUS_SESSION_BUS_ADDRESS=unix:path=$runtime/no-bus
  fi
  "$@"
}

run_wayland() {
  # The session program: the command, its output and exit code kept for the end (the
  # compositors end with their session program, but with a code of their own, and keep
  # its output with theirs).
  local program=$runtime/session-program
  {
    echo '#!/usr/bin/env bash'
    echo 'export XDG_SESSION_TYPE=wayland'
    printf 'exec >%q 2>&1 </dev/null\n' "$runtime/program.log"
    printf '%q ' "$@"
    printf '\necho $? >%q\n' "$runtime/exit-code"
  } >"$program"
  chmod +x "$program"
  local compositor
  case $session in
    mutter)
      # mutter starts Xwayland itself and gives the session program its display.
      compositor=(mutter --wayland --headless --virtual-monitor 1280x1024 -- "$program")
      ;;
    kwin)
      # The installed kwin_wayland carries file capabilities, which a container may
      # refuse to exec; a copy without them runs (under the same name, by which it loads
      # its own platform plugin).
      mkdir "$runtime/bin"
      cp "$(command -v kwin_wayland)" "$runtime/bin/kwin_wayland"
      compositor=("$runtime/bin/kwin_wayland" --virtual --xwayland --width 1280 --height 1024
                  --socket "zelmarin-$$" --exit-with-session "$program")
      ;;
    weston)
      cat >"$runtime/weston.ini" <<EOF
[core]
idle-time=0
[autolaunch]
path=$program
watch=true
EOF
      compositor=(weston --backend=headless-backend.so --width=1280 --height=1024 --socket="zelmarin-$$"
                  --config="$runtime/weston.ini")
      ;;
  esac
  # In a process group of its own, so that the bus, the compositor and its Xwayland are
  # stopped together by the group's id.
  setsid dbus-run-session -- "${compositor[@]}" >"$runtime/compositor.log" 2>&1 </dev/null &
  session_group=$!
  # The session ends with its program (weston goes on after it).
  while kill -0 "$session_group" 2>/dev/null && [[ ! -s $runtime/exit-code ]]; do sleep 0.1; done
  end "-$session_group"
  cat "$runtime/program.log" 2>/dev/null
  if [[ ! -s $runtime/exit-code ]]; then
    echo "the session program did not run to its end under $session:"
    cat "$runtime/compositor.log"
    return 1
  fi
  return "$(cat "$runtime/exit-code")"
}

if [[ $kind == x11 ]]; then
  run_x11 "$@"
else
  run_wayland "$@"
fi
