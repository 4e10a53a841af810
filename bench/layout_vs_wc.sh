#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Times qotview from start to the end of the layout of the last quote of a
# 65,535-quote file of about 16 MB, beside `wc -l` on the same file.
#
#   bench/layout_vs_wc.sh [BUILD_DIR | QOTVIEW] [RUNS]   (defaults: build, 30)
#
# The run has no controlling terminal, so qotview ends (exit code 1) where it
# would first show the screen, right after the layout. The wall clock is
# pinned (fixed_clock.c through LD_PRELOAD, for both commands alike) to a time
# of day at which the random pick is quote 65,535, the last line of the file.
# LD_PRELOAD cannot reach a statically linked program, so given a build
# directory the script builds and times bench_qotview_dynamic there: qotview
# with the C library loaded at start. A program given by path must be linked
# dynamically.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
target=${1:-$root/build}
runs=${2:-30}
if [[ -d $target ]]; then
  cmake --build "$target" --target bench_qotview_dynamic >&2
  qotview=$(realpath "$target/bench_qotview_dynamic")
else
  qotview=$(realpath "$target")
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if [[ ! -x $qotview ]]; then
  echo "no program at $qotview" >&2
  exit 2
fi
if ! ldd "$qotview" >/dev/null 2>&1; then
  echo "$qotview is linked statically, so LD_PRELOAD cannot pin its clock:" >&2
  echo "give the build directory instead, for its bench_qotview_dynamic" >&2
  exit 2
fi

python3 "$root/bench/make_big_quote_file.py" "$work/big.qot"
cc -O2 -shared -fPIC -o "$work/fixed_clock.so" "$root/bench/fixed_clock.c" -ldl
cd "$work"
echo "file: $(stat -c %s big.qot) bytes, $(wc -l <big.qot) lines"

# 00:30:03.00 seeds the generator so that RandomBelow(65535) gives 65534.
export QOT_BENCH_EPOCH=1803 TZ=UTC0 LD_PRELOAD="$work/fixed_clock.so"
view_cmd="$qotview /ZQ big"
wc_cmd="wc -l big.qot"

if command -v hyperfine >/dev/null; then
  setsid -w hyperfine -N -i --warmup 5 --runs "$runs" --export-json times.json \
    "$view_cmd" "$wc_cmd" </dev/null
  python3 - <<'PY'
import json
r = json.load(open("times.json"))["results"]
view, wc = r[0]["mean"], r[1]["mean"]
print(f"qotview to layout: {view * 1000:.2f} ms   wc -l: {wc * 1000:.2f} ms   ratio: {view / wc:.2f}")
# CPU time (user + system) is steadier than wall time on a busy machine.
cpu = [x["user"] + x["system"] for x in r]
print(f"CPU time: qotview {cpu[0] * 1000:.2f} ms   wc -l {cpu[1] * 1000:.2f} ms   ratio: {cpu[0] / cpu[1]:.2f}")
PY
else
  # Fallback: the mean of a bash loop of runs, in milliseconds.
  mean_ms() {
    local start end
    start=$(date +%s%N)
    for ((i = 0; i < runs; i++)); do setsid -w $1 </dev/null >/dev/null 2>&1 || true; done
    end=$(date +%s%N)
    echo $(((end - start) / runs / 1000))
  }
  mean_ms "$view_cmd" >/dev/null  # warm the cache
  view_us=$(mean_ms "$view_cmd")
  wc_us=$(mean_ms "$wc_cmd")
  awk -v v="$view_us" -v w="$wc_us" \
    'BEGIN { printf "qotview to layout: %.2f ms   wc -l: %.2f ms   ratio: %.2f\n", v / 1000, w / 1000, v / w }'
fi
