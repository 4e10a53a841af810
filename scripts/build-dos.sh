#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what building takes (clang for the DOS image included) and builds
# the DOS program, build-dos/qotview.com, in a build directory of its own, so
# that build/'s settings (scripts/run-example.sh leaves the DOS image off
# there) do not matter.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --build
cmake -S . -B build-dos -DCMAKE_BUILD_TYPE=Release -DQOT_TESTS=OFF -DQOT_DOS_CHECK=ON >/dev/null
cmake --build build-dos -j"$(nproc)" --target qotview_com
echo "build-dos/qotview.com: $(stat -c %s build-dos/qotview.com) bytes"
