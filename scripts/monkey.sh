#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Genolys contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# The random-input tester, for as long and with the seeds you like.
# Usage: scripts/monkey.sh [--events N] [--seed S[,S2...]] [--trace] [--sanitize]
#   --events N   events per seed (default 5000)
#   --seed S     one seed, or several separated by commas (default 1,2,3,4)
#   --trace      print every event (to replay a failure: the seed and the event count it printed)
#   --sanitize   run the AddressSanitizer + UndefinedBehaviorSanitizer build (build-sanitize/)
# GENOLYS_BUILD=DIR chooses another build folder.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
events=5000
seeds=1,2,3,4
trace=0
build=${GENOLYS_BUILD:-$here/build}
cmake_options=()
while [ $# -gt 0 ]; do
  case "$1" in
    --events) events=$2; shift 2 ;;
    --seed | --seeds) seeds=$2; shift 2 ;;
    --trace) trace=1; shift ;;
    --sanitize)
      build=${GENOLYS_BUILD:-$here/build-sanitize}
      cmake_options=(-DGENOLYS_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug)
      export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:exitcode=23
      export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
      export LSAN_OPTIONS=suppressions=$here/scripts/lsan.supp:print_suppressions=0
      shift ;;
    *) echo "monkey: unknown option $1"; exit 2 ;;
  esac
done
cmake -S "$here" -B "$build" -G "Unix Makefiles" "${cmake_options[@]}" >/dev/null
cmake --build "$build" -j"$(nproc)" --target tst_monkey >/dev/null
export QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES='qt.qpa.*=false'
GENOLYS_MONKEY_EVENTS=$events GENOLYS_MONKEY_SEEDS=$seeds GENOLYS_MONKEY_TRACE=$trace \
  exec "$build/tests/reliability/tst_monkey" randomInputKeepsEveryRule
