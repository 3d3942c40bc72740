#!/usr/bin/env bash
# Runs every benchmark of bench/ and prints each figure as a ratio against its baseline, measured
# in the same run: start-up wall time and peak memory against a bare Qt program (offscreen and
# under Xvfb), and instructions per drawing call (callgrind) against a plain fill of the same area.
# Usage: scripts/bench.sh [--check] [BUILD_DIR]   (default build-bench/, built in RelWithDebInfo)
# With --check, ends in failure if a drawing goal or the heap goal is not met: instruction counts
# repeat from run to run, so they can guard the drawing costs; wall times and memory are printed only.
# Environment: BENCH_RUNS (paired start-up runs, default 15), BENCH_CALLS (calls counted per case, default 20).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
check=0
if [ "${1:-}" = "--check" ]; then
  check=1
  shift
fi
build=${1:-$here/build-bench}
runs=${BENCH_RUNS:-15}
calls=${BENCH_CALLS:-20}

"$here/scripts/install-packages.sh" bench cmake g++ make qt6-base-dev libgl-dev fonts-liberation2 fonts-dejavu-core qt6-translations-l10n xvfb xauth valgrind

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$here" -B "$build" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" -j"$(nproc)" --target genolys_bench_startup genolys_bench_main_menu genolys_bench_baseline \
  genolys_bench_pairs genolys_bench_draw >/dev/null
bin=$build/bench
work=$(mktemp -d)
xvfb_pid=
cleanup() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

echo "== start-up and memory: $runs paired runs, process start to the main menu painted, against one full-screen window with one button"
echo "   (\"main menu alone\": the main menu without the eight other windows, the floor under the whole start-up)"
pairs() { # label
  "$bin/genolys_bench_pairs" "$runs" "$1" "$bin/genolys_bench_startup" "$bin/genolys_bench_baseline"
  "$bin/genolys_bench_pairs" "$runs" "$1" "$bin/genolys_bench_main_menu" "$bin/genolys_bench_baseline" "main menu alone"
}
QT_QPA_PLATFORM=offscreen pairs offscreen

# A real X server of 1920 x 1080 on the first free display number.
display=99
while [ -e "/tmp/.X$display-lock" ] || [ -e "/tmp/.X11-unix/X$display" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
DISPLAY=":$display" QT_QPA_PLATFORM=xcb pairs xvfb
kill "$xvfb_pid" 2>/dev/null || true
wait "$xvfb_pid" 2>/dev/null || true
xvfb_pid=

echo "== drawing: instructions per call (callgrind), against a plain fill of the same area on the same canvas"
# The instruction count of the dump made after `function` (one dump per function, see bench_draw.cpp).
count() { # file-prefix function
  local f
  f=$(grep -l "^desc: Trigger: --dump-after=$2\$" "$1".* | head -n1)
  [ -n "$f" ] || { echo "bench: no callgrind dump after $2" >&2; exit 1; }
  awk '/^(summary|totals):/ { print $2; exit }' "$f"
}
status=0
for case in transcription ribosome tick backdrop; do
  QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --dump-after=bench_mark --dump-after=bench_first \
    --dump-after=bench_scene --dump-after=bench_fill \
    --callgrind-out-file="$work/$case.%p" "$bin/genolys_bench_draw" "$case" "$calls" >/dev/null 2>"$work/$case.log" \
    || { cat "$work/$case.log"; exit 1; }
  first=$(count "$work/$case" bench_first)
  scene=$(count "$work/$case" bench_scene)
  fill=$(count "$work/$case" bench_fill)
  awk -v name="$case" -v first="$first" -v scene="$scene" -v fill="$fill" -v calls="$calls" 'BEGIN {
    s = scene / calls; f = fill / calls; r = s / f
    printf "draw     %-14s %12.0f instr/call   plain fill %10.0f   ratio %6.2f   goal <= 2  %s   (first call %.0f, %.1f x fill)\n",
      name, s, f, r, (r <= 2 ? "met" : "NOT MET"), first, first / f
    exit (r <= 2 ? 0 : 1)
  }' || status=1
done

heap=$(QT_QPA_PLATFORM=offscreen "$bin/genolys_bench_draw" heap)
growth=$(awk '{ print $(NF-1) }' <<<"$heap")
echo "heap     animation      $heap   goal: no growth  $([ "$growth" -le 0 ] && echo met || echo NOT MET)"
[ "$growth" -le 0 ] || status=1
if [ "$check" = 1 ] && [ "$status" != 0 ]; then
  echo "bench: a drawing or heap goal is not met" >&2
  exit 1
fi
exit 0
