#!/usr/bin/env bash
# Runs a window test program on an X server of its own (Xvfb, no window manager) through
# the X11 platform, where the server keeps window positions and sizes of its own.
#   on_xvfb.sh PROGRAM [ARGUMENTS...]
# Exit code: the program's; 77 (skipped) where Xvfb is missing.
set -u
command -v Xvfb >/dev/null || { echo "Xvfb is missing: skipped"; exit 77; }
runtime=$(mktemp -d)
chmod 700 "$runtime"
# Xvfb picks a free display number itself and writes it to the pipe.
exec 3< <(Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp 2>"$runtime/xvfb.log" & echo "pid $!")
read -r _ xvfb <&3
cleanup() {
  kill "$xvfb" 2>/dev/null
  wait "$xvfb" 2>/dev/null
  rm -rf "$runtime"
}
trap cleanup EXIT
display=""
read -r -t 30 display <&3
[[ -n $display ]] || { echo "Xvfb did not start:"; cat "$runtime/xvfb.log"; exit 1; }
export DISPLAY=:$display QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$runtime
"$@"
