#!/usr/bin/env bash
# Installs what is missing, builds both targets and runs every test (x64 build, under Wine).
# Exits non-zero when a build step or a test fails.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
cd "$ROOT"

bash scripts/setup.sh
SB_WERROR=ON bash scripts/build.sh all

# The tests start from a fresh Wine server, and our Wine processes and Xvfb end with this script,
# whatever its outcome.
scripts/wine-run --shutdown >/dev/null 2>&1 || true
trap 'scripts/wine-run --shutdown >/dev/null 2>&1 || true' EXIT

cd build/x64
set +e +o pipefail
# A case that fails or times out runs once more: under load Wine now and then dies while starting a
# test program (no output at all) or hangs while ending one after its cases passed. A case that
# fails twice still fails.
ctest --output-on-failure --parallel "$(nproc)" --timeout 300 --repeat until-pass:2 2>&1 | tee "$ROOT/build/ctest.log" | \
  grep -v -E '^ *([0-9]+/[0-9]+ Test +#[0-9]+: .* Passed|Start +[0-9]+: )'
status=${PIPESTATUS[0]}
exit "$status"
