#!/usr/bin/env bash
# Installs what is missing, builds the program, lays out a portable run folder (build/run) with a
# demo "Music" folder, and starts the program. Without Windows it runs under Wine: on $DISPLAY when
# one is set, else on an Xvfb of its own (with a compositor, so layered windows blend). One program
# and one display at a time: while the program runs, a second start only says where it runs.
#   scripts/run.sh          build and start; returns once the main window is up (and, on the
#                           script's own Xvfb, has the keyboard focus)
#   scripts/run.sh --x86    the same with the shipped 32-bit program, under the 32-bit Wine (where
#                           the machine's kernel starts 32-bit programs)
#   scripts/run.sh --stop   stop the program and what this script started for it (its Wine server,
#                           and the Xvfb and compositor when it started them); nothing else
# A $DISPLAY that names the Xvfb this script started keeps it (":91", ":91.0" and "unix:91" alike);
# one that cannot be reached is said so and left for an Xvfb of the script's own. One whose X server
# refuses the connection (no X cookie for it here) is no display gone: the script says so, and how
# to run on an Xvfb of its own instead (DISPLAY= scripts/run.sh), and neither starts nor stops
# anything.
set -euo pipefail
# A command that fails ends the script: it says so rather than ending without a word.
trap 'echo "run.sh: stopped by a failed command at line $LINENO (exit $?)" >&2' ERR
ROOT=$(cd "$(dirname "$0")/.." && pwd)
cd "$ROOT"
# The program runs in a Wine prefix of its own, apart from the tests' (one for each target).
export WINEPREFIX=$ROOT/build/wine-run-prefix
target=x64
if [ "${1:-}" = "--x86" ]; then
  target=x86
  export WINEPREFIX=$ROOT/build/wine-run-prefix-x86
fi
RUN=$ROOT/build/run
# What this script started: "Xvfb PID DISPLAY", "xcompmgr PID -d DISPLAY", "soundboard PID DISPLAY".
STATE=$ROOT/build/run.state

# started KIND: "PID DISPLAY" of the last process of that kind this script recorded that still
# runs, when the recorded process id still names that program (an id the system gave to another
# process since is left); nothing when there is none.
started() {
  [ -f "$STATE" ] || return 0
  local kind pid display found=""
  while read -r kind pid display; do
    [ "$kind" = "$1" ] || continue
    if { tr '\0' ' ' <"/proc/$pid/cmdline"; } 2>/dev/null | grep -q "$2"; then found="$pid $display"; fi
  done <"$STATE"
  [ -z "$found" ] || echo "$found"
}
xvfb_started() { started Xvfb "^[^ ]*Xvfb $1 "; }
compositor_started() { started xcompmgr "^[^ ]*xcompmgr -d $1 "; }
# The program: Wine's loader keeps the program's name among its arguments.
program_started() { started soundboard "soundboard\.exe"; }

# stop_started KIND PATTERN: ends the recorded processes of that kind that still run.
stop_started() {
  [ -f "$STATE" ] || return 0
  local kind pid display
  while read -r kind pid display; do
    [ "$kind" = "$1" ] || continue
    if { tr '\0' ' ' <"/proc/$pid/cmdline"; } 2>/dev/null | grep -q "$2"; then kill "$pid" 2>/dev/null || true; fi
  done <"$STATE"
}

# display_state DISPLAY: "answers" when an X server there takes our connection; "refuses" when one
# is there but turns it away (no X cookie for it here, or a wrong one), for which the X library
# prints the server's reason before xdpyinfo's own line; "gone" when no X server is there at all.
display_state() {
  local said
  if said=$(DISPLAY=$1 xdpyinfo 2>&1 >/dev/null); then
    echo answers
  elif grep -q -v -e '^xdpyinfo:' -e '^$' <<<"$said"; then
    echo refuses
  else
    echo gone
  fi
}
reachable() { [ "$(display_state "$1")" = answers ]; }
refused() {  # DISPLAY WHAT: says that the display refuses this connection, and what is left as it is
  echo "Display $1 refuses the connection (this shell has no X cookie for it: XAUTHORITY?): $2." >&2
}
# display_name DISPLAY: a local display as ":N" (":91.0", "unix:91" and "unix:91.0" are ":91");
# any other name as it is.
display_name() {
  if [[ $1 =~ ^(unix)?(:[0-9]+)(\.[0-9]+)?$ ]]; then echo "${BASH_REMATCH[2]}"; else echo "$1"; fi
}

stop_all() {
  # The run prefixes' Wine servers end the program and every Wine process of those prefixes.
  local prefix
  for prefix in "$ROOT/build/wine-run-prefix" "$ROOT/build/wine-run-prefix-x86"; do
    [ -d "$prefix" ] && WINEPREFIX=$prefix /usr/lib/wine/wineserver64 -k 2>/dev/null || true
  done
  stop_started soundboard "soundboard\.exe"
  stop_started xcompmgr "^[^ ]*xcompmgr "
  stop_started Xvfb "^[^ ]*Xvfb "
  rm -f "$STATE"
}

if [ "${1:-}" = "--stop" ]; then
  stop_all
  exit 0
fi

