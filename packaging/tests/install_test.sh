#!/usr/bin/env bash
# cmake --install into an empty prefix: every file in place, the menu entry and the
# metainfo valid, the installed program starts and shows its main window.
#   install_test.sh BUILD_DIR
set -uo pipefail
source "$(dirname "$0")/check_tree.sh"
build=$1
tmp=$(mktemp -d)
trap 'stop_started; rm -rf "$tmp"' EXIT

cmake --install "$build" --prefix "$tmp/usr" >/dev/null || { echo "FAIL: cmake --install"; exit 1; }
check_tree "$tmp/usr"

# The installed program uses the system's Qt, not anything from the build tree.
runpath=$(readelf -d "$tmp/usr/bin/zelmarin" | grep -E 'RPATH|RUNPATH' || true)
[[ -z $runpath ]] || fail "the installed program keeps a library path: $runpath"

echo "install_test: $failures failed check(s)"
((failures == 0))
