"""Every way a run ends before the quote box, as a user sees it: the exact
console line (standard error when there is no terminal), standard output and
the exit code."""

import os
import re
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


# (arguments, exit code, console line or None for silence, stdout)
CASES = [
    ([], 0, None, b""),
    ([""], 0, None, b""),
    (["ZQ", "famous"], 0, None, b""),
    (["/ZX", "famous"], 0, None, b""),
    (["/ZQX", "famous"], 0, None, b""),
    (["/Z", "famous"], 0, None, b""),
    (["-ZQ", "famous"], 0, None, b""),
    (["/ZQ"], 0, message("Please state Quote file to use"), b""),
    (["/zq"], 0, message("Please state Quote file to use"), b""),
    (["/Zq", ""], 0, message("Please state Quote file to use"), b""),
    (["/ZQ", "C:\\DATA\\Famous.TXT"], 0, None, None),  # found: goes on to the box
    (["/ZQ", "locked"], 0, None, None),  # read-only: opened for reading, accepted
    (["/ZQ", "nothere"], 0, message("I cannot find the file nothere.QOT"), b""),
    (["/ZQ", "quotations"], 0, message("I cannot find the file quotatio.QOT"), b""),
    (["/ZQ", "C:\\DATA\\Missing.TXT"], 0, message("I cannot find the file Missing.QOT"), b""),
    (["/ZQ", "short"], 0, message("The file short.QOT is not a VELDRAN file."), b""),
    (["/ZQ", "EMPTY"], 0, message("The file EMPTY.QOT is not a VELDRAN file."), b""),
    (["/ZQ", "wrong.txt"], 0, message("The file wrong.QOT is not a VELDRAN file."), b""),
    (["/ZQ", "plain"], 0, message("The file plain.QOT is not a VELDRAN file."), b""),
    (["/ZQ", "dir"], 5, b"", RUNTIME_005),
    (["/ZQ", "pipe"], 5, b"", RUNTIME_005),  # a FIFO: refused, never waited on
    (["/ZQ", "f*"], 2, b"", RUNTIME_002),    # the search matches, the open cannot
    # Control bytes split arguments like spaces, so none can reach a message;
    # every byte from 80h on shows as its glyph, a lone CSI byte included.
    (["/ZQ", "\x1b]0;x\x07\x1b[2J"], 0, message("I cannot find the file ]0;x.QOT"), b""),
    (["/ZQ", b"\x9b\x9d\x85\xff"], 0, message("I cannot find the file ¢¥à\u00a0.QOT"), b""),
]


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
    failures.finish()


if __name__ == "__main__":
    main()
