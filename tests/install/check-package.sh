#!/usr/bin/env bash
# Builds the Debian package from the build folder $1, unpacks it into a
# temporary root and checks what an installation holds.
set -euo pipefail
build=${1:?build folder}
work=$(mktemp -d /tmp/quillmoor-package.XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The outside programs this check runs, each with the Debian package that has it.
for need in cpack:cmake dpkg-deb:dpkg desktop-file-validate:desktop-file-utils \
            appstreamcli:appstream file:file strip:binutils; do
  command -v "${need%%:*}" >/dev/null || fail "${need%%:*} is not installed: install the Debian package ${need#*:}"
done

(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log" >&2; fail "cpack"; }
deb=$(ls "$work"/out/quillmoor_*.deb 2>/dev/null | head -n1)
[ -n "$deb" ] || fail "no .deb written"
# Stripped programs keep the package small; debug information stays in the build.
size=$(stat -c %s "$deb")
[ "$size" -lt $((15 * 1024 * 1024)) ] || fail "package is $((size / 1024 / 1024)) MB, over 15 MB"
dpkg-deb -x "$deb" "$work/root"
depends=$(dpkg-deb -f "$deb" Depends)
for dep in libqt6widgets6 libqt6sql6-sqlite libqt6sql6-psql libsodium libxlsxwriter libpq5 fonts-wqy-microhei fonts-noto-color-emoji liborcus-0.17-0 liborcus-spreadsheet-model-0.17-0 libixion-0.17-0 libqt6help6; do
  grep -q "$dep" <<<"$depends" || fail "Depends lacks $dep: $depends"
done

r=$work/root/usr
for f in bin/quillmoor bin/quillmoor-admin \
         share/quillmoor/config.ini share/quillmoor/Report/Tessaly_ClientAddr.zrm share/quillmoor/Resource/normal1.jpg \
         share/applications/quillmoor.desktop share/metainfo/io.github.quillmoor.Quillmoor.metainfo.xml \
         share/icons/hicolor/scalable/apps/quillmoor.svg share/icons/hicolor/48x48/apps/quillmoor.png \
         share/icons/hicolor/256x256/apps/quillmoor.png share/man/man1/quillmoor-admin.1 \
         share/man/man1/quillmoor.1 share/quillmoor/help/quillmoor.qch share/quillmoor/help/quillmoor.qhc; do
  [ -s "$r/$f" ] || fail "missing $f"
done
[ -x "$r/bin/quillmoor" ] && [ -x "$r/bin/quillmoor-admin" ] || fail "programs not executable"
for prog in quillmoor quillmoor-admin; do
  file -b "$r/bin/$prog" | grep -q 'not stripped' && fail "$prog is installed with its debug information"
done
desktop-file-validate "$r/share/applications/quillmoor.desktop" || fail "desktop entry"
grep -q '^Name\[zh_CN\]=酒店用品业务管理$' "$r/share/applications/quillmoor.desktop" || fail "Chinese name"
grep -q '^Categories=Office;Finance;$' "$r/share/applications/quillmoor.desktop" || fail "categories"
appstreamcli validate --no-net "$r/share/metainfo/io.github.quillmoor.Quillmoor.metainfo.xml" >/dev/null || fail "metainfo"
grep -q "^\.TH QUILLMOOR-ADMIN 1" "$r/share/man/man1/quillmoor-admin.1" || fail "manual page"
grep -q "^\.TH QUILLMOOR 1" "$r/share/man/man1/quillmoor.1" || fail "program's manual page"

# The installed tool runs and fills a new folder from the installed shared data.
# --help and --version answer in a terminal without a display.
for prog in quillmoor quillmoor-admin; do
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$r/bin/$prog" --version | grep -q "^$prog 3.0" || fail "$prog --version"
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$r/bin/$prog" --help | grep -q -- '--version' || fail "$prog --help"
done
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$r/bin/quillmoor" --help | grep -q 'man quillmoor' || fail "quillmoor --help names no manual"
echo pw | QT_QPA_PLATFORM=offscreen "$r/bin/quillmoor-admin" init "$work/firm" >/dev/null || fail "installed init"
[ -s "$work/firm/Report/Tessaly_ClientAddr.zrm" ] && [ -s "$work/firm/Resource/normal1.jpg" ] || fail "new folder not filled"
QT_QPA_PLATFORM=offscreen "$r/bin/quillmoor-admin" check "$work/firm" >/dev/null || fail "installed check"
echo "package layout ok: $(basename "$deb")"
