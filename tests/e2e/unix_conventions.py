# SPDX-License-Identifier: MIT
"""The host program's Unix manners: --help and --version on standard output,
every other command line as before, and the console lines on standard error
(`2>file` keeps them; standard output keeps only the run-time error report)."""

import re
import subprocess
import sys

sys.dont_write_bytecode = True  # keeps the source tree free of caches
from e2e import run_without_terminal, terminal_run_setup, write_quote_file

VERSION = re.compile(rb"\Aqotview [0-9]+\.[0-9]+\.[0-9]+\n\Z")
# What --help must tell a new user.
HELP_MENTIONS = [b"qotview /ZQ NAME", b"NAME.qot", b"QOTPATH", b"NO_COLOR", b"current directory",
                 b"XDG_DATA_HOME", b"XDG_DATA_DIRS", b"Exit status", b"130", b"standard error",
                 b"permission denied"]
HINT = b"Usage: qotview /ZQ NAME (shows a quote from NAME.qot); qotview --help for more\n"

# Command lines without the switch that are no option either: the one-line
# hint on standard error, exit code 0.
NOT_OPTIONS = [[], ["--help", "x"], ["x", "--help"], ["--version", "--help"], ["--HELP"], ["-H"],
               ["--help="], ["--versions"], ["-help"], ["/?"], ["famous"], ["--ZQ", "famous"]]


def check_information_options(qotview, directory, failures):
    code, out, err = run_without_terminal(qotview, ["--help"], directory)
    failures.equal((code, err), (0, b""), "--help: exit code and standard error")
    for mention in HELP_MENTIONS:
        failures.check(mention in out, f"--help mentions {mention!r}")
    failures.check(all(32 <= b < 127 or b == 10 for b in out), "--help: plain ASCII lines")
    failures.equal(run_without_terminal(qotview, ["-h"], directory), (0, out, b""), "-h is --help")

    code, out, err = run_without_terminal(qotview, ["--version"], directory)
    failures.equal((code, err), (0, b""), "--version: exit code and standard error")
    failures.check(VERSION.match(out) is not None, f"--version: {out!r}")

    for args in NOT_OPTIONS:
        failures.equal(run_without_terminal(qotview, args, directory), (0, b"", HINT), f"qotview {args!r}")

    # A text that cannot be written is an error, not a silent success.
    for option in ("--help", "--version"):
        with open("/dev/full", "wb") as full:
            done = subprocess.run([qotview, option], stdout=full, stderr=subprocess.PIPE, timeout=10)
        failures.equal(done.returncode, 1, f"{option} > /dev/full: exit code")
        failures.check(b"qotview: cannot write" in done.stderr, f"{option} > /dev/full: {done.stderr!r}")


# (arguments, the line on standard error, exit code): each is written on a
# terminal, with standard error sent to a file.
TERMINAL_CASES = [
    (["/ZQ"], "Please state Quote file to use", 0),
    (["/ZQ", "nothere"], "I cannot find the file nothere.QOT", 0),
    (["/ZQ", "plain"], "The file plain.QOT is not a VELDRAN file.", 0),
    (["/ZQ", b"\x1b[2J\x9b"], "I cannot find the file ←[2J¢.QOT", 0),
]


def check_console_on_standard_error(qotview, directory, pane, failures):
    (directory / "plain.qot").write_text("just some text\n")
    (directory / "dir.qot").mkdir()
    write_quote_file(directory / "shown.qot", [[b"Dismissed by Ctrl-C."]])
    err = directory / "err"
    out = directory / "out"
    for args, line, code in TERMINAL_CASES:
        what = f"qotview {args!r} 2>err"
        err.unlink(missing_ok=True)
        pane.start("/bin/sh", ["-c", 'exec "$0" "$@" 2>err', qotview, *args], directory)
        failures.equal(pane.exit_status(), code, f"{what}: exit code")
        failures.equal(err.read_bytes(), line.encode("utf-8") + b"\n", f"{what}: standard error")
        failures.check(line not in pane.screen_text(), f"{what}: nothing on the terminal")

    # The run-time error report stays on standard output.
    pane.start("/bin/sh", ["-c", 'exec "$0" "$@" 2>err >out', qotview, "/ZQ", "dir"], directory)
    failures.equal(pane.exit_status(), 5, "directory: exit code")
    failures.equal(err.read_bytes(), b"", "directory: standard error")
    failures.check(re.match(rb"\ARuntime error 005 at [0-9A-F]{4}:[0-9A-F]{4}\.\r\n\Z", out.read_bytes()),
                   f"directory: standard output {out.read_bytes()!r}")

    # The break key's ^C follows the box's end on standard error.
    pane.start("/bin/sh", ["-c", 'exec "$0" "$@" 2>err', qotview, "/ZQ", "shown"], directory)
    failures.check(pane.box_shown(), "Ctrl-C: the box is shown")
    pane.tmux("send-keys", "-t", "qot", "C-c")
    failures.equal(pane.exit_status(), 130, "Ctrl-C: killed by SIGINT")
    failures.equal(err.read_bytes(), b"^C\n", "Ctrl-C: standard error")


def main():
    with terminal_run_setup() as (qotview, failures, directory, pane):
        check_information_options(qotview, directory, failures)
        check_console_on_standard_error(qotview, directory, pane, failures)


if __name__ == "__main__":
    main()
