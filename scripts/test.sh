#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Genolys contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up everything that is missing, builds Genolys and runs the whole test suite.
# With --sanitize: a separate build with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
if [ "${1:-}" = "--sanitize" ]; then
  build=$here/build-sanitize
  "$here/scripts/setup.sh" "$build" -DGENOLYS_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
  # Any report ends the test that made it with a failure.
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:halt_on_error=1:exitcode=23
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  export LSAN_OPTIONS=suppressions=$here/scripts/lsan.supp:print_suppressions=0
else
  build=$here/build
  "$here/scripts/setup.sh" "$build"
fi
cd "$build"
# One test more than there are cores: most tests spend much of their time waiting for the program's
# own timers (a narrated step, a pause, the gathering of the enlargement keys).
ctest --output-on-failure -j"$(($(nproc) + 1))"
