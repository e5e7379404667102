#!/usr/bin/env bash
# Checks of the scripts' choice of X display: scripts/run.sh with DISPLAY unset, naming its own
# Xvfb (in each of its spellings), naming another live display, one that is gone and one whose X
# server refuses the connection (no X cookie); scripts/wine-run with a record of an Xvfb that
# another machine's boot wrote (the virtual machine's, through the shared root), and a record of
# this boot through a shutdown from another (as the virtual machine's run makes of every prefix).
# And wine-run's making of a prefix again whose making was cut short or whose registry is empty:
# only once its Wine server is stopped, and only a prefix of the checkout's own. And, where the
# virtual machine is set up, scripts/ia32-vm interrupted by a Ctrl-C: what the machine wrote stays.
# And scripts/test.sh interrupted by a Ctrl-C while its tests run: it ends there.
# run.sh runs from a copy of itself in a temporary tree whose setup, build and demo sounds do
# nothing and whose wine-run stands for Wine running the program: it shows a 775 x 490 main window
# and the tray's window, and like Wine it goes on running when the display cannot be reached.
# wine-run runs from a copy of itself in a tree of its own, with the real Wine server and a
# stand-in for Wine's loaders (a prefix made in no time).
# Prints a line for each case, then "script cases: N passed, M failed, K skipped"; exits 1 when one
# failed.
set -uo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
T=$(mktemp -d)
STATE=$T/build/run.state
unset DISPLAY
# The X cookie of the display that takes only a client holding it (start_xvfb -auth): every display
# takes the test's own clients, the scripts get it or not as a case says.
export XAUTHORITY=$T/cookies
: >"$XAUTHORITY"
NO_COOKIE=$T/no-cookies

# --- the temporary tree ---
mkdir -p "$T/scripts" "$T/build"
cp "$ROOT/scripts/run.sh" "$T/scripts/"
printf '#!/bin/sh\n' >"$T/scripts/setup.sh"
printf '#!/bin/sh\n' >"$T/scripts/make-demo-sounds.sh"
cat >"$T/scripts/build.sh" <<'EOF'
#!/bin/sh
mkdir -p "build/$1/app" && : >"build/$1/app/soundboard.exe"
EOF
cat >"$T/scripts/wine-run" <<'EOF'
#!/bin/sh
[ "$1" = --can-run-x86 ] && { echo "this is a test"; exit 1; }
xmessage -geometry 775x490+50+50 -title board board >/dev/null 2>&1 &
main=$!
xmessage -geometry 40x40+0+0 -title "Wine System Tray" tray >/dev/null 2>&1 &
tray=$!
trap 'kill $main $tray $rest 2>/dev/null; exit 0' TERM INT
while :; do sleep 600 & rest=$!; wait $rest; done
EOF
chmod +x "$T/scripts/"*

# Every process a case or run.sh started, ended at the end whatever happened: process groups of the
# programs (run.sh starts each in a session of its own), single processes otherwise.
groups=()
singles=()
prefixes=()  # the Wine prefixes a case had wine-run make, each with its Wine server
note_started() {
  local kind pid rest
  [ -f "$STATE" ] || return 0
  while read -r kind pid rest; do
    if [ "$kind" = soundboard ]; then groups+=("$pid"); else singles+=("$pid"); fi
  done <"$STATE"
}
finish() {
  local pid prefix
  (cd "$T" && scripts/run.sh --stop) >/dev/null 2>&1
  # (Wine takes 2 s to stop a server: all at once)
  local stopping=()
  for prefix in "${prefixes[@]}"; do
    WINEPREFIX=$prefix /usr/lib/wine/wineserver64 -k >/dev/null 2>&1 &
    stopping+=("$!")
  done
  for pid in "${stopping[@]}"; do wait "$pid"; done
  for pid in "${groups[@]}"; do kill -- "-$pid" 2>/dev/null; done
  for pid in "${singles[@]}"; do kill "$pid" 2>/dev/null; done
  rm -rf "$T"
}
trap finish EXIT

