#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Genolys contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Reads Genolys's accessibility tree as a screen reader does, through AT-SPI: runs the program on a
# virtual X screen with a session D-Bus and the AT-SPI registry, lists what a screen reader finds in
# the main menu and in the transcription window, and checks a few French names. Not part of CI.
# Usage: scripts/check-atspi.sh [BUILD_DIR]      (default build/)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$here/build}
program=$build/genolys
[ -x "$program" ] || { echo "check-atspi: no $program; build it first (scripts/setup.sh)" >&2; exit 1; }
"$here/scripts/install-packages.sh" check-atspi xvfb xdotool openbox dbus at-spi2-core python3-pyatspi

if [ -z "${GENOLYS_ATSPI_SESSION:-}" ]; then
  disp=:$(( 100 + RANDOM % 800 ))
  Xvfb $disp -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  xpid=$!
  trap 'kill $xpid 2>/dev/null || true' EXIT
  export DISPLAY=$disp
  for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
  # A private session bus: the accessibility bus and its registry are started on demand inside it.
  # (the buses' start-up chatter is left out of the report)
  status=0
  GENOLYS_ATSPI_SESSION=1 dbus-run-session -- "$0" "$@" 2> >(grep -v -e '^dbus-daemon' -e '^SpiRegistry' >&2) || status=$?
  exit $status
fi

openbox --sm-disable >/dev/null 2>&1 &
wpid=$!
QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" >/dev/null 2>&1 &
ppid=$!
trap 'kill $ppid $wpid 2>/dev/null || true' EXIT

# Debian's own Python, which holds pyatspi. `reader PHASE NAME...` waits until every NAME is in the tree, prints the tree's named nodes.
reader=$(mktemp)
trap 'kill $ppid $wpid 2>/dev/null || true; rm -f "$reader"' EXIT
cat >"$reader" <<'PY'
import sys, time
import pyatspi

phase, wanted = sys.argv[1], sys.argv[2:]

def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name.lower() == "genolys":
            return app
    return None

def walk(node, depth, out):
    try:
        name, role, states = node.name, node.getRoleName(), node.getState()
    except Exception:
        return
    if not states.contains(pyatspi.STATE_SHOWING) and depth > 1:
        return
    out.append((depth, role, name, node.description))
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            walk(child, depth + 1, out)

deadline = time.time() + 30
while True:
    app = application()
    nodes = []
    if app is not None:
        walk(app, 0, nodes)
    names = {n[2] for n in nodes}
    missing = [w for w in wanted if w not in names]
    if not missing or time.time() > deadline:
        break
    time.sleep(0.5)

print(f"--- {phase}: {len(nodes)} accessible objects")
for depth, role, name, description in nodes:
    if name or description:
        print("  " * depth + f"[{role}] {name}" + (f" — {description}" if description else ""))
if app is None:
    print("check-atspi: Genolys is not on the accessibility bus", file=sys.stderr)
    sys.exit(1)
if missing:
    print(f"check-atspi: not found in the {phase}: {missing}", file=sys.stderr)
    sys.exit(1)
PY

/usr/bin/python3 "$reader" "main menu" "1 - Structure des acides nucléiques" "2 - Complémentarité des bases" \
  "3 - Transcription" "4 - Traduction" "Quitter" "Menu principal"
xdotool key --clearmodifiers alt+3
/usr/bin/python3 "$reader" "transcription window" "Séquence" "Scène de la transcription"
echo "check-atspi: OK"
