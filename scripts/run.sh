#!/usr/bin/env bash
# Installs what is missing, builds the program, lays out a portable run folder (build/run) with a
# demo "Music" folder, and starts the program. Without Windows it runs under Wine: on $DISPLAY when
# one is set, else on an Xvfb of its own (with a compositor, so layered windows blend).
#   scripts/run.sh          build and start
#   scripts/run.sh --stop   stop the program, its Wine and the Xvfb started for it
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
cd "$ROOT"
# The program runs in a Wine prefix of its own, apart from the tests'.
export WINEPREFIX=$ROOT/build/wine-run-prefix
if [ "${1:-}" = "--stop" ]; then
  exec scripts/wine-run --shutdown
fi

bash scripts/setup.sh
bash scripts/build.sh x64

RUN=$ROOT/build/run
mkdir -p "$RUN/config" "$RUN/plugins" "$RUN/Music"
cp build/x64/app/soundboard.exe "$RUN/"
bash scripts/make-demo-sounds.sh "$RUN/Music"

display=${DISPLAY:-}
if [ -z "$display" ]; then
  display=$(scripts/wine-run --display)
  # A compositor, so the layered windows' per-pixel alpha shows on screen.
  if ! pgrep -f "xcompmgr -d $display" >/dev/null 2>&1; then
    setsid xcompmgr -d "$display" </dev/null >/dev/null 2>&1 &
  fi
fi

cd "$RUN"
DISPLAY=$display setsid "$ROOT/scripts/wine-run" ./soundboard.exe </dev/null >"$ROOT/build/run.log" 2>&1 &
pid=$!
sleep 3
if kill -0 "$pid" 2>/dev/null; then
  echo "The sound board runs on display $display (process $pid), from $RUN."
  echo "Look at it:     DISPLAY=$display import -window root build/screen.png"
  echo "Stop it:        scripts/run.sh --stop"
else
  status=0
  wait "$pid" || status=$?
  echo "The sound board started from $RUN and ended with exit code $status (output in build/run.log)."
fi
