#!/bin/sh
# Without a display the program says so in one line on standard error and exits non-zero.
program="$1"
err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" 2>&1 >/dev/null)
code=$?
lines=$(printf '%s\n' "$err" | wc -l)
if [ "$code" -eq 0 ]; then echo "exit code 0 without a display"; exit 1; fi
if [ "$lines" -ne 1 ]; then echo "expected one line, got $lines:"; printf '%s\n' "$err"; exit 1; fi
case "$err" in *display*) ;; *) echo "the line does not name the display: $err"; exit 1 ;; esac
echo "exit code $code: $err"
