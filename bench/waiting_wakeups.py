#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Counts how often a waiting quote box wakes up: qotview shows its box on a
pseudo-terminal and is left alone for a few seconds, with mouse reporting on
(xterm-256color) and off (vt220); the program's voluntary context switches
(from /proc/PID/status) and CPU time over that span are printed, beside
`dialog --msgbox` waiting on the same terminal as the peer. A program that
sleeps until something happens makes none.

Usage: bench/waiting_wakeups.py BUILD_DIR [--seconds N] [--runs N]
"""
import argparse
import os
import select
import shutil
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # keeps the source tree free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from box_vs_dialog import (LINES, answer_queries, clock_ticks, dialog_argv, read_to_exit,  # noqa: E402
                           start_on_terminal, write_quote_file)

TERMINALS = [("mouse on", "xterm-256color"), ("mouse off", "vt220")]


def context_switches(pid):
    """(voluntary, involuntary) context switches of the process so far."""
    counts = {}
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            name, _, value = line.partition(":")
            if name.endswith("ctxt_switches"):
                counts[name] = int(value)
    return counts["voluntary_ctxt_switches"], counts["nonvoluntary_ctxt_switches"]


def drain(fd, quiet_seconds, limit_seconds=10.0):
    """Reads and answers what the program writes until it has been quiet for
    `quiet_seconds`; gives everything read."""
    out = bytearray()
    deadline = time.monotonic() + limit_seconds
    while time.monotonic() < deadline:
        if not select.select([fd], [], [], quiet_seconds)[0]:
            break
        try:
            chunk = os.read(fd, 65536)
        except OSError:
            break
        answer_queries(fd, chunk)
        out += chunk
    return out


def wakeups(argv, cwd, term, marker, seconds):
    """Starts argv on a terminal of type `term`, waits until its box is drawn
    and all is quiet, then counts its wake-ups over `seconds` of leaving it
    alone; dismisses it with Enter afterwards."""
    pid, fd, _ = start_on_terminal(argv, cwd, term=term)
    shown = drain(fd, 0.5)
    if marker not in shown:
        raise SystemExit(f"{argv[0]} on {term}: the box did not appear")
    voluntary, involuntary = context_switches(pid)
    ticks = clock_ticks(pid)
    time.sleep(seconds)
    voluntary_after, involuntary_after = context_switches(pid)
    cpu = (clock_ticks(pid) - ticks) / os.sysconf("SC_CLK_TCK")
    written = len(drain(fd, 0.05))
    os.write(fd, b"\r")
    status, _ = read_to_exit(pid, fd, bytearray())
    os.close(fd)
    return {"voluntary": voluntary_after - voluntary, "involuntary": involuntary_after - involuntary,
            "cpu_ms": cpu * 1000, "bytes": written, "status": os.waitstatus_to_exitcode(status)}


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build_dir")
    ap.add_argument("--seconds", type=float, default=5.0)
    ap.add_argument("--runs", type=int, default=1)
    args = ap.parse_args()
    qotview = os.path.abspath(os.path.join(args.build_dir, "qotview"))
    programs = {"qotview": [qotview, "/ZQ", "bench"]}
    dialog = shutil.which("dialog")
    if dialog:
        programs["dialog"] = dialog_argv(dialog)
    else:
        print("dialog is not installed (apt-get install dialog): qotview alone", file=sys.stderr)
    print(f"wake-ups of a waiting box over {args.seconds:g} s")
    print(f"{'':10} {'terminal':10} {'voluntary':>9} {'involuntary':>11} {'CPU ms':>7} {'bytes out':>9}")
    with tempfile.TemporaryDirectory() as tmp:
        write_quote_file(os.path.join(tmp, "bench.qot"))
        for label, term in TERMINALS:
            for name, argv in programs.items():
                for _ in range(args.runs):
                    r = wakeups(argv, tmp, term, LINES[-1].encode(), args.seconds)
                    print(f"{name:10} {label:10} {r['voluntary']:9d} {r['involuntary']:11d} "
                          f"{r['cpu_ms']:7.1f} {r['bytes']:9d}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
