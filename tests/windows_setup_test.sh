#!/usr/bin/env bash
# ./zelmarin.sh windows on a machine with nothing installed, as root: it installs what the
# Windows tests need, the Liberation faces that the Wine prefix draws Arial, Times New
# Roman and Courier New with among them, and it gives the Windows build a listing of the
# core's results from a Linux build, so that the build's test that compares the two
# (same_core_results_as_reference) runs on this path too. id, dpkg-query, apt-get and
# cmake are replaced by stand-ins that record their calls; the stand-in cmake "builds"
# the listing program as a script.
#   windows_setup_test.sh SOURCE_DIR
set -uo pipefail
source_dir=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir "$tmp/bin"
cat >"$tmp/bin/id" <<'EOF'
#!/bin/sh
echo 0
EOF
cat >"$tmp/bin/dpkg-query" <<'EOF'
#!/bin/sh
exit 1
EOF
cat >"$tmp/bin/apt-get" <<EOF
#!/bin/sh
echo "\$*" >>"$tmp/apt-get"
EOF
cat >"$tmp/bin/cmake" <<EOF
#!/bin/bash
echo "\$*" >>"$tmp/cmake"
# The build of the listing program leaves one that lists a line.
if [[ \$1 == --build && " \$* " == *" core_results_listing "* ]]; then
  mkdir -p "\$2/tests/core"
  printf '#!/bin/sh\necho listing\n' >"\$2/tests/core/core_results_listing"
  chmod +x "\$2/tests/core/core_results_listing"
fi
EOF
chmod +x "$tmp/bin/"*

env PATH="$tmp/bin:$PATH" ZELMARIN_BUILD_DIR="$tmp/build" ZELMARIN_JOBS=1 \
  "$source_dir/zelmarin.sh" windows </dev/null >"$tmp/out" 2>"$tmp/err"
code=$?

failed=0
fail() { echo "FAIL: $*"; failed=1; }
((code == 0)) || fail "exit code $code: $(cat "$tmp/err")"
installed=$(grep -h '^-o DPkg::Lock::Timeout=600 install ' "$tmp/apt-get" 2>/dev/null)
for package in fonts-liberation wine64 fonts-wine g++-mingw-w64-x86-64-posix xvfb; do
  [[ " $installed " == *" $package "* ]] || fail "does not install $package: $installed"
done
windows_configure=$(grep -h -- '-DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake' "$tmp/cmake" 2>/dev/null)
reference=$(sed -n 's/.*-DZELMARIN_REFERENCE_CORE_RESULTS=\([^ ]*\).*/\1/p' <<<"$windows_configure")
[[ -n $windows_configure ]] || fail "no Windows build configured"
[[ -n $reference ]] || fail "the Windows build gets no listing of the Linux build's results"
[[ -z $reference || $(cat "$reference" 2>/dev/null) == listing ]] || fail "no listing at $reference"
((failed)) || echo "installs ${installed#*--no-install-recommends }; the Windows build compares with $reference"
exit "$failed"
