#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Genolys contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs every benchmark of bench/ and prints each figure as a ratio against a bare Qt baseline
# measured in the same run, in alternating pairs, on the offscreen platform and under Xvfb with a
# window manager (openbox):
#   start-up      process start to the main menu painted, against one full-screen window   goal <= 1.5
#   memory        peak resident size at the end of the start-up, against the same          goal <= 1.3
#   window        key press to the window painted, first showing of each of eight windows,
#                 against a second window of the same size with one picture on a key press goal <= 1.5,
#                 or within one 60 Hz frame (17 ms) of the baseline, whichever allows more
#   scene         key press to the scene painted, each step, against the same baseline     goal <= 2
#   heap          heap growth across 1 000 animation ticks                                 goal: none
#   paste         a 4 MB paste of four-letter lines into each entry box, key press to the
#                 box painted (the median of BENCH_RUNS pastes)                goal <= 17 ms
#   enlargement   Ctrl++ on the main menu to the new main menu painted across the restart, under
#                 Xvfb: the median, and the part after the process is replaced (the old menu
#                 stays on the screen meanwhile)                                       goal: none
# Each ratio is the median of the paired ratios (program run / baseline run next to it), and a
# window's difference the median of the paired differences; the medians of each side are printed
# beside it, and which goal held.
# Usage: scripts/bench.sh [--check] [BUILD_DIR]   (default build-bench/, built in RelWithDebInfo)
# With --check, ends in failure if a goal is not met.
# Environment: BENCH_RUNS (pairs per figure, default 9), BENCH_ONLY (offscreen or xvfb: that one alone).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
check=0
if [ "${1:-}" = "--check" ]; then
  check=1
  shift
fi
build=${1:-$here/build-bench}
runs=${BENCH_RUNS:-9}

"$here/scripts/install-packages.sh" bench cmake g++ make qt6-base-dev libgl-dev fonts-liberation2 fonts-dejavu-core qt6-translations-l10n xvfb xauth openbox

# Configured at every run: a folder made before a benchmark was added would not know its target.
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target genolys_bench_startup genolys_bench_baseline genolys_bench_keys genolys_bench_zoom \
  genolys_bench_pairs genolys_bench_draw genolys_bench_paste >/dev/null
bin=$build/bench
work=$(mktemp -d)
xvfb_pid=
wm_pid=
cleanup() {
  if [ -n "$wm_pid" ]; then kill "$wm_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
status=0

within() { awk -v r="$1" -v g="$2" 'BEGIN { exit !(r <= g) }'; } # ratio goal

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) exit 1; print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Key-press cases: each run of the program prints "NAME MS WIDTH HEIGHT" lines; the baseline is run
# next to it (alternately before and after) for the size of the window painted.
keys() { # platform case goal kind [slack_ms: also met within that many ms of the baseline]
  local platform=$1 case=$2 goal=$3 slack=${5:-} i out base size
  local data=$work/$platform.$case
  : >"$data"
  for i in $(seq 0 "$runs"); do
    out=$("$bin/genolys_bench_keys" "$case" 2>/dev/null) || { echo "bench: genolys_bench_keys $case failed" >&2; exit 1; }
    size=$(head -n1 <<<"$out" | awk '{ print $3, $4 }')
    # shellcheck disable=SC2086
    base=$("$bin/genolys_bench_baseline" key $size 2>/dev/null | awk '{ print $2 }') || { echo "bench: baseline failed" >&2; exit 1; }
    [ "$i" = 0 ] && continue # the first pair warms the file caches
    awk -v b="$base" '{ print $1, $2, b, $2 / b }' <<<"$out" >>"$data"
  done
  local name
  for name in $(awk '{ print $1 }' "$data" | awk '!seen[$0]++'); do
    local p b r
    p=$(awk -v n="$name" '$1 == n { print $2 }' "$data" | median)
    b=$(awk -v n="$name" '$1 == n { print $3 }' "$data" | median)
    r=$(awk -v n="$name" '$1 == n { print $4 }' "$data" | median)
    local v
    if within "$r" "$goal"; then
      v="met (ratio)"
    elif [ -n "$slack" ] && within "$(awk -v n="$name" '$1 == n { print $2 - $3 }' "$data" | median)" "$slack"; then
      v="met (within $slack ms)"
    else
      v="NOT MET"
      status=1
    fi
    printf '%-7s %-9s %-24s %8.1f ms   baseline %6.1f ms   ratio %5.2f   goal <= %s%s  %s\n' \
      "$4" "$platform" "$name" "$p" "$b" "$r" "$goal" "${slack:+ or +$slack ms}" "$v"
  done
}

