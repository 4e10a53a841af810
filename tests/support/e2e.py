# SPDX-License-Identifier: MIT
"""What the end-to-end tests share: the programs from the command line,
collected failures, quote files, the quote box as the viewer should draw it,
runs without a terminal and inside a tmux pane, the pane's cells, and the
comparison of `qotmake show` with a box on a screen.

CTest puts this directory on PYTHONPATH (tests/e2e/CMakeLists.txt,
tests/dos/CMakeLists.txt); by hand:
    PYTHONPATH=tests/support python3 tests/e2e/box_screen.py build/qotview
"""

import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile
import time
from contextlib import contextmanager
from pathlib import Path

from quote_bytes import SIGNATURE, quote_file_bytes  # noqa: F401  (SIGNATURE for the scripts)

# ---------------------------------------------------------------------------
# No quote file on the machine answers a test


def search_nowhere():
    """Points the user's and the system's data directories at a place that
    does not exist and drops QOTPATH, for this process and every program it
    starts: only the directories a test sets itself are searched (the
    programs under test have a built-in data directory of their own; with
    XDG_DATA_HOME set, HOME is not consulted). A test that exercises the
    defaults sets HOME and unsets the XDG variables itself."""
    nowhere = Path(tempfile.gettempdir()) / f"qot_e2e_no_data_{os.getpid()}"
    os.environ["XDG_DATA_HOME"] = str(nowhere / "data-home")
    os.environ["XDG_DATA_DIRS"] = str(nowhere / "data-dirs")
    os.environ.pop("QOTPATH", None)


search_nowhere()


def utf8_locale():
    """A UTF-8 locale for this process and every program it starts, whatever
    the machine's: the box is drawn in UTF-8 unless a test sets LANG itself
    (LC_ALL and LC_CTYPE, which would override it, are dropped)."""
    os.environ["LANG"] = "C.UTF-8"
    os.environ.pop("LC_ALL", None)
    os.environ.pop("LC_CTYPE", None)


utf8_locale()

# ---------------------------------------------------------------------------
# Running a test script


class Failures:
    """Collects failed checks so that one run reports all of them."""

    def __init__(self):
        self.failed = []
        self.passed = 0

    def check(self, condition, what):
        if condition:
            self.passed += 1
        else:
            self.failed.append(what)
            print(f"FAIL: {what}", flush=True)
        return condition

    def equal(self, got, expected, what):
        return self.check(got == expected, f"{what}: got {got!r}, expected {expected!r}")

    def finish(self):
        print(f"{self.passed} passed, {len(self.failed)} failed")
        sys.exit(1 if self.failed else 0)


def program_from_argv(index, name):
    """The absolute path of the program given as argument `index`."""
    if len(sys.argv) <= index or not os.access(sys.argv[index], os.X_OK):
        print(f"usage: SCRIPT path/to/qotview [path/to/qotmake]: no {name} at argument {index}")
        sys.exit(2)
    return os.path.abspath(sys.argv[index])


def qotview_from_argv():
    return program_from_argv(1, "qotview")


def qotmake_from_argv():
    return program_from_argv(2, "qotmake")


def scratch_directory():
    return tempfile.TemporaryDirectory(prefix="qot_e2e_")


def require_tmux():
    if shutil.which("tmux") is None:
        print("tmux is missing")
        sys.exit(1)


def write_quote_file(path: Path, quotes=None, **header):
    """Writes a quote file byte by byte (header fields as quote_file_bytes takes them)."""
    path.write_bytes(quote_file_bytes(quotes or [[b"Test quote."]], **header))
    return path


def build_quote_file(qotmake, source: Path, target: Path):
    """Runs `qotmake build SOURCE -o TARGET`; gives (exit code, standard error)."""
    done = subprocess.run([qotmake, "build", str(source), "-o", str(target)], capture_output=True, timeout=30)
    return done.returncode, done.stderr


