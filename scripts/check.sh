#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and
# UndefinedBehaviorSanitizer (warnings are errors), and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build-check -DCMAKE_BUILD_TYPE=Debug -DQOT_SANITIZE=ON
cmake --build build-check -j2
ctest --test-dir build-check --output-on-failure -j2
