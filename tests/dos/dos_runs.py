#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Runs qotview.com in DOSBox: how its runs end, the quote box on each
kind of display adapter DOSBox emulates and its dismissal by key and click, the break
key and Ctrl-C, the memory it needs, and the refusal on a processor older
than the 386.

Usage: dos_runs.py BUILD_DIR DOSBOX QOTMAKE

Builds the DOS image and the KEYFEED helper on demand: a core change that the
DOS image cannot take fails the test. Each box must be the one `qotmake show`
prints for its quote, cell for cell. When DOSBox itself does not start, the
test is skipped (exit 77).

Each DOSBox session runs one batch file in a fresh C: directory. The batch
records every errorlevel through ERRLVL.BAT and saves screens through KEYFEED
(SCREENn.BIN; BOX.BIN is the screen as it was while the viewer waited for
its key), and the checks below read those files afterwards.
"""
import collections
import os
import pathlib
import shutil
import subprocess
import sys
import time

from e2e import (COLUMNS, ROWS, Failures, SIGNATURE, compare_with_show, pc_cell, program_from_argv,
                 quote_file_bytes, scratch_directory)
from processor_check import LOAD_ADDRESS, REFUSAL_TEXT, EntryCode, symbols

SKIP = 77
SESSION_TIMEOUT = 15
DOSBOX_BUDGET = 60  # seconds for all sessions together, the build apart

TITLE, FOOTER = b"Words of DOS", b"press a key"
QUOTE = [b"A short quote,", b"two lines on a real PC."]
# White on blue frame, yellow on red text.
GOOD_FILE = quote_file_bytes([QUOTE], TITLE, FOOTER, frame=(15, 1), text=(14, 4))


def errorlevel_batch():
    """ERRLVL.BAT n: writes the current errorlevel into CODEn.TXT."""
    lines = ["@echo off"]
    lines += [f"if errorlevel {n} goto e{n}" for n in range(255, -1, -1)]
    for n in range(255, -1, -1):
        lines += [f":e{n}", f"echo {n}> CODE%1.TXT", "goto end"]
    lines.append(":end")
    return "\r\n".join(lines) + "\r\n"


class Screen:
    """A saved text screen: 80 x 25 cells, cursor position and shape, and
    the interrupt vectors 1Bh, 23h and 24h."""

    def __init__(self, data):
        size = COLUMNS * ROWS * 2
        if len(data) != size + 16:
            raise AssertionError(f"a saved screen has {len(data)} bytes")
        self.cells = data[:size]
        self.cursor = (data[size + 1], data[size])  # row, column (0-based)
        self.shape = int.from_bytes(data[size + 2:size + 4], "little")
        self.vectors = data[size + 4:]

    def char(self, col, row):
        return self.cells[(row * COLUMNS + col) * 2]

    def attr(self, col, row):
        return self.cells[(row * COLUMNS + col) * 2 + 1]

    def text(self, row):
        return bytes(self.char(c, row) for c in range(COLUMNS))

    def find_row(self, needle):
        for row in range(ROWS):
            if needle in self.text(row):
                return row
        return None

    def dump(self):
        return "\n".join(self.text(r).decode("cp437") for r in range(ROWS))

    def terminal_cells(self):
        """The screen as a terminal in 16 colours would show it, {(column, row): Cell}."""
        return {(c, r): pc_cell(self.char(c, r), self.attr(c, r)) for r in range(ROWS) for c in range(COLUMNS)}


class Session:
    """One DOSBox run of a batch file in a fresh drive C."""

    def __init__(self, root, name, programs, machine="svga_s3"):
        self.dir = root / name
        self.drive = self.dir / "c"
        self.drive.mkdir(parents=True)
        shutil.copy(programs.com, self.drive / "QOTVIEW.COM")
        shutil.copy(programs.keyfeed, self.drive / "KEYFEED.COM")
        (self.drive / "ERRLVL.BAT").write_bytes(errorlevel_batch().encode())
        self.programs = programs
        self.machine = machine

    def write(self, name, data):
        (self.drive / name).write_bytes(data)

    def run(self, commands):
        batch = ["@echo off"] + commands + ["exit"]
        (self.drive / "RUN.BAT").write_bytes(("\r\n".join(batch) + "\r\n").encode())
        conf = self.dir / "dosbox.conf"
        conf.write_text("[sdl]\nfullscreen=false\noutput=surface\n"
                        f"[dosbox]\nmachine={self.machine}\nmemsize=4\n"
                        "[cpu]\ncore=normal\ncycles=fixed 20000\n"
                        "[mixer]\nnosound=true\n[speaker]\npcspeaker=false\n[autoexec]\n")
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy", HOME=str(self.dir))
        try:
            subprocess.run([self.programs.dosbox, "-conf", str(conf), "-c", f"mount c {self.drive}", "-c", "c:",
                            "-c", "RUN.BAT"], env=env, cwd=self.dir, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, timeout=SESSION_TIMEOUT, check=False)
        except subprocess.TimeoutExpired:
            raise AssertionError(f"DOSBox session {self.dir.name} did not end within {SESSION_TIMEOUT} s")

    def code(self, n):
        path = self.drive / f"CODE{n}.TXT"
        if not path.exists():
            raise AssertionError(f"run {n} of {self.dir.name} left no errorlevel")
        return int(path.read_text().strip())

    def screen(self, name):
        path = self.drive / name
        if not path.exists():
            raise AssertionError(f"{self.dir.name}: {name} was not saved")
        return Screen(path.read_bytes())

    def file(self, name):
        path = self.drive / name
        return path.read_bytes() if path.exists() else None


# The programs a session needs: the DOS image, KEYFEED.COM, DOSBox, and
# qotmake for the boxes the DOS image should draw.
Programs = collections.namedtuple("Programs", "com keyfeed dosbox qotmake")

FAILURES = Failures()


def check(condition, message, screen=None):
    FAILURES.check(condition, message + ("\n" + screen.dump() if screen and not condition else ""))


def check_box(session, quote_file, screen, where):
    """The box on the saved screen is the one `qotmake show` prints for the file's first quote."""
    qotmake = session.programs.qotmake
    if not compare_with_show(FAILURES, qotmake, session.drive / quote_file, 1, screen.terminal_cells(), where):
        print(screen.dump())


