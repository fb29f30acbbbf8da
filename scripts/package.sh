#!/usr/bin/env bash
# Builds the Debian package quillmoor_<version>_<arch>.deb into build/
# (installs what is missing, builds, then CPack).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
cd build
cpack -G DEB
ls -1 "$(pwd)"/quillmoor_*.deb
