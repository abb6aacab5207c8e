#!/usr/bin/env bash
# The long run of the random sessions in the sanitizer build: MINUTES (default 20) of
# sessions, one after the other, in PROGRAMS side by side (default 2), each from a
# seed range of its own that starts at FIRST_SEED (default: drawn from the clock).
#   tests/ui/random_session/soak.sh [MINUTES] [PROGRAMS] [FIRST_SEED]
# A session that fails, or that a sanitizer report ends, is a finding: its seed and the
# report go to build-sanitize/soak/findings/, and the run goes on with the next seed.
# The figures (sessions, actions, findings) are printed at the end and kept in
# build-sanitize/soak/summary.txt. Replay a finding with
#   ZELMARIN_SESSION_SEED=N build-sanitize/tests/ui/random_session/random_session_test
set -uo pipefail
cd "$(dirname "$0")/../../.."

minutes=${1:-20}
jobs=${2:-2}
first=${3:-$(( $(date +%s) % 100000 * 1000 ))}
build=${ZELMARIN_SANITIZE_BUILD_DIR:-build-sanitize}

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELMARIN_SANITIZE=ON >/dev/null || exit 1
cmake --build "$build" -j "${JOBS:-$(nproc 2>/dev/null || echo 2)}" --target random_session_test || exit 1
program=$build/tests/ui/random_session/random_session_test
out=$build/soak
rm -rf "$out"
mkdir -p "$out/findings"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

# One worker: programs one after the other until the time is up, each going on from the
# seed after the last one the previous program started.
worker() {
  local n=$1 seed=$2 end=$3 log
  while (( $(date +%s) < end )); do
    log=$out/worker$n.$seed.log
    ZELMARIN_SOAK_SECONDS=$(( end - $(date +%s) )) ZELMARIN_SESSION_FIRST_SEED=$seed \
      "$program" --gtest_filter='*SessionsUntilTheTimeIsUp' >"$log" 2>&1
    local status=$? last done_sessions done_actions
    last=$(grep -o '^session seed [0-9]*' "$log" | tail -1 | grep -o '[0-9]*$')
    # Every session that ended prints its actions; one that a report ended, does not.
    done_sessions=$(grep -c '^session seed [0-9]*: [0-9]* actions' "$log")
    done_actions=$(grep -o '^session seed [0-9]*: [0-9]* actions' "$log" | awk '{a += $4} END {print a + 0}')
    if (( status == 0 )); then
      echo "sessions $done_sessions actions $done_actions" >>"$out/worker$n.totals"
      rm -f "$log"
      break
    fi
    # The session that failed counts as one, with the actions it took before the
    # failure uncounted when a sanitizer report ended it.
    if grep -q "^session seed $last: " "$log"; then
      echo "sessions $done_sessions actions $done_actions" >>"$out/worker$n.totals"
    else
      echo "sessions $(( done_sessions + 1 )) actions $done_actions" >>"$out/worker$n.totals"
    fi
    mv "$log" "$out/findings/seed-$last.log"
    echo "finding: seed $last (exit status $status), $out/findings/seed-$last.log"
    seed=$(( last + 1 ))
  done
}

end=$(( $(date +%s) + minutes * 60 ))
pids=()
for (( n = 0; n < jobs; n++ )); do
  worker "$n" $(( first + n * 10000000 )) "$end" &
  pids+=($!)
done
trap 'kill "${pids[@]}" 2>/dev/null' EXIT INT TERM
wait "${pids[@]}"
trap - EXIT

sessions=$(cat "$out"/worker*.totals 2>/dev/null | awk '{s += $2} END {print s + 0}')
actions=$(cat "$out"/worker*.totals 2>/dev/null | awk '{a += $4} END {print a + 0}')
findings=$(find "$out/findings" -name 'seed-*.log' | wc -l)
{
  echo "date: $(date -u '+%Y-%m-%d %H:%M UTC')"
  echo "minutes: $minutes, programs side by side: $jobs, first seed: $first"
  echo "sessions: $sessions, actions: $actions, findings: $findings"
  for f in "$out"/findings/seed-*.log; do
    [[ -e $f ]] || continue
    echo "  $(basename "$f" .log): $(grep -m1 -E 'runtime error|ERROR: |Failure|Sanitizer' "$f")"
  done
} | tee "$out/summary.txt"
(( findings == 0 ))
