# Checks of one installed tree, shared by the install and the package tests.
#   check_tree PREFIX    (PREFIX is the directory that holds bin/ and share/)
# Environment: ZELMARIN_APP_ID, ZELMARIN_INSTALLED (paths relative to the prefix),
# ZELMARIN_SOURCE_DIR. Every failed check prints one line and counts in $failures.
# Starting the program needs Xvfb and x11-utils (xwininfo).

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

  # The installed program starts on an X server and shows its main window.
  shows_main_window "$prefix/bin/zelmarin" || fail "the installed program did not show its main window"
}

# ---- The installed program on an X server of its own ----
# Both processes are started here and ended by their process ids (stop_started, which
# the test scripts also call on exit); nothing else is touched.
xvfb_pid=""
program_pid=""
stop_started() {
  local pid
  for pid in $program_pid $xvfb_pid; do
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  done
  program_pid=""
  xvfb_pid=""
}

# start_xvfb DIR: an Xvfb server on a free display number, DISPLAY set to it; its log
# goes to DIR. Another test may take the same number at the same moment: the server is
# ours once it answers and the display's lock file holds its process id; else the next
# number is tried.
start_xvfb() {
  local dir=$1 n
  command -v Xvfb >/dev/null && command -v xwininfo >/dev/null ||
    { echo "Xvfb or xwininfo is missing (./zelmarin.sh test installs xvfb and x11-utils)"; return 1; }
  for n in $(seq 230 330); do
    [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] && continue
    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >"$dir/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 200); do  # at most 10 s for the server to answer
      kill -0 "$xvfb_pid" 2>/dev/null || break
      if DISPLAY=:$n xwininfo -root >/dev/null 2>&1; then
        if [[ $(tr -d ' \n' <"/tmp/.X$n-lock" 2>/dev/null) == "$xvfb_pid" ]]; then
          export DISPLAY=:$n
          return 0
        fi
        break
      fi
      sleep 0.05
    done
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
    xvfb_pid=""
  done
  echo "no Xvfb server started:"
  cat "$dir/xvfb.log" 2>/dev/null
  return 1
}

# shows_main_window PROGRAM: starts PROGRAM (the window system's xcb platform, from the
# root directory) and waits until a mapped window named exactly "Зелмарин" appears: the
# caption alone, nothing appended. The wait is bounded (about a minute) only against a
# program that never shows it; it measures nothing.
shows_main_window() {
  local program=$1 dir line name="" found=1
  dir=$(mktemp -d)
  start_xvfb "$dir" || { rm -rf "$dir"; return 1; }
  (cd / && exec env -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$dir" "$program") >"$dir/program.log" 2>&1 &
  program_pid=$!
  for _ in $(seq 1200); do
    # Lines of the tree: `0x400006 "NAME": ("zelmarin" "Zelmarin")  345x135+191+109 ...`.
    while read -r line; do
      if [[ $line == *' "Зелмарин'* ]] && xwininfo -id "${line%% *}" 2>/dev/null | grep -q 'Map State: IsViewable'; then
        name=${line#* \"}
        name=${name%%\": *}
        break
      fi
    done < <(LC_ALL=C.UTF-8 xwininfo -root -tree 2>/dev/null)
    if [[ $name == "Зелмарин" ]]; then found=0; break; fi
    [[ -n $name ]] && { echo "the main window is named '$name', not 'Зелмарин'"; break; }
    kill -0 "$program_pid" 2>/dev/null || { echo "the program ended before its main window showed"; break; }
    sleep 0.05
  done
  if ((found != 0)); then
    echo "windows on the server:"
    LC_ALL=C.UTF-8 xwininfo -root -tree 2>/dev/null | grep '^ *0x'
    echo "the program's output:"
    cat "$dir/program.log"
  fi
  stop_started
  rm -rf "$dir"
  return $found
}