# Clears the screen to bright yellow on blue with the blink bit set (9Eh),
# through DOSBox's own ANSI console; the console colour is that without blink.
COLOUR_SCREEN = b"\x1b[5;1;33;44m\x1b[2J"
SCREEN_ATTR, CONSOLE_ATTR = 0x9E, 0x1E
FILL = "".join(f"line {n} under the box\r\n" for n in range(30)).encode()


def run_ends(root, programs):
    """The runs that end before any box: exit codes, console lines, stdout."""
    s = Session(root, "ends", programs)
    s.write("BAD.QOT", b"\x03Q\x9cX" + GOOD_FILE[4:])
    s.write("TINY.QOT", SIGNATURE)
    s.write("COLOUR.TXT", COLOUR_SCREEN)
    s.write("FILL.TXT", FILL)
    s.write("CELL.TXT", b"\x1b[5;1;32;41m \x1b[D")
    (s.drive / "X.QOT").mkdir()
    top = ["type COLOUR.TXT"]
    # On the bottom row: one blinking cell under the cursor; SCREEN9 shows it.
    bottom = ["type COLOUR.TXT", "type FILL.TXT", "type CELL.TXT", "KEYFEED 9"]
    # (set-up, command, console line expected or None, its row, exit code)
    cases = [
        (top, "QOTVIEW", None, 0, 0),
        (top, "QOTVIEW /ZQX famous", None, 0, 0),
        (top, "QOTVIEW /zq", b"Please state Quote file to use", 0, 0),
        (top, "QOTVIEW /Zq C:\\DATA\\Missing.TXT", b"I cannot find the file Missing.QOT", 0, 0),
        (top, "QOTVIEW /ZQ bad", b"The file bad.QOT is not a VELDRAN file.", 0, 0),
        (top, "QOTVIEW /ZQ TINY", b"The file TINY.QOT is not a VELDRAN file.", 0, 0),
        (top, "QOTVIEW /ZQ X", None, 0, 5),
        # A wildcard finds TINY.QOT in the search, but the open takes the name as it is.
        (top, "QOTVIEW /ZQ T*", None, 0, 2),
        # On the bottom row the line scrolls the screen up one line.
        (bottom, "QOTVIEW /zq", b"Please state Quote file to use", ROWS - 2, 0),
    ]
    assert len(cases) <= 9, "KEYFEED names screens by one digit, and 9 is the set-up's"
    commands = []
    for n, (setup, command, _, _, _) in enumerate(cases):
        commands += setup + [f"{command} > OUT{n}.TXT", f"call ERRLVL.BAT {n}", f"KEYFEED {n}"]
    s.run(commands)
    for n, (_, command, line, row, code) in enumerate(cases):
        check(s.code(n) == code, f"{command}: exit code {s.code(n)}, expected {code}")
        screen = s.screen(f"SCREEN{n}.BIN")
        if line is not None:
            scrolled = row == ROWS - 2
            colour = CONSOLE_ATTR
            if scrolled:
                before = s.screen("SCREEN9.BIN")
                colour = before.attr(before.cursor[1], before.cursor[0]) & 0x7F
                check(colour == 0x4A, f"set-up: colour {colour:#x} under the cursor on the bottom row")
            check(screen.text(row).startswith(line), f"{command}: console line {line!r} not on row {row}", screen)
            colours = {screen.attr(c, row) for c in range(len(line))}
            check(colours == {colour}, f"{command}: console line in {colours}, not {colour:#x}")
            below = colour if scrolled else SCREEN_ATTR  # a scrolled-in line takes the console colour
            check(screen.attr(0, row + 1) == below, f"{command}: colour {screen.attr(0, row + 1):#x} below the line")
            check(screen.cursor == (row + 1, 0), f"{command}: cursor at {screen.cursor} after the line")
        else:
            check(all(screen.char(c, r) == 0x20 for r in range(ROWS) for c in range(COLUMNS)),
                  f"{command}: something was written on the screen", screen)
        out = s.file(f"OUT{n}.TXT")
        if code != 0:
            report = f"Runtime error {code:03d} at ".encode()
            check(out is not None and out.startswith(report) and out.endswith(b".\r\n")
                  and len(out) == len(report + b"0000:0000.\r\n"), f"{command}: standard output {out!r}")
        else:
            check(out == b"", f"{command}: standard output {out!r}, expected nothing")