# unserved_display: a display number no X server serves, from 7000 up. An Xvfb started with
# -displayfd (run.sh's, wine-run's, another test run's) takes the lowest free number, so a number
# this high is not taken again once its server has gone: a display that went away stays gone.
unserved_display() {
  local n
  for n in $(seq $((7000 + RANDOM % 500)) 7999); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || { echo ":$n"; return 0; }
  done
  echo "display_scripts_test: no free display number" >&2
  exit 1
}

# start_xvfb [-auth]: an Xvfb of the test's own on a free display of its own (unserved_display);
# with -auth one that takes only the clients holding its cookie ($XAUTHORITY). Sets xvfb_pid and
# xvfb_display.
start_xvfb() {
  local auth=()
  xvfb_display=$(unserved_display)
  if [ "${1:-}" = -auth ]; then
    xauth -f "$XAUTHORITY" add "$xvfb_display" . "$(od -An -tx1 -N16 /dev/urandom | tr -d ' \n')"
    auth=(-auth "$XAUTHORITY")
  fi
  setsid Xvfb "$xvfb_display" -screen 0 1280x720x24 -nolisten tcp "${auth[@]}" >/dev/null 2>&1 </dev/null &
  xvfb_pid=$!
  singles+=("$xvfb_pid")
  for _ in $(seq 200); do
    DISPLAY=$xvfb_display xdpyinfo >/dev/null 2>&1 && return 0
    runs "$xvfb_pid" || break
    sleep 0.05
  done
  echo "display_scripts_test: Xvfb did not start" >&2
  exit 1
}

runs() { kill -0 "$1" 2>/dev/null; }
not() { ! "$@"; }
reachable() { DISPLAY=$1 xdpyinfo >/dev/null 2>&1; }
# ends PID / goes DISPLAY: true once the process has ended / the display cannot be reached (a
# process asked to end takes a moment).
ends() { for _ in $(seq 100); do runs "$1" || return 0; sleep 0.05; done; return 1; }
goes() { for _ in $(seq 100); do reachable "$1" || return 0; sleep 0.05; done; return 1; }
# ctrl_c PID TENTHS: a Ctrl-C to the process group that PID leads, as a terminal sends it; true when
# PID has ended within TENTHS tenths of a second (else the group is ended by force). Sets status to
# PID's exit status.
ctrl_c() {
  local ended=1
  kill -INT -- "-$1"
  for _ in $(seq "$2"); do runs "$1" || break; sleep 0.1; done
  runs "$1" && { ended=0; kill -KILL -- "-$1"; }
  status=0
  wait "$1" || status=$?
  [ "$ended" = 1 ]
}
# recorded KIND: "PID DISPLAY" of the last process of that kind in run.sh's record.
recorded() { [ -f "$STATE" ] && awk -v k="$1" '$1 == k { line = $2 " " $3 } END { print line }' "$STATE"; }

failures=()
check() {  # description, command...
  local what=$1
  shift
  "$@" || failures+=("$what")
}

# run_sh ENV...: scripts/run.sh in the tree with those variables; sets out and status.
run_sh() {
  status=0
  out=$(cd "$T" && env "$@" scripts/run.sh 2>&1) || status=$?
  note_started
}

# board_up: run.sh succeeded and said where the board runs; that display is live and shows the
# board's window; the program it recorded runs on that display. Sets board_display, board_pid.
board_up() {
  local program
  board_display=$(sed -n 's/^The sound board runs on display \([^ ]*\) (process.*/\1/p' <<<"$out")
  program=$(recorded soundboard)
  board_pid=${program%% *}
  [ "$status" = 0 ] && [ -n "$board_display" ] && reachable "$board_display" &&
    DISPLAY=$board_display xwininfo -root -tree 2>/dev/null | grep -q ' 775x490+50+50 ' &&
    [ -n "$board_pid" ] && runs "$board_pid" && [ "${program#* }" = "$board_display" ]
}

# end_program: the program ends (as when it is closed from the tray).
end_program() {
  kill -- "-$board_pid" 2>/dev/null
  ends "$board_pid"
}

