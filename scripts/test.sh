#!/usr/bin/env bash
# Installs what is missing, runs the scripts' own checks (tests/scripts), builds both targets and
# runs every test of both under Wine (the 32-bit ones where the machine can start 32-bit programs).
#   test.sh            as above; where this kernel cannot start 32-bit programs, the 32-bit tests are
#                      built only, and the summary says so
#   test.sh --x86-vm   where this kernel cannot start 32-bit programs, the 32-bit tests run in a
#                      virtual machine whose kernel can (scripts/ia32-vm: emulated, some 25 times
#                      slower; about an hour on 8 cores). Interrupted (Ctrl-C, SIGTERM, SIGHUP),
#                      the machine first ends its command and writes its files back, and the
#                      next run starts as any other.
# Exits non-zero when a build step or a test fails. Prints the time of each phase at the end. A
# Ctrl-C ends the run where it is (no later phase starts), by the same signal.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
cd "$ROOT"
x86_vm=0
run_only=""
case ${1:-} in
  --x86-vm) x86_vm=1 ;;
  # inside the virtual machine: the tests of one build only, nothing installed, built or counted
  --run-tests) run_only=$2 ;;
  "") ;;
  *) echo "usage: $0 [--x86-vm]" >&2; exit 2 ;;
esac

# A Ctrl-C reaches every process of the run's process group: ctest ends its test programs and
# returns, and so do the scripts' checks. The run then ends too, by the same signal, rather than
# going on to the next phase (in_vm below hands it on to the virtual machine instead).
interrupted=0
trap 'interrupted=1' INT
stop_if_interrupted() {
  [ "$interrupted" = 1 ] || return 0
  echo "test.sh: interrupted" >&2
  trap - INT
  kill -INT $$
}

phases=()
phase_start=$(date +%s)
end_phase() {  # name
  local now
  now=$(date +%s)
  phases+=("$(printf '%-14s %4d s' "$1" $((now - phase_start)))")
  phase_start=$now
}
run_start=$phase_start

script_cases=""
script_status=0
if [ -z "$run_only" ]; then
  bash scripts/setup.sh
  end_phase "setup"
  # The scripts' own checks (run.sh's and wine-run's choice of display): nothing built, seconds.
  echo "Tests of the scripts:"
  mkdir -p "$ROOT/build"
  bash tests/scripts/display_scripts_test.sh 2>&1 | tee "$ROOT/build/script-tests.log" || script_status=1
  stop_if_interrupted
  script_cases=$(tail -n 1 "$ROOT/build/script-tests.log")
  [[ $script_cases == "script cases: "* ]] ||
    script_cases="script cases: the checks did not finish (build/script-tests.log)"
  end_phase "script tests"
  SB_WERROR=ON bash scripts/build.sh x64
  end_phase "build x64"
  SB_WERROR=ON bash scripts/build.sh x86
  end_phase "build x86"
fi

# The tests start from a fresh Wine server, and our Wine processes and Xvfb end with this script,
# whatever its outcome.
# The programs that type and click run in a Wine prefix (and on an Xvfb) of their own
# (SB_INPUT_WINEPREFIX in cmake/GoogleTest.cmake).
# The others run at most $slots at a time, each in a prefix of the run's slots
# (build/wine-prefix-slot<N>, build/wine-prefix-x86-slot<N> for the 32-bit programs, handed out by
# ctest; scripts/test-program): the programs running side by side never share a Wine desktop.
slots=$(nproc)
[ "$slots" -lt 3 ] && slots=3
[ "$slots" -gt 6 ] && slots=6
slots=${SB_TEST_SLOTS:-$slots}
shutdown_wine() {
  local prefix
  for prefix in "$ROOT"/build/wine-prefix "$ROOT"/build/wine-prefix-x86 "$ROOT"/build/wine-prefix-input \
                "$ROOT"/build/wine-prefix-x86-input "$ROOT"/build/wine-prefix-slot[0-9] \
                "$ROOT"/build/wine-prefix-slot[0-9][0-9] "$ROOT"/build/wine-prefix-x86-slot[0-9] \
                "$ROOT"/build/wine-prefix-x86-slot[0-9][0-9]; do
    [ -d "$prefix" ] || continue
    WINEPREFIX=$prefix "$ROOT/scripts/wine-run" --shutdown >/dev/null 2>&1 || true
  done
}
shutdown_wine
trap shutdown_wine EXIT

