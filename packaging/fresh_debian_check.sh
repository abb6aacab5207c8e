#!/usr/bin/env bash
# The README's two commands on a fresh minimal Debian 12, as a new user meets them: a
# minbase root made by debootstrap, a clean clone of the current commit in it, and as
# root inside it, with no display and no standard input,
#   ./zelmarin.sh test    must pass;
#   ./zelmarin.sh run     must stop at once with one line about the missing display and a
#                         non-zero exit, having installed and built nothing;
# and once more `./zelmarin.sh run` with Qt's offscreen platform standing in for a
# display, which must install the program's packages alone, build it and start it.
# Each command runs in a copy of its own of the fresh root, so that each one's packages
# show. Prints how long each took and which packages it installed. Not part of the test
# run: it downloads several hundred MiB and takes many minutes.
#   sudo packaging/fresh_debian_check.sh [WORK_DIR]
# WORK_DIR (default: a new folder under /var/tmp) keeps the roots and the logs; the roots
# are removed at the end unless ZELMARIN_KEEP_ROOTS=1. ZELMARIN_FRESH_BASE=DIR reuses a
# minbase root made earlier (copied, never changed). Needs debootstrap and git.
#
# apt inside the roots reads the same sources and network settings as this machine's
# (/etc/apt/sources.list*, the Acquire settings of /etc/apt/apt.conf.d/ such as a proxy,
# /etc/resolv.conf), so the check reaches Debian the way this machine does.
set -euo pipefail

die() { echo "$0: $*" >&2; exit 2; }
[[ $(id -u) -eq 0 ]] || die "run as root (debootstrap and chroot need it)"
command -v debootstrap >/dev/null || die "debootstrap is missing: apt-get install debootstrap"
command -v git >/dev/null || die "git is missing"

REPO=$(git -C "$(dirname "$0")" rev-parse --show-toplevel)
COMMIT=$(git -C "$REPO" rev-parse HEAD)
WORK=${1:-$(mktemp -d /var/tmp/zelmarin-fresh.XXXXXX)}
mkdir -p "$WORK"
WORK=$(cd "$WORK" && pwd)

# The mirror of this machine's Debian sources: the first URI that serves bookworm.
mirror() {
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [[ -e $f ]] || continue
    awk 'BEGIN { RS = ""; FS = "\n" }
         /Suites:[^\n]*bookworm([ \t\n]|$)/ && /Components:[^\n]*main/ {
           for (i = 1; i <= NF; i++) if ($i ~ /^URIs:/) { split($i, u, /[ \t]+/); print u[2]; exit }
         }' "$f"
  done
  { cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null || true; } |
    awk '$1 == "deb" && $0 ~ / bookworm( |$)/ { for (i = 2; i <= NF; i++) if ($i ~ /^[a-z]+:\/\//) { print $i; break } }'
}
MIRROR=$(mirror | head -n 1) || true
[[ -n $MIRROR ]] || MIRROR=http://deb.debian.org/debian
echo "mirror: $MIRROR; commit: $COMMIT; work folder: $WORK"