def run_without_terminal(qotview, args, cwd, timeout=10):
    """Runs qotview in a new session with no controlling terminal, so its
    console lines go to standard error. Gives (exit code, stdout, stderr)."""
    done = subprocess.run([qotview, *args], cwd=cwd, stdin=subprocess.DEVNULL,
                          capture_output=True, timeout=timeout, start_new_session=True)
    return done.returncode, done.stdout, done.stderr


# ---------------------------------------------------------------------------
# The quote box as the viewer draws it on the PC's 80 x 25 screen

COLUMNS, ROWS = 80, 25

# The terminal's colour number for each PC colour (the PC counts blue as 1).
TERMINAL_INDEX = [0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15]

# The VGA palette, as 24-bit colour reaches the terminal.
VGA_RGB = [(0, 0, 0), (0, 0, 170), (0, 170, 0), (0, 170, 170), (170, 0, 0), (170, 0, 170), (170, 85, 0),
           (170, 170, 170), (85, 85, 85), (85, 85, 255), (85, 255, 85), (85, 255, 255), (255, 85, 85),
           (255, 85, 255), (255, 255, 85), (255, 255, 255)]

DOUBLE_FRAME = {"tl": "╔", "tr": "╗", "bl": "╚", "br": "╝", "h": "═", "v": "║"}


def cp437(data: bytes) -> str:
    """The glyphs of code page 437 bytes, 00h..1Fh and 7Fh as pictographs."""
    low = " ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼"
    out = []
    for b in data:
        if b < 0x20:
            out.append(low[b])
        elif b == 0x7F:
            out.append("⌂")
        elif b < 0x80:
            out.append(chr(b))
        else:
            out.append(bytes([b]).decode("cp437"))
    return "".join(out)


def expected_box(title: bytes, footer: bytes, lines, frame, text):
    """The 80 × 25 screen with the quote box, as {(column, row): (byte, attribute)}
    for every cell the box covers (1-based), following the box layout."""
    width = max([len(title), len(footer)] + [len(line) for line in lines])
    longest = max([len(line) for line in lines], default=0)
    top = (24 - len(lines)) // 2
    bottom = top + len(lines) + 3
    left = (80 - (width + 2)) // 2
    right = left + width + 3
    pad = (width - longest) // 2 if width > longest else 0
    frame_attr = (frame[1] * 16 | frame[0]) & 0xFF
    text_attr = (text[1] * 16 | text[0]) & 0xFF
    cells = {}
    corner = {(left, top): 0xC9, (right, top): 0xBB, (left, bottom): 0xC8, (right, bottom): 0xBC}
    for row in range(top, bottom + 1):
        for column in range(left, right + 1):
            if (column, row) in corner:
                cells[(column, row)] = (corner[(column, row)], frame_attr)
            elif row in (top, bottom):
                cells[(column, row)] = (0xCD, frame_attr)
            elif column in (left, right):
                cells[(column, row)] = (0xBA, frame_attr)
            else:
                cells[(column, row)] = (0x20, text_attr)
    for row, caption in ((top, title), (bottom, footer)):
        if caption:
            shown = b" " + caption + b" "
            start = left + (width + 4 - len(shown)) // 2
            for i, b in enumerate(shown):
                cells[(start + i, row)] = (b, frame_attr)
    for i, line in enumerate(lines, start=1):
        shown = b" " * pad + line
        for j, b in enumerate(shown):
            cells[(left + 2 + j, top + 1 + i)] = (b, text_attr)
    return cells


# ---------------------------------------------------------------------------
# Terminal cells


class Cell:
    """What a terminal cell shows: glyph, colours (terminal numbers 0..15, or
    None for the terminal's own) and the attributes that are on."""

    __slots__ = ("glyph", "fore", "back", "attrs")

    def __init__(self, glyph=" ", fore=None, back=None, attrs=frozenset()):
        self.glyph, self.fore, self.back, self.attrs = glyph, fore, back, frozenset(attrs)

    def key(self):
        return (self.glyph, self.fore, self.back, self.attrs)

    def __eq__(self, other):
        return self.key() == other.key()

    def __repr__(self):
        return f"Cell({self.glyph!r}, fore={self.fore}, back={self.back}, attrs={sorted(self.attrs)})"


