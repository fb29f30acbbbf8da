#!/usr/bin/env bash
# test-sanitizers.sh [CTEST ARGS]: builds every test suite and the fuzz
# targets with clang, AddressSanitizer, UndefinedBehaviorSanitizer and the
# standard library's assertions into build-asan/, runs the suites against a
# private PostgreSQL server (and SQLite), then runs each fuzz target for
# QM_FUZZ_SECONDS (default 60; 0 skips them). Any finding fails.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
bash scripts/install-deps.sh
bash scripts/configure-sanitizers.sh
cmake --build build-asan --parallel "$(nproc)"
pgdir=$(mktemp -d /tmp/quillmoor-pg-asan.XXXXXX)
trap 'bash "$root/scripts/pg-test-server.sh" stop "$pgdir"' EXIT
eval "$(bash scripts/pg-test-server.sh start "$pgdir")"
(
  cd build-asan
  # Leaks are not what this run looks for (Qt and fontconfig keep caches to the end).
  export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:strict_string_checks=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 1800 -E package_layout "$@"
)
seconds=${QM_FUZZ_SECONDS:-60}
# A fixed seed by default, so that a run repeats the inputs of the last
# (campaigns by hand run with fresh seeds).
[ "$seconds" -eq 0 ] || QM_FUZZ_SEED=${QM_FUZZ_SEED:-1} bash scripts/fuzz.sh "$seconds"
