#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Genolys contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Gathers the Genolys package and every Debian package it needs into one folder, for computers
# without a network: on each fresh Debian 12 computer, from a copy of the folder (USB key),
#   apt-get install ./*.deb
# installs it offline. What "needs" means is found exactly: the packages apt downloads to install
# Genolys into a minimal Debian 12 root made by debootstrap (a desktop computer already has most of
# them, and apt leaves those as they are).
# With --check, the folder is then installed into a second fresh root whose apt has no source at all
# (no mirror, no package list, no name server), and the program there must answer --version.
# Runs as root (debootstrap, chroot) on a computer that reaches the Debian mirror.
# Usage: scripts/offline-bundle.sh [--check] [DEB] [FOLDER]
#   DEB:    default the newest build-package/genolys_*.deb (scripts/package.sh builds it)
#   FOLDER: default genolys-hors-ligne/ in the current folder
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
check=false
if [ "${1:-}" = --check ]; then check=true; shift; fi
deb=${1:-$(ls -t "$here"/build-package/genolys_*.deb 2>/dev/null | head -n 1)}
out=${2:-$PWD/genolys-hors-ligne}
[ -f "$deb" ] || { echo "offline-bundle: no package; build it with scripts/package.sh" >&2; exit 1; }
[ "$(id -u)" -eq 0 ] || { echo "offline-bundle: run as root (debootstrap, chroot)" >&2; exit 1; }
mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}
security=${DEBIAN_SECURITY_MIRROR:-http://deb.debian.org/debian-security}

"$here/scripts/install-packages.sh" offline-bundle debootstrap

work=$(mktemp -d)
cleanup() {
  for r in "$work/root" "$work/clean"; do umount "$r/proc" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
in_root() { local r=$1; shift; chroot "$r" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"; }

start=$(date +%s)
debootstrap --variant=minbase bookworm "$work/root" "$mirror" >"$work/debootstrap.log" 2>&1 \
  || { tail -n 20 "$work/debootstrap.log" >&2; exit 1; }
echo "offline-bundle: minimal Debian 12 root made in $(($(date +%s) - start)) s"
$check && cp -a "$work/root" "$work/clean"

# The newest packages of Debian 12, point releases and security updates included, as an up-to-date
# computer would have them.
cat >"$work/root/etc/apt/sources.list" <<LIST
deb $mirror bookworm main
deb $mirror bookworm-updates main
deb $security bookworm-security main
LIST
cp /etc/resolv.conf "$work/root/etc/resolv.conf"
cp "$deb" "$work/root/tmp/"
name=$(basename "$deb")
in_root "$work/root" apt-get update -q >/dev/null
# debootstrap leaves the base system's own packages in apt's cache: only what Genolys brings in goes
# into the folder.
in_root "$work/root" apt-get clean
in_root "$work/root" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --download-only \
  --no-install-recommends "/tmp/$name" >"$work/download.log" 2>&1 \
  || { tail -n 30 "$work/download.log" >&2; exit 1; }

mkdir -p "$out"
rm -f "$out"/*.deb
cp "$work/root/var/cache/apt/archives/"*.deb "$deb" "$out/"
echo "offline-bundle: $(ls "$out"/*.deb | wc -l) packages, $(du -sh "$out" | cut -f1), in $out"

if $check; then
  # A fresh root that can reach nothing: no source, no package list, no name server.
  rm -f "$work/clean/etc/apt/sources.list" "$work/clean/etc/resolv.conf"
  rm -rf "$work/clean/etc/apt/sources.list.d"/* "$work/clean/var/lib/apt/lists"/*
  cp -r "$out" "$work/clean/tmp/hors-ligne"
  mount -t proc proc "$work/clean/proc"
  in_root "$work/clean" sh -c 'cd /tmp/hors-ligne && DEBIAN_FRONTEND=noninteractive apt-get install -y -q ./*.deb' \
    >"$work/install.log" 2>&1 || { tail -n 30 "$work/install.log" >&2; exit 1; }
  echo "offline-bundle: installed offline, $(grep -c '^Setting up' "$work/install.log") packages set up"
  if in_root "$work/clean" ldd /usr/bin/genolys | grep 'not found'; then
    echo "offline-bundle: libraries missing after the offline install" >&2
    exit 1
  fi
  in_root "$work/clean" genolys --version | head -n 1
  in_root "$work/clean" dpkg-query -W genolys
  echo "offline-bundle: the folder installs offline on a fresh Debian 12"
fi