def pc_cell(byte, attribute):
    """A PC screen word in the terminal's 16 colours, as `qotmake show` prints it."""
    return Cell(cp437(bytes([byte])), TERMINAL_INDEX[attribute & 0x0F], TERMINAL_INDEX[attribute >> 4])


def look(byte, attribute, colours):
    """The cell a PC screen word should become on the terminal; colours is
    "16" (the terminal's 16 colours), "direct" (24-bit) or "mono" (video mode 7)."""
    if (byte, attribute) == (0x20, 0x07):
        return Cell()  # what the screen held at the start: the terminal's own colours
    glyph = cp437(bytes([byte]))
    if colours == "16":
        return pc_cell(byte, attribute)
    if colours == "direct":
        return Cell(glyph, ("rgb", *VGA_RGB[attribute & 0x0F]), ("rgb", *VGA_RGB[attribute >> 4]))
    if attribute & 0x77 == 0:
        return Cell(" ")
    attrs = set()
    if attribute & 0x77 == 0x70:
        attrs.add("reverse")
    if attribute & 0x07 == 0x01:
        attrs.add("underline")
    if attribute & 0x08:
        attrs.add("bold")
    if attribute & 0x80:
        attrs.add("blink")
    return Cell(glyph, None, None, attrs)


def expected_terminal(box, width, height, colours="16"):
    """Every cell of a width × height terminal showing the screen with `box`
    placed at the centring offsets, as {(column, row): Cell}, 0-based."""
    column_offset = int((width - COLUMNS) / 2)  # truncated toward zero
    row_offset = int((height - ROWS) / 2)
    grid = {(c, r): Cell() for c in range(width) for r in range(height)}
    for (column, row), (byte, attribute) in box.items():
        c, r = column - 1 + column_offset, row - 1 + row_offset
        if 0 <= c < width and 0 <= r < height:
            grid[(c, r)] = look(byte, attribute, colours)
    return grid


SGR = re.compile(r"\x1b\[([0-9;:]*)m")
# Any sequence a printed quote may hold: CSI sequences and character set choices.
ESCAPES = re.compile(r"\x1b(\[[0-9;:?]*[A-Za-z]|[()][0-9A-Za-z])|[\x0e\x0f]")


def _apply_sgr(params, state):
    values = [int(v) if v else 0 for v in re.split(r"[;:]", params)] if params else [0]
    i = 0
    while i < len(values):
        v = values[i]
        if v == 0:
            state.update(fore=None, back=None, attrs=set())
        elif v in (1, 4, 5, 7):
            state["attrs"].add({1: "bold", 4: "underline", 5: "blink", 7: "reverse"}[v])
        elif v in (22, 24, 25, 27):
            state["attrs"].discard({22: "bold", 24: "underline", 25: "blink", 27: "reverse"}[v])
        elif 30 <= v <= 37:
            state["fore"] = v - 30
        elif 90 <= v <= 97:
            state["fore"] = v - 90 + 8
        elif 40 <= v <= 47:
            state["back"] = v - 40
        elif 100 <= v <= 107:
            state["back"] = v - 100 + 8
        elif v == 39:
            state["fore"] = None
        elif v == 49:
            state["back"] = None
        elif v in (38, 48) and i + 1 < len(values):
            key = "fore" if v == 38 else "back"
            if values[i + 1] == 5:
                state[key] = values[i + 2]
                i += 2
            elif values[i + 1] == 2:
                state[key] = ("rgb", values[i + 2], values[i + 3], values[i + 4])
                i += 4
        i += 1


# The VT100 line-drawing set: its letters as the lines they draw.
LINE_DRAWING = str.maketrans("jklmnqtuvwx", "┘┐┌└┼─├┤┴┬│")
CHARSET = re.compile(r"\x1b\(([0-9A-Za-z])")


