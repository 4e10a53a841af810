"""`qotmake show` prints the same cells that qotview draws: for a few quote
files of one quote each, the box that qotview shows centred in a tmux pane
and the box that `qotmake show` prints at the pane's top left agree cell by
cell, glyphs and colours alike."""

import os
import sys

sys.dont_write_bytecode = True  # keeps the source tree free of caches
from box_support import capture_cells, compare_cells  # noqa: E402
from run_ends_support import terminal_run_setup  # noqa: E402

# (name, source text): one quote each, so both programs show the same one.
SOURCES = [
    ("bright", "title: Bright\nfooter: Background\nframe: yellow on red\ntext: white on light-blue\n%\n"
               "A bright background\nwith two lines\n"),
    ("glyphs", "frame: light-cyan on blue\ntext: black on cyan\n%\n"
               "Café ░▒▓ naïve\n\n   ─ indented ─\n"),
    ("padded", "title: A title that is much wider than the text\nfooter: x\n"
               "frame: white on magenta\ntext: light-green on black\n%\nshort\nlines\n"),
]


def box_at(cells, left, top, width, height):
    return {(c, r): cells[(left + c, top + r)] for c in range(width) for r in range(height)}


def main():
    qotmake = os.path.abspath(sys.argv[2])
    with terminal_run_setup() as (qotview, failures, directory, pane):
        for name, source in SOURCES:
            (directory / f"{name}.txt").write_text(source, encoding="utf-8")
            built = os.system(f"'{qotmake}' build '{directory}/{name}.txt' -o '{directory}/{name}.qot'")
            failures.check(built == 0, f"{name}: qotmake build")

            pane.start(qotmake, ["show", f"{name}.qot", "--quote", "1"], directory)
            failures.check(pane.exit_status() == 0, f"{name}: qotmake show ends with 0")
            shown = capture_cells(pane, pane.width, pane.height)
            rows = [line for line in pane.screen_text().split("\n") if line.strip()]
            height, width = len(rows), len(rows[0].rstrip())

            pane.start(qotview, ["/ZQ", name], directory)
            failures.check(pane.box_shown(), f"{name}: qotview shows the box")
            drawn = capture_cells(pane, pane.width, pane.height)
            corners = [pos for pos, cell in drawn.items() if cell.glyph == "╔"]
            failures.check(len(corners) == 1, f"{name}: one box on the screen")
            if corners:
                left, top = corners[0]
                compare_cells(failures, box_at(drawn, left, top, width, height),
                              box_at(shown, 0, 0, width, height), f"{name}: qotview against show")
            pane.tmux("send-keys", "-t", "qot", "Enter")
            failures.check(pane.exit_status() == 0, f"{name}: qotview ends with 0")


if __name__ == "__main__":
    main()
