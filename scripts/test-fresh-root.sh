#!/usr/bin/env bash
# Proves that the README's set-up works on a fresh machine: makes a minimal
# Debian 12 root, copies a clean clone of this project (its committed HEAD)
# into it and runs there exactly the README's test command, then
# `build/bin/quillmoor --help`, then builds the Debian package, installs it
# with apt and starts the menu entry's command with a fresh HOME.
#
#   bash scripts/test-fresh-root.sh [--quick] [--keep]
#
# --quick runs the test command with QM_SANITIZERS=0; --keep leaves the root
# in place (its path is printed). Needs root (or sudo) for the chroot and the
# mounts. Prints the packages installed beyond the minimal root and the time
# of each stage; exits non-zero on the first failure.
set -euo pipefail
cd "$(dirname "$0")/.."
project=$(pwd)

quick=0 keep=0
for arg in "$@"; do
  case "$arg" in
    --quick) quick=1 ;;
    --keep) keep=1 ;;
    *) echo "usage: $0 [--quick] [--keep]" >&2; exit 2 ;;
  esac
done

if [ "$(id -u)" -ne 0 ]; then
  exec sudo -E bash "$0" "$@"
fi

# The host's own tool for making the root.
if ! command -v mmdebstrap >/dev/null; then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends mmdebstrap >/dev/null
fi

root=$(mktemp -d /var/tmp/quillmoor-fresh-root.XXXXXX)
mounted=()
cleanup() {
  local status=$?
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount "${mounted[i]}" 2>/dev/null || umount -l "${mounted[i]}" 2>/dev/null || true
  done
  if [ "$keep" = 1 ]; then
    echo "root kept in $root"
  else
    rm -rf --one-file-system "$root"
  fi
  [ "$status" = 0 ] && echo "fresh root: PASSED" || echo "fresh root: FAILED (exit $status)" >&2
}
trap cleanup EXIT

stage_times=()
stage() { # stage NAME COMMAND...
  local name=$1 start; shift
  start=$(date +%s)
  echo "== $name"
  "$@"
  stage_times+=("$(printf '%-34s %5d s' "$name" $(($(date +%s) - start)))")
}

in_root() {
  chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    LANG=C.UTF-8 TERM=dumb "$@"
}

# The same Debian sources as this host (a firm's machine has its own mirror).
sources=""
for f in /etc/apt/sources.list.d/*.sources /etc/apt/sources.list; do
  [ -s "$f" ] && grep -q 'deb' "$f" && { sources=$f; break; }
done

make_root() {
  # minbase: essential packages and apt only; git and certificates are what
  # a user needs to clone the project.
  mmdebstrap --quiet --variant=minbase --include=git,ca-certificates bookworm "$root" ${sources:+"$sources"}
  in_root dpkg-query -W -f='${Package}\n' | sort >"$root/.packages-minimal"
  in_root apt-mark showmanual | sort >"$root/.packages-minimal-manual"
  # Package scripts must not start services (PostgreSQL) inside the root.
  printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
  chmod +x "$root/usr/sbin/policy-rc.d"
}

mount_root() {
  mount -t proc proc "$root/proc" && mounted+=("$root/proc")
  mount --rbind /sys "$root/sys" && mount --make-rslave "$root/sys" && mounted+=("$root/sys")
  mount --rbind /dev "$root/dev" && mount --make-rslave "$root/dev" && mounted+=("$root/dev")
  mkdir -p "$root/dev/shm"
  mount -t tmpfs -o mode=1777 shm "$root/dev/shm" && mounted+=("$root/dev/shm")
  cp /etc/resolv.conf "$root/etc/resolv.conf"
}

copy_project() {
  git clone --quiet --no-hardlinks "$project" "$root/src/quillmoor"
  echo "copied commit $(git -C "$root/src/quillmoor" rev-parse --short HEAD)"
}

run_tests() {
  local quickenv=()
  [ "$quick" = 1 ] && quickenv=(QM_SANITIZERS=0)
  in_root /usr/bin/env "${quickenv[@]}" bash -c 'cd /src/quillmoor && bash scripts/test.sh'
}

run_help() {
  in_root bash -c 'cd /src/quillmoor && build/bin/quillmoor --help' | head -n 5
}

install_package() {
  in_root bash -c 'cd /src/quillmoor && bash scripts/package.sh >/dev/null &&
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq ./build/quillmoor_*.deb >/dev/null'
  # The menu entry's command, started as a new user would: a fresh HOME, no
  # program folder yet. The first start fills the folder and then waits at the
  # super user's password question, so still running after the timeout is a start.
  local exec_line
  exec_line=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/quillmoor.desktop" | head -n1)
  exec_line=${exec_line%% %*}
  local status=0
  in_root bash -c "export HOME=\$(mktemp -d) QT_QPA_PLATFORM=offscreen
    timeout 15 $exec_line; status=\$?
    [ -s \"\$HOME/.local/share/quillmoor/config.ini\" ] || { echo 'no program folder was made' >&2; exit 1; }
    [ \$status = 124 ] || { echo \"the program ended at once (exit \$status)\" >&2; exit 1; }" || status=$?
  return "$status"
}

stage "make minimal Debian 12 root" make_root
mount_root
stage "copy a clean clone" copy_project
stage "README test command$([ "$quick" = 1 ] && echo ' (quick)')" run_tests
stage "quillmoor --help" run_help
stage "package, apt install, menu command" install_package

echo "== packages installed beyond the minimal root"
added=$(in_root dpkg-query -W -f='${Package}\n' | sort | comm -13 "$root/.packages-minimal" - | wc -l)
echo "asked for by name (the rest, $added in all, came as their dependencies):"
in_root apt-mark showmanual | sort | comm -13 "$root/.packages-minimal-manual" - | tr '\n' ' ' | fold -s -w 100
echo
echo "== stage times"
printf '%s\n' "${stage_times[@]}"