MOUNTED=()
unmount_all() {
  local i
  for ((i = ${#MOUNTED[@]} - 1; i >= 0; i--)); do
    umount "${MOUNTED[i]}" 2>/dev/null || umount -l "${MOUNTED[i]}" 2>/dev/null || true
  done
  MOUNTED=()
}
# A root is removed only when nothing is mounted inside it any more (a /dev still bound
# there would be this machine's own).
cleanup() {
  unmount_all
  [[ ${ZELMARIN_KEEP_ROOTS:-0} == 1 ]] && return
  if awk -v w="$WORK/" 'index($2, w) == 1 { found = 1 } END { exit !found }' /proc/mounts; then
    echo "$0: something is still mounted under $WORK; the roots are left there" >&2
    return
  fi
  rm -rf --one-file-system "$WORK/base" "$WORK"/root-*
}
trap cleanup EXIT
trap 'exit 130' INT TERM

now() { date +%s.%N; }
seconds_since() { awk -v a="$1" -v b="$(now)" 'BEGIN { printf "%.0f", b - a }'; }

# 1. The fresh root.
if [[ -n ${ZELMARIN_FRESH_BASE:-} ]]; then
  [[ -x ${ZELMARIN_FRESH_BASE}/usr/bin/apt-get ]] || die "$ZELMARIN_FRESH_BASE is no Debian root"
  BASE=$ZELMARIN_FRESH_BASE
  echo "minbase root: $BASE (made earlier)"
else
  BASE=$WORK/base
  rm -rf "$BASE"
  start=$(now)
  debootstrap --variant=minbase bookworm "$BASE" "$MIRROR" >"$WORK/debootstrap.log" 2>&1 ||
    { tail -n 20 "$WORK/debootstrap.log"; die "debootstrap failed (log: $WORK/debootstrap.log)"; }
  echo "minbase root: $(seconds_since "$start") s for debootstrap"
fi

# prepare_root NAME: a copy of the fresh root with this machine's apt settings and a clean
# clone of the commit in /root/zelmarin; prints the root's path.
prepare_root() {
  local root=$WORK/root-$1 f
  rm -rf "$root"
  cp -a "$BASE" "$root"
  rm -f "$root"/etc/apt/sources.list "$root"/etc/apt/sources.list.d/*
  [[ -e /etc/apt/sources.list ]] && cp /etc/apt/sources.list "$root"/etc/apt/
  for f in /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
    [[ -e $f ]] && cp "$f" "$root"/etc/apt/sources.list.d/
  done
  for f in /etc/apt/apt.conf.d/*; do
    [[ -f $f ]] && grep -q '^[[:space:]]*Acquire' "$f" && cp "$f" "$root"/etc/apt/apt.conf.d/
  done
  for f in /etc/apt/trusted.gpg /etc/apt/trusted.gpg.d /etc/apt/keyrings; do
    [[ -e $f ]] && cp -a "$f" "$root"/etc/apt/
  done
  cp -L /etc/resolv.conf "$root"/etc/resolv.conf
  git clone -q --no-hardlinks --no-checkout "$REPO" "$root/root/zelmarin"
  git -C "$root/root/zelmarin" checkout -q --detach "$COMMIT"
  echo "$root"
}

mount_root() {
  local root=$1
  mount -t proc proc "$root/proc" && MOUNTED+=("$root/proc")
  mount --bind /dev "$root/dev" && MOUNTED+=("$root/dev")
  mount --bind /dev/pts "$root/dev/pts" && MOUNTED+=("$root/dev/pts")
  if [[ -d /dev/shm ]] && mountpoint -q /dev/shm; then
    mount --bind /dev/shm "$root/dev/shm" && MOUNTED+=("$root/dev/shm")
  fi
  mount -t sysfs sysfs "$root/sys" && MOUNTED+=("$root/sys") || true
}

installed_packages() { chroot "$1" dpkg-query -W -f='${Status} ${Package}\n' | awk '$3 == "installed" { print $4 }' | sort; }

# program_in ROOT: the process id of the calculator running inside ROOT, if any.
program_in() {
  local p
  for p in /proc/[0-9]*; do
    [[ $(readlink "$p/root" 2>/dev/null) == "$1" && $(readlink "$p/exe" 2>/dev/null) == */zelmarin/zelmarin ]] &&
      { echo "${p#/proc/}"; return 0; }
  done
  return 1
}

# check LABEL COMMAND [VAR=VALUE...]: runs ./zelmarin.sh COMMAND in a fresh root of its
# own, with only the variables given; sets STATUS and TIME. With UNTIL_STARTED=1 the
# calculator that the command starts is ended once it has run for two seconds (STATUS 0
# then means it started and was still running).
check() {
  local label=$1 command=$2 root start pid=""
  shift 2
  root=$(prepare_root "$label")
  mount_root "$root"
  installed_packages "$root" >"$WORK/$label.before"
  start=$(now)
  set +e
  chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@" \
    bash -c "cd /root/zelmarin && exec ./zelmarin.sh $command" </dev/null >"$WORK/$label.log" 2>&1 &
  local chrooted=$!
  if [[ ${UNTIL_STARTED:-0} == 1 ]]; then
    while kill -0 "$chrooted" 2>/dev/null && ! pid=$(program_in "$root"); do sleep 1; done
    if [[ -n $pid ]]; then
      TIME=$(seconds_since "$start")
      sleep 2
      kill -0 "$pid" 2>/dev/null && STARTED=1 || STARTED=0
      kill "$pid" 2>/dev/null
    fi
  fi
  wait "$chrooted"
  STATUS=$?
  set -e
  [[ -n $pid ]] || TIME=$(seconds_since "$start")
  installed_packages "$root" >"$WORK/$label.after"
  comm -13 "$WORK/$label.before" "$WORK/$label.after" >"$WORK/$label.installed"
  unmount_all
  echo
  if [[ -n $pid ]]; then
    echo "== ./zelmarin.sh $command${*:+ with $*}: the calculator started after $TIME s (then ended by this check); log: $WORK/$label.log"
  else
    echo "== ./zelmarin.sh $command${*:+ with $*}: exit code $STATUS after $TIME s; log: $WORK/$label.log"
  fi
  echo "asked for:  $(sed -n 's/^Installing //p' "$WORK/$label.log" | head -n 1)"
  echo "installed:  $(wc -l <"$WORK/$label.installed") packages in all: $(tr '\n' ' ' <"$WORK/$label.installed")"
}

failed=0
check test test
tail -n 3 "$WORK/test.log"
if ((STATUS != 0)); then echo "FAIL: ./zelmarin.sh test failed"; failed=1; fi

check run run
OUTPUT=$(cat "$WORK/run.log")
if [[ $(wc -l <"$WORK/run.log") -le 3 ]]; then
  echo "output:     $OUTPUT"
else
  echo "output:     $(wc -l <"$WORK/run.log") lines, the first and the last:"
  head -n 1 "$WORK/run.log"
  tail -n 1 "$WORK/run.log"
fi
if ((STATUS == 0)); then echo "FAIL: ./zelmarin.sh run exited 0 without a display"; failed=1; fi
if [[ $(printf '%s\n' "$OUTPUT" | wc -l) -ne 1 || $OUTPUT != *display* ]]; then
  echo "FAIL: ./zelmarin.sh run did not stop with one line about the display"; failed=1
fi
if [[ -s $WORK/run.installed ]]; then echo "FAIL: ./zelmarin.sh run installed packages before it stopped"; failed=1; fi
if [[ -e $WORK/root-run/root/zelmarin/build ]]; then
  echo "FAIL: ./zelmarin.sh run began a build before it stopped"; failed=1
fi

# What run installs and builds where there is a display: Qt's offscreen platform stands in
# for one. The time is until the calculator has started.
STARTED=0
UNTIL_STARTED=1 check run-display run QT_QPA_PLATFORM=offscreen
for p in libgtest-dev xvfb openbox libbenchmark-dev clang-14; do
  grep -qx "$p" "$WORK/run-display.installed" && { echo "FAIL: ./zelmarin.sh run installed $p"; failed=1; }
done
if ((STARTED)); then
  echo "started:    still running 2 s later"
  echo "built:      $(grep -c '^\[' "$WORK/run-display.log") steps ($(grep -o '^\[[0-9]*/[0-9]*\]' "$WORK/run-display.log" | tail -n 1))"
else
  echo "FAIL: ./zelmarin.sh run with a display did not start the calculator"; tail -n 20 "$WORK/run-display.log"; failed=1
fi

echo
if ((failed)); then echo "fresh Debian 12 check: FAILED"; exit 1; fi
echo "fresh Debian 12 check: both commands as the README says"
