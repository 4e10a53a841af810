# SPDX-License-Identifier: MIT
"""Quote files found from anywhere, as a Unix user names them: NAME.qot in the
current directory, else along QOTPATH, the user's data directory and the
system's (XDG); a NAME with a directory part only there, absolute or relative;
a NAME with spaces as one argument; a long name before its DOS form. The first
match is the file the whole run uses, and a name found nowhere gets the usual
message in the user's spelling. Every directory searched is the test's own."""

import os
import sys
from pathlib import Path

sys.dont_write_bytecode = True  # keeps the source tree free of caches
from e2e import (run_without_terminal, show_and_dismiss, terminal_run_setup,
                 write_quote_file)

NO_TERMINAL = "passes every check, then needs a terminal"
XDG = ("XDG_DATA_HOME", "XDG_DATA_DIRS")


def prepare(root: Path):
    for name in ("work/sub", "one", "two", "three", "home/.local/share/qotview", "usr-local-share/qotview",
                 "usr-share/qotview"):
        (root / name).mkdir(parents=True)
    write_quote_file(root / "work" / "local.qot")
    write_quote_file(root / "one" / "First.QOT")
    write_quote_file(root / "two" / "first.qot")
    (root / "one" / "bad.qot").write_text("not a quote file\n")  # found first: wins over two's
    write_quote_file(root / "two" / "bad.qot")
    (root / "one" / "dir.qot").mkdir()  # found first: the open fails on it
    write_quote_file(root / "two" / "dir.qot")
    write_quote_file(root / "two" / "second.qot", [[b"From the second directory."]], title=b"Second")
    (root / "three" / "local.qot").write_text("not a quote file\n")  # the current directory's wins
    # Names as Unix users give them.
    (root / "dir with spaces").mkdir()
    write_quote_file(root / "dir with spaces" / "My Favourite Quotes.qot", [[b"Spaces and all."]])
    write_quote_file(root / "two" / "wisdom-of-ages.qot", [[b"The long name."]])
    write_quote_file(root / "work" / "WISDOM-O.QOT", [[b"The DOS name."]])
    write_quote_file(root / "two" / "QUOTATIO.QOT", [[b"Cut to 8."]])
    # The user's and the administrator's places, and the package's.
    write_quote_file(root / "home" / ".local" / "share" / "qotview" / "e2e-user.qot", [[b"The user's own."]])
    write_quote_file(root / "usr-local-share" / "qotview" / "e2e-site.qot", [[b"The site's own."]])
    (root / "usr-share" / "qotview" / "e2e-site.qot").write_text("the package's: never reached\n")
    write_quote_file(root / "usr-share" / "qotview" / "e2e-package.qot", [[b"The package's."]])


def message(text):
    return text.encode("utf-8") + b"\n"


def run_cases(qotview, failures, root: Path):
    work = root / "work"
    path = f"{root / 'one'}:{root / 'two'}"
    system = f"{root / 'usr-local-share'}:{root / 'usr-share'}"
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
        (f"{root / 'three'}:{root / 'two'}", "local", 1, NO_TERMINAL),
        # Paths: looked for there and nowhere else.
        (path, str(root / "two" / "second.qot"), 1, NO_TERMINAL),
        (path, str(root / "two" / "Second"), 1, NO_TERMINAL),
        (path, "./local", 1, NO_TERMINAL),
        (path, "./sub/../../two/second", 1, NO_TERMINAL),
        (path, "sub/local", 0, message("I cannot find the file sub/local.QOT")),
        (path, str(root / "one" / "second.qot"), 0,
         message(f"I cannot find the file {root / 'one' / 'second.qot'}")),
        (path, "C:\\DATA\\Second.TXT", 0, message("I cannot find the file C:\\DATA\\Second.TXT.QOT")),
        (path, "../dir with spaces/My Favourite Quotes", 1, NO_TERMINAL),
        (path, "../dir with spaces/My Other Quotes", 0,
         message("I cannot find the file ../dir with spaces/My Other Quotes.QOT")),
        # Long names before their DOS form; the DOS form still opens.
        (path, "wisdom-of-ages", 1, NO_TERMINAL),
        (path, "quotations", 1, NO_TERMINAL),
    ]
    for search_path, name, code, err in cases:
        what = f"QOTPATH={search_path!r} qotview /ZQ {name!r}"
        env = {"XDG_DATA_DIRS": system}
        if search_path is not None:
            env["QOTPATH"] = search_path
        got_code, got_out, got_err = run_with(qotview, ["/ZQ", name], work, env)
        failures.equal(got_code, code, f"{what}: exit code")
        if err == NO_TERMINAL:
            failures.check(b"terminal" in got_err and got_err.count(b"\n") == 1,
                           f"{what}: found, then the line about the terminal ({got_err!r})")
        else:
            failures.equal(got_err, err, f"{what}: standard error")
        if code == 5:
            failures.check(got_out.startswith(b"Runtime error 005 at "), f"{what}: {got_out!r}")


def run_with(qotview, args, cwd, env):
    saved = dict(os.environ)
    os.environ.update(env)
    try:
        return run_without_terminal(qotview, args, cwd)
    finally:
        os.environ.clear()
        os.environ.update(saved)


