"""Shared pieces of the box_* end-to-end tests: the quote box as the viewer
should draw it, and a tmux pane's cells with their glyphs and colours."""

import re
import sys

sys.dont_write_bytecode = True  # keeps the source tree free of caches
from run_ends_support import TmuxPane  # noqa: E402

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


def look(byte, attribute, colours):
    """The cell a PC screen word should become; colours is "16" (the
    terminal's 16 colours), "direct" (24-bit) or "mono" (video mode 7)."""
    if (byte, attribute) == (0x20, 0x07):
        return Cell()  # what the screen held at the start: the terminal's own colours
    glyph = cp437(bytes([byte]))
    if colours == "16":
        return Cell(glyph, TERMINAL_INDEX[attribute & 0x0F], TERMINAL_INDEX[attribute >> 4])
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
    column_offset = int((width - 80) / 2)  # truncated toward zero
    row_offset = int((height - 25) / 2)
    grid = {(c, r): Cell() for c in range(width) for r in range(height)}
    for (column, row), (byte, attribute) in box.items():
        c, r = column - 1 + column_offset, row - 1 + row_offset
        if 0 <= c < width and 0 <= r < height:
            grid[(c, r)] = look(byte, attribute, colours)
    return grid


SGR = re.compile(r"\x1b\[([0-9;:]*)m")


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


def capture_cells(pane: TmuxPane, width, height):
    """The pane's cells from `capture-pane -e`, {(column, row): Cell}, 0-based."""
    text = pane.tmux("capture-pane", "-e", "-p", "-t", "qot")
    grid = {(c, r): Cell() for c in range(width) for r in range(height)}
    state = {"fore": None, "back": None, "attrs": set()}
    for row, line in enumerate(text.split("\n")[:height]):
        column, i = 0, 0
        while i < len(line):
            match = SGR.match(line, i)
            if match:
                _apply_sgr(match.group(1), state)
                i = match.end()
                continue
            if line[i] == "\x1b":  # any other sequence tmux might add: skip it
                end = re.match(r"\x1b\[[0-9;?]*[A-Za-z]|\x1b.", line[i:])
                i += end.end() if end else 1
                continue
            if column < width:
                grid[(column, row)] = Cell(line[i], state["fore"], state["back"], state["attrs"])
            column += 1
            i += 1
    return grid


def compare_cells(failures, got, expected, what, limit=8):
    """Reports the first few cells that differ."""
    wrong = [(pos, got[pos], cell) for pos, cell in sorted(expected.items(), key=lambda kv: (kv[0][1], kv[0][0]))
             if got.get(pos) != cell]
    for (column, row), have, want in wrong[:limit]:
        failures.check(False, f"{what}: cell column {column}, row {row} (0-based): got {have}, expected {want}")
    failures.check(not wrong, f"{what}: {len(wrong)} cells differ")
