# SPDX-License-Identifier: MIT
"""The quote box on a real terminal (a tmux pane), cell by cell: glyphs,
colours and place at two terminal sizes, and the VGA palette where the
terminal announces 24-bit colour; bytes that would be control
characters shown as their glyphs, with the pane title left alone."""


from e2e import (check_pane_cells, check_terminal_restored, expected_box, expected_terminal, shows_box,
                 terminal_run_setup, TmuxPane, write_quote_file)


# (file name, title, footer, display lines, frame colours, text colours)
QUOTES = [
    # Yellow on red frame, white on light blue text: a bright background.
    ("seven", b"Seventh", b"", [b"abc", b"defgh"], (14, 4), (15, 9)),
    # Light grey on black frame, the start colour: the title's spaces show
    # in the terminal's own colours; control bytes and escapes as glyphs.
    ("glyphs", b"\xc9T\xbb", b"Fin",
     [b"\x01\x1b]2;pwned\x07\x7f\xb0\xb1\xb2\xdb", b"\x1b[2J\x1b[31mred?\x9b1m", b"", b"caf\x82 \xe1\xe3"],
     (7, 0), (0, 7)),
    # The widest box, ten lines (the whole quote line within 255 bytes).
    ("wide", b"", b"W" * 66, [bytes([0x41 + i]) * (2 * i + 1) for i in range(9)] + [b"z" * 70], (11, 1), (0, 3)),
]

# (width, height, the environment, how colours reach the terminal)
TERMINALS = [(80, 25, {}, "16"), (101, 30, {}, "16"), (80, 25, {"COLORTERM": "truecolor"}, "direct")]


def main():
    with terminal_run_setup() as (qotview, failures, directory, pane):
        for name, title, footer, lines, frame, text in QUOTES:
            write_quote_file(directory / f"{name}.qot", [lines], title=title, footer=footer, frame=frame, text=text)
        for width, height, env, colours in TERMINALS:
            sized = TmuxPane(pane.workdir, width, height)
            try:
                for name, title, footer, lines, frame, text in QUOTES:
                    what = f"{name} at {width}x{height} with {colours} colours"
                    sized.start(qotview, ["/ZQ", name], directory, env=env)
                    if not shows_box(sized, failures, what):
                        continue
                    title_before = sized.flag("pane_title")
                    expected = expected_terminal(expected_box(title, footer, lines, frame, text), width, height, colours)
                    check_pane_cells(sized, failures, expected, what)
                    failures.equal(sized.flag("cursor_flag"), "0", f"{what}: cursor hidden")
                    failures.equal(sized.flag("mouse_any_flag"), "1", f"{what}: mouse movement reported")
                    failures.equal(sized.flag("mouse_sgr_flag"), "1", f"{what}: SGR mouse reports")
                    sized.tmux("send-keys", "-t", "qot", "x")
                    failures.equal(sized.exit_status(), 0, f"{what}: exit code")
                    failures.equal(sized.flag("pane_title"), title_before, f"{what}: pane title")
                    check_terminal_restored(sized, failures, what)
            finally:
                sized.stop()


if __name__ == "__main__":
    main()
