#!/usr/bin/env bash
# Installs every Debian package the program, its tests and its benchmarks need
# (only those that are missing). Runs apt-get through sudo when not root.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  clang libclang-rt-14-dev
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6sql6-psql qt6-charts-dev libqt6opengl6-dev libgl-dev
  qt6-tools-dev qt6-documentation-tools libqt6help6
  libsodium-dev libxlsxwriter-dev libsqlite3-dev zlib1g-dev liborcus-dev libixion-dev libboost-dev
  fonts-noto-cjk fonts-wqy-microhei fonts-noto-color-emoji
  postgresql postgresql-contrib
  sqlite3 libbenchmark-dev
  qt6-translations-l10n python3-openpyxl python3-pil xlsx2csv
  xvfb xauth imagemagick xdotool poppler-utils unzip
  desktop-file-utils appstream dpkg-dev file
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
