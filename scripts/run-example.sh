#!/usr/bin/env bash
# Installs what is missing, builds, and shows a quote from the bundled sample.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j2
cd examples
exec ../build/qotview /ZQ famous
