#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Times `qotmake build --wrap --translit --skip-bad` of every fortune file in
# one run beside `iconv -f UTF-8 -t CP437//TRANSLIT` of the same files, then
# the peak memory of two builds whose input is far larger than their output:
# a 100 MB input of one line, and 1.6 million quotes.
#
#   bench/build_vs_iconv.sh [QOTMAKE] [RUNS] [FORTUNE_DIR]
#       (defaults: build/qotmake, 20, /usr/share/games/fortunes)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
qotmake=$(realpath "${1:-$root/build/qotmake}")
runs=${2:-20}
dir=${3:-/usr/share/games/fortunes}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

sources=()
for f in "$dir"/*; do
  case $f in *.dat | *.u8) continue ;; esac
  [ -f "$f" ] && sources+=("$f")
done
echo "${#sources[@]} fortune files, $(cat "${sources[@]}" | wc -c) bytes"

build_cmd="$qotmake build ${sources[*]} --wrap --translit --skip-bad -o $work/all.qot"
iconv_cmd="iconv -f UTF-8 -t CP437//TRANSLIT -o $work/all.437 ${sources[*]}"

if command -v hyperfine >/dev/null; then
  hyperfine -N -i --warmup 3 --runs "$runs" --export-json "$work/times.json" \
    -n "qotmake build" "$build_cmd" -n iconv "$iconv_cmd"
  python3 - "$work/times.json" <<'PY'
import json, sys
r = json.load(open(sys.argv[1]))["results"]
b, i = r[0]["mean"], r[1]["mean"]
print(f"build: {b * 1000:.1f} ms   iconv: {i * 1000:.1f} ms   ratio: {b / i:.2f}")
# CPU time (user + system) is steadier than wall time on a busy machine.
cb, ci = (x["user"] + x["system"] for x in r)
print(f"CPU time: build {cb * 1000:.1f} ms   iconv {ci * 1000:.1f} ms   ratio: {cb / ci:.2f}")
PY
else
  # The best of RUNS runs of each, in milliseconds, measured alternately.
  best() { sort -n | head -1; }
  once() {
    local start end
    start=$(date +%s%N)
    $1 >/dev/null 2>&1 || true
    end=$(date +%s%N)
    echo $(((end - start) / 1000))
  }
  once "$build_cmd" >/dev/null
  once "$iconv_cmd" >/dev/null
  : >"$work/b" && : >"$work/i"
  for ((n = 0; n < runs; n++)); do
    once "$build_cmd" >>"$work/b"
    once "$iconv_cmd" >>"$work/i"
  done
  b=$(best <"$work/b")
  i=$(best <"$work/i")
  awk -v b="$b" -v i="$i" \
    'BEGIN { printf "build: %.1f ms   iconv: %.1f ms   ratio: %.2f (best of each)\n", b / 1000, i / 1000, b / i }'
fi

# Peak memory (maximum resident set) with GNU time.
peak() { # LABEL ARGS...
  local label=$1
  shift
  /usr/bin/time -f "%M" -o "$work/rss" "$@" >/dev/null 2>&1 || true
  # GNU time puts "Command exited with non-zero status" first when it did.
  echo "$label: peak $(($(tail -n 1 "$work/rss") / 1024)) MB"
}
head -c 104857600 /dev/zero | tr '\0' 'w' >"$work/one-line.txt"
peak "100 MB in one line, --wrap --skip-bad" \
  "$qotmake" build "$work/one-line.txt" --wrap --skip-bad -o "$work/one-line.qot"
awk 'BEGIN { for (i = 0; i < 1600000; i++) printf "Quote number %d, a line of text.\n%%\n", i }' \
  >"$work/many.txt"
echo "1.6 M quotes: $(wc -c <"$work/many.txt") bytes"
peak "1.6 M quotes, --skip-bad" "$qotmake" build "$work/many.txt" --skip-bad -o "$work/many.qot"
peak "1.6 M quotes, --skip-bad --unique" \
  "$qotmake" build "$work/many.txt" --skip-bad --unique -o "$work/many.qot"
