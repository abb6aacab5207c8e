#!/usr/bin/env bash
# On a real X server the title bar of the main window reads its caption and nothing
# else: the application title ("zelmarin", the caption of the plain message dialogs) is
# not appended to the captions of the windows.
#   window_titles_test.sh PROGRAM
# Exit code 77 (skipped) where Xvfb or the X11 utilities are missing.
set -u
program=$1
for tool in Xvfb xwininfo xprop; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: skipped"; exit 77; }
done
export LC_ALL=C.UTF-8
caption="Зелмарин"

display=""
for n in $(seq 151 220); do
  if [[ ! -e /tmp/.X11-unix/X$n && ! -e /tmp/.X$n-lock ]]; then display=:$n; break; fi
done
[[ -n $display ]] || { echo "no free X display number"; exit 1; }
runtime=$(mktemp -d)
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >"$runtime/xvfb.log" 2>&1 &
xvfb=$!
pid=""
cleanup() {
  [[ -n $pid ]] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  kill "$xvfb" 2>/dev/null
  wait "$xvfb" 2>/dev/null
  rm -rf "$runtime"
}
trap cleanup EXIT
export DISPLAY=$display QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$runtime
for _ in $(seq 200); do xwininfo -root >/dev/null 2>&1 && break; sleep 0.05; done
xwininfo -root >/dev/null 2>&1 || { echo "Xvfb did not start:"; cat "$runtime/xvfb.log"; exit 1; }

"$program" >"$runtime/program.log" 2>&1 &
pid=$!
# The main window: the one shown whose name begins with its caption. (A guard of 60 s
# against a program that never shows it.)
id=""
for _ in $(seq 1200); do
  while read -r line; do
    if [[ $line == *"\"$caption"* ]]; then
      candidate=${line%% *}
      if xwininfo -id "$candidate" 2>/dev/null | grep -q 'Map State: IsViewable'; then id=$candidate; break; fi
    fi
  done < <(xwininfo -root -children 2>/dev/null)
  [[ -n $id ]] && break
  kill -0 "$pid" 2>/dev/null || { echo "the program ended before its window showed:"; cat "$runtime/program.log"; exit 1; }
  sleep 0.05
done
[[ -n $id ]] || { echo "no window named $caption was shown"; exit 1; }

status=0
for property in _NET_WM_NAME WM_NAME; do
  shown=$(xprop -id "$id" -notype "$property")
  expected="$property = \"$caption\""
  if [[ $shown == "$expected" ]]; then
    echo "$shown"
  else
    echo "expected: $expected"
    echo "shown:    $shown"
    status=1
  fi
done
exit $status
