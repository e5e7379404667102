#!/usr/bin/env bash
# Installs what is missing, builds the program, lays out a portable run folder (build/run) with a
# demo "Music" folder, and starts the program. Without Windows it runs under Wine: on $DISPLAY when
# one is set, else on an Xvfb of its own (with a compositor, so layered windows blend).
#   scripts/run.sh          build and start; returns once the main window is up
#   scripts/run.sh --stop   stop the program and what this script started for it (its Wine server,
#                           and the Xvfb and compositor when it started them); nothing else
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
cd "$ROOT"
# The program runs in a Wine prefix of its own, apart from the tests'.
export WINEPREFIX=$ROOT/build/wine-run-prefix
STATE=$ROOT/build/run.state      # what this script started: "xvfb PID DISPLAY", "xcompmgr PID DISPLAY"

# stop_started KIND: ends the processes of that kind that this script recorded, when the recorded
# process id still names that program (an id the system gave to another process since is left).
stop_started() {
  [ -f "$STATE" ] || return 0
  local kind pid display
  while read -r kind pid display; do
    [ "$kind" = "$1" ] || continue
    if tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | grep -q "^[^ ]*$kind $display "; then
      kill "$pid" 2>/dev/null || true
    fi
  done <"$STATE"
}

if [ "${1:-}" = "--stop" ]; then
  # The run prefix's Wine server ends the program and every Wine process of that prefix.
  [ -d "$WINEPREFIX" ] && /usr/lib/wine/wineserver64 -k 2>/dev/null || true
  stop_started xcompmgr
  stop_started Xvfb
  rm -f "$STATE"
  exit 0
fi

bash scripts/setup.sh
# Only the program and what it carries, not the tests and benchmarks.
bash scripts/build.sh x64 soundboard

RUN=$ROOT/build/run
mkdir -p "$RUN/config" "$RUN/plugins" "$RUN/Music"
cp build/x64/app/soundboard.exe "$RUN/"
bash scripts/make-demo-sounds.sh "$RUN/Music"

display=${DISPLAY:-}
if [ -z "$display" ]; then
  n=91
  while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
  display=:$n
  setsid Xvfb "$display" -screen 0 1920x1040x24 -nolisten tcp >/dev/null 2>&1 </dev/null &
  echo "Xvfb $! $display" >>"$STATE"
  for _ in $(seq 200); do DISPLAY=$display xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done
  # A compositor, so the layered windows' per-pixel alpha shows on screen.
  setsid xcompmgr -d "$display" </dev/null >/dev/null 2>&1 &
  echo "xcompmgr $! -d $display" >>"$STATE"
fi

cd "$RUN"
DISPLAY=$display setsid "$ROOT/scripts/wine-run" ./soundboard.exe </dev/null >"$ROOT/build/run.log" 2>&1 &
pid=$!
# Up once its 775 x 490 main window is on the screen (the first start writes the settings and
# scans the sound folders before it shows).
shown=""
for _ in $(seq 240); do
  if DISPLAY=$display xwininfo -root -tree 2>/dev/null | grep -q " 775x490+"; then shown=1; break; fi
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.5
done
if [ -n "$shown" ]; then
  echo "The sound board runs on display $display (process $pid), from $RUN."
  echo "Look at it:     DISPLAY=$display import -window root build/screen.png"
  echo "Stop it:        scripts/run.sh --stop"
elif kill -0 "$pid" 2>/dev/null; then
  echo "The sound board started from $RUN on display $display but showed no window within 120 s" \
       "(output in build/run.log). Stop it: scripts/run.sh --stop" >&2
  exit 1
else
  status=0
  wait "$pid" || status=$?
  echo "The sound board started from $RUN and ended with exit code $status (output in build/run.log)." >&2
  exit 1
fi
