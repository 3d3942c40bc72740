#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Genolys contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# The scripted whole lesson (tests/reliability/tst_parcours) under valgrind's memcheck: no invalid
# access, no use of uninitialised memory, and no memory lost (definitely or indirectly).
# Memory that the system libraries keep until the end ("still reachable") is not a leak.
# Usage: scripts/leaks.sh [BUILD_DIR]   (default build/; valgrind is installed when missing)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$here/build}
if ! command -v valgrind >/dev/null; then
  if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends valgrind >/dev/null
fi
cmake -S "$here" -B "$build" -G "Unix Makefiles" >/dev/null
cmake --build "$build" -j"$(nproc)" --target tst_parcours >/dev/null
cd "$(mktemp -d)"
QT_QPA_PLATFORM=offscreen QTEST_DISABLE_STACK_DUMP=1 \
  valgrind --leak-check=full --show-leak-kinds=definite,indirect --errors-for-leak-kinds=definite,indirect \
  --error-exitcode=42 --num-callers=30 "$build/tests/reliability/tst_parcours" -nocrashhandler
