#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Times `qotview --print` as a quote at login runs it, beside its peers, in
# one hyperfine run:
#
#   bench/print_vs_peers.sh [BUILD_DIR] [RUNS]   (defaults: build, 30)
#
# - `true`: the floor any program's start-up stands on;
# - `qotview --print famous` into a pipe (the box of examples/famous.qot);
# - `fortune | cowsay` through sh, the usual quote at login (Debian's
#   fortune-mod and cowsay; left out when missing);
# - the last quote of a 65,535-quote file of about 16 MB
#   (`qotview --print big --quote 65535`) beside `wc -l` on the same file.
# Then the shared libraries qotview loads at start (ldd: none for a static
# build) and the ratios. Use a Release build.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
runs=${2:-30}
qotview=$(realpath "$build/qotview")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
command -v hyperfine >/dev/null || { echo "hyperfine is missing (apt-get install hyperfine)" >&2; exit 2; }

python3 "$root/bench/make_big_quote_file.py" "$work/big.qot"
cp "$root/examples/famous.qot" "$work/"
cd "$work"
echo "qotview: $(stat -c %s "$qotview") bytes; libraries loaded at start:"
{ ldd "$qotview" 2>&1 || true; } | sed "s/^/  /"

commands=(true "$qotview --print famous" "$qotview --print big --quote 65535" "wc -l big.qot")
cowsay=$(command -v cowsay || echo /usr/games/cowsay)
fortune=$(command -v fortune || echo /usr/games/fortune)
if [[ -x $cowsay && -x $fortune ]]; then
  commands+=("sh -c '$fortune | $cowsay'")
else
  echo "fortune or cowsay is missing: that peer is left out" >&2
fi
setsid -w hyperfine -N --warmup 5 --runs "$runs" --export-json times.json "${commands[@]}" </dev/null >&2

python3 - <<'PY'
import json
r = {x["command"]: x for x in json.load(open("times.json"))["results"]}
names = list(r)
true, famous, last, wc = (r[n] for n in names[:4])
cpu = lambda x: (x["user"] + x["system"]) * 1000
def line(what, a, b):
    print(f"{what}: {a['median'] * 1000:.2f} / {b['median'] * 1000:.2f} ms = {a['median'] / b['median']:.2f}"
          f"   (CPU {cpu(a):.2f} / {cpu(b):.2f} ms = {cpu(a) / cpu(b):.2f})")
line("print famous / true", famous, true)
line("print the last of 65,535 / wc -l", last, wc)
if len(names) > 4:
    line("print famous / fortune | cowsay", famous, r[names[4]])
PY
