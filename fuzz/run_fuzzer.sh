#!/usr/bin/env bash
# Builds the core's fuzzer with clang 14 (AddressSanitizer, UndefinedBehaviorSanitizer)
# in build-fuzz/ and runs it for SECONDS (default 600) over a working corpus that starts
# as a copy of the seed corpus fuzz/corpus/. Extra arguments go to the fuzzer.
#   fuzz/run_fuzzer.sh 600
#   fuzz/run_fuzzer.sh 60 -jobs=4 -workers=4
# A finding leaves crash-*, timeout-* or oom-* in build-fuzz/findings/ and a non-zero exit;
# rerun one with: build-fuzz/fuzz/core_fuzzer build-fuzz/findings/crash-...
set -euo pipefail
cd "$(dirname "$0")/.."

SECONDS_TO_RUN=${1:-600}
shift || true
BUILD_DIR=build-fuzz
JOBS=$(nproc 2>/dev/null || echo 2)

CC=clang-14 CXX=clang++-14 cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZELMARIN_WITH_UI=OFF -DZELMARIN_WITH_TESTS=OFF -DZELMARIN_WITH_BENCHMARKS=OFF \
  -DZELMARIN_WITH_FUZZ=ON >/dev/null
cmake --build "$BUILD_DIR" -j "$JOBS" --target core_fuzzer

WORK="$BUILD_DIR/corpus-work"
FINDINGS="$BUILD_DIR/findings"
mkdir -p "$WORK" "$FINDINGS"
cp -n fuzz/corpus/* "$WORK"/

# Texts up to 1024 bytes: the 255 characters that the checks count and well beyond.
# An input that takes five seconds is a hang; memory is capped well above any real need.
exec "$BUILD_DIR/fuzz/core_fuzzer" "$WORK" \
  -dict=fuzz/number_texts.dict -max_len=1024 -timeout=5 -rss_limit_mb=2048 -malloc_limit_mb=512 \
  -max_total_time="$SECONDS_TO_RUN" -print_final_stats=1 -artifact_prefix="$FINDINGS/" "$@"
