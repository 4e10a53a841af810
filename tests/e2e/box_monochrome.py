# SPDX-License-Identifier: MIT
"""The quote box on a terminal shown as a monochrome display: with NO_COLOR
set, or a terminal type without colours, the program sees video mode 7 and
the cells follow the monochrome rules (reverse, underline, bold, invisible)
in the terminal's own colours. A terminal type that cannot place its cursor
ends the run with one line and exit code 1."""


from e2e import (check_pane_cells, check_terminal_restored, expected_box, expected_terminal, shows_box,
                 terminal_run_setup, write_quote_file)


# (file name, title, footer, lines, frame colours, text colours)
QUOTES = [
    # Black on light grey frame: attribute 70h, reverse. Light blue text on
    # black: 09h, underlined and bold.
    ("reverse", b"Mono", b"Seven", [b"Underlined and bold", b"\xb0\xb1\xb2 \x1b"], (0, 7), (9, 0)),
    # White on black frame: 0Fh, bold. Black on black text: 00h, not shown.
    ("hidden", b"Bold", b"", [b"You cannot see this."], (15, 0), (0, 0)),
]

TERMINALS = [
    ("NO_COLOR", {"NO_COLOR": "1"}),
    ("a terminal without colours", {"TERM": "xterm-mono"}),
]


def main():
    with terminal_run_setup() as (qotview, failures, directory, pane):
        for name, title, footer, lines, frame, text in QUOTES:
            write_quote_file(directory / f"{name}.qot", [lines], title=title, footer=footer, frame=frame, text=text)
        for terminal, env in TERMINALS:
            for name, title, footer, lines, frame, text in QUOTES:
                what = f"{name} with {terminal}"
                pane.start(qotview, ["/ZQ", name], directory, env=env)
                if not shows_box(pane, failures, what):
                    continue
                expected = expected_terminal(expected_box(title, footer, lines, frame, text), 80, 25, colours="mono")
                check_pane_cells(pane, failures, expected, what)
                pane.tmux("send-keys", "-t", "qot", "Escape")
                failures.equal(pane.exit_status(), 0, f"{what}: exit code")
                check_terminal_restored(pane, failures, what)

        what = "TERM=dumb"
        pane.start(qotview, ["/ZQ", "reverse"], directory, env={"TERM": "dumb"})
        failures.equal(pane.exit_status(), 1, f"{what}: exit code")
        failures.check("cannot show the quote box" in pane.screen_text(),
                       f"{what}: the reason on the screen:\n{pane.screen_text()}")
        check_terminal_restored(pane, failures, what)


if __name__ == "__main__":
    main()