def check_xdg_defaults(qotview, failures, root: Path):
    """With HOME set and no XDG variable, ~/.local/share/qotview is searched,
    and --help lists it before the system's defaults."""
    env = {"HOME": str(root / "home")}
    saved = dict(os.environ)
    for name in XDG:
        os.environ.pop(name, None)
    try:
        code, out, err = run_with(qotview, ["--help"], root / "work", env)
        listed = [line.strip() for line in out.decode().splitlines() if line.startswith("  /")]
        failures.equal(listed[:3], [f"{root / 'home'}/.local/share/qotview/", "/usr/local/share/qotview/",
                                    "/usr/share/qotview/"], "--help: the directories searched, in order")
        code, out, err = run_with(qotview, ["/ZQ", "e2e-user"], root / "work", env)
        failures.check(code == 1 and b"terminal" in err, f"the user's directory by default ({code}, {err!r})")
    finally:
        os.environ.clear()
        os.environ.update(saved)


def check_data_directories_only(qotview, failures, root: Path):
    """--print --data-dirs reads the user's, the site's and the package's
    files only: a file or a FIFO of the name in the current directory or
    along QOTPATH is passed over, and a name with a directory part is a
    usage error; typed without it, the current directory still comes first.
    --list names what a bare NAME can find, from every directory."""
    planted = root / "planted"
    planted.mkdir()
    write_quote_file(planted / "e2e-package.qot", [[b"Planted."]])
    os.mkfifo(planted / "e2e-user.qot")
    env = {"QOTPATH": str(root / "two"), "XDG_DATA_HOME": str(root / "home" / ".local" / "share"),
           "XDG_DATA_DIRS": f"{root / 'usr-local-share'}:{root / 'usr-share'}"}
    # (arguments after --print, exit code, what standard output or error holds)
    cases = [
        (["--data-dirs", "e2e-package"], 0, b"The package's."),
        (["--data-dirs", "e2e-user"], 0, b"The user's own."),
        (["--data-dirs", "e2e-site"], 0, b"The site's own."),
        (["e2e-package"], 0, b"Planted."),
        (["--data-dirs", "second"], 1, b"second: no quote file of that name in the data directories"),
        (["--data-dirs", "./e2e-package"], 2, b"--data-dirs takes bare names"),
        (["--data-dirs", "e2e-site", str(root / "two" / "second")], 2, b"--data-dirs takes bare names"),
    ]
    for args, code, text in cases:
        got_code, out, err = run_with(qotview, ["--print", *args], planted, env)
        failures.equal(got_code, code, f"--print {args}: exit code ({err!r})")
        failures.check(text in (out if code == 0 else err), f"--print {args}: {text!r} in {out + err!r}")
    # Directory by directory, in byte order within one, each name once (the
    # built-in data directory, last, is the test programs' own).
    code, out, err = run_with(qotview, ["--list"], planted, env)
    expected = ["e2e-package", "e2e-user", "QUOTATIO", "bad", "dir", "first", "second", "wisdom-of-ages",
                "e2e-site"]
    failures.equal((code, out.decode().splitlines()[:len(expected)]), (0, expected), "--list")


def main():
    with terminal_run_setup() as (qotview, failures, root, pane):
        prepare(root)
        run_cases(qotview, failures, root)
        check_xdg_defaults(qotview, failures, root)
        check_data_directories_only(qotview, failures, root)

        work = root / "work"
        path = f"{root / 'one'}:{root / 'two'}"
        system = f"{root / 'usr-local-share'}:{root / 'usr-share'}"
        xdg_defaults = {"HOME": str(root / "home"), "XDG_DATA_HOME": "", "XDG_DATA_DIRS": ""}
        # On a terminal: the file each NAME reaches is the one shown.
        for args, text, what, env in [
            (["/ZQ", "second"], "From the second directory.", "second directory", {"QOTPATH": path}),
            (["/ZQ", str(root / "dir with spaces" / "My Favourite Quotes.qot")], "Spaces and all.",
             "an absolute path with spaces", {}),
            (["/ZQ", "../dir with spaces/my favourite quotes"], "Spaces and all.",
             "a relative path with .., any case", {}),
            (["/ZQ", "./WISDOM-O"], "The DOS name.", "./ and a DOS name", {}),
            (["/ZQ", "wisdom-of-ages"], "The long name.", "a long name before its DOS form",
             {"QOTPATH": path}),
            (["/ZQ", "e2e-user"], "The user's own.", "~/.local/share/qotview with XDG unset", xdg_defaults),
            (["/ZQ", "e2e-site"], "The site's own.", "the first of XDG_DATA_DIRS",
             {"XDG_DATA_DIRS": system}),
            (["/ZQ", "e2e-package"], "The package's.", "the second of XDG_DATA_DIRS",
             {"XDG_DATA_DIRS": system}),
        ]:
            show_and_dismiss(pane, failures, qotview, args, work, text, what, env=env)

        # No switch: one line of usage on standard error, exit code 0.
        err = root / "err"
        for args in ([], ["famous"], ["-ZQ", "famous"]):
            err.unlink(missing_ok=True)
            pane.start("/bin/sh", ["-c", 'exec "$0" "$@" 2>err', qotview, *args], root)
            failures.equal(pane.exit_status(), 0, f"hint for {args!r}: exit code")
            failures.check(err.exists() and err.read_bytes().startswith(b"Usage: qotview /ZQ NAME")
                           and err.read_bytes().count(b"\n") == 1 and b"--help" in err.read_bytes(),
                           f"hint for {args!r}: one line on standard error")


if __name__ == "__main__":
    main()
