# SPDX-License-Identifier: MIT
"""Every way a run ends before the quote box, as a user sees it: the exact
console line (standard error when there is no terminal), standard output and
the exit code; and a run that runs out of memory."""

import os
import re
import resource
import signal
import subprocess
from pathlib import Path

from e2e import (Failures, qotview_from_argv, run_without_terminal, scratch_directory, SIGNATURE,
                 write_quote_file)


RUNTIME_005 = re.compile(rb"\ARuntime error 005 at [0-9A-F]{4}:[0-9A-F]{4}\.\r\n\Z")
RUNTIME_002 = re.compile(rb"\ARuntime error 002 at [0-9A-F]{4}:[0-9A-F]{4}\.\r\n\Z")


def prepare(directory: Path):
    write_quote_file(directory / "FAMOUS.QOT")
    (directory / "short.qot").write_bytes(SIGNATURE)           # 4 bytes: too short
    (directory / "empty.qot").write_bytes(b"")
    (directory / "wrong.qot").write_bytes(b"\x04Q\x9cT\x02" + b"1" * 20 + b"\r\n")
    (directory / "plain.qot").write_text("just some text\n")
    (directory / "Dir.qot").mkdir()
    os.mkfifo(directory / "pipe.qot")
    write_quote_file(directory / "locked.qot").chmod(0o444)


def message(text: str) -> bytes:
    return text.encode("utf-8") + b"\n"


HINT = b"Usage: qotview /ZQ NAME (shows a quote from NAME.qot); qotview --help for more\n"

# (arguments, exit code, console line or None for the box, stdout)
CASES = [
    # Without the switch: one line of usage on standard error, exit code 0.
    ([], 0, HINT, b""),
    ([""], 0, HINT, b""),
    (["ZQ", "famous"], 0, HINT, b""),
    (["/ZX", "famous"], 0, HINT, b""),
    (["/ZQX", "famous"], 0, HINT, b""),
    (["/Z", "famous"], 0, HINT, b""),
    (["-ZQ", "famous"], 0, HINT, b""),
    (["--ZQ", "famous"], 0, HINT, b""),
    (["famous"], 0, HINT, b""),
    (["/ZQ famous"], 0, HINT, b""),  # one argument is one argument
    (["/ZQ"], 0, message("Please state Quote file to use"), b""),
    (["/zq"], 0, message("Please state Quote file to use"), b""),
    (["/Zq", ""], 0, message("Please state Quote file to use"), b""),
    (["/ZQ", "famous.txt"], 0, None, None),  # famous.txt.qot is missing, famous.qot found
    (["/ZQ", "locked"], 0, None, None),  # read-only: opened for reading, accepted
    (["/ZQ", "nothere"], 0, message("I cannot find the file nothere.QOT"), b""),
    (["/ZQ", "quotations"], 0, message("I cannot find the file quotations.QOT"), b""),
    (["/ZQ", "nothere.QOT"], 0, message("I cannot find the file nothere.QOT"), b""),
    # A directory part is looked in alone, and the message names NAME as given.
    (["/ZQ", "C:\\DATA\\Famous.TXT"], 0, message("I cannot find the file C:\\DATA\\Famous.TXT.QOT"), b""),
    (["/ZQ", "./sub/famous"], 0, message("I cannot find the file ./sub/famous.QOT"), b""),
    (["/ZQ", "short"], 0, message("The file short.QOT is not a VELDRAN file."), b""),
    (["/ZQ", "EMPTY"], 0, message("The file EMPTY.QOT is not a VELDRAN file."), b""),
    (["/ZQ", "wrong"], 0, message("The file wrong.QOT is not a VELDRAN file."), b""),
    (["/ZQ", "wrong.txt"], 0, message("The file wrong.txt.QOT is not a VELDRAN file."), b""),
    (["/ZQ", "plain"], 0, message("The file plain.QOT is not a VELDRAN file."), b""),
    (["/ZQ", "dir"], 5, b"", RUNTIME_005),
    (["/ZQ", "pipe"], 5, b"", RUNTIME_005),  # a FIFO: refused, never waited on
    # Wildcards work on the DOS form, as DOS's search does: the search
    # matches FAMOUS.QOT, the open cannot take a wildcard.
    (["/ZQ", "f*"], 2, b"", RUNTIME_002),
    (["/ZQ", "famous?"], 2, b"", RUNTIME_002),
    (["/ZQ", "*x"], 2, b"", RUNTIME_002),
    (["/ZQ", "z*"], 0, message("I cannot find the file z*.QOT"), b""),
    # The NAME is taken whole; no byte of it acts on a terminal: control
    # bytes and every byte from 80h that is not UTF-8 show as their glyphs.
    (["/ZQ", "\x1b]0;x\x07\x1b[2J"], 0, message("I cannot find the file ←]0;x•←[2J.QOT"), b""),
    (["/ZQ", b"\x9b\x9d\x85\xff"], 0, message("I cannot find the file ¢¥à\u00a0.QOT"), b""),
    (["/ZQ", "café"], 0, message("I cannot find the file café.QOT"), b""),
]


