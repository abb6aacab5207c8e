#!/bin/sh
# Without a display the program says so in one line on standard error and exits with
# status 2; with DISPLAY naming a display that does not answer, the line names it.
program="$1"
failed=0

# expect WHAT TEXT ENV...: the program run with the environment ENV (after unsetting
# DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM) exits with 2 and prints one line that
# holds TEXT.
expect() {
  what=$1 text=$2
  shift 2
  err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" "$program" 2>&1 >/dev/null)
  code=$?
  lines=$(printf '%s\n' "$err" | wc -l)
  if [ "$code" -ne 2 ]; then echo "$what: exit code $code, not 2: $err"; failed=1; return; fi
  if [ "$lines" -ne 1 ]; then echo "$what: expected one line, got $lines:"; printf '%s\n' "$err"; failed=1; return; fi
  case "$err" in *"$text"*) ;; *) echo "$what: the line does not say \"$text\": $err"; failed=1; return ;; esac
  echo "$what: exit code $code: $err"
}

expect "no display" "no graphical display"

# A display number with no server: no socket and no lock file of an X server.
number=4242
while [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ]; do number=$((number + 1)); done
expect "DISPLAY=:$number, no server" ":$number does not answer" DISPLAY=":$number"

exit "$failed"
