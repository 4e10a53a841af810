#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what qotview needs on Debian. With --build: only what building and
# running the two programs and building the DOS program take
# (scripts/run-example.sh, scripts/build-dos.sh; clang compiles the DOS image,
# binutils links it). Without: that and what the tests use (scripts/check.sh, CI).
# Runs apt-get as root, through sudo when started as another user.
set -euo pipefail

build_packages=(build-essential cmake g++ libncurses-dev libcli11-dev libicu-dev clang binutils)
# The i386 compile and the armhf cross build use Debian's cross compilers
# (which exclude g++-multilib) and armhf's libraries; qemu's user-mode
# emulator runs the armhf programs and unit tests.
test_packages=(ninja-build libclang-rt-dev libgtest-dev tmux python3 zsh fortunes
               fortunes-min dosbox debhelper lintian g++-i686-linux-gnu g++-arm-linux-gnueabihf
               qemu-user)
# armhf's libraries come from a second architecture of the archive, whose
# versions must match this one's; when the mirror cannot give them, the armhf
# build test skips with a message instead of the whole install failing.
foreign_packages=(libncurses-dev:armhf libicu-dev:armhf libgtest-dev:armhf)

case "${1:-}" in
  --build) packages=("${build_packages[@]}") ;;
  "") packages=("${build_packages[@]}" "${test_packages[@]}" "${foreign_packages[@]}") ;;
  *)
    echo "usage: $0 [--build]" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  as_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
if [[ " ${missing[*]}" == *:armhf* ]] && ! dpkg --print-foreign-architectures | grep -qx armhf; then
  "${as_root[@]}" dpkg --add-architecture armhf
fi
"${as_root[@]}" apt-get update -qq
native=() foreign=()
for p in "${missing[@]}"; do
  if [[ $p == *:armhf ]]; then foreign+=("$p"); else native+=("$p"); fi
done
if [ ${#native[@]} -gt 0 ]; then
  "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${native[@]}"
fi
if [ ${#foreign[@]} -gt 0 ] &&
   ! "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${foreign[@]}"; then
  echo "$0: could not install ${foreign[*]}; the armhf build test will skip" >&2
fi
