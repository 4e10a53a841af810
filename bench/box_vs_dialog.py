#!/usr/bin/env python3
"""Runs qotview and `dialog --msgbox` showing the same text in a box of the
same size, each in its own pseudo-terminal, and compares them.

For each program: time from start to the box drawn (the last byte of the
first burst that contains the quote's text), time from the key to the exit,
bytes written to the terminal, peak memory (VmHWM) and CPU seconds per
second while the box stands waiting.

Usage: bench/box_vs_dialog.py BUILD_DIR [--wait SECONDS] [--runs N]
"""
import argparse
import fcntl
import os
import pty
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


def run(argv, cwd, marker, wait_seconds, cols=80, rows=25):
    pid, fd = pty.fork()
    if pid == 0:
        os.chdir(cwd)
        os.environ["TERM"] = "xterm-256color"
        os.execvp(argv[0], argv)
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", rows, cols, 0, 0))
    start = time.monotonic()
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
    while True:
        try:
            chunk = os.read(fd, 65536)
        except OSError:
            break
        if not chunk:
            break
        answer_queries(fd, chunk)
        out += chunk
    _, status = os.waitpid(pid, 0)
    exit_time = time.monotonic() - key_at
    os.close(fd)
    return {
        "drawn_ms": drawn_at * 1000,
        "exit_ms": exit_time * 1000,
        "bytes": len(out),
        "maxrss_kb": peak_kib,
        "idle_cpu_per_s": idle_cpu_per_s,
        "status": os.waitstatus_to_exitcode(status),
    }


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
    dialog = shutil.which("dialog")
    if not dialog:
        raise SystemExit("dialog is not installed (apt-get install dialog)")
    width = max(len(TITLE), len(FOOTER), *map(len, LINES)) + 4
    height = len(LINES) + 4
    with tempfile.TemporaryDirectory() as tmp:
        write_quote_file(os.path.join(tmp, "bench.qot"))
        marker = LINES[-1].encode()
        programs = {
            "qotview": [qotview, "/ZQ", "bench"],
            "dialog": [dialog, "--title", TITLE, "--msgbox", "\n".join(LINES),
                       str(height), str(width)],
        }
        results = {name: [] for name in programs}
        for i in range(args.runs):
            for name, argv in programs.items():
                wait = args.wait if i == 0 else 0.3
                results[name].append(run(argv, tmp, marker, wait))
    print(f"{'':10} {'drawn ms':>9} {'exit ms':>8} {'bytes':>7} {'peak KiB':>11} {'CPU s/s idle':>13}")
    for name, rs in results.items():
        print(f"{name:10} {median([r['drawn_ms'] for r in rs]):9.1f} "
              f"{median([r['exit_ms'] for r in rs]):8.1f} {median([r['bytes'] for r in rs]):7d} "
              f"{median([r['maxrss_kb'] for r in rs]):11d} {rs[0]['idle_cpu_per_s']:13.4f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
