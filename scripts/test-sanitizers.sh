#!/usr/bin/env bash
# Builds every test suite with AddressSanitizer, UndefinedBehaviorSanitizer
# and the standard library's assertions into build-asan/ and runs them
# against a private PostgreSQL server (and SQLite). Any finding fails.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
bash scripts/install-deps.sh
flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQM_BUILD_BENCHMARKS=OFF \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build build-asan --parallel "$(nproc)"
pgdir=$(mktemp -d /tmp/quillmoor-pg-asan.XXXXXX)
trap 'bash "$root/scripts/pg-test-server.sh" stop "$pgdir"' EXIT
eval "$(bash scripts/pg-test-server.sh start "$pgdir")"
cd build-asan
# Leaks are not what this run looks for (Qt and fontconfig keep caches to the end).
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 1800 -E package_layout "$@"
