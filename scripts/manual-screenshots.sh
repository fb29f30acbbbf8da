#!/usr/bin/env bash
# Takes the manual's window pictures (docs/manual/images/*.png) from the real
# windows: the demo tools open each window over a sample book, the program
# itself shows the login and main windows of a new installation, all on a
# virtual X display; each picture is the window as the display shows it.
# Run it again after a window changed, then rebuild (the help file takes the
# pictures in).
#   scripts/manual-screenshots.sh [BUILD_DIR]     (default: build)
# Needs the Debian packages xvfb, xauth, imagemagick and xdotool, and a CJK font.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
bin=$(cd "$build/bin" && pwd)
out=docs/manual/images
mkdir -p "$out"
for c in Xvfb import xdotool; do
  command -v "$c" >/dev/null || { echo "missing $c: apt-get install xvfb imagemagick xdotool" >&2; exit 2; }
done
for p in quillmoor quillmoor-admin quillmoor-masterdata-demo quillmoor-finance-demo quillmoor-orderforms-demo quillmoor-adminwindows; do
  [ -x "$bin/$p" ] || { echo "missing $bin/$p: build it first (cmake --build $build --target $p)" >&2; exit 2; }
done

work=$(mktemp -d /tmp/quillmoor-shots.XXXXXX)
display=:$((200 + RANDOM % 300))
Xvfb "$display" -screen 0 1400x1000x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
app=
cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export DISPLAY=$display QT_QPA_PLATFORM=xcb LANG=zh_CN.UTF-8 HOME=$work/home XDG_CACHE_HOME=$work/cache
mkdir -p "$HOME"
sleep 1

# The newest visible window of the running program (waits up to 30 s).
window_of() {
  local id=
  for _ in $(seq 1 60); do
    id=$(xdotool search --onlyvisible --pid "$app" 2>/dev/null | tail -n1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.5
  done
  echo "no window of: $*" >&2
  return 1
}

# shot NAME COMMAND...: starts COMMAND, waits for its window, saves it as NAME.png, ends it.
shot() {
  local name=$1; shift
  "$@" >"$work/$name.log" 2>&1 &
  app=$!
  local id
  id=$(window_of "$@")
  sleep 2 # let it finish painting
  import -window "$id" "$out/$name.png"
  kill "$app" 2>/dev/null || true
  wait "$app" 2>/dev/null || true
  app=
  echo "$out/$name.png"
}

shot quotation-list "$bin/quillmoor-masterdata-demo" quotations
shot quotation-edit "$bin/quillmoor-masterdata-demo" quotation-edit
shot receipts "$bin/quillmoor-masterdata-demo" receipts
shot clients "$bin/quillmoor-masterdata-demo" clients
shot goods "$bin/quillmoor-masterdata-demo" goods
shot units "$bin/quillmoor-masterdata-demo" units
shot expenses "$bin/quillmoor-finance-demo" payout
shot price-table "$bin/quillmoor-finance-demo" price
shot statistics "$bin/quillmoor-finance-demo" income
shot gainbill-list "$bin/quillmoor-orderforms-demo" list
shot gainbill "$bin/quillmoor-orderforms-demo" editor
shot users "$bin/quillmoor-adminwindows" --window users

# The login and main windows: the program over a new installation.
password=manual-Shots-1
echo "$password" | "$bin/quillmoor-admin" init "$work/firm" >/dev/null
"$bin/quillmoor" --folder "$work/firm" >"$work/main.log" 2>&1 &
app=$!
id=$(window_of quillmoor login)
sleep 2
import -window "$id" "$out/login.png"
echo "$out/login.png"
xdotool type --delay 50 "$password"
xdotool key Return
sleep 4
id=$(window_of quillmoor main)
import -window "$id" "$out/main.png"
echo "$out/main.png"
