# SPDX-License-Identifier: MIT
"""`qotmake show` prints the same cells that qotview draws: for a few quote
files of one quote each, the box that qotview shows centred in a tmux pane
and the box that `qotmake show` prints agree cell by cell, glyphs and
colours alike."""

from e2e import build_quote_file, capture_cells, compare_with_show, qotmake_from_argv, terminal_run_setup

# (name, source text): one quote each, so both programs show the same one.
SOURCES = [
    ("bright", "title: Bright\nfooter: Background\nframe: yellow on red\ntext: white on light-blue\n%\n"
               "A bright background\nwith two lines\n"),
    ("glyphs", "frame: light-cyan on blue\ntext: black on cyan\n%\n"
               "Café ░▒▓ naïve\n\n   ─ indented ─\n"),
    ("padded", "title: A title that is much wider than the text\nfooter: x\n"
               "frame: white on magenta\ntext: light-green on black\n%\nshort\nlines\n"),
]


def main():
    qotmake = qotmake_from_argv()
    with terminal_run_setup() as (qotview, failures, directory, pane):
        for name, source in SOURCES:
            (directory / f"{name}.txt").write_text(source, encoding="utf-8")
            code, errors = build_quote_file(qotmake, directory / f"{name}.txt", directory / f"{name}.qot")
            failures.equal(code, 0, f"{name}: qotmake build ({errors!r})")

            pane.start(qotview, ["/ZQ", name], directory)
            failures.check(pane.box_shown(), f"{name}: qotview shows the box")
            compare_with_show(failures, qotmake, directory / f"{name}.qot", 1, lambda: capture_cells(pane), name)
            pane.tmux("send-keys", "-t", "qot", "Enter")
            failures.check(pane.exit_status() == 0, f"{name}: qotview ends with 0")


if __name__ == "__main__":
    main()
