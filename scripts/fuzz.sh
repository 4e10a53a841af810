#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fuzzes one libFuzzer target of tests/fuzz for a while, then merges what
# added coverage into its seed corpus and minimises any crash it found.
#
#   scripts/fuzz.sh TARGET SECONDS [libFuzzer options...]
#
# The fuzzers are built in BUILD_DIR (default build; configured here when it
# is not yet). The work corpus (BUILD_DIR/fuzz/work/TARGET) is kept from run
# to run; crashes land in BUILD_DIR/fuzz/artifacts/TARGET/ beside a
# minimised copy of each. Exit code: 0 when no finding is there (delete the
# artifacts once fixed), 1 otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -lt 2 ]; then
  echo "usage: scripts/fuzz.sh TARGET SECONDS [libFuzzer options...]" >&2
  echo "targets: $(ls tests/fuzz/corpus | tr '\n' ' ')" >&2
  exit 2
fi
target=$1
seconds=$2
shift 2
build=${BUILD_DIR:-build}
seeds=tests/fuzz/corpus/$target
work=$build/fuzz/work/$target
artifacts=$build/fuzz/artifacts/$target
fuzzer=$build/fuzz/$target

if [ ! -d "$seeds" ]; then
  echo "scripts/fuzz.sh: no seed corpus $seeds" >&2
  exit 2
fi
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null
fi
cmake --build "$build" --target qot_fuzz_build
if [ ! -x "$fuzzer" ]; then
  echo "scripts/fuzz.sh: $fuzzer was not built (see the 'Fuzz targets' line of the configure)" >&2
  exit 2
fi

mkdir -p "$work" "$artifacts"
status=0
"$fuzzer" "$work" "$seeds" -max_total_time="$seconds" -print_final_stats=1 \
  -artifact_prefix="$artifacts/" "$@" || status=$?

# Only inputs that reach code the seeds do not join them: edges alone count
# (not hit counts or compared values), so the corpus in the tree stays small.
seeds_before=$(ls "$seeds" | wc -l)
"$fuzzer" -merge=1 -use_counters=0 -use_value_profile=0 "$seeds" "$work" 2>&1 |
  grep -E '^MERGE-OUTER: [0-9]+ new files' || true
echo "seed corpus $seeds: $seeds_before -> $(ls "$seeds" | wc -l) files"

found=0
for artifact in "$artifacts"/crash-* "$artifacts"/leak-* "$artifacts"/timeout-* "$artifacts"/oom-*; do
  [ -f "$artifact" ] || continue
  found=1
  minimised=$artifacts/minimised-$(basename "$artifact")
  if [ ! -f "$minimised" ]; then
    "$fuzzer" -minimize_crash=1 -max_total_time=60 -exact_artifact_path="$minimised" \
      "$artifact" >/dev/null 2>&1 || true
  fi
  echo "finding: $artifact (minimised: $minimised)"
done
if [ "$status" -ne 0 ] || [ "$found" -ne 0 ]; then
  exit 1
fi
