#!/usr/bin/env bash
# Configures build-asan/: clang with AddressSanitizer, UndefinedBehaviorSanitizer,
# the standard library's assertions and libFuzzer's coverage hooks, the test
# suites and the fuzz targets, no benchmarks. Shared by test-sanitizers.sh
# and fuzz.sh so that both use one build.
set -euo pipefail
cd "$(dirname "$0")/.."
flags="-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=all -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DQM_BUILD_BENCHMARKS=OFF -DQM_BUILD_FUZZERS=ON \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
