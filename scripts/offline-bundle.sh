#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Genolys contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Gathers the Genolys package and every Debian package it needs into one folder, for computers
# without a network: on each fresh Debian 12 computer, from a copy of the folder (USB key),
#   apt-get install --no-install-recommends ./*.deb
# installs it offline (the folder's LISEZMOI.txt says so in French). Without
# --no-install-recommends, an apt that knows a mirror would try to fetch what the packages only
# recommend, and fail offline. What "needs" means is found exactly: the packages apt downloads to
# install Genolys into a minimal Debian 12 root made by debootstrap (a desktop computer already has
# most of them, and apt leaves those as they are).
# With --check, the folder is then installed, with that command and no network at all, into two
# fresh roots: one whose apt has no source (no mirror, no package list), and one whose apt knows
# the mirror and holds its package lists, as a computer that was once connected; in each the
# program must find its libraries and answer --version.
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
  for r in "$work/root" "$work/clean" "$work/lists"; do umount "$r/proc" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
in_root() { local r=$1; shift; chroot "$r" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"; }
# The same, in a network namespace of its own: no network at all, whatever apt knows.
offline() { local r=$1; shift; unshare --net chroot "$r" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"; }
# What the administrator types on each computer, in the folder; the check runs exactly this.
install_command='apt-get install --no-install-recommends ./*.deb'

start=$(date +%s)
debootstrap --variant=minbase bookworm "$work/root" "$mirror" >"$work/debootstrap.log" 2>&1 \
  || { tail -n 20 "$work/debootstrap.log" >&2; exit 1; }
echo "offline-bundle: minimal Debian 12 root made in $(($(date +%s) - start)) s"
$check && { cp -a "$work/root" "$work/clean"; cp -a "$work/root" "$work/lists"; }

# The newest packages of Debian 12, point releases and security updates included, as an up-to-date
# computer would have them.
use_mirror() {
  cat >"$1/etc/apt/sources.list" <<LIST
deb $mirror bookworm main
deb $mirror bookworm-updates main
deb $security bookworm-security main
LIST
  cp /etc/resolv.conf "$1/etc/resolv.conf"
}
use_mirror "$work/root"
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
count=$(ls "$out"/*.deb | wc -l)
version=$(dpkg-deb -f "$deb" Version)
cat >"$out/LISEZMOI.txt" <<TEXT
Genolys $version : installation sans réseau, sur Debian 12

Ce dossier contient Genolys et les $count paquets Debian dont il a besoin.
Sur chaque ordinateur, en administrateur (root), depuis une copie de ce dossier :

    cd $(basename "$out")
    $install_command

L'option --no-install-recommends est indispensable : sans elle, un ordinateur
dont apt connaît un miroir Debian chercherait à télécharger des paquets
seulement recommandés (thème GTK, D-Bus…) et l'installation échouerait.

Les paquets sont ceux du $(LC_ALL=C.UTF-8 date +%Y-%m-%d) : refaire le dossier après une mise à jour
des ordinateurs, car apt ne revient pas à une version plus ancienne d'un paquet.
TEXT
echo "offline-bundle: $count packages, $(du -sh "$out" | cut -f1), in $out"

if $check; then
  # Installs the folder into a fresh root, with the administrator's command and no network.
  install_offline() {
    local r=$1 what=$2
    rm -f "$r/etc/resolv.conf"
    cp -r "$out" "$r/tmp/genolys-hors-ligne"
    mount -t proc proc "$r/proc"
    offline "$r" sh -c "cd /tmp/genolys-hors-ligne && DEBIAN_FRONTEND=noninteractive $install_command -y -q" \
      >"$work/install.log" 2>&1 || { tail -n 30 "$work/install.log" >&2; echo "offline-bundle: the offline install fails $what" >&2; exit 1; }
    echo "offline-bundle: installed offline $what, $(grep -c '^Setting up' "$work/install.log") packages set up"
    if offline "$r" ldd /usr/bin/genolys | grep 'not found'; then
      echo "offline-bundle: libraries missing after the offline install $what" >&2
      exit 1
    fi
    offline "$r" genolys --version | head -n 1
    offline "$r" dpkg-query -W genolys
  }
  # A computer whose apt has no source and no package list.
  rm -f "$work/clean/etc/apt/sources.list"
  rm -rf "$work/clean/etc/apt/sources.list.d"/* "$work/clean/var/lib/apt/lists"/*
  install_offline "$work/clean" "(apt without a source)"
  # A computer whose apt knows the mirror and holds its lists, as one that was connected once: apt
  # must take everything from the folder and ask the mirror for nothing, recommended packages
  # included.
  use_mirror "$work/lists"
  in_root "$work/lists" apt-get update -q >/dev/null
  install_offline "$work/lists" "(apt with the mirror's lists)"
  echo "offline-bundle: the folder installs offline on a fresh Debian 12, with or without apt lists"
fi
