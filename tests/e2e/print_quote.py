# SPDX-License-Identifier: MIT
"""`qotview --print`: the viewer's box on standard output. Cell by cell the
same as the box the viewer shows; refilled into tmux panes 80, 60, 40 and 15
columns wide exactly as `--width` refills it into a pipe; several files;
`--daily` under a pinned clock; `--quote` out of range and other failures;
colours only on a terminal without NO_COLOR; `qotmake show` printing the same
and finding a name along the viewer's search."""

import fcntl
import os
import struct
import subprocess
import termios
import tempfile
from pathlib import Path

from e2e import (ESCAPES, SGR, TmuxPane, capture_cells, compare_with_show, parse_cells, printed_cells,
                 qotmake_from_argv, terminal_run_setup, write_quote_file)

LONG = [b"It is a truth universally acknowledged that a single man in possession",
        b"of a good fortune, must be in want of a wife.",
        b"                                                  -- Jane Austen"]
ROOT = Path(__file__).resolve().parents[2]


def run(command, cwd, env=None, **kwargs):
    return subprocess.run(command, cwd=cwd, capture_output=True, timeout=30, stdin=subprocess.DEVNULL,
                          env=env, **kwargs)


def pane_output(pane, program, args, cwd, env=None):
    """Runs a printing command in the pane; gives (exit code, the pane's text
    without trailing blanks, its cells)."""
    pane.start(program, args, cwd, env=env)
    code = pane.exit_status()
    text = "\n".join(line.rstrip() for line in pane.screen_text().split("\n")).strip("\n")
    return code, text, capture_cells(pane)


def check_viewer_box(failures, qotview, qotmake, directory, pane):
    pane.start(qotview, ["/ZQ", "long"], directory)
    failures.check(pane.box_shown(), "the viewer shows the box")
    printed = printed_cells([qotview, "--print", "long", "--color=always"], cwd=directory)
    compare_with_show(failures, qotmake, directory / "long.qot", 1, lambda: capture_cells(pane),
                      "qotview --print against qotview's box", shown=printed)
    pane.tmux("send-keys", "-t", "qot", "Enter")
    failures.equal(pane.exit_status(), 0, "the viewer ends with 0")


def check_widths(failures, qotview, directory, scratch):
    full = run([qotview, "--print", "long"], directory).stdout.decode()
    for width in (80, 60, 40, 15):
        piped = run([qotview, "--print", "long", f"--width={width}"], directory)
        text = piped.stdout.decode()
        failures.equal(piped.returncode, 0, f"--width={width}: exit code")
        failures.check("\x1b" not in text, f"--width={width}: no escapes into a pipe")
        lines = text.rstrip("\n").split("\n")
        failures.check(all(len(line) <= width for line in lines), f"--width={width}: every line fits:\n{text}")
        failures.check(("╔" in text) == (width >= 20), f"--width={width}: a frame only from 20 columns:\n{text}")
        if width == 80:
            failures.equal(text, full, "--width=80: the viewer's box unchanged")
        words = text.translate(str.maketrans("║═╔╗╚╝", "      ")).split()
        for word in (b" ".join(LONG)).decode().split():
            failures.check(word in words, f"--width={width}: the word {word!r} is printed:\n{text}")

        pane = TmuxPane(Path(tempfile.mkdtemp(dir=scratch)), width=width, height=40)
        try:
            code, shown, cells = pane_output(pane, qotview, ["--print", "long"], directory)
            failures.equal(code, 0, f"pane {width}: exit code")
            failures.equal(shown, text.rstrip("\n"),
                           f"pane {width} columns: the same as --width={width} into a pipe")
            failures.check(cells[(0, 0)].fore is not None, f"pane {width}: in colour on a terminal")
            code, shown, cells = pane_output(pane, qotview, ["--print", "long"], directory, env={"NO_COLOR": "1"})
            failures.check(all(c.fore is None and c.back is None for c in cells.values()),
                           f"pane {width}: NO_COLOR prints no colours")
        finally:
            pane.stop()


def check_colour_conventions(failures, qotview, directory):
    plain = run([qotview, "--print", "long"], directory)
    failures.check(b"\x1b" not in plain.stdout, "into a pipe: no escape sequence at all")
    # --color=always into a pipe: the colours of TERM where it has colours,
    # the 16 ANSI colours where not (the frame is yellow, PC 14).
    for term, frame in (("xterm-256color", "\x1b[93m"), ("xterm", "\x1b[1m\x1b[33m"), ("dumb", "\x1b[93m"),
                        (None, "\x1b[93m")):
        env = {k: v for k, v in os.environ.items() if k != "TERM"}
        if term:
            env["TERM"] = term
        always = run([qotview, "--print", "long", "--color=always"], directory, env=env)
        text = always.stdout.decode()
        failures.check(frame in text.split("\n")[0], f"--color=always, TERM={term}: the frame as {frame!r}: {text!r}")
        failures.equal(ESCAPES.sub("", text), plain.stdout.decode(), f"--color=always, TERM={term}: the same glyphs")
    env = dict(os.environ, NO_COLOR="1")
    never = run([qotview, "--print", "long", "--color=never"], directory, env=env)
    failures.equal(never.stdout, plain.stdout, "--color=never with NO_COLOR")


