#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Genolys contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian package into a clean Debian 12 root and starts the program there: proves that
# the package declares every library it needs and that its menu entry names the installed program.
# Runs as root (debootstrap, chroot); needs the network (the Debian mirror). Not part of CI.
# Usage: scripts/check-package.sh [DEB]   (default: the newest build-package/genolys_*.deb)
# With GENOLYS_CLEAN_ROOT=DIR, a copy of that freshly bootstrapped root is used instead of a new one.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
deb=${1:-$(ls -t "$here"/build-package/genolys_*.deb 2>/dev/null | head -n 1)}
[ -f "$deb" ] || { echo "check-package: no package; build it with scripts/package.sh" >&2; exit 1; }
mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}

"$here/scripts/install-packages.sh" package debootstrap

work=$(mktemp -d)
root=$work/root
cleanup() {
  umount "$root/proc" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

start=$(date +%s)
if [ -n "${GENOLYS_CLEAN_ROOT:-}" ]; then
  cp -a "$GENOLYS_CLEAN_ROOT" "$root"
else
  debootstrap --variant=minbase bookworm "$root" "$mirror" >"$work/debootstrap.log" 2>&1 \
    || { tail -n 20 "$work/debootstrap.log" >&2; exit 1; }
fi
echo "check-package: clean root ready in $(($(date +%s) - start)) s"

cp /etc/resolv.conf "$root/etc/resolv.conf"
mount -t proc proc "$root/proc"
cp "$deb" "$root/tmp/"
name=$(basename "$deb")
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"; }

in_root apt-get update -q >/dev/null
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "/tmp/$name" \
  >"$work/install.log" 2>&1 || { tail -n 30 "$work/install.log" >&2; exit 1; }
echo "check-package: installed $name with $(grep -c '^Setting up' "$work/install.log") packages"

# Every library the program loads comes from a declared dependency.
if in_root ldd /usr/bin/genolys | grep 'not found'; then
  echo "check-package: libraries missing after installing the package" >&2
  exit 1
fi

# The menu entry starts the installed program.
entry=/usr/share/applications/org.genolys.Genolys.desktop
exec_line=$(grep '^Exec=' "$root$entry" | head -n 1)
program=${exec_line#Exec=}
program=${program%% *}
found=$(in_root sh -c "command -v '$program'") || { echo "check-package: $exec_line names no installed program" >&2; exit 1; }
[ "$found" = /usr/bin/genolys ] || { echo "check-package: $exec_line runs $found" >&2; exit 1; }
echo "check-package: $exec_line runs $found"

# It starts and keeps running (killed after 2 s: status 124), off screen.
set +e
in_root env QT_QPA_PLATFORM=offscreen timeout 2 "$program" >"$work/run.log" 2>&1
status=$?
set -e
if [ "$status" != 124 ]; then
  echo "check-package: genolys stopped with status $status" >&2
  cat "$work/run.log" >&2
  exit 1
fi
echo "check-package: genolys ran for 2 s off screen"
# Without a screen it says so instead of crashing.
set +e
message=$(in_root "$program" 2>&1)
status=$?
set -e
echo "$message" | grep -q 'aucun écran trouvé' || { echo "check-package: no message without a display (status $status): $message" >&2; exit 1; }
echo "check-package: without a display: $message"
echo "check-package: OK"
