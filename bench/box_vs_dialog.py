#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Runs qotview and `dialog --msgbox` showing the same text in a box of the
same size, each in its own pseudo-terminal, and compares them.

For each program: time from start to the box drawn (the last byte of the
first burst that contains the quote's text), time from the key to the exit,
bytes written to the terminal, peak memory (VmHWM) and CPU seconds per
second while the box stands waiting. In the same harness, the time `true`
takes from start to exit is the floor any program's start-up stands on; it
is set beside qotview's box drawn and `qotmake show` printing the same quote.

Usage: bench/box_vs_dialog.py BUILD_DIR [--wait SECONDS] [--runs N]
"""
import argparse
import fcntl
import os
import select
import shutil
import struct
import sys
import tempfile
import termios
import time

TITLE = "Bench"
FOOTER = "Press a key"
LINES = [
    "The only way to do great work",
    "is to love what you do, and to",
    "keep at it until it is done.",
]
sys.dont_write_bytecode = True  # keeps the source tree free of caches
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "support"))
from quote_bytes import quote_file_bytes  # noqa: E402


def write_quote_file(path):
    with open(path, "wb") as f:
        f.write(quote_file_bytes([[line.encode() for line in LINES]], TITLE.encode(), FOOTER.encode(),
                                 frame=(15, 1), text=(14, 1)))


def clock_ticks(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime + stime


def peak_memory_kib(pid):
    """VmHWM: the peak resident size since exec (ru_maxrss of a pty.fork
    child would count the Python interpreter it was forked from)."""
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def answer_queries(fd, chunk):
    """Answers a device status request as a VT100-style terminal does."""
    if b"\x1b[5n" in chunk:
        os.write(fd, b"\x1b[0n")


def start_on_terminal(argv, cwd, cols=80, rows=25, term="xterm-256color"):
    """Starts argv in cwd on a new cols × rows pseudo-terminal of type `term`
    that becomes its controlling terminal; gives (pid, the terminal's
    descriptor, the start time). posix_spawn keeps the harness's own cost
    (a forked copy of this interpreter) out of the program's time, and it
    starts the program itself: the new session comes from posix_spawn, and
    the terminal, opened by its name in that session, becomes the session's
    controlling terminal, with no setsid(1) exec before the program's."""
    master, slave = os.openpty()
    fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", rows, cols, 0, 0))
    name = os.ttyname(slave)
    env = dict(os.environ, TERM=term)
    here = os.getcwd()
    os.chdir(cwd)
    try:
        start = time.monotonic()
        pid = os.posix_spawn(argv[0], argv, env, setsid=True, file_actions=[
            (os.POSIX_SPAWN_OPEN, 0, name, os.O_RDWR, 0), (os.POSIX_SPAWN_DUP2, 0, 1),
            (os.POSIX_SPAWN_DUP2, 0, 2)])
    finally:
        os.chdir(here)
    os.close(slave)
    return pid, master, start


def read_to_exit(pid, fd, out):
    """Reads what the program writes until it ends, answering status
    requests; gives its wait status and resource usage."""
    while True:
        try:
            chunk = os.read(fd, 65536)
        except OSError:
            break
        if not chunk:
            break
        answer_queries(fd, chunk)
        out += chunk
    _, status, usage = os.wait4(pid, 0)
    return status, usage


def run(argv, cwd, marker, wait_seconds):
    pid, fd, start = start_on_terminal(argv, cwd)
    out = bytearray()
    drawn = None
    last = start
    while True:
        r, _, _ = select.select([fd], [], [], 0.15 if drawn is None else 0.1)
        if r:
            try:
                chunk = os.read(fd, 65536)
            except OSError:
                break
            out += chunk
            last = time.monotonic()
            if drawn is None and marker in out:
                drawn = last
        elif drawn is not None:
            break  # the burst that drew the box is over
        if time.monotonic() - start > 10:
            raise SystemExit(f"{argv[0]}: the box did not appear")
    drawn_at = last - start
    ticks_before = clock_ticks(pid)
    t0 = time.monotonic()
    time.sleep(wait_seconds)
    idle_cpu = (clock_ticks(pid) - ticks_before) / os.sysconf("SC_CLK_TCK")
    idle_cpu_per_s = idle_cpu / (time.monotonic() - t0)
    peak_kib = peak_memory_kib(pid)
    while select.select([fd], [], [], 0)[0]:  # anything written while idle
        try:
            out += os.read(fd, 65536)
        except OSError:
            break
    key_at = time.monotonic()
    os.write(fd, b"\r")  # Enter: dismisses both
    status, usage = read_to_exit(pid, fd, out)
    exit_time = time.monotonic() - key_at
    os.close(fd)
    return {
        "drawn_ms": drawn_at * 1000,
        "exit_ms": exit_time * 1000,
        "bytes": len(out),
        "maxrss_kb": peak_kib,
        "idle_cpu_per_s": idle_cpu_per_s,
        "status": os.waitstatus_to_exitcode(status),
        "cpu_ms": (usage.ru_utime + usage.ru_stime) * 1000,
    }


def run_to_exit(argv, cwd):
    """Time from start to exit, and bytes written, of a program that needs
    no key."""
    pid, fd, start = start_on_terminal(argv, cwd)
    out = bytearray()
    status, usage = read_to_exit(pid, fd, out)
    elapsed = time.monotonic() - start
    os.close(fd)
    return {"exit_ms": elapsed * 1000, "bytes": len(out), "status": os.waitstatus_to_exitcode(status),
            "cpu_ms": (usage.ru_utime + usage.ru_stime) * 1000}


def dialog_argv(dialog):
    """`dialog --msgbox` with the same lines and title in a box of the quote
    box's size."""
    width = max(len(TITLE), len(FOOTER), *map(len, LINES)) + 4
    return [dialog, "--title", TITLE, "--msgbox", "\n".join(LINES), str(len(LINES) + 4), str(width)]


def median(values):
    values = sorted(values)
    return values[len(values) // 2]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build_dir")
    ap.add_argument("--wait", type=float, default=3.0)
    ap.add_argument("--runs", type=int, default=5)
    args = ap.parse_args()
    qotview = os.path.abspath(os.path.join(args.build_dir, "qotview"))
    qotmake = os.path.abspath(os.path.join(args.build_dir, "qotmake"))
    dialog = shutil.which("dialog")
    if not dialog:
        raise SystemExit("dialog is not installed (apt-get install dialog)")
    with tempfile.TemporaryDirectory() as tmp:
        write_quote_file(os.path.join(tmp, "bench.qot"))
        marker = LINES[-1].encode()
        programs = {
            "qotview": [qotview, "/ZQ", "bench"],
            "dialog": dialog_argv(dialog),
        }
        quick = {
            "true": [shutil.which("true")],
            "qotmake show": [qotmake, "show", "bench.qot", "--quote", "1"],
        }
        results = {name: [] for name in programs}
        quick_results = {name: [] for name in quick}
        for i in range(args.runs):
            for name, argv in programs.items():
                wait = args.wait if i == 0 else 0.3
                results[name].append(run(argv, tmp, marker, wait))
            for name, argv in quick.items():
                quick_results[name].append(run_to_exit(argv, tmp))
    print(f"{'':10} {'drawn ms':>9} {'exit ms':>8} {'bytes':>7} {'peak KiB':>11} {'CPU s/s idle':>13}")
    for name, rs in results.items():
        print(f"{name:10} {median([r['drawn_ms'] for r in rs]):9.1f} "
              f"{median([r['exit_ms'] for r in rs]):8.1f} {median([r['bytes'] for r in rs]):7d} "
              f"{median([r['maxrss_kb'] for r in rs]):11d} {rs[0]['idle_cpu_per_s']:13.4f}")
    print()
    print(f"{'':14} {'to exit ms':>10} {'bytes':>7}")
    for name, rs in quick_results.items():
        print(f"{name:14} {median([r['exit_ms'] for r in rs]):10.2f} {median([r['bytes'] for r in rs]):7d}")
    # On a busy machine the medians carry the scheduler's delays; the fastest
    # run of each is the nearest to the programs' own cost.
    for label, pick in (("median", median), ("fastest", min)):
        true_ms = pick([r["exit_ms"] for r in quick_results["true"]])
        drawn = pick([r["drawn_ms"] for r in results["qotview"]])
        show = pick([r["exit_ms"] for r in quick_results["qotmake show"]])
        print(f"{label:8} qotview box drawn / true: {drawn / true_ms:.2f}   qotmake show / true: {show / true_ms:.2f}")
    # CPU time (user + system, the whole run) is what a busy machine disturbs
    # least; qotview's includes its short wait for the key.
    true_cpu = median([r["cpu_ms"] for r in quick_results["true"]])
    print(f"CPU ms   true {true_cpu:.2f}   qotview {median([r['cpu_ms'] for r in results['qotview']]):.2f}   "
          f"qotmake show {median([r['cpu_ms'] for r in quick_results['qotmake show']]):.2f}   "
          f"dialog {median([r['cpu_ms'] for r in results['dialog']]):.2f}")
    def ratio(key, pick=median):
        return pick([r[key] for r in results["qotview"]]) / pick([r[key] for r in results["dialog"]])

    print(f"qotview / dialog: box drawn {ratio('drawn_ms'):.2f} (fastest {ratio('drawn_ms', min):.2f})   "
          f"bytes {ratio('bytes'):.2f}   peak memory {ratio('maxrss_kb'):.2f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