# The cursor shape the viewer leaves: the display's default, whatever it was.
DEFAULT_SHAPE = {"svga_s3": 0x0607, "vgaonly": 0x0607, "ega": 0x0607, "cga": 0x0607, "tandy": 0x0607,
                 "pcjr": 0x0607, "hercules": 0x0C0D}


def dismissed_box(root, programs, machine, feed="E"):
    """The quote box on one display adapter, dismissed as KEYFEED `feed` does."""
    s = Session(root, f"box_{machine}_{feed}", programs, machine)
    s.write("TEST.QOT", GOOD_FILE)
    s.write("FILL.TXT", FILL)
    s.run(["type FILL.TXT", "KEYFEED 1", f"KEYFEED {feed}", "QOTVIEW /zq test", "call ERRLVL.BAT 0", "KEYFEED 2"])
    where = f"box on {machine}, KEYFEED {feed}"
    check(s.code(0) == 0, f"{where}: exit code {s.code(0)} after the dismissal")
    check_box(s, "TEST.QOT", s.screen("BOX.BIN"), where)
    before, after = s.screen("SCREEN1.BIN"), s.screen("SCREEN2.BIN")
    check(after.cells == before.cells, f"{where}: screen not restored", after)
    check(after.cursor == before.cursor, f"{where}: cursor {after.cursor}, was {before.cursor}")
    check(after.vectors == before.vectors, f"{where}: break or error vectors left changed")
    shape = DEFAULT_SHAPE[machine]
    check(after.shape == shape, f"{where}: cursor shape {after.shape:#06x}, expected {shape:#06x}")


LARGEST_LINES = [b"A" * 70] + [b"line %d" % n for n in range(2, 11)]
# The heap's share of the largest box, the screen under it with its record,
# as the README gives it.
LARGEST_BOX_ROOM = 2080


def largest_box_file():
    return quote_file_bytes([LARGEST_LINES], b"T" * 70, b"F" * 70, frame=(15, 1), text=(14, 4))


