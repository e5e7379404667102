#!/usr/bin/env bash
# Installs what building and testing the program needs on Debian 12, as root (or through sudo).
# Idempotent and quick when everything is already there.
set -euo pipefail

PACKAGES=(
  # cross compilers, posix thread model (std::thread/std::mutex, googletest)
  g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix
  binutils-mingw-w64-x86-64 binutils-mingw-w64-i686
  mingw-w64-x86-64-dev mingw-w64-i686-dev
  cmake ninja-build googletest python3
  # 64-bit Wine only: 32-bit ELF cannot run on this kernel and wine32 breaks /usr/bin/wine
  wine wine64 fonts-wine
  libxrender1 libxrandr2 libxi6 libxcursor1 libxcomposite1 libxinerama1 libxfixes3 libxext6
  xvfb xauth x11-utils xdotool xcompmgr imagemagick
  locales fonts-wqy-zenhei fonts-liberation
  # sound fixtures and demo sounds
  lame sox espeak-ng
)

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed$' || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# Wine takes its ANSI code page from the Unix locale: without zh_CN.UTF-8 GetACP() is 1252, not 936.
if ! locale -a 2>/dev/null | grep -qx 'zh_CN.utf8'; then
  $SUDO sed -i 's/^# *\(zh_CN.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^zh_CN.UTF-8 UTF-8' /etc/locale.gen || echo 'zh_CN.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
  $SUDO locale-gen >/dev/null
fi
