#!/usr/bin/env bash
# Installs what building, running and testing qotview needs on Debian.
# Runs apt-get as root, through sudo when started as another user.
set -euo pipefail

packages=(
  build-essential cmake ninja-build g++ clang libclang-rt-dev g++-multilib
  libgtest-dev libncurses-dev libcli11-dev libicu-dev
  tmux python3 fortunes fortunes-min dosbox
)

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
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