def largest_box(root, programs):
    """Ten display lines, one of 70 characters: the largest box a quote can
    ask for, whose saved screen region the heap must hold."""
    s = Session(root, "largest", programs)
    s.write("BIG.QOT", largest_box_file())
    s.run(["cls", "KEYFEED 1", "KEYFEED E", "QOTVIEW /ZQ BIG", "call ERRLVL.BAT 0", "KEYFEED 2"])
    check(s.code(0) == 0, f"largest box: exit code {s.code(0)}")
    check_box(s, "BIG.QOT", s.screen("BOX.BIN"), "largest box")
    # A window the heap cannot hold is refused; the box is drawn all the same
    # but nothing puts the screen back.
    check(s.screen("SCREEN2.BIN").cells == s.screen("SCREEN1.BIN").cells,
          "largest box: screen not restored", s.screen("SCREEN2.BIN"))


def tight_memory(root, programs):
    """DOS gives the program just what it needs, in paragraphs: the image,
    its zeroed data and the stack reserve below the stack's top word (the
    linked image's symbols say how much), and LARGEST_BOX_ROOM more to put
    back the screen under the largest box. With one paragraph less it
    refuses on standard output with exit code 8; with no more it shows the
    box, which it cannot put away."""
    addresses = symbols(programs.com.parent / "src" / "platform" / "dos" / "qotview.elf")
    need = -(-(addresses["__heap_start"] + addresses["__stack_reserve"] + 2) // 16)
    enough, short = Session(root, "memory", programs), Session(root, "memory_short", programs)
    for s in (enough, short):
        s.write("BIG.QOT", largest_box_file())
        s.write("TEST.QOT", GOOD_FILE)
    # KEYFEED H leaves QOTVIEW.COM the paragraphs it is told, out of what the
    # one before left (less KEYFEED's own): so one session goes from more
    # memory to less, and the run one paragraph short has a session of its own.
    enough.run(["cls", "KEYFEED 1", "KEYFEED E", f"KEYFEED H{need + LARGEST_BOX_ROOM // 16}", "QOTVIEW /ZQ BIG",
                "call ERRLVL.BAT 0", "KEYFEED 2", "copy BOX.BIN BIG.BIN",
                "cls", "KEYFEED E", f"KEYFEED H{need}", "QOTVIEW /ZQ TEST", "call ERRLVL.BAT 1"])
    short.run(["cls", "KEYFEED 1", f"KEYFEED H{need - 1}", "QOTVIEW /ZQ TEST > OUT0.TXT", "call ERRLVL.BAT 0",
               "KEYFEED 2"])
    where = f"{need * 16 + LARGEST_BOX_ROOM} bytes"
    check(enough.code(0) == 0, f"{where}: exit code {enough.code(0)}")
    check_box(enough, "BIG.QOT", enough.screen("BIG.BIN"), f"{where}: the largest box")
    check(enough.screen("SCREEN2.BIN").cells == enough.screen("SCREEN1.BIN").cells,
          f"{where}: screen not restored", enough.screen("SCREEN2.BIN"))
    where = f"{need * 16} bytes"
    check(enough.code(1) == 0, f"{where}: exit code {enough.code(1)}")
    check_box(enough, "TEST.QOT", enough.screen("BOX.BIN"), f"{where}: the box")
    where = f"{need * 16 - 16} bytes"
    check(short.code(0) == 8, f"{where}: exit code {short.code(0)}, expected 8")
    check(short.file("OUT0.TXT") == b"Not enough memory\r\n", f"{where}: standard output {short.file('OUT0.TXT')!r}")
    check(short.screen("SCREEN2.BIN").cells == short.screen("SCREEN1.BIN").cells, f"{where}: the screen changed",
          short.screen("SCREEN2.BIN"))


def break_in_box(root, programs, feed):
    """The break key (B) or a Ctrl-C that DOS reports (C) during the wait:
    code 255, the box stays, ^C at the cursor after the break key only."""
    s = Session(root, f"break_{feed}", programs)
    s.write("TEST.QOT", GOOD_FILE)
    s.run(["cls", "KEYFEED 1", f"KEYFEED {feed}", "QOTVIEW /ZQ TEST", "call ERRLVL.BAT 0", "KEYFEED 2"])
    where = f"KEYFEED {feed}"
    check(s.code(0) == 255, f"{where}: exit code {s.code(0)}, expected 255")
    before, after = s.screen("SCREEN1.BIN"), s.screen("SCREEN2.BIN")
    check_box(s, "TEST.QOT", after, f"after {where}")
    check((after.find_row(b"^C") is not None) == (feed == "B"), f"{where}: ^C line wrong", after)
    check(after.vectors == before.vectors, f"{where}: break or error vectors left changed")


def older_processors(root, programs):
    """Copies of the image with one branch into the processor check's refusal
    made unconditional, as an 8086 (the first) or a 286 (the second) takes
    it: one line on standard output, exit code 1, nothing else run."""
    entry = EntryCode(programs.com.parent)
    branches = entry.branches_to_refusal()
    check(len(branches) == 2, f"two branches into the refusal: {list(map(str, branches))}")
    s = Session(root, "older", programs)
    image = programs.com.read_bytes()
    commands = []
    for n, branch in enumerate(branches):
        at = branch.address - LOAD_ADDRESS
        check(image[at] == 0x74, f"the branch is a short JE/JZ: {branch}")
        s.write(f"OLD{n}.COM", image[:at] + b"\xEB" + image[at + 1:])  # JMP short, same offset
        commands += [f"OLD{n} /ZQ TEST > OUT{n}.TXT", f"call ERRLVL.BAT {n}"]
    s.write("TEST.QOT", GOOD_FILE)
    s.run(["cls", "OLD0 /ZQ TEST", "KEYFEED 9"] + commands)
    line = REFUSAL_TEXT.removesuffix(b"$")
    for n, branch in enumerate(branches):
        where = f"refusal through {branch}"
        check(s.code(n) == 1, f"{where}: exit code {s.code(n)}, expected 1")
        check(s.file(f"OUT{n}.TXT") == line, f"{where}: standard output {s.file(f'OUT{n}.TXT')!r}")
    screen = s.screen("SCREEN9.BIN")
    check(screen.text(0).rstrip() == line.rstrip(), "the refusal on the screen", screen)
    check(screen.cursor == (1, 0), f"cursor at {screen.cursor} after the refusal")


def build(build_dir):
    result = subprocess.run(["cmake", "--build", str(build_dir), "--target", "qotview_com", "dos_keyfeed", "qotmake"],
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, check=False)
    if result.returncode != 0:
        print(result.stdout[-4000:])
        print("FAILED: the DOS image could not be built")
        sys.exit(1)
    return build_dir / "qotview.com", build_dir / "tests" / "dos" / "KEYFEED.COM"


def main():
    build_dir, dosbox = pathlib.Path(sys.argv[1]), sys.argv[2]
    com, keyfeed = build(build_dir)
    programs = Programs(com, keyfeed, dosbox, program_from_argv(3, "qotmake"))
    with scratch_directory() as tmp:
        root = pathlib.Path(tmp)
        probe = Session(root, "probe", programs)
        try:
            probe.run(["call ERRLVL.BAT 0"])
            probe.code(0)
        except AssertionError as error:
            print(f"SKIPPED: DOSBox does not run here ({error})")
            sys.exit(SKIP)
        groups = [lambda: run_ends(root, programs), lambda: largest_box(root, programs),
                  lambda: tight_memory(root, programs), lambda: older_processors(root, programs)]
        groups += [lambda f=f: break_in_box(root, programs, f) for f in "BC"]
        # Each kind of display DOSBox emulates: VGA and EGA; CGA, the Tandy
        # 1000 and the PCjr, which answer no EGA or VGA request, so that each
        # screen access waits for the retrace; Hercules (monochrome).
        groups += [lambda m=m: dismissed_box(root, programs, m) for m in DEFAULT_SHAPE]
        # A left click dismisses the box too; without a mouse driver the keyboard does.
        groups += [lambda f=f: dismissed_box(root, programs, "svga_s3", f) for f in "MN"]
        start = time.monotonic()
        for group in groups:
            if time.monotonic() - start > DOSBOX_BUDGET:
                check(False, f"the DOSBox sessions took more than {DOSBOX_BUDGET} s")
                break
            try:
                group()
            except AssertionError as error:
                check(False, str(error))
    FAILURES.finish()


if __name__ == "__main__":
    main()
