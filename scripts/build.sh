#!/usr/bin/env bash
# Configures and builds one or both targets:  scripts/build.sh [x64|x86|all] [cmake target...]
# (default all, every cmake target). SB_TEST_TIMEOUT_SCALE multiplies the test programs' time limits
# (default 1).
#   build/x64: 64-bit Windows build with the tests (runs here under Wine)
#   build/x86: 32-bit Windows build, the shipped program, with the tests (run where the kernel starts
#              32-bit programs)
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
which=${1:-all}
shift || true
targets=()
for t in "$@"; do targets+=(--target "$t"); done
jobs=$(nproc)
werror=${SB_WERROR:-ON}

build_one() {  # dir toolchain
  local dir=$ROOT/build/$1
  cmake -S "$ROOT" -B "$dir" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/$2" -DSB_WERROR="$werror" \
    -DSB_TEST_TIMEOUT_SCALE="${SB_TEST_TIMEOUT_SCALE:-1}" >/dev/null
  cmake --build "$dir" --parallel "$jobs" "${targets[@]}"
}

case $which in
  x64) build_one x64 toolchain-x86_64.cmake ;;
  x86) build_one x86 toolchain-i686.cmake ;;
  all) build_one x64 toolchain-x86_64.cmake; build_one x86 toolchain-i686.cmake ;;
  *) echo "usage: $0 [x64|x86|all]" >&2; exit 2 ;;
esac
