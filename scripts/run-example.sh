#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what building and running need, builds qotview alone (no qotmake,
# no tests, no DOS image), and shows a quote from the sample kept in the
# source tree.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --build
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DQOT_TESTS=OFF -DQOT_DOS_CHECK=OFF >/dev/null
cmake --build build -j"$(nproc)" --target qotview
cd examples
exec ../build/qotview /ZQ famous
