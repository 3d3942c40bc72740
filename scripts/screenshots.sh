#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Genolys contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Screenshots of each module for the README: runs Genolys on a virtual screen (Xvfb, with the
# openbox window manager), drives it with xdotool and writes docs/*.png.
# Usage: scripts/screenshots.sh [BUILD_DIR]      (default build/; QT_SCALE_FACTOR is passed on)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$here/build}
program=$build/genolys
[ -x "$program" ] || "$here/scripts/setup.sh" "$build"
for t in Xvfb xdotool import openbox; do
  command -v $t >/dev/null || { echo "screenshots: $t is missing (scripts/setup.sh installs it)" >&2; exit 1; }
done
mkdir -p "$here/docs"

# One run per picture: start the program, play the steps, take the screen.
shoot() {
  local out=$1; shift
  local disp=:$(( 200 + RANDOM % 600 ))
  Xvfb $disp -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 & local xpid=$!
  export DISPLAY=$disp
  for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
  openbox --sm-disable >/dev/null 2>&1 & local wpid=$!
  sleep 0.5
  QT_QPA_PLATFORM=xcb "$program" >/dev/null 2>&1 & local ppid=$!
  sleep 1.5
  local step
  for step in "$@"; do
    case $step in
      type:*) xdotool type --delay 30 "${step#type:}" ;;
      wait:*) sleep "${step#wait:}" ;;
      *) xdotool key --clearmodifiers "$step" ;;
    esac
    sleep 0.4
  done
  import -window root "$here/docs/$out"
  kill $ppid $wpid $xpid 2>/dev/null || true
  wait 2>/dev/null || true
  echo "screenshots: docs/$out"
}

shoot menu.png
shoot structure.png alt+1 wait:1
shoot complementarite.png alt+2 Right Right Right Right Down Down wait:0.5
shoot transcription.png alt+3 type:TACGGATTC Return wait:1
shoot traduction.png alt+4 type:AUGGCAUUCUAA Return alt+i wait:1