pastes() { # platform: each entry box within one 60 Hz frame
  local out name ms v
  out=$("$bin/genolys_bench_paste" "$runs" 2>/dev/null) || { echo "bench: genolys_bench_paste failed" >&2; exit 1; }
  while read -r name ms; do
    if within "$ms" 17; then v=met; else v="NOT MET"; status=1; fi
    printf '%-7s %-9s %-24s %8.2f ms   goal <= 17 ms  %s\n' paste "$1" "$name" "$ms" "$v"
  done <<<"$out"
}

all() { # platform
  local line
  line=$("$bin/genolys_bench_pairs" "$runs" "$1" "$bin/genolys_bench_startup" "$bin/genolys_bench_baseline")
  echo "$line"
  grep -q "NOT MET" <<<"$line" && status=1
  for c in viewer exercise transcription translation quiz chart pause message; do
    keys "$1" "$c" 1.5 window 17
  done
  for c in transcription-steps translation-steps drop; do
    keys "$1" "$c" 2 scene
  done
  pastes "$1"
}

only=${BENCH_ONLY:-}
echo "== $runs pairs a figure; each ratio is the median of the paired ratios"
if [ "$only" != xvfb ]; then
  QT_QPA_PLATFORM=offscreen all offscreen
fi

if [ "$only" != offscreen ]; then
  # A real X server of 1920 x 1080 on the first free display number, with a window manager.
  display=99
  while [ -e "/tmp/.X$display-lock" ] || [ -e "/tmp/.X11-unix/X$display" ]; do display=$((display + 1)); done
  Xvfb ":$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
  DISPLAY=":$display" openbox --sm-disable >/dev/null 2>&1 &
  wm_pid=$!
  sleep 1
  DISPLAY=":$display" QT_QPA_PLATFORM=xcb all xvfb
  zoom=$(for _ in $(seq "$runs"); do DISPLAY=":$display" QT_QPA_PLATFORM=xcb "$bin/genolys_bench_zoom" 2>/dev/null; done)
  median() { sort -n | awk '{ v[NR] = $1 } END { printf "%.1f", v[int((NR + 1) / 2)] }'; }
  echo "xvfb    enlargement  Ctrl++ to the new main menu painted: $(awk '{ print $1 }' <<<"$zoom" | median) ms," \
    "of which $(awk '{ print $2 }' <<<"$zoom" | median) ms after the restart, the old menu still shown"
  kill "$wm_pid" 2>/dev/null || true
  wm_pid=
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=
fi

echo "== the molecular pictures (for information: drawn when the program is built, loaded by the windows)"
QT_QPA_PLATFORM=offscreen "$bin/genolys_bench_draw" pictures
heap=$(QT_QPA_PLATFORM=offscreen "$bin/genolys_bench_draw" heap)
growth=$(awk '{ print $(NF-1) }' <<<"$heap")
if [ "$growth" -le 0 ]; then heap_verdict=met; else heap_verdict="NOT MET"; status=1; fi
echo "heap       animation $heap   goal: no growth  $heap_verdict"
if [ "$check" = 1 ] && [ "$status" != 0 ]; then
  echo "bench: a goal is not met" >&2
  exit 1
fi
exit 0