if running=$(program_started) && [ -n "$running" ]; then
  case $(display_state "${running#* }") in
    answers)
      echo "The sound board already runs on display ${running#* } (process ${running%% *}), from $RUN."
      echo "Look at it:     DISPLAY=${running#* } import -window root build/screen.png"
      echo "Stop it:        scripts/run.sh --stop"
      exit 0 ;;
    refuses)
      refused "${running#* }" "the sound board that runs there (process ${running%% *}) is left as it is; stop it: scripts/run.sh --stop"
      exit 1 ;;
  esac
  # A program whose display is gone is not left running without one: it starts again below.
  echo "The sound board ran on display ${running#* }, which cannot be reached any more: it is stopped and started again."
  stop_all
fi

bash scripts/setup.sh
if [ "$target" = x86 ] && ! why=$(scripts/wine-run --can-run-x86); then
  echo "The 32-bit program cannot run here: $why." >&2
  exit 1
fi
# Only the program and what it carries, not the tests and benchmarks.
bash scripts/build.sh "$target" soundboard

mkdir -p "$RUN/config" "$RUN/plugins" "$RUN/Music"
cp "build/$target/app/soundboard.exe" "$RUN/"
bash scripts/make-demo-sounds.sh "$RUN/Music"

# The display: the caller's when $DISPLAY names one that answers, else an Xvfb of this script's
# own (the one a run before started, while it serves). When the caller's display is another, the
# script's Xvfb goes, so that one display at a time is ours; when it names that Xvfb, it stays.
display=""
own=""
caller=""
if [ -n "${DISPLAY:-}" ]; then
  case $(display_state "$DISPLAY") in
    answers) caller=$DISPLAY ;;
    refuses)
      again="scripts/run.sh"
      [ "$target" = x86 ] && again="$again --x86"
      refused "$DISPLAY" "nothing is started or stopped; to run on an Xvfb of this script's own instead: DISPLAY= $again"
      exit 1 ;;
    gone) echo "Display $DISPLAY cannot be reached: the sound board runs on an Xvfb of this script's own." ;;
  esac
fi
if xvfb=$(xvfb_started ":[0-9]*") && [ -n "$xvfb" ]; then
  if { [ -z "$caller" ] || [ "$(display_name "$caller")" = "${xvfb#* }" ]; } && reachable "${xvfb#* }"; then
    display=${xvfb#* }
    own=1
  else
    stop_all
  fi
fi
if [ -z "$display" ] && [ -n "$caller" ]; then
  display=$caller
elif [ -z "$display" ]; then
  rm -f "$STATE"
  n=91
  while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
  display=:$n
  setsid Xvfb "$display" -screen 0 1920x1040x24 -nolisten tcp >/dev/null 2>&1 </dev/null &
  echo "Xvfb $! $display" >>"$STATE"
  own=1
  for _ in $(seq 200); do reachable "$display" && break; sleep 0.05; done
  if ! reachable "$display"; then
    stop_all
    echo "Xvfb did not start on display $display." >&2
    exit 1
  fi
fi
if [ -n "$own" ] && [ -z "$(compositor_started "$display")" ]; then
  # A compositor, so the layered windows' per-pixel alpha shows on screen.
  setsid xcompmgr -d "$display" </dev/null >/dev/null 2>&1 &
  echo "xcompmgr $! $display" >>"$STATE"
fi

cd "$RUN"
DISPLAY=$display setsid "$ROOT/scripts/wine-run" ./soundboard.exe </dev/null >"$ROOT/build/run.log" 2>&1 &
pid=$!
echo "soundboard $pid $display" >>"$STATE"
# Up once its 775 x 490 main window is on the screen (the first start writes the settings and
# scans the sound folders before it shows).
window=""
for _ in $(seq 240); do
  candidate=$(DISPLAY=$display xwininfo -root -tree 2>/dev/null | awk '/ 775x490\+/ { print $1; exit }' || true)
  if [ -n "$candidate" ] && DISPLAY=$display xwininfo -id "$candidate" 2>/dev/null | grep -q "IsViewable"; then
    window=$candidate
    break
  fi
  kill -0 "$pid" 2>/dev/null || break
  reachable "$display" || break
  sleep 0.5
done
if [ -z "$window" ]; then
  case $(display_state "$display") in
    gone)
      # Wine goes on without its display: the program is not left behind on one that went away.
      stop_all
      echo "Display $display went away while the sound board started; it is stopped." >&2
      exit 1 ;;
    refuses)
      refused "$display" "the sound board started there (process $pid) is left as it is; stop it: scripts/run.sh --stop"
      exit 1 ;;
  esac
fi
if [ -n "$window" ]; then
  if [ -n "$own" ]; then
    # No window manager gives the focus here: the keyboard would stay with Wine's tray window,
    # which appears with the program's tray icon once its start is finished. So the focus goes
    # to the main window after that.
    for _ in $(seq 20); do
      DISPLAY=$display xwininfo -root -tree 2>/dev/null | grep -q '"Wine System Tray"' && break
      sleep 0.5
    done
    for _ in $(seq 20); do
      DISPLAY=$display timeout 5 xdotool windowfocus --sync "$window" 2>/dev/null || true
      [ "$(DISPLAY=$display xdotool getwindowfocus 2>/dev/null)" = "$((window))" ] && break
      sleep 0.25
    done
  fi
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
