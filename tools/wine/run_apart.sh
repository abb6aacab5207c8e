#!/usr/bin/env bash
# Runs a Windows program under Wine with its output in a file of its own, which is
# printed when the program ends; the exit code is the program's:
#   tools/wine/run_apart.sh WINE PROGRAM [ARGUMENT...]
# A program that starts other programs in the Wine session (a program under test, and
# through it the virtual desktop's explorer) hands them its output. CTest reads a test's
# output until every process that holds it has closed it, and a desktop process that
# outlives the test (Wine sometimes starts a second one when two programs open the
# desktop at once) would hold the test until its time-out. With the output in a file, the
# test ends with its program.
set -uo pipefail
if [[ $# -lt 2 ]]; then
  echo "usage: $0 WINE PROGRAM [ARGUMENT...]" >&2
  exit 2
fi
output=$(mktemp)
trap 'rm -f "$output"' EXIT
"$@" >"$output" 2>&1 </dev/null
code=$?
cat "$output"
exit "$code"