def on_pseudo_terminal(qotview, args, directory, terminal_is):
    """Runs qotview with a 40-column pseudo-terminal as its standard input or
    its standard output (`terminal_is`), the other one a pipe or nothing;
    gives what it printed."""
    master, slave = os.openpty()
    fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 24, 40, 0, 0))
    # A terminal with colours, whatever the caller's TERM: the rule tested
    # is which descriptor decides, not what TERM allows.
    env = {k: v for k, v in os.environ.items() if k != "NO_COLOR"}
    env["TERM"] = "xterm-256color"
    if terminal_is == "stdin":
        done = subprocess.run([qotview, *args], cwd=directory, stdin=slave, capture_output=True, timeout=30,
                              env=env)
        os.close(slave)
        os.close(master)
        return done.stdout.decode()
    program = subprocess.Popen([qotview, *args], cwd=directory, stdin=subprocess.DEVNULL, stdout=slave,
                               stderr=subprocess.DEVNULL, env=env)
    os.close(slave)
    out = b""
    while True:
        try:
            chunk = os.read(master, 4096)
        except OSError:  # the last end of the terminal closed
            break
        if not chunk:
            break
        out += chunk
    program.wait(timeout=30)
    os.close(master)
    return out.decode().replace("\r\n", "\n")


def check_standard_output_decides(failures, qotview, directory):
    """Colour and width follow standard output alone: a terminal on standard
    input changes nothing of what goes into a pipe."""
    plain = run([qotview, "--print", "long"], directory).stdout.decode()
    piped = on_pseudo_terminal(qotview, ["--print", "long"], directory, "stdin")
    failures.equal(piped, plain, "a terminal on standard input, a pipe on standard output: the plain box")
    shown = on_pseudo_terminal(qotview, ["--print", "long"], directory, "stdout")
    failures.check(SGR.search(shown) is not None, f"standard output at a terminal: in colour:\n{shown}")
    lines = ESCAPES.sub("", shown).rstrip("\n").split("\n")
    failures.check(all(len(line) <= 40 for line in lines) and max(map(len, lines)) > 30,
                   f"standard output at a 40-column terminal: the box fits it:\n{shown}")


def check_several_files(failures, qotview, directory):
    seen = {}
    for _ in range(60):
        done = run([qotview, "--print", "alpha", "beta"], directory)
        lines = done.stdout.decode().split("\n")
        quote = lines[2].strip("║ ")
        seen[quote] = lines[0]
    failures.equal(sorted(seen), ["First", "Second", "Third"], "several files: every quote of every file comes")
    for quote, top in seen.items():
        title = "Beta" if quote == "Third" else "Alpha"
        failures.check(f" {title} " in top, f"several files: {quote!r} shows in its own file's box: {top!r}")


def is_dynamic(program):
    with open(program, "rb") as f:
        return b"ld-linux" in f.read(4096)


def check_daily(failures, qotview, directory, scratch):
    if not is_dynamic(qotview):
        print("qotview is linked statically: LD_PRELOAD cannot pin its clock; --daily checked without it")
        first = run([qotview, "--print", "--daily", "alpha", "beta"], directory).stdout
        failures.equal(run([qotview, "--print", "--daily", "alpha", "beta"], directory).stdout, first,
                       "--daily: two runs print the same quote")
        return
    preload = Path(scratch) / "fixed_clock.so"
    subprocess.run(["cc", "-O2", "-shared", "-fPIC", "-o", str(preload), str(ROOT / "bench" / "fixed_clock.c"),
                    "-ldl"], check=True)

    def daily(epoch, tz="UTC0", names=("alpha", "beta")):
        env = dict(os.environ, LD_PRELOAD=str(preload), QOT_BENCH_EPOCH=str(epoch), TZ=tz,
                   ASAN_OPTIONS=os.environ.get("ASAN_OPTIONS", "") + ":verify_asan_link_order=0")
        done = run([qotview, "--print", "--daily", *names], directory, env=env)
        failures.equal(done.returncode, 0, f"--daily at {epoch} ({tz}): exit code ({done.stderr!r})")
        return done.stdout.decode()

    day = 20522 * 86400  # 2026-03-10 00:00 UTC
    morning, evening, next_day = daily(day + 1), daily(day + 86399), daily(day + 86400)
    failures.equal(evening, morning, "--daily: the same quote all day")
    failures.check(next_day != morning, "--daily: another quote the next day")
    # Quote (day x 2654435761) mod 3 of alpha's 2 and beta's 1: 20522 gives 2, Third.
    failures.check("Third" in morning, f"--daily picks as documented:\n{morning}")
    # At 15:00 UTC it is already the next day ten hours east.
    failures.equal(daily(day + 15 * 3600, tz="XYZ-10"), next_day, "--daily: the day changes at local midnight")
    failures.equal(daily(day + 15 * 3600, tz="XYZ+10"), morning, "--daily: the day changes at local midnight")
    one = daily(day + 1, names=("long",))
    quote_one = run([qotview, "--print", "long", "--quote", "1"], directory).stdout.decode()
    failures.equal(one, quote_one, "--daily of a file of one quote")


