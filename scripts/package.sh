#!/usr/bin/env bash
# Builds the Debian package of Genolys, after checking its menu entry and AppStream description.
# Usage: scripts/package.sh [BUILD_DIR]     (default: build-package/; the .deb is written there)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$here/build-package}

# What packaging needs on top of the normal set-up: the two validators and dpkg-shlibdeps.
"$here/scripts/install-packages.sh" package desktop-file-utils appstream dpkg-dev

desktop-file-validate "$here/dist/org.genolys.Genolys.desktop"
appstreamcli validate --no-net "$here/dist/org.genolys.Genolys.metainfo.xml"

"$here/scripts/setup.sh" "$build" -DCMAKE_BUILD_TYPE=Release
(cd "$build" && cpack -G DEB)
deb=$(ls -t "$build"/genolys_*.deb | head -n 1)

# The installed tree must hold the program, its entry, its description and every icon.
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
for f in usr/bin/genolys usr/share/applications/org.genolys.Genolys.desktop \
         usr/share/metainfo/org.genolys.Genolys.metainfo.xml \
         usr/share/icons/hicolor/scalable/apps/genolys.svg \
         usr/share/icons/hicolor/{16x16,32x32,48x48,64x64,128x128,256x256}/apps/genolys.png; do
  [ -e "$root/$f" ] || { echo "package: $f is missing from $deb" >&2; exit 1; }
done
dpkg-deb -f "$deb" Depends | grep -q libqt6widgets6 || { echo "package: Qt is not declared as a dependency" >&2; exit 1; }
dpkg-deb -f "$deb" Depends | grep -q qt6-translations-l10n || { echo "package: Qt's translations are not declared as a dependency" >&2; exit 1; }
echo "package: $deb"
dpkg-deb -I "$deb" | sed -n '/Package:/,$p'
