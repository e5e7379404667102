#!/usr/bin/env bash
# Takes the README's picture of the board: starts the program as scripts/run.sh does, on an Xvfb of
# its own (nothing else on screen), waits for the main window and its first-run board, and writes
# the window's part of the screen to docs/board.png (or the path given).
#   scripts/screenshot.sh [out.png]
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
cd "$ROOT"
out=${1:-docs/board.png}
export WINEPREFIX=$ROOT/build/wine-run-prefix

# The main window's place and size on the screen.
geometry=775x490+50+50

n=120
while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
display=:$n
setsid Xvfb "$display" -screen 0 1920x1040x24 -nolisten tcp >/dev/null 2>&1 </dev/null &
xvfb=$!
finish() {
  DISPLAY=$display scripts/run.sh --stop >/dev/null 2>&1 || true
  kill "$xvfb" 2>/dev/null || true
}
trap finish EXIT
for _ in $(seq 200); do DISPLAY=$display xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done

# A fresh run folder and first-run flag, so the board shows what a first start scans.
rm -rf build/run
DISPLAY=$display WINEPREFIX=$WINEPREFIX scripts/wine-run reg delete 'HKCU\SOFTWARE\update' /f >/dev/null 2>&1 || true
DISPLAY=$display scripts/run.sh

# The window is there once a 775 x 490 top-level window sits at (50, 50); then it paints.
for _ in $(seq 120); do
  DISPLAY=$display xwininfo -root -tree 2>/dev/null | grep -q " 775x490+50+50 " && break
  sleep 0.5
done
sleep 3
mkdir -p "$(dirname "$out")"
import -display "$display" -window root -crop "$geometry" +repage "$out"
echo "Wrote $out"