retries=$ROOT/build/test-retries.log
[ -n "$run_only" ] || : >"$retries"     # the run in the virtual machine adds to the caller's list
export SB_TEST_RETRY_LOG=$retries

# run_tests TARGET: every test program of build/TARGET through ctest; the status goes to $status.
status=0
run_tests() {
  local dir=$ROOT/build/$1 resources
  rm -rf "$dir/test-results"
  mkdir -p "$dir/test-results"
  resources=$dir/wine-slots.json
  {
    printf '{"version": {"major": 1, "minor": 0}, "local": [{"wine": ['
    for ((i = 0; i < slots; i++)); do
      [ "$i" -gt 0 ] && printf ', '
      printf '{"id": "%d", "slots": 1}' "$i"
    done
    printf ']}]}\n'
  } >"$resources"
  echo "Tests of the $1 build:"
  set +e +o pipefail
  # Each test program runs once per shard (scripts/test-program): no case is run again after it
  # failed; only a program that printed nothing at all (Wine died starting it) runs once more.
  (cd "$dir" && ctest --output-on-failure --parallel "$((slots + 1))" --resource-spec-file "$resources") 2>&1 | \
    tee "$ROOT/build/ctest-$1.log" | grep -v -E '^ *([0-9]+/[0-9]+ Test +#[0-9]+: .* Passed|Start +[0-9]+: )'
  [ "${PIPESTATUS[0]}" -eq 0 ] || status=1
  set -e -o pipefail
  stop_if_interrupted
}

if [ -n "$run_only" ]; then
  run_tests "$run_only"
  exit "$status"
fi

run_tests x64
end_phase "tests x64"
# The 32-bit programs need a kernel that starts 32-bit programs (IA-32 emulation) and the 32-bit
# Wine; where either is missing they are built but not run, and the summary says so, unless
# --x86-vm runs them in a virtual machine.
x86_skipped=""
if why=$("$ROOT/scripts/wine-run" --can-run-x86); then
  run_tests x86
  end_phase "tests x86"
elif [ "$x86_vm" = 1 ]; then
  # in_vm ARGS...: scripts/ia32-vm with those arguments. It runs in the background, so that an
  # interruption of this script is heard at once and handed on to it (as SIGTERM: a command run in
  # the background ignores SIGINT): it ends the command in the machine and writes the machine's
  # files back, and then this script ends by the same signal, saying so on its own error output
  # (a caller may send the command's elsewhere).
  exec {script_errors}>&2
  in_vm() {
    local pid rc caught signal=""
    "$ROOT/scripts/ia32-vm" "$@" &
    pid=$!
    for caught in INT TERM HUP; do
      trap "signal=$caught; kill -TERM \"\$pid\" 2>/dev/null" "$caught"
    done
    while :; do
      wait "$pid" && rc=0 || rc=$?
      kill -0 "$pid" 2>/dev/null || break
    done
    trap - INT TERM HUP
    if [ -n "$signal" ]; then
      echo "test.sh: interrupted" >&"$script_errors"
      kill -s "$signal" $$
    fi
    return "$rc"
  }
  # whole_prefix DIR: a prefix whose making finished and whose registry is whole (the machine
  # stopped before it wrote its files back leaves registry files empty: the prefix then starts no
  # program)
  whole_prefix() { WINEPREFIX=$1 "$ROOT/scripts/wine-run" --prepared; }
  # Emulated, every program takes far longer: the time limits are scaled for this run only, and
  # fewer programs run side by side (Wine's start of a desktop has a time limit of its own).
  vm_slots=$(( $(nproc) / 3 )); [ "$vm_slots" -lt 2 ] && vm_slots=2
  SB_WERROR=ON SB_TEST_TIMEOUT_SCALE=40 bash scripts/build.sh x86 >/dev/null
  # One prefix made by the 32-bit Wine in the machine (minutes when emulated), copied here for the
  # slots and the typing programs (a copy through the shared root would take as long again).
  # (wine-run there makes it again when its registry is damaged; so is a damaged copy here.)
  in_vm -- "$ROOT/scripts/wine-run" --x86 cmd /c exit 0 >/dev/null 2>&1 || true
  if whole_prefix "$ROOT/build/wine-prefix-x86"; then
    for ((i = 0; i < vm_slots; i++)); do
      for prefix in "$ROOT/build/wine-prefix-x86-slot$i" "$ROOT/build/wine-prefix-x86-input"; do
        whole_prefix "$prefix" || { rm -rf "$prefix"; cp -a "$ROOT/build/wine-prefix-x86" "$prefix"; }
      done
    done
  fi
  echo "Tests of the x86 build, in a virtual machine whose kernel starts 32-bit programs:"
  # The tests' own waiting limits (tests/support/test_support.h: TestTime) are scaled too.
  SB_TEST_SLOTS=$vm_slots SB_TEST_TIME_SCALE=20 in_vm -- bash "$ROOT/scripts/test.sh" --run-tests x86 || status=1
  SB_WERROR=ON bash scripts/build.sh x86 >/dev/null
  end_phase "tests x86 (vm)"
