# Checks of one installed tree, shared by the install and the package tests.
#   check_tree PREFIX    (PREFIX is the directory that holds bin/ and share/)
# Environment: ZELMARIN_APP_ID, ZELMARIN_INSTALLED (paths relative to the prefix),
# ZELMARIN_SOURCE_DIR. Every failed check prints one line and counts in $failures.

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

check_tree() {
  local prefix=$1 id=$ZELMARIN_APP_ID f
  for f in $ZELMARIN_INSTALLED; do
    [[ -f $prefix/$f ]] || fail "$f is not installed"
  done
  local desktop=$prefix/share/applications/$id.desktop
  local metainfo=$prefix/share/metainfo/$id.metainfo.xml
  local png=$prefix/share/icons/hicolor/48x48/apps/$id.png
  local svg=$prefix/share/icons/hicolor/scalable/apps/$id.svg

  desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $desktop"
  appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects $metainfo"

  # What the menu shows and starts.
  grep -qx 'Name=Зелмарин' "$desktop" || fail "the menu entry is not named Зелмарин"
  grep -qx 'Categories=Utility;Calculator;' "$desktop" || fail "the menu entry is not under Utility and Calculator"
  grep -qx "Icon=$id" "$desktop" || fail "the menu entry does not name the icon $id"
  local exec
  exec=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
  [[ -x $prefix/bin/$exec ]] || fail "the menu entry starts '$exec', which is not an installed program"
  grep -q "<id>$id</id>" "$metainfo" || fail "the metainfo id is not $id"
  grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "the metainfo does not launch $id.desktop"

  # The icon: a 48 x 48 PNG (width and height are the big-endian words at bytes 16 and
  # 20 of its header) and an SVG drawing.
  if [[ -f $png ]]; then
    [[ $(head -c 8 "$png" | od -An -tx1 | tr -d ' \n') == 89504e470d0a1a0a ]] || fail "$png is no PNG"
    [[ $(od -An -j16 -N8 -tx1 "$png" | tr -d ' \n') == 0000003000000030 ]] || fail "$png is not 48 x 48"
  fi
  [[ -f $svg ]] && { grep -q '<svg' "$svg" || fail "$svg is no SVG drawing"; }

  cmp -s "$prefix/share/zelmarin/help/DEDAVI.HLP" "$ZELMARIN_SOURCE_DIR/resources/help/DEDAVI.HLP" ||
    fail "the installed help differs from resources/help/DEDAVI.HLP"

  # The installed program starts and shows its main window (offscreen platform).
  local out rc=0
  out=$(cd / && timeout 30 "$prefix/bin/zelmarin" --check-start 2>/dev/null) || rc=$?
  [[ $rc -eq 0 && $out == "shown Зелмарин "* ]] || fail "the installed program did not show its main window (exit $rc, '$out')"
}
