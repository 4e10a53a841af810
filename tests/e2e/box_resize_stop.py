# SPDX-License-Identifier: MIT
"""The quote box through a terminal resize and a stop (Ctrl-Z): a resize
draws the box again at the new centre; a stop gives the terminal back as it
was, and on resume the box is set up and drawn again."""


from e2e import (check_pane_cells, check_terminal_restored, expected_box, expected_terminal, RESTORED_FLAGS,
                 shows_box, terminal_run_setup, write_quote_file)


TITLE, FOOTER, LINES, FRAME, TEXT = b"Resize", b"me", [b"Still centred?"], (14, 1), (15, 1)


def check_box(pane, failures, width, height, what):
    expected = expected_terminal(expected_box(TITLE, FOOTER, LINES, FRAME, TEXT), width, height)
    check_pane_cells(pane, failures, expected, what)


def main():
    with terminal_run_setup() as (qotview, failures, directory, pane):
        write_quote_file(directory / "resize.qot", [LINES], title=TITLE, footer=FOOTER, frame=FRAME, text=TEXT)

        what = "resize"
        pane.start(qotview, ["/ZQ", "resize"], directory)
        if shows_box(pane, failures, what):
            check_box(pane, failures, 80, 25, f"{what}: before")
            for width, height in ((120, 40), (70, 21)):
                pane.tmux("resize-window", "-t", "qot", "-x", str(width), "-y", str(height))
                check_box(pane, failures, width, height, f"{what}: at {width}x{height}")
            pane.tmux("send-keys", "-t", "qot", "Enter")
            failures.equal(pane.exit_status(), 0, f"{what}: exit code")
            check_terminal_restored(pane, failures, what)

        # A shell with job control around the run: Ctrl-Z stops the program
        # and gives the terminal to the shell, which brings it back with fg
        # once the test has looked at the stopped state.
        what = "Ctrl-Z"
        pane.start_under_job_control(qotview, ["/ZQ", "resize"], directory)
        if shows_box(pane, failures, what):
            pane.tmux("send-keys", "-t", "qot", "C-z")
            stopped = pane.wait_for(lambda: pane.flag("alternate_on") == "0")
            failures.check(stopped, f"{what}: the normal screen is back while stopped")
            for name, expected in RESTORED_FLAGS.items():
                failures.equal(pane.flag(name), expected, f"{what}: while stopped: {name}")
            pane.resume()
            failures.check(pane.box_shown(), f"{what}: the box is set up again on resume")
            failures.equal(pane.flag("mouse_any_flag"), "1", f"{what}: mouse reporting on again")
            check_box(pane, failures, 80, 25, f"{what}: after resume")
            pane.tmux("send-keys", "-t", "qot", "q")
            failures.equal(pane.exit_status(), 0, f"{what}: exit code")
            check_terminal_restored(pane, failures, what)

if __name__ == "__main__":
    main()
