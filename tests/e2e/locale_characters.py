# SPDX-License-Identifier: MIT
"""The locale's character set on the terminal: under LANG=C the box in a tmux
pane has its frame drawn through the terminal's line-drawing set (tmux
understands it) and no UTF-8; a quote printed on a TERM=dumb terminal holds
no escape byte, its frame in ASCII; in an ISO-8859-1 locale (made with
localedef in a scratch directory) a printed accented letter is one Latin-1
byte and the frame comes from the line-drawing set. A message, the viewer's
or --print's, names a file in the locale's characters too."""

import os
import shutil
import subprocess
import tempfile
from pathlib import Path

from e2e import capture_cells, expected_box, terminal_run_setup, write_quote_file

TITLE, FOOTER, LINES, FRAME, TEXT = b"Locale", b"any key", [b"Caf\x82 au lait", b"for all."], (14, 1), (15, 1)
SINGLE = {"tl": "┌", "tr": "┐", "bl": "└", "br": "┘", "h": "─", "v": "│"}


def on_terminal(command, env, cwd):
    """The bytes `command` writes on a pseudo-terminal (util-linux script)."""
    done = subprocess.run(["script", "-qec", command, "/dev/null"], cwd=cwd, env=dict(os.environ, **env),
                          stdin=subprocess.DEVNULL, capture_output=True, timeout=30)
    return done.returncode, done.stdout


def check_box_frame(failures, qotview, directory, pane):
    what = "LANG=C box"
    pane.start(qotview, ["/ZQ", "locale"], directory, env={"LANG": "C"})
    if not failures.check(pane.box_shown(), f"{what}: the box is shown"):
        return
    box = expected_box(TITLE, FOOTER, LINES, FRAME, TEXT)
    left = min(column for column, _ in box) - 1
    right = max(column for column, _ in box) - 1
    top = min(row for _, row in box) - 1
    bottom = max(row for _, row in box) - 1
    pane.wait_for(lambda: "Caf? au lait" in pane.screen_text())
    cells = capture_cells(pane)

    def glyphs(*places):
        return "".join(cells[place].glyph for place in places)

    failures.equal(glyphs((left, top), (right, top), (left, bottom), (right, bottom)),
                   SINGLE["tl"] + SINGLE["tr"] + SINGLE["bl"] + SINGLE["br"],
                   f"{what}: the corners in the line-drawing set:\n{pane.screen_text()}")
    failures.equal(glyphs((left + 1, top), (left + 1, bottom)), SINGLE["h"] * 2, f"{what}: the edges")
    failures.equal(glyphs((left, top + 1), (right, top + 1)), SINGLE["v"] * 2, f"{what}: the sides")
    text = "".join(cells[(column, top + 2)].glyph for column in range(left, right + 1))
    failures.check("Caf? au lait" in text, f"{what}: é, which ASCII lacks, as ?: {text!r}")
    failures.check(cells[(left, top)].fore is not None, f"{what}: the frame in colour")
    pane.tmux("send-keys", "-t", "qot", "Enter")
    failures.equal(pane.exit_status(), 0, f"{what}: exit code")


def check_dumb_print(failures, qotview, directory):
    if shutil.which("script") is None:
        print("script (util-linux) is missing: the printed quote on a terminal is not checked")
        return
    for lang, frame in (("C", "+"), ("C.UTF-8", "╔")):
        what = f"TERM=dumb LANG={lang} --print"
        code, out = on_terminal(f"'{qotview}' --print locale", {"TERM": "dumb", "LANG": lang}, directory)
        failures.equal(code, 0, f"{what}: exit code")
        failures.check(b"\x1b" not in out, f"{what}: no escape byte: {out!r}")
        failures.check(not any(b < 0x20 and b not in b"\r\n" for b in out), f"{what}: no control byte: {out!r}")
        text = out.decode("utf-8", "replace")
        failures.check(text.startswith(frame), f"{what}: the frame starts with {frame}: {text!r}")
        if lang == "C":
            failures.check(all(b < 0x80 for b in out), f"{what}: ASCII alone: {out!r}")


def iso_8859_1_locale(scratch):
    """A directory holding en_US.ISO-8859-1 for LOCPATH, or None."""
    directory = Path(tempfile.mkdtemp(dir=scratch))
    if shutil.which("localedef") is None:
        return None
    done = subprocess.run(["localedef", "-i", "en_US", "-f", "ISO-8859-1", str(directory / "en_US.ISO-8859-1")],
                          capture_output=True, timeout=60)
    return directory if (directory / "en_US.ISO-8859-1").is_dir() and done.returncode in (0, 1) else None


def check_latin1_print(failures, qotview, directory, locales):
    if locales is None or shutil.which("script") is None:
        print("SKIP: no ISO-8859-1 locale could be made with localedef (or no script): that row is not checked")
        return
    what = "LANG=en_US.ISO-8859-1 TERM=xterm --print"
    env = {"LOCPATH": str(locales), "LANG": "en_US.ISO-8859-1", "TERM": "xterm"}
    code, out = on_terminal(f"'{qotview}' --print locale", env, directory)
    failures.equal(code, 0, f"{what}: exit code")
    failures.check(b"Caf\xe9 au lait" in out, f"{what}: é as its Latin-1 byte: {out!r}")
    failures.check(b"\xe2" not in out and b"\xc3" not in out, f"{what}: no UTF-8 sequence: {out!r}")
    failures.check(b"\x1b(0l" in out and b"\x1b(B" in out, f"{what}: the frame in the line-drawing set: {out!r}")


def check_messages(failures, qotview, directory, locales):
    """A message names a file in the locale's set, the viewer's line and
    --print's alike: the name's characters that code page 437 has as typed
    (é, which ASCII lacks), every other byte as its code page 437 glyph (9Bh,
    which an 8-bit terminal takes for CSI and UTF-8 has alone as no
    character, is ¢)."""
    name = "café".encode() + b"\x9b[2J"
    cases = [({"LANG": "C"}, b"caf??[2J"), ({"LANG": "C.UTF-8"}, "café¢[2J".encode())]
    if locales is not None:
        cases.append(({"LOCPATH": str(locales), "LANG": "en_US.ISO-8859-1"}, b"caf\xe9\xa2[2J"))
    for env, shown in cases:
        for args, line in (
                (["/ZQ", name], b"I cannot find the file " + shown + b".QOT\n"),
                (["--print", name], b"qotview: " + shown + b": no quote file of that name here or in the "
                                    b"directories `qotview --help` lists\n")):
            done = subprocess.run([qotview, *args], cwd=directory, env=dict(os.environ, **env),
                                  stdin=subprocess.DEVNULL, capture_output=True, timeout=30)
            failures.equal(done.stderr, line, f"{env['LANG']} {args[0]}: the message")


def main():
    with terminal_run_setup() as (qotview, failures, directory, pane):
        write_quote_file(directory / "locale.qot", [LINES], title=TITLE, footer=FOOTER, frame=FRAME, text=TEXT)
        check_box_frame(failures, qotview, directory, pane)
        check_dumb_print(failures, qotview, directory)
        locales = iso_8859_1_locale(pane.workdir)
        check_latin1_print(failures, qotview, directory, locales)
        check_messages(failures, qotview, directory, locales)


if __name__ == "__main__":
    main()