def parse_cells(text, width, height):
    """Text with SGR colour sequences (a pane capture, `qotmake show`), as
    width × height cells {(column, row): Cell}, 0-based; what the text does
    not reach stays blank. Letters in the line-drawing set (after SO or
    ESC ( 0, until SI or ESC ( B) become the lines they draw."""
    grid = {(c, r): Cell() for c in range(width) for r in range(height)}
    state = {"fore": None, "back": None, "attrs": set(), "lines": False}
    for row, line in enumerate(text.split("\n")[:height]):
        column, i = 0, 0
        while i < len(line):
            match = SGR.match(line, i)
            if match:
                _apply_sgr(match.group(1), state)
                i = match.end()
                continue
            charset = CHARSET.match(line, i)
            if charset or line[i] in "\x0e\x0f":
                state["lines"] = charset.group(1) == "0" if charset else line[i] == "\x0e"
                i = charset.end() if charset else i + 1
                continue
            if line[i] == "\x1b":  # any other sequence: skip it
                end = re.match(r"\x1b\[[0-9;?]*[A-Za-z]|\x1b.", line[i:])
                i += end.end() if end else 1
                continue
            if column < width:
                glyph = line[i].translate(LINE_DRAWING) if state["lines"] else line[i]
                grid[(column, row)] = Cell(glyph, state["fore"], state["back"], state["attrs"])
            column += 1
            i += 1
    return grid


def compare_cells(failures, got, expected, what, limit=8):
    """Reports the first few cells that differ."""
    wrong = [(pos, got.get(pos), cell) for pos, cell in sorted(expected.items(), key=lambda kv: (kv[0][1], kv[0][0]))
             if got.get(pos) != cell]
    for (column, row), have, want in wrong[:limit]:
        failures.check(False, f"{what}: cell column {column}, row {row} (0-based): got {have}, expected {want}")
    return failures.check(not wrong, f"{what}: {len(wrong)} cells differ")


# ---------------------------------------------------------------------------
# A tmux pane


