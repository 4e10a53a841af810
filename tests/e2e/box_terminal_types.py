# SPDX-License-Identifier: MIT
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


def normal_screen(width=80, height=25):
    """The cells the shell's text fills before the run."""
    grid = {(c, r): Cell() for c in range(width) for r in range(height)}
    for row in range(TEXT_ROWS):
        for column, glyph in enumerate(text_line(row)):
            grid[(column, row)] = Cell(glyph)
    return grid


def box_cells_at(box, width, height):
    """The box's cells on a width × height terminal, as vt100 shows them."""
    grid = expected_terminal(box, width, height, "mono")
    column_offset, row_offset = int((width - 80) / 2), int((height - 25) / 2)
    places = [(column - 1 + column_offset, row - 1 + row_offset) for column, row in box]
    return {place: grid[place] for place in places}


def moves_and_stops_on_the_normal_screen(qotview, failures, directory, pane, box, print_text):
    """vt100, with job control: a resize blanks the box's old place and draws
    it at the new middle; Ctrl-Z blanks it and puts the cursor back for the
    shell; fg draws it again."""
    what = "TERM=vt100 resized and stopped"
    pane.start_under_job_control(qotview, ["/ZQ", "terms"], directory, before=f"{print_text}; ",
                                 env={"TERM": "vt100", "COLORTERM": "", "NO_COLOR": ""})
    old_place, new_place = box_cells_at(box, 80, 25), box_cells_at(box, 100, 30)
    if not pane.wait_for(lambda: capture_cells(pane, 80, 25) == {**normal_screen(), **old_place}):
        failures.check(False, f"{what}: the box never showed:\n{pane.screen_text()}")
        return
    pane.tmux("resize-window", "-t", "qot", "-x", "100", "-y", "30")
    blank = {cell: Cell() for cell in [*old_place, *new_place]}
    moved = {**normal_screen(100, 30), **blank, **new_place}
    pane.wait_for(lambda: capture_cells(pane, 100, 30) == moved)
    compare_cells(failures, capture_cells(pane, 100, 30), moved, f"{what}: moved to the new middle")

    pane.tmux("send-keys", "-t", "qot", "C-z")
    stopped = {**normal_screen(100, 30), **blank}
    pane.wait_for(lambda: capture_cells(pane, 100, 30) == stopped)
    compare_cells(failures, capture_cells(pane, 100, 30), stopped, f"{what}: while stopped")
    failures.equal((pane.flag("cursor_x"), pane.flag("cursor_y")), ("0", str(TEXT_ROWS)),
                   f"{what}: the cursor back for the shell while stopped")
    pane.resume()
    pane.wait_for(lambda: capture_cells(pane, 100, 30) == moved)
    compare_cells(failures, capture_cells(pane, 100, 30), moved, f"{what}: drawn again on fg")
    pane.tmux("send-keys", "-t", "qot", "Enter")
    failures.equal(pane.exit_status(), 0, f"{what}: exit code")
    compare_cells(failures, capture_cells(pane, 100, 30), stopped, f"{what}: after the run")
    failures.equal((pane.flag("cursor_x"), pane.flag("cursor_y")), ("0", str(TEXT_ROWS)),
                   f"{what}: the cursor where it stood before the run")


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
        moves_and_stops_on_the_normal_screen(qotview, failures, directory, pane, box, print_text)


if __name__ == "__main__":
    main()
