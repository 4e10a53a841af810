"""The quote box on each kind of terminal that terminfo describes, in a tmux
pane whose TERM names it. Terminals with an alternate screen get the box
there and their normal screen back untouched; those without one get the box
over their normal screen, which keeps its text outside the box and, at the
end, blanks the cells under the box and has the cursor where it was. No
terminfo padding ($<n>) ever shows as text."""

import sys

sys.dont_write_bytecode = True  # keeps the source tree free of caches
from e2e import Cell, capture_cells, compare_cells, expected_box, expected_terminal  # noqa: E402
from e2e import check_terminal_restored, terminal_run_setup, write_quote_file  # noqa: E402

TITLE, FOOTER, LINES, FRAME, TEXT = b"Terms", b"any key", [b"Every terminal", b"gets its box."], (3, 1), (2, 1)
TEXT_ROWS = 12  # the shell's text before the run; the cursor then stands at row 12, column 0

# (TERM, has an alternate screen, how the box's colours show: the terminal's
# colours, or the monochrome display's attributes where it has no colours)
TERMINALS = [
    ("xterm-256color", True, "16"),
    ("tmux-256color", True, "16"),
    ("screen", True, "16"),
    ("linux", False, "16"),
    ("ansi", False, "16"),
    ("vt220", False, "mono"),
    ("vt100", False, "mono"),
]


def text_line(row):
    return f"row {row:02d}: the text the shell left on the screen before the program ran ....."


def normal_screen():
    """The 80 × 25 cells the shell's text fills before the run."""
    grid = {(c, r): Cell() for c in range(80) for r in range(25)}
    for row in range(TEXT_ROWS):
        for column, glyph in enumerate(text_line(row)):
            grid[(column, row)] = Cell(glyph)
    return grid


def main():
    with terminal_run_setup() as (qotview, failures, directory, pane):
        write_quote_file(directory / "terms.qot", [LINES], title=TITLE, footer=FOOTER, frame=FRAME, text=TEXT)
        box = expected_box(TITLE, FOOTER, LINES, FRAME, TEXT)
        box_cells = {(column - 1, row - 1) for column, row in box}
        print_text = "; ".join(f"echo '{text_line(row)}'" for row in range(TEXT_ROWS))
        for term, alternate, colours in TERMINALS:
            what = f"TERM={term}"
            drawn = expected_terminal(box, 80, 25, colours)
            if alternate:
                while_shown = drawn
                after = normal_screen()
            else:
                while_shown = normal_screen()
                while_shown.update({cell: drawn[cell] for cell in box_cells})
                after = normal_screen()
                after.update({cell: Cell() for cell in box_cells})

            pane.start("/bin/sh", ["-c", f'{print_text}; exec "$0" /ZQ terms', qotview], directory,
                       env={"TERM": term, "COLORTERM": "", "NO_COLOR": ""})
            shown = pane.wait_for(lambda: capture_cells(pane, 80, 25) == while_shown)
            if not shown:
                compare_cells(failures, capture_cells(pane, 80, 25), while_shown, f"{what}: the box")
                failures.check(False, f"{what}: the box as expected:\n{pane.screen_text()}")
                pane.tmux("send-keys", "-t", "qot", "Enter")
                continue
            failures.equal(pane.flag("alternate_on"), "1" if alternate else "0", f"{what}: alternate screen")
            failures.check("$<" not in pane.screen_text(), f"{what}: no padding on the screen")

            pane.tmux("send-keys", "-t", "qot", "Enter")
            failures.equal(pane.exit_status(), 0, f"{what}: exit code")
            check_terminal_restored(pane, failures, what)
            compare_cells(failures, capture_cells(pane, 80, 25), after, f"{what}: after the run")
            failures.check("$<" not in pane.screen_text(), f"{what}: no padding on the screen after the run")
            failures.equal((pane.flag("cursor_x"), pane.flag("cursor_y")), ("0", str(TEXT_ROWS)),
                           f"{what}: the cursor where it stood before the run")


if __name__ == "__main__":
    main()
