#!/usr/bin/env bash
# Installs what is missing, builds both targets and runs every test (x64 build, under Wine).
# Exits non-zero when a build step or a test fails. Prints the time of each phase at the end.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
cd "$ROOT"

phases=()
phase_start=$(date +%s)
end_phase() {  # name
  local now
  now=$(date +%s)
  phases+=("$(printf '%-14s %4d s' "$1" $((now - phase_start)))")
  phase_start=$now
}
run_start=$phase_start

bash scripts/setup.sh
end_phase "setup"
SB_WERROR=ON bash scripts/build.sh x64
end_phase "build x64"
SB_WERROR=ON bash scripts/build.sh x86
end_phase "build x86"

# The tests start from a fresh Wine server, and our Wine processes and Xvfb end with this script,
# whatever its outcome.
# The programs that type and click run in a Wine prefix (and on an Xvfb) of their own
# (SB_INPUT_WINEPREFIX in cmake/GoogleTest.cmake).
# The others run at most $slots at a time, each in a prefix of the run's slots
# (build/wine-prefix-slot<N>, handed out by ctest; scripts/test-program): the programs running
# side by side never share a Wine desktop.
slots=$(nproc)
[ "$slots" -lt 3 ] && slots=3
[ "$slots" -gt 6 ] && slots=6
shutdown_wine() {
  local prefix
  for prefix in "$ROOT/build/wine-prefix" "$ROOT"/build/wine-prefix-input "$ROOT"/build/wine-prefix-slot[0-9] "$ROOT"/build/wine-prefix-slot[0-9][0-9]; do
    [ -d "$prefix" ] || continue
    WINEPREFIX=$prefix "$ROOT/scripts/wine-run" --shutdown >/dev/null 2>&1 || true
  done
}
shutdown_wine
trap shutdown_wine EXIT

results=$ROOT/build/x64/test-results
retries=$ROOT/build/test-retries.log
rm -rf "$results"
mkdir -p "$results"
: >"$retries"
export SB_TEST_RETRY_LOG=$retries

resources=$ROOT/build/x64/wine-slots.json
{
  printf '{"version": {"major": 1, "minor": 0}, "local": [{"wine": ['
  for ((i = 0; i < slots; i++)); do
    [ "$i" -gt 0 ] && printf ', '
    printf '{"id": "%d", "slots": 1}' "$i"
  done
  printf ']}]}\n'
} >"$resources"

cd build/x64
set +e +o pipefail
# Each test program runs once per shard (scripts/test-program): no case is run again after it
# failed; only a program that printed nothing at all (Wine died starting it) runs once more.
ctest --output-on-failure --parallel "$((slots + 1))" --resource-spec-file "$resources" 2>&1 | tee "$ROOT/build/ctest.log" | \
  grep -v -E '^ *([0-9]+/[0-9]+ Test +#[0-9]+: .* Passed|Start +[0-9]+: )'
status=${PIPESTATUS[0]}
set -e -o pipefail
end_phase "tests"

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
# The GoogleTest cases, counted from the programs' XML reports (a shard that crashed leaves none,
# and fails in ctest above).
python3 - "$results" <<'PY'
import glob, sys, xml.etree.ElementTree as ET
passed = failed = skipped = 0
failures = []
for f in sorted(glob.glob(sys.argv[1] + "/*.xml")):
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
            failures.append((case.get("classname", "") + "." + case.get("name", ""), text[:6]))
        elif case.get("status") == "notrun" or case.get("result") == "skipped" or case.find("skipped") is not None:
            skipped += 1
        else:
            passed += 1
# The failed cases again at the very end, each with the start of its first failure, so that a
# long log cut in the middle still shows what failed.
for name, lines in failures:
    print(f"\nFAILED {name}")
    for line in lines:
        print(f"    {line[:300]}")
print(f"\ncases: {passed} passed, {failed} failed, {skipped} skipped")
PY
exit "$status"