class TmuxPane:
    """One tmux server of its own with one pane of the given size, in which a
    qotview run is started by a script that records the tty settings before
    and after, the program's pid and its exit status."""

    def __init__(self, workdir: Path, width=80, height=25):
        self.workdir = workdir
        self.runs = 0
        self.socket = str(workdir / "tmux0.sock")
        config = workdir / "tmux.conf"
        config.write_text("set -g default-terminal tmux-256color\n"
                          "set -g remain-on-exit on\n"
                          "set -g status off\n")
        self.width, self.height, self.config = width, height, str(config)

    def tmux(self, *args):
        return subprocess.run(["tmux", "-S", self.socket, "-f", self.config, *args],
                              capture_output=True, text=True, timeout=10).stdout

    def start(self, qotview, args, cwd, env=None):
        """Starts `qotview args` in cwd inside a fresh pane."""
        for name in ("pid", "rc", "before", "after"):
            (self.workdir / name).unlink(missing_ok=True)
        w = shlex.quote(str(self.workdir))
        exports = "".join(f"export {k}={shlex.quote(v)}; " for k, v in (env or {}).items())
        command = " ".join(shlex.quote(os.fsdecode(a)) for a in [qotview, *args])
        script = self.workdir / "run.sh"
        script.write_text(encoding="utf-8", errors="surrogateescape", data=
            f"cd {shlex.quote(str(cwd))}\n{exports}\n"
            f"stty -g > {w}/before\n"
            f"sh -c 'echo $$ > {w}/pid.tmp; mv {w}/pid.tmp {w}/pid; exec \"$@\"' sh {command}\n"
            f"echo $? > {w}/rc.tmp; mv {w}/rc.tmp {w}/rc\n"
            f"stty -g > {w}/after\n"
            "sleep 60\n")
        # A server of its own for each run: a new session never meets a
        # server still shutting down.
        self.stop()
        self.runs += 1
        self.socket = str(self.workdir / f"tmux{self.runs}.sock")
        self.tmux("new-session", "-d", "-x", str(self.width), "-y", str(self.height),
                  "-s", "qot", f"sh {shlex.quote(str(script))}")

    def start_under_job_control(self, qotview, args, cwd, before="", env=None):
        """Starts `qotview args` in cwd, as start() does, under a shell with
        job control that runs the shell commands `before` first: Ctrl-Z stops
        the program and gives the terminal to the shell, which brings it back
        with fg once resume() is called. The pid recorded is the shell's."""
        resume = self.workdir / "resume"
        resume.unlink(missing_ok=True)
        command = " ".join(shlex.quote(os.fsdecode(a)) for a in args)
        shell = (f'{before}set -m; "$0" {command}; rc=$?; if [ $rc -eq 148 ]; then '
                 f'while [ ! -e {resume} ]; do sleep 0.05; done; fg >/dev/null; rc=$?; fi; exit $rc')
        self.start("/bin/sh", ["-c", shell, qotview], cwd, env=env)

    def resume(self):
        """Lets the shell of start_under_job_control bring the program back."""
        (self.workdir / "resume").touch()

    def wait_for(self, condition, timeout=10.0):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if condition():
                return True
            time.sleep(0.05)
        return False

    def flag(self, name):
        return self.tmux("display-message", "-p", "-t", "qot", "#{" + name + "}").strip()

    def pid(self):
        self.wait_for(lambda: (self.workdir / "pid").exists())
        return int((self.workdir / "pid").read_text())

    def exit_status(self, timeout=10.0):
        """The shell's $? of the run (128 + n for a death by signal n), or None."""
        path = self.workdir / "rc"
        if not self.wait_for(lambda: path.exists() and (self.workdir / "after").exists(), timeout):
            return None
        return int(path.read_text())

    def tty_settings_kept(self):
        return (self.workdir / "before").read_text() == (self.workdir / "after").read_text()

    def screen_text(self):
        return self.tmux("capture-pane", "-p", "-t", "qot")

    def box_shown(self, timeout=10.0):
        return self.wait_for(lambda: self.flag("alternate_on") == "1", timeout)

    def stop(self):
        self.tmux("kill-server")


def capture_cells(pane: TmuxPane, width=None, height=None):
    """The pane's cells from `capture-pane -e`, {(column, row): Cell}, 0-based."""
    text = pane.tmux("capture-pane", "-e", "-p", "-t", "qot")
    return parse_cells(text, width or pane.width, height or pane.height)


def shows_box(pane: TmuxPane, failures: Failures, what, timeout=10.0):
    """True once the pane is on the alternate screen; a failure with the
    screen's text if it never gets there."""
    return pane.box_shown(timeout) or failures.check(False, f"{what}: the box never showed:\n{pane.screen_text()}")


def check_pane_cells(pane: TmuxPane, failures: Failures, expected, what):
    """Compares the whole pane with `expected` (every cell, as expected_terminal
    gives it), once the program has drawn it or after 3 s."""
    width = max(column for column, _ in expected) + 1
    height = max(row for _, row in expected) + 1
    pane.wait_for(lambda: capture_cells(pane, width, height) == expected, timeout=3)
    return compare_cells(failures, capture_cells(pane, width, height), expected, what)


RESTORED_FLAGS = {
    "alternate_on": "0", "cursor_flag": "1", "keypad_flag": "0", "keypad_cursor_flag": "0",
    "mouse_any_flag": "0", "mouse_button_flag": "0", "mouse_standard_flag": "0",
    "mouse_all_flag": "0", "mouse_sgr_flag": "0", "mouse_utf8_flag": "0",
}


def check_terminal_restored(pane: TmuxPane, failures: Failures, what: str):
    for name, expected in RESTORED_FLAGS.items():
        failures.equal(pane.flag(name), expected, f"{what}: {name}")
    failures.check(pane.tty_settings_kept(), f"{what}: stty -g unchanged")