passed=0
failed=0
case_done() {  # name
  if [ "${#failures[@]}" -eq 0 ]; then
    passed=$((passed + 1))
    echo "ok      $1"
  else
    failed=$((failed + 1))
    echo "FAILED  $1"
    printf '          %s\n' "${failures[@]}"
    echo "          the script said (exit $status):"
    while IFS= read -r line; do echo "            | $line"; done <<<"$out"
  fi
  failures=()
}

# --- run.sh ---
run_sh -u DISPLAY
check "the board shows on run.sh's own Xvfb" board_up
own_xvfb=$(recorded Xvfb)
own_display=${own_xvfb#* }
check "run.sh's own Xvfb is the display it names" test "$own_display" = "$board_display"
case_done "run.sh with DISPLAY unset starts the board on an Xvfb of its own"

for spelling in "$own_display" "$own_display.0" "unix$own_display" "unix$own_display.0"; do
  end_program
  run_sh DISPLAY="$spelling"
  check "$spelling: the board shows again" board_up
  check "$spelling: on the same display" test "$board_display" = "$own_display"
  check "$spelling: served by the same Xvfb" test "$(recorded Xvfb)" = "$own_xvfb"
  check "$spelling: which still runs" runs "${own_xvfb%% *}"
done
case_done "run.sh with DISPLAY naming its own Xvfb, in each spelling, keeps and uses that Xvfb"

(cd "$T" && scripts/run.sh --stop) >/dev/null 2>&1
check "--stop ends run.sh's Xvfb" goes "$own_display"
# The number run.sh's Xvfb had is the lowest free one again: any X server started meanwhile on
# this machine may take it. A display of the same kind that no server takes stands for it.
gone_display=$(unserved_display)
run_sh DISPLAY="$gone_display"
check "the board shows on a live display" board_up
check "the script says in one line that the display cannot be reached" \
  test "$(grep -c "^Display $gone_display cannot be reached" <<<"$out")" = 1
case_done "run.sh with DISPLAY naming a display that is gone starts an Xvfb of its own"

start_xvfb
other_pid=$xvfb_pid
other_display=$xvfb_display
end_program
stopped_xvfb=$(recorded Xvfb)
run_sh DISPLAY="$other_display"
check "the board shows on the caller's display" board_up
check "the caller's display is the one named" test "$board_display" = "$other_display"
check "run.sh's own Xvfb is stopped" ends "${stopped_xvfb%% *}"
case_done "run.sh with DISPLAY naming another live display uses it, one display at a time"

kill "$other_pid"
goes "$other_display"
left_pid=$board_pid
run_sh -u DISPLAY
check "the board shows on a live display" board_up
check "the program on the display that went away no longer runs" ends "$left_pid"
check "the script says so in one line" \
  test "$(grep -c "^The sound board ran on display $other_display, which cannot be reached" <<<"$out")" = 1
case_done "run.sh while its program runs on a display that went away starts it again on a live one"

# A display whose X server takes only the clients that hold its cookie: the board runs there,
# started with the cookie; a start without it finds that display there but refusing.
start_xvfb -auth
locked_pid=$xvfb_pid
locked_display=$xvfb_display
end_program
run_sh DISPLAY="$locked_display"
check "the board shows on the display, started with its cookie" board_up
check "on that display" test "$board_display" = "$locked_display"
locked_board=$board_pid
state=$(cat "$STATE")
run_sh DISPLAY="$locked_display" XAUTHORITY="$NO_COOKIE"
check "the script fails" test "$status" != 0
check "the program on that display still runs" runs "$locked_board"
check "its display too" runs "$locked_pid"
check "nothing else is started" test "$(cat "$STATE")" = "$state"
check "the script says in one line that the display refuses the connection" \
  test "$(grep -c "^Display $locked_display refuses the connection" <<<"$out")" = 1
case_done "run.sh while its program runs on a display that refuses the connection leaves it running"

board_pid=$locked_board
end_program
run_sh DISPLAY="$locked_display" XAUTHORITY="$NO_COOKIE"
check "the script fails" test "$status" != 0
check "the display still runs" runs "$locked_pid"
check "nothing is started" test "$(cat "$STATE")" = "$state"
check "the script says in one line that the display refuses the connection" \
  test "$(grep -c "^Display $locked_display refuses the connection" <<<"$out")" = 1
check "and how to run on an Xvfb of the script's own instead" \
  grep -q "^Display $locked_display refuses the connection.*: DISPLAY= scripts/run.sh\.\?$" <<<"$out"
case_done "run.sh with DISPLAY naming a display that refuses the connection starts and stops nothing"

# --- wine-run: a record of an Xvfb written by another boot (a virtual machine sharing this tree) ---
RUN=$T/vm-prefix.run
mkdir -p "$RUN"
(exec -a Xvfb sleep 60) &
host_xvfb=$!
singles+=("$host_xvfb")
plant() {
  echo "$host_xvfb" >"$RUN/xvfb.pid"
  echo ":0" >"$RUN/display"
  echo "00000000-0000-0000-0000-000000000000" >"$RUN/xvfb.boot"
}
plant
status=0
out=$(WINEPREFIX=$T/vm-prefix "$ROOT/scripts/wine-run" --shutdown 2>&1) || status=$?
check "--shutdown leaves the host's process of that id" runs "$host_xvfb"
check "and its record" test "$(cat "$RUN/xvfb.pid" 2>/dev/null)" = "$host_xvfb"
plant
out=$(env -u DISPLAY WINEPREFIX="$T/vm-prefix" "$ROOT/scripts/wine-run" --display 2>&1) || status=$?
started_pid=$(cat "$RUN/xvfb.pid" 2>/dev/null)
[ -n "$started_pid" ] && singles+=("$started_pid")
check "a start leaves the host's process of that id" runs "$host_xvfb"
started_display=$out
check "and starts an Xvfb of its own" reachable "$started_display"
out=$(WINEPREFIX=$T/vm-prefix "$ROOT/scripts/wine-run" --shutdown 2>&1) || status=$?
check "whose record --shutdown follows" goes "$started_display"
case_done "wine-run leaves alone the Xvfb that a record of another boot names"

# The other way round: the Xvfb that wine-run started here, and a shutdown of every prefix by a run
# in the virtual machine (a wine-run whose boot is another), before the run here stops its own.
HOST=$T/host-prefix
VM_BOOT=00000000-0000-0000-0000-000000000001
sed "s/^BOOT=.*/BOOT=$VM_BOOT/" "$ROOT/scripts/wine-run" >"$T/vm-wine-run"
chmod +x "$T/vm-wine-run"
if [ "$(grep -c "^BOOT=$VM_BOOT\$" "$T/vm-wine-run")" != 1 ]; then
  echo "display_scripts_test: wine-run's boot is no longer read where the test replaces it" >&2
  exit 1
fi
host_record() { cat "$HOST.run/xvfb.pid" "$HOST.run/display" "$HOST.run/xvfb.boot" 2>/dev/null; }
status=0
out=$(env -u DISPLAY WINEPREFIX="$HOST" "$ROOT/scripts/wine-run" --display 2>&1) || status=$?
host_display=$out
host_pid=$(cat "$HOST.run/xvfb.pid" 2>/dev/null)
[ -n "$host_pid" ] && singles+=("$host_pid")
check "(wine-run starts an Xvfb here)" reachable "$host_display"
record=$(host_record)
out=$(WINEPREFIX=$HOST "$T/vm-wine-run" --shutdown 2>&1) || status=$?
check "a shutdown of another boot leaves that Xvfb running" reachable "$host_display"
check "and its record as it was" test "$(host_record)" = "$record"
out=$(env -u DISPLAY WINEPREFIX="$HOST" "$ROOT/scripts/wine-run" --display 2>&1) || status=$?
check "a start here still uses it" test "$out" = "$host_display" -a "$(cat "$HOST.run/xvfb.pid" 2>/dev/null)" = "$host_pid"
out=$(WINEPREFIX=$HOST "$ROOT/scripts/wine-run" --shutdown 2>&1) || status=$?
check "the shutdown here stops it" goes "$host_display"
check "and forgets its record" test ! -e "$HOST.run/xvfb.pid" -a ! -e "$HOST.run/display" -a ! -e "$HOST.run/xvfb.boot"
case_done "wine-run keeps the record of an Xvfb of this boot through a shutdown of another, and stops it here"

# --- wine-run: a prefix whose making was cut short ---
# The checkout: wine-run with Wine's loaders replaced by a stand-in whose wineboot makes the
# prefix's folders and whose programs do nothing; the Wine server is Wine's own.
C=$T/checkout
mkdir -p "$C/scripts" "$C/build" "$C/app"
sed -e "s|^W32=.*|W32=$C/wine|" -e "s|^W64=.*|W64=$C/wine|" "$ROOT/scripts/wine-run" >"$C/scripts/wine-run"
cat >"$C/wine" <<'EOF'
#!/bin/sh
[ "$1" = wineboot ] && mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
# what a program found of the registry (the real Wine server writes it), where a case asks
if [ "$1" = program.exe ] && [ -n "${PROGRAM_LOG:-}" ]; then
  if [ -s "$WINEPREFIX/system.reg" ] && [ -s "$WINEPREFIX/user.reg" ]; then echo whole; else echo damaged; fi >>"$PROGRAM_LOG"
fi
exit 0
EOF
chmod +x "$C/scripts/wine-run" "$C/wine"
if [ "$(grep -c "^W[36][24]=$C/wine\$" "$C/scripts/wine-run")" != 2 ]; then
  echo "display_scripts_test: wine-run's loaders are no longer named where the test replaces them" >&2
  exit 1
fi
# wine_run PREFIX ARGS...: the checkout's wine-run in that prefix (on a display it never opens).
wine_run() {
  local prefix=$1
  shift
  prefixes+=("$prefix")
  status=0
  out=$(DISPLAY=:0 WINEPREFIX=$prefix "$C/scripts/wine-run" "$@" 2>&1) || status=$?
}

# start_server PREFIX: the persistent Wine server of that prefix, as a making or a program leaves
# it; sets server to its process id.
start_server() {
  local pid
  # (The server returns once it serves; the one of this prefix is told by its environment.)
  WINEPREFIX=$1 /usr/lib/wine/wineserver64 -p </dev/null >/dev/null 2>&1
  server=""
  for pid in $(pgrep -x wineserver64); do
    tr '\0' '\n' 2>/dev/null <"/proc/$pid/environ" | grep -qx "WINEPREFIX=$1" && server=$pid
  done
  [ -n "$server" ] && singles+=("$server")
  check "(the Wine server of the prefix runs)" test -n "$server"
}

# A making cut short: the folder, no .prepared, and the persistent Wine server that making started.
cut=$C/build/wine-prefix
mkdir -p "$cut"
: >"$cut/left-over"
start_server "$cut"
cut_server=$server
wine_run "$cut" program.exe
check "wine-run succeeds" test "$status" = 0
check "the prefix is made again from nothing" test -f "$cut/.prepared" -a ! -e "$cut/left-over"
check "the Wine server that the cut-short making left runs no more" ends "$cut_server"
case_done "wine-run makes a prefix whose making was cut short again once its Wine server is stopped"

# Prefixes named through the checkout's build/wine-* that lead elsewhere: never removed.
mkdir -p "$C/build/wine-other" "$T/elsewhere"
ln -s "$T/elsewhere" "$C/build/wine-link"
for prefix in "$C/build/wine-other/../../app" "$C/build/wine-link/"; do
  kept=$(cd "$prefix" && pwd -P)
  : >"$kept/kept"
  wine_run "$prefix" program.exe
  check "$prefix: wine-run succeeds" test "$status" = 0
  check "$prefix: what was there is kept" test -f "$kept/kept"
  check "$prefix: and a prefix is made there" test -f "$kept/.prepared"
done
case_done "wine-run removes no prefix named through the checkout's build/wine-* that leads elsewhere"

# --- wine-run: a prepared prefix whose registry a virtual machine left empty (stopped before it
# wrote its cached files back): it starts no program ---
# plant_prefix DIR: a prepared prefix whose system.reg and user.reg are empty.
plant_prefix() {
  mkdir -p "$1/drive_c"
  : >"$1/.prepared"
  : >"$1/system.reg"
  : >"$1/user.reg"
  echo "WINE REGISTRY Version 2" >"$1/userdef.reg"
  : >"$1/left-over"
}
damaged=$C/build/wine-prefix-x86-slot1
plant_prefix "$damaged"
start_server "$damaged"
damaged_server=$server
# (--prepared, as scripts/test.sh asks it of the machine's prefix and its copies)
wine_run "$damaged" --prepared
check "wine-run --prepared says it is not" test "$status" = 1
check "and makes nothing" test -e "$damaged/left-over"
PROGRAM_LOG=$T/programs.log wine_run "$damaged" program.exe
check "wine-run succeeds" test "$status" = 0
check "the prefix is made again from nothing" test -f "$damaged/.prepared" -a ! -e "$damaged/left-over"
check "its registry is whole" test -s "$damaged/system.reg" -a -s "$damaged/user.reg" -a -s "$damaged/userdef.reg"
check "the program ran once, on the whole registry" test "$(cat "$T/programs.log" 2>/dev/null)" = whole
check "the Wine server that ran on the damaged registry runs no more" ends "$damaged_server"
wine_run "$damaged" --prepared
check "wine-run --prepared says it is now" test "$status" = 0
case_done "wine-run makes a prepared prefix whose registry is empty again before the program runs"

# The same named from elsewhere: left as it is, with a message that names the empty file.
elsewhere=$T/damaged-elsewhere
plant_prefix "$elsewhere"
listing() { (cd "$elsewhere" && find . -printf '%p %s %T@\n' | sort); }
before=$(listing)
rm -f "$T/programs.log"
PROGRAM_LOG=$T/programs.log wine_run "$elsewhere" program.exe
check "wine-run fails" test "$status" != 0
check "no program runs" test ! -e "$T/programs.log"
check "the prefix is left as it was" test "$(listing)" = "$before"
check "the message names the prefix and its empty file" \
  test "$(grep -c "^wine-run: the Wine prefix $elsewhere starts no program: its system.reg is empty\." <<<"$out")" = 1
case_done "wine-run leaves a damaged prefix named from elsewhere as it is and says which file is empty"

# --- test.sh interrupted as a terminal's Ctrl-C does it, while ctest runs the first build's tests:
# ctest ends its programs and returns, and the run ends there, its Wine servers stopped, rather
# than going on to the next build's tests. From a copy of itself in a tree of its own whose setup,
# build and scripts' checks do nothing, whose wine-run notes what it is asked (and can run the
# 32-bit programs), with a ctest that runs until it is interrupted and then returns 8, as ctest
# does. ---
R=$T/test-run
mkdir -p "$R/scripts" "$R/tests/scripts" "$R/bin" "$R/build/wine-prefix"
cp "$ROOT/scripts/test.sh" "$R/scripts/"
printf '#!/bin/sh\n' >"$R/scripts/setup.sh"
printf '#!/bin/sh\necho "script cases: 1 passed, 0 failed, 0 skipped"\n' >"$R/tests/scripts/display_scripts_test.sh"
printf '#!/bin/sh\nmkdir -p "build/$1"\n' >"$R/scripts/build.sh"
cat >"$R/scripts/wine-run" <<EOF
#!/bin/sh
echo "wine-run \$1" >>"$R/calls.log"
EOF
cat >"$R/bin/ctest" <<EOF
#!/bin/bash
echo "ctest in \${PWD##*/}" >>"$R/calls.log"
trap 'echo "ctest ended its programs" >>"$R/calls.log"; exit 8' INT
while :; do sleep 0.1; done
EOF
chmod +x "$R/scripts/"* "$R/tests/scripts/"* "$R/bin/ctest"
# A process group of its own with SIGINT heeded, as a terminal starts a command.
(cd "$R" && PATH=$R/bin:$PATH exec setsid env --default-signal=INT,TERM,HUP bash scripts/test.sh) \
  >"$R/output" 2>&1 </dev/null &
run=$!
groups+=("$run")
for _ in $(seq 300); do grep -qs "^ctest in x64" "$R/calls.log" || ! runs "$run" && break; sleep 0.1; done
check "(ctest runs the x64 tests)" grep -qs "^ctest in x64" "$R/calls.log"
check "test.sh ends within 10 s" ctrl_c "$run" 100
out=$(cat "$R/output")
check "by the interruption" test "$status" = 130
check "saying so" grep -q "^test.sh: interrupted" "$R/output"
check "once ctest has ended its programs" grep -q "^ctest ended its programs" "$R/calls.log"
check "the x86 tests do not start" not grep -q "^ctest in x86" "$R/calls.log"
check "its Wine servers are stopped" grep -q "^wine-run --shutdown" <(sed -n '/^ctest ended/,$p' "$R/calls.log")
case_done "test.sh interrupted by a Ctrl-C while the tests run ends there"

# --- ia32-vm interrupted as a terminal's Ctrl-C does it: the machine writes its cached files back
# before it stops. A probe there writes a file anew and renames it into place, five times a
# second. Needs QEMU and the machine's kernel (scripts/setup.sh --ia32-vm, then a first
# scripts/ia32-vm): where they are not set up, nothing is fetched for it and the case is skipped. ---
skipped=0
vm_kernel=$(ls "$ROOT"/build/ia32-vm/kernel-*/vmlinuz 2>/dev/null | head -n 1)
if ! command -v qemu-system-x86_64 >/dev/null || [ ! -x /bin/busybox ] || [ -z "$vm_kernel" ]; then
  skipped=1
  echo "skipped ia32-vm interrupted keeps what the machine wrote (no QEMU or machine kernel here: scripts/ia32-vm sets them up)"
else
  # (In the machine, /tmp is its own: the probe's files stay in the checkout's build/.)
  P=$ROOT/build/script-test-probe
  rm -rf "$P"
  mkdir -p "$P"
  cat >"$P/probe.sh" <<EOF
n=0
while :; do
  n=\$((n + 1))
  echo "state \$n" >"$P/file.tmp"
  mv "$P/file.tmp" "$P/file"
  sleep 0.2
done
EOF
  # A process group of its own with SIGINT heeded, as a terminal starts a command.
  setsid env --default-signal=INT,TERM,HUP "$ROOT/scripts/ia32-vm" -- sh "$P/probe.sh" >"$P/output" 2>&1 </dev/null &
  vm=$!
  groups+=("$vm")
  # The renamed file shows here at once, its content only once the machine writes it back.
  scale=${SB_TEST_TIME_SCALE:-1}
  for _ in $(seq $((1200 * scale))); do [ -e "$P/file" ] || ! runs "$vm" && break; sleep 0.1; done
  check "(the probe runs in the machine)" test -e "$P/file"
  sleep 2
  check "ia32-vm ends within a minute" ctrl_c "$vm" $((600 * scale))
  out=$(cat "$P/output")
  check "by the interruption" test "$status" = 130
  check "saying so" grep -q "^ia32-vm: interrupted" "$P/output"
  check "the probe's file holds its last content" grep -qx 'state [0-9][0-9]*' "$P/file"
  check "no QEMU of the run is left" not pgrep -f "ia32vm.run=$ROOT/build/ia32-vm/run-$vm.sh"
  check "nor its output's reader" not pgrep -f "tail .*output-$vm.log"
  check "nor its files" test -z "$(ls "$ROOT/build/ia32-vm" | grep -- "-$vm\(\.\|$\)")"
  case_done "ia32-vm interrupted by a Ctrl-C ends the command and keeps what the machine wrote"
  rm -rf "$P"
fi

echo "script cases: $passed passed, $failed failed, $skipped skipped"
[ "$failed" = 0 ]
