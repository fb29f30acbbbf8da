#!/usr/bin/env bash
# fuzz.sh [SECONDS]: builds the libFuzzer targets (clang, AddressSanitizer,
# UndefinedBehaviorSanitizer; in build-asan/, shared with test-sanitizers.sh)
# and runs each for SECONDS (default 60) from its seed corpus in fuzz/corpus/.
# A crash, hang or sanitizer report fails; its input is left in
# build-asan/findings/. FUZZ_RUNS=N runs each target N times instead (a
# campaign by hand); QM_FUZZ_SEED=N fixes libFuzzer's random seed.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
bash scripts/install-deps.sh
bash scripts/configure-sanitizers.sh
targets=(inifile template expression rmp descramble)
cmake --build build-asan --parallel "$(nproc)" --target "${targets[@]/#/fuzz_}"
mkdir -p build-asan/findings
export ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 QT_QPA_PLATFORM=offscreen
# The reader targets write each input to a file; in memory that costs no disk flush.
[ -w /dev/shm ] && export TMPDIR=/dev/shm
for t in "${targets[@]}"; do
  work=build-asan/corpus/$t
  mkdir -p "$work"
  limit=(-max_total_time="$seconds")
  [ -n "${FUZZ_RUNS:-}" ] && limit=(-runs="$FUZZ_RUNS")
  [ -n "${QM_FUZZ_SEED:-}" ] && limit+=(-seed="$QM_FUZZ_SEED")
  echo "== fuzz_$t"
  status=0
  build-asan/fuzz/fuzz_$t "${limit[@]}" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix=build-asan/findings/$t- "$work" fuzz/corpus/$t >build-asan/findings/$t.log 2>&1 || status=$?
  tail -n 12 build-asan/findings/$t.log
  [ "$status" -eq 0 ] || { echo "fuzz_$t found a problem: see build-asan/findings/" >&2; exit 1; }
done
