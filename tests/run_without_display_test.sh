#!/usr/bin/env bash
# ./zelmarin.sh run without a display: one line on standard error that names the missing
# display and a non-zero exit, before it installs or builds anything. apt-get, dpkg-query,
# cmake and ninja are replaced by stand-ins that only record that they were called.
#   run_without_display_test.sh SOURCE_DIR
set -uo pipefail
source_dir=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir "$tmp/bin"
for tool in apt-get dpkg-query cmake ninja localedef; do
  printf '#!/bin/sh\necho %s >>"%s/called"\nexit 1\n' "$tool" "$tmp" >"$tmp/bin/$tool"
  chmod +x "$tmp/bin/$tool"
done

env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM PATH="$tmp/bin:$PATH" ZELMARIN_BUILD_DIR="$tmp/build" \
  "$source_dir/zelmarin.sh" run </dev/null >"$tmp/out" 2>"$tmp/err"
code=$?

failed=0
fail() { echo "FAIL: $*"; failed=1; }
((code != 0)) || fail "exit code 0 without a display"
[[ $(wc -l <"$tmp/err") -eq 1 ]] || fail "expected one line on standard error, got: $(cat "$tmp/err")"
grep -q display "$tmp/err" || fail "the line does not name the display: $(cat "$tmp/err")"
[[ ! -s $tmp/out ]] || fail "printed on standard output: $(cat "$tmp/out")"
[[ ! -e $tmp/called ]] || fail "called before it stopped: $(tr '\n' ' ' <"$tmp/called")"
[[ ! -e $tmp/build ]] || fail "made the build folder"
((failed)) || echo "exit code $code: $(cat "$tmp/err")"
exit "$failed"
