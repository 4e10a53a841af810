#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds with AddressSanitizer and
# UndefinedBehaviorSanitizer (warnings are errors), and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build-check -DCMAKE_BUILD_TYPE=Debug -DQOT_SANITIZE=ON
cmake --build build-check -j2
# install-deps.sh installs the fortune files: their check must run, not skip.
QOT_REQUIRE_FORTUNES=1 ctest --test-dir build-check --output-on-failure -j2
