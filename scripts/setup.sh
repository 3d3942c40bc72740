#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Genolys contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what Genolys needs to build, test and run on Debian 12, then configures and builds it.
# Usage: scripts/setup.sh [BUILD_DIR] [extra cmake options...]
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$here/build}
shift || true

"$here/scripts/install-packages.sh" setup cmake g++ make qt6-base-dev libgl-dev fonts-liberation2 fonts-dejavu-core qt6-translations-l10n xvfb xauth xdotool imagemagick openbox strace poppler-utils

cmake -S "$here" -B "$build" -G "Unix Makefiles" "$@" >/dev/null
cmake --build "$build" -j"$(nproc)"
