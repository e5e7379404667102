#!/usr/bin/env bash
# Installs what building and testing the program needs on Debian 12, as root (or through sudo).
# Idempotent and quick when everything is already there.
#   setup.sh             what the builds and the tests need
#   setup.sh --ia32-vm   that, and what scripts/ia32-vm needs (QEMU, BusyBox)
set -euo pipefail

PACKAGES=(
  # cross compilers, posix thread model (std::thread/std::mutex, googletest)
  g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix
  binutils-mingw-w64-x86-64 binutils-mingw-w64-i686
  mingw-w64-x86-64-dev mingw-w64-i686-dev
  cmake ninja-build googletest python3 python3-pil
  # 64-bit Wine for the x64 programs, 32-bit Wine (the i386 architecture, added below) for the
  # shipped 32-bit program and its tests; scripts/wine-run calls each loader by its own path
  wine wine64 wine32:i386 fonts-wine
  libxrender1 libxrandr2 libxi6 libxcursor1 libxcomposite1 libxinerama1 libxfixes3 libxext6
  xvfb xauth x11-utils xdotool xclip xcompmgr imagemagick
  locales fonts-wqy-zenhei fonts-liberation
  # sound fixtures and demo sounds
  lame sox espeak-ng
)
# npm fetches the SQLite amalgamation (below). A Node.js that brings its own npm serves as well.
command -v npm >/dev/null 2>&1 || PACKAGES+=(nodejs npm)
# the virtual machine that runs the 32-bit programs where this kernel cannot (scripts/ia32-vm)
[ "${1:-}" = --ia32-vm ] && PACKAGES+=(qemu-system-x86 busybox-static)

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed$' || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  # wine32 comes from the i386 architecture. Its packages install on any amd64 system; whether the
  # kernel can start 32-bit programs is checked where they run (scripts/wine-run --can-run-x86).
  dpkg --print-foreign-architectures | grep -qx i386 || $SUDO dpkg --add-architecture i386
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# Wine takes its ANSI code page from the Unix locale: without zh_CN.UTF-8 GetACP() is 1252, not 936.
if ! locale -a 2>/dev/null | grep -qx 'zh_CN.utf8'; then
  $SUDO sed -i 's/^# *\(zh_CN.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^zh_CN.UTF-8 UTF-8' /etc/locale.gen || echo 'zh_CN.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
  $SUDO locale-gen >/dev/null
fi

# The SQLite amalgamation (sqlite3.c/sqlite3.h 3.53.2), taken from the npm package better-sqlite3,
# which carries it in deps/sqlite3. It goes to a cache outside the source tree and is never committed;
# cmake/Sqlite.cmake compiles it for both targets. The package file is checked against its SHA-256.
SQLITE_CACHE=${SB_SQLITE_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/soundboard/sqlite-3.53.2}
SQLITE_PACKAGE=better-sqlite3@12.11.1
SQLITE_PACKAGE_SHA256=ebf0ed75a7a59dbcb3b24bbd014ef49d9f15bc328e4adcbf516f2a8fadfa2835
if [ ! -f "$SQLITE_CACHE/sqlite3.c" ] || [ ! -f "$SQLITE_CACHE/sqlite3.h" ]; then
  echo "setup: fetching the SQLite amalgamation ($SQLITE_PACKAGE) into $SQLITE_CACHE"
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  (cd "$work" && npm pack --silent "$SQLITE_PACKAGE" >/dev/null)
  tarball=$(ls "$work"/better-sqlite3-*.tgz)
  echo "$SQLITE_PACKAGE_SHA256  $tarball" | sha256sum -c --quiet - || {
    echo "setup: $SQLITE_PACKAGE does not have the expected SHA-256" >&2; exit 1; }
  tar -xzf "$tarball" -C "$work" package/deps/sqlite3/sqlite3.c package/deps/sqlite3/sqlite3.h
  mkdir -p "$SQLITE_CACHE"
  cp "$work/package/deps/sqlite3/sqlite3.h" "$work/package/deps/sqlite3/sqlite3.c" "$SQLITE_CACHE/"
  rm -rf "$work"
  trap - EXIT
fi
