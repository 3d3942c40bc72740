#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Genolys contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package of Genolys, after checking its menu entry and AppStream description,
# then checks it with Debian's lintian and the sources' licensing with `reuse lint`: any finding of
# either ends it in failure (the few overrides lintian needs are in dist/debian/lintian-overrides,
# explained in the README).
# Usage: scripts/package.sh [BUILD_DIR]     (default: build-package/; the .deb is written there)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$here/build-package}

# What packaging needs on top of the normal set-up: the validators, dpkg-shlibdeps and the checkers.
"$here/scripts/install-packages.sh" package desktop-file-utils appstream dpkg-dev lintian reuse

desktop-file-validate "$here/dist/org.genolys.Genolys.desktop"
appstreamcli validate --no-net "$here/dist/org.genolys.Genolys.metainfo.xml"

# What building the program needs (the set-up's list, less its screen and tracing tools).
"$here/scripts/install-packages.sh" package cmake g++ make qt6-base-dev libgl-dev fonts-liberation2 \
  fonts-dejavu-core qt6-translations-l10n

# Built with Debian's own compiler and linker flags, hardening included (fortified functions,
# read-only relocations bound at start-up), as a package built by Debian's tools would be.
# Only what the package ships is built: the program (with its pictures), its icons, its changelog
# and manual pages; not the tests and benchmarks, which cpack would otherwise build first.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S "$here" -B "$build" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build "$build" -j"$(nproc)" --target genolys genolys_desktop_icons genolys_package_docs
(cd "$build" && cpack -G DEB)
deb=$(ls -t "$build"/genolys_*.deb | head -n 1)

# The installed tree must hold the program, its entry, its description, every icon, its copyright
# file, changelog and manual pages (French, and the short English one).
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
for f in usr/bin/genolys usr/share/applications/org.genolys.Genolys.desktop \
         usr/share/metainfo/org.genolys.Genolys.metainfo.xml \
         usr/share/icons/hicolor/scalable/apps/genolys.svg \
         usr/share/icons/hicolor/{16x16,32x32,48x48,64x64,128x128,256x256}/apps/genolys.png \
         usr/share/doc/genolys/copyright usr/share/doc/genolys/changelog.gz \
         usr/share/man/fr/man1/genolys.1.gz usr/share/man/man1/genolys.1.gz \
         usr/share/lintian/overrides/genolys; do
  [ -e "$root/$f" ] || { echo "package: $f is missing from $deb" >&2; exit 1; }
done
dpkg-deb -f "$deb" Depends | grep -q libqt6widgets6 || { echo "package: Qt is not declared as a dependency" >&2; exit 1; }
dpkg-deb -f "$deb" Depends | grep -q qt6-translations-l10n || { echo "package: Qt's translations are not declared as a dependency" >&2; exit 1; }

# Debian's checks: nothing reported, from errors down to pedantic remarks, but the overrides of
# dist/debian/lintian-overrides.
findings=$(lintian --display-level '>=pedantic' --fail-on error,warning,info,pedantic "$deb" 2>/dev/null) || {
  echo "$findings" >&2
  echo "package: lintian fails $deb" >&2
  exit 1
}
if [ -n "$findings" ]; then
  echo "$findings" >&2
  echo "package: lintian reports findings on $deb" >&2
  exit 1
fi
echo "package: lintian reports nothing on $deb"
# Every source file states its copyright and licence.
(cd "$here" && reuse lint)

echo "package: $deb"
dpkg-deb -I "$deb" | sed -n '/Package:/,$p'