def check_no_icu(failures, qotview):
    """Printing loads nothing it does not use: ICU stays qotmake's."""
    libraries = subprocess.run(["ldd", qotview], capture_output=True, text=True).stdout
    failures.check("icu" not in libraries, f"qotview loads no ICU:\n{libraries}")


def check_failures(failures, qotview, directory):
    cases = [
        (["long", "--quote", "2"], 2, "long: --quote 2 is out of range: the quotes are 1..1"),
        (["long", "--quote", "0"], 2, "long: --quote 0 is out of range"),
        (["nonesuch"], 1, "nonesuch: no quote file of that name"),
        (["lon?"], 1, "lon?: a name with * or ? opens no quote file"),
        (["./notes"], 1, "./notes: not a quote file"),
        # A name is searched for as the viewer does: notes.txt.qot, then NOTES.QOT.
        (["notes.txt"], 1, "notes.txt: not a quote file"),
        (["notes.text"], 1, "notes.text: not a quote file"),
        (["./nowhere/x.qot"], 1, "./nowhere/x.qot: no such file"),
        (["./\x1b[31mred"], 1, "./←[31mred: no such file"),
        ([], 2, "needs the name of a quote file"),
        (["alpha", "beta", "--quote", "1"], 2, "--quote takes one quote file"),
        (["long", "--width=0"], 2, "--width takes a number"),
        (["long", "--color=sometimes"], 2, "--color takes auto, always or never"),
    ]
    for args, code, message in cases:
        done = run([qotview, "--print", *args], directory)
        failures.equal(done.returncode, code, f"--print {args}: exit code")
        failures.equal(done.stdout, b"", f"--print {args}: nothing on standard output")
        failures.check(message in done.stderr.decode(), f"--print {args}: says {message!r}: {done.stderr!r}")


def check_show_searches(failures, qotview, qotmake, directory, scratch):
    elsewhere = Path(tempfile.mkdtemp(dir=scratch))
    env = dict(os.environ, QOTPATH=str(directory))
    shown = run([qotmake, "show", "long", "--quote", "1"], elsewhere, env=env)
    printed = run([qotview, "--print", "long"], elsewhere, env=env)
    failures.equal(shown.returncode, 0, f"qotmake show finds long along QOTPATH ({shown.stderr!r})")
    failures.equal(shown.stdout, printed.stdout, "qotmake show prints what qotview --print prints")
    narrow = run([qotmake, "show", str(directory / "long.qot"), "--quote", "1"], elsewhere)
    failures.equal(narrow.stdout, printed.stdout, "qotmake show takes a path as it stands")
    notes = run([qotmake, "show", "notes.txt"], elsewhere, env=env)
    failures.check(b"notes.txt: error: not a quote file" in notes.stderr,
                   f"qotmake show finds notes.txt as qotview would: {notes.stderr!r}")
    given = run([qotmake, "show", str(directory / "notes.txt")], elsewhere)
    failures.check(b"not a quote file" in given.stderr, f"qotmake show takes the file it is given: {given.stderr!r}")
    usage = run([qotview, "--print", "--help"], directory)
    failures.check(usage.returncode == 0 and b"qotview --print" in usage.stdout, "--print --help prints the usage")


def main():
    qotmake = qotmake_from_argv()
    with terminal_run_setup() as (qotview, failures, directory, pane):
        write_quote_file(directory / "long.qot", [LONG], title=b"Pride and Prejudice", footer=b"1813",
                         frame=(14, 1), text=(15, 1))
        write_quote_file(directory / "alpha.qot", [[b"First"], [b"Second"]], title=b"Alpha", frame=(14, 1))
        write_quote_file(directory / "beta.qot", [[b"Third"]], title=b"Beta", frame=(12, 0), text=(10, 0))
        (directory / "notes.txt").write_text("not a quote file\n")
        (directory / "notes.qot").write_text("not a quote file either\n")
        scratch = pane.workdir
        check_viewer_box(failures, qotview, qotmake, directory, pane)
        check_widths(failures, qotview, directory, scratch)
        check_colour_conventions(failures, qotview, directory)
        check_standard_output_decides(failures, qotview, directory)
        check_several_files(failures, qotview, directory)
        check_daily(failures, qotview, directory, scratch)
        check_failures(failures, qotview, directory)
        check_no_icu(failures, qotview)
        check_show_searches(failures, qotview, qotmake, directory, scratch)


if __name__ == "__main__":
    main()