def show_and_dismiss(pane: TmuxPane, failures: Failures, qotview, args, cwd, text: str, what: str,
                     env=None):
    """Runs qotview in the pane, checks that the box shows `text`, dismisses it
    with Enter and checks the exit code and the terminal given back."""
    pane.start(qotview, args, cwd, env=env)
    failures.check(pane.box_shown(), f"{what}: the box is shown")
    failures.check(pane.wait_for(lambda: text in pane.screen_text()),
                   f"{what}: the quote is on the screen:\n{pane.screen_text()}")
    pane.tmux("send-keys", "-t", "qot", "Enter")
    failures.equal(pane.exit_status(), 0, f"{what}: exit code after Enter")
    check_terminal_restored(pane, failures, what)


@contextmanager
def terminal_run_setup():
    """For a tmux test script: yields (qotview, failures, a directory for the
    quote files, a pane); the pane's server is stopped and the scratch space
    removed afterwards, and the failures are reported."""
    qotview = qotview_from_argv()
    require_tmux()
    failures = Failures()
    with scratch_directory() as scratch:
        directory = Path(scratch) / "files"
        directory.mkdir()
        pane = TmuxPane(Path(scratch))
        try:
            yield qotview, failures, directory, pane
        finally:
            pane.stop()
    failures.finish()


# ---------------------------------------------------------------------------
# `qotmake show` against a box on a screen


def printed_cells(command, cwd=None, env=None):
    """What a printing command (`qotmake show`, `qotview --print`) writes, as
    {(column, row): Cell} from its top left corner (0-based); None when it fails.
    Unless `env` says otherwise, for no known terminal (TERM unset): colours
    asked for are the 16 ANSI colours, as a pane of 256 shows them."""
    if env is None:
        env = {k: v for k, v in os.environ.items() if k != "TERM"}
    done = subprocess.run(command, capture_output=True, timeout=30, cwd=cwd, env=env)
    if done.returncode != 0:
        return None
    rows = done.stdout.decode("utf-8").rstrip("\n").split("\n")
    width = max(len(SGR.sub("", row)) for row in rows)
    return parse_cells("\n".join(rows), width, len(rows))


def show_cells(qotmake, quote_file: Path, quote):
    """The box that `qotmake show FILE --quote N` prints in colour (None when show fails)."""
    # Into a pipe show prints colours only when asked.
    return printed_cells([qotmake, "show", str(quote_file), "--quote", str(quote), "--color=always"])


def find_corner(cells):
    """(column, row) of each top left double-line corner among the cells."""
    return [pos for pos, cell in cells.items() if cell.glyph == DOUBLE_FRAME["tl"]]


def compare_with_show(failures: Failures, qotmake, quote_file: Path, quote, screen, what, shown=None):
    """The box on `screen` is the one `qotmake show` prints for the quote (or
    the cells `shown`, when given), cell by cell, glyphs and colours alike; the
    box is found by its corner. `screen` is {(column, row): Cell}, or a
    function giving it (a pane that may still be drawing: asked again until
    the two agree, 3 s at most)."""
    if shown is None:
        shown = show_cells(qotmake, quote_file, quote)
    if not failures.check(shown is not None, f"{what}: printing {quote_file.name} --quote {quote} fails"):
        return False
    cells = screen if callable(screen) else lambda: screen

    def placed(grid):
        corners = find_corner(grid)
        if len(corners) != 1:
            return None
        left, top = corners[0]
        return {(left + c, top + r): cell for (c, r), cell in shown.items()}

    def agrees(grid):
        expected = placed(grid)
        return expected is not None and all(grid.get(pos) == cell for pos, cell in expected.items())

    deadline = time.monotonic() + (3 if callable(screen) else 0)
    grid = cells()
    while not agrees(grid) and time.monotonic() < deadline:
        time.sleep(0.05)
        grid = cells()
    expected = placed(grid)
    if not failures.check(expected is not None, f"{what}: {len(find_corner(grid))} boxes on the screen, expected one"):
        return False
    return compare_cells(failures, grid, expected, f"{what}: the box against qotmake show")
