#!/usr/bin/env bash
# Installs what is missing, builds, starts a private PostgreSQL server and
# runs every test suite against it (and against SQLite); then the same suites
# built with the sanitizers, and each fuzz target for a minute
# (scripts/test-sanitizers.sh). QM_SANITIZERS=0 leaves that second part out.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
bash scripts/install-deps.sh
bash scripts/build.sh
pgdir=$(mktemp -d /tmp/quillmoor-pg.XXXXXX)
trap 'bash "$root/scripts/pg-test-server.sh" stop "$pgdir"' EXIT
eval "$(bash scripts/pg-test-server.sh start "$pgdir")"
(
  cd build
  QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 900 "$@"
)
bash scripts/pg-test-server.sh stop "$pgdir"
trap - EXIT
[ "${QM_SANITIZERS:-1}" = 0 ] || bash scripts/test-sanitizers.sh "$@"
