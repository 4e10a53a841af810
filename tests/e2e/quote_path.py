"""Quote files found from anywhere: NAME.qot in the current directory, else in
each directory of QOTPATH in turn; the first match is the file the whole run
uses, and a name found nowhere gets the usual message."""

import os
import sys
from pathlib import Path

sys.dont_write_bytecode = True  # keeps the source tree free of caches
from e2e import (check_terminal_restored, run_without_terminal, terminal_run_setup,
                              write_quote_file)

NO_TERMINAL = "passes every check, then needs a terminal"


def prepare(root: Path):
    for name in ("work", "one", "two", "three"):
        (root / name).mkdir()
    write_quote_file(root / "work" / "local.qot")
    write_quote_file(root / "one" / "First.QOT")
    write_quote_file(root / "two" / "first.qot")
    (root / "one" / "bad.qot").write_text("not a quote file\n")  # found first: wins over two's
    write_quote_file(root / "two" / "bad.qot")
    (root / "one" / "dir.qot").mkdir()  # found first: the open fails on it
    write_quote_file(root / "two" / "dir.qot")
    write_quote_file(root / "two" / "second.qot", [[b"From the second directory."]], title=b"Second")
    (root / "three" / "local.qot").write_text("not a quote file\n")  # the current directory's wins


def message(text):
    return text.encode("utf-8") + b"\r\n"


def main():
    with terminal_run_setup() as (qotview, failures, root, pane):
        prepare(root)
        work = root / "work"
        path = f"{root / 'one'}:{root / 'two'}"
        # (QOTPATH, name, exit code, standard error or NO_TERMINAL)
        cases = [
            (path, "local", 1, NO_TERMINAL),
            (path, "first", 1, NO_TERMINAL),
            (path, "second", 1, NO_TERMINAL),
            (f"::{root / 'two'}:", "second", 1, NO_TERMINAL),
            ("../two", "second", 1, NO_TERMINAL),
            (path, "bad", 0, message("The file bad.QOT is not a VELDRAN file.")),
            (path, "dir", 5, b""),
            (path, "missing", 0, message("I cannot find the file missing.QOT")),
            (None, "second", 0, message("I cannot find the file second.QOT")),
            ("", "second", 0, message("I cannot find the file second.QOT")),
            (path, "C:\\DATA\\Second.TXT", 1, NO_TERMINAL),  # the name part, case ignored
            (f"{root / 'three'}:{root / 'two'}", "local", 1, NO_TERMINAL),
        ]
        for search_path, name, code, err in cases:
            what = f"QOTPATH={search_path!r} qotview /ZQ {name}"
            os.environ.pop("QOTPATH", None)
            if search_path is not None:
                os.environ["QOTPATH"] = search_path
            got_code, got_out, got_err = run_without_terminal(qotview, ["/ZQ", name], work)
            failures.equal(got_code, code, f"{what}: exit code")
            if err == NO_TERMINAL:
                failures.check(b"terminal" in got_err and got_err.count(b"\n") == 1,
                               f"{what}: found, then the line about the terminal ({got_err!r})")
            else:
                failures.equal(got_err, err, f"{what}: standard error")
            if code == 5:
                failures.check(got_out.startswith(b"Runtime error 005 at "), f"{what}: {got_out!r}")

        os.environ.pop("QOTPATH", None)
        # On a terminal: the quote from the second directory is the one shown.
        pane.start(qotview, ["/ZQ", "second"], work, env={"QOTPATH": path})
        failures.check(pane.box_shown(), "second directory: the box is shown")
        failures.check(pane.wait_for(lambda: "From the second directory." in pane.screen_text()),
                       f"second directory: its quote on the screen:\n{pane.screen_text()}")
        pane.tmux("send-keys", "-t", "qot", "Enter")
        failures.equal(pane.exit_status(), 0, "second directory: exit code after Enter")
        check_terminal_restored(pane, failures, "second directory")


if __name__ == "__main__":
    main()