def run_in_address_space(qotview, args, directory, size):
    """Runs qotview with `size` bytes of address space; gives (exit code, stderr)."""
    def limit():
        resource.setrlimit(resource.RLIMIT_AS, (size, size))
    done = subprocess.run([qotview, *args], cwd=directory, stdin=subprocess.DEVNULL, capture_output=True,
                          timeout=10, preexec_fn=limit)
    return done.returncode, done.stderr


def check_out_of_memory(failures, qotview, directory):
    """An allocation that fails ends the run with a line that says so and an
    abort, never a crash without a word. Between an address space too small
    to load the program and one it prints in, every size in steps of 16 KiB
    ends one of those three ways, and some end out of memory. (Under
    AddressSanitizer, whose allocator answers instead, there is nothing to try.)"""
    if b"__asan_init" in Path(qotview).read_bytes():
        return
    args = ["--print", "FAMOUS"]
    step = 16 << 10
    size = 1 << 20
    while run_in_address_space(qotview, args, directory, size)[0] == 127 and size < 256 << 20:
        size += 256 << 10
    size -= 256 << 10
    outcomes = {}
    while size < 256 << 20:
        code, err = run_in_address_space(qotview, args, directory, size)
        if code == 0:
            break
        outcomes[size] = (code, err)
        size += step
    failures.check(size < 256 << 20, "qotview --print never printed in 256 MiB of address space")
    loaded = {size: outcome for size, outcome in outcomes.items() if outcome[0] != 127}
    failures.check(len(loaded) > 0, f"no size between loading and printing: {outcomes}")
    for size, (code, err) in loaded.items():
        failures.check((code, err) == (-signal.SIGABRT, b"qotview: out of memory\n"),
                       f"{size >> 10} KiB of address space: exit {code}, {err!r}")


def main():
    qotview = qotview_from_argv()
    failures = Failures()
    with scratch_directory() as scratch:
        directory = Path(scratch)
        prepare(directory)
        for args, code, console, stdout in CASES:
            what = f"qotview {args!r}"
            try:
                got_code, got_out, got_err = run_without_terminal(qotview, args, directory)
            except subprocess.TimeoutExpired:
                failures.check(False, f"{what}: still running after 10 s")
                continue
            if console is None and stdout is None:
                # The file passes every check; the box then needs a terminal,
                # and without one the run ends with one line and exit code 1.
                failures.equal(got_code, 1, f"{what}: exit code without a terminal")
                failures.check(got_err.count(b"\n") == 1 and b"terminal" in got_err,
                               f"{what}: one line about the terminal ({got_err!r})")
                failures.equal(got_out, b"", f"{what}: stdout")
                continue
            failures.equal(got_code, code, f"{what}: exit code")
            failures.equal(got_err, console or b"", f"{what}: console line")
            if isinstance(stdout, re.Pattern):
                failures.check(stdout.match(got_out) is not None, f"{what}: stdout {got_out!r}")
            else:
                failures.equal(got_out, stdout, f"{what}: stdout")
            failures.check(b"\x1b" not in got_err, f"{what}: no escape byte on the console")
        check_out_of_memory(failures, qotview, directory)
    failures.finish()


if __name__ == "__main__":
    main()
