#!/usr/bin/env bash
# The Debian package made by CPack: unpacked into an empty root it holds exactly the
# installed files, all of them valid; it depends on Debian's Qt 6 packages and bundles
# no Qt library; the program from it starts and shows its main window.
#   deb_package_test.sh BUILD_DIR
set -uo pipefail
source "$(dirname "$0")/check_tree.sh"
build=$1
tmp=$(mktemp -d)
trap 'stop_started; rm -rf "$tmp"' EXIT

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$tmp/out" >"$tmp/cpack.log" 2>&1 ||
  { cat "$tmp/cpack.log"; echo "FAIL: cpack"; exit 1; }
debs=("$tmp"/out/zelmarin_*.deb)
[[ -f ${debs[0]} && ${#debs[@]} -eq 1 ]] || { echo "FAIL: no single zelmarin_*.deb in $(ls "$tmp/out")"; exit 1; }
deb=${debs[0]}

dpkg-deb -x "$deb" "$tmp/root" || { echo "FAIL: dpkg-deb -x"; exit 1; }
check_tree "$tmp/root/usr"

# Exactly what cmake --install places for the program, nothing more, nothing less.
cmake --install "$build" --prefix "$tmp/installed/usr" --component Unspecified >/dev/null
diff <(cd "$tmp/root" && find . -type f | sort) <(cd "$tmp/installed" && find . -type f | sort) ||
  fail "the package holds other files than the installation"

depends=$(dpkg-deb -f "$deb" Depends)
names=$(tr ',' '\n' <<<"$depends" | sed 's/(.*//; s/ //g')
for p in libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins libc6 libstdc++6; do
  grep -qxF "$p" <<<"$names" || fail "Depends lacks $p: $depends"
done
if dpkg-deb -c "$deb" | grep -Eq 'libQt6|/plugins/platforms/'; then
  fail "the package bundles Qt: $(dpkg-deb -c "$deb" | grep -E 'libQt6|/plugins/')"
fi
[[ $(dpkg-deb -f "$deb" Package) == zelmarin ]] || fail "the package is not named zelmarin"

echo "deb_package_test: $failures failed check(s)"
((failures == 0))