else
  x86_skipped="$why (scripts/test.sh --x86-vm runs them in an emulated machine)"
fi

echo
if [ -s "$retries" ]; then
  echo "Test programs started again because Wine died starting them (no output at all):"
  sed 's/^/  /' "$retries"
else
  echo "No test program was started again."
fi
echo
echo "Time of each phase:"
printf '  %s\n' "${phases[@]}"
printf '  %-14s %4d s\n' "total" $(( $(date +%s) - run_start ))
# The scripts' cases, then the GoogleTest cases of each target, counted from the programs' XML
# reports (a shard that crashed leaves none, and fails in ctest above).
python3 - "$ROOT/build" "$x86_skipped" "$script_cases" <<'PY'
import glob, os, sys, xml.etree.ElementTree as ET
build, x86_skipped, script_cases = sys.argv[1], sys.argv[2], sys.argv[3]
totals = [0, 0, 0]
failures = []
lines = [script_cases]
for target in ("x64", "x86"):
    if target == "x86" and x86_skipped:
        lines.append(f"x86 cases: not run: {x86_skipped}; the 32-bit programs were built only.")
        continue
    passed = failed = skipped = 0
    for f in sorted(glob.glob(os.path.join(build, target, "test-results", "*.xml"))):
        try:
            root = ET.parse(f).getroot()
        except ET.ParseError:
            continue
        for case in root.iter("testcase"):
            problem = case.find("failure")
            if problem is None:
                problem = case.find("error")
            if problem is not None:
                failed += 1
                text = (problem.get("message") or problem.text or "").strip().splitlines()
                failures.append((f"[{target}] " + case.get("classname", "") + "." + case.get("name", ""), text[:6]))
            elif case.get("status") == "notrun" or case.get("result") == "skipped" or case.find("skipped") is not None:
                skipped += 1
            else:
                passed += 1
    lines.append(f"{target} cases: {passed} passed, {failed} failed, {skipped} skipped")
    totals = [totals[0] + passed, totals[1] + failed, totals[2] + skipped]
# The failed cases again at the very end, each with the start of its first failure, so that a
# long log cut in the middle still shows what failed.
for name, text in failures:
    print(f"\nFAILED {name}")
    for line in text:
        print(f"    {line[:300]}")
print()
for line in lines:
    print(line)
print(f"cases: {totals[0]} passed, {totals[1]} failed, {totals[2]} skipped")
PY
[ "$script_status" = 0 ] || status=1
exit "$status"
