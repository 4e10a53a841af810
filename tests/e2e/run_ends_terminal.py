# SPDX-License-Identifier: MIT
"""Runs that end in a real terminal (a tmux pane): the console line on the
terminal's normal screen, the run-time error report on it, a read-only quote
file shown and dismissed, and the terminal as it was after each."""


from e2e import check_terminal_restored, show_and_dismiss, terminal_run_setup, write_quote_file


def main():
    with terminal_run_setup() as (qotview, failures, directory, pane):
        write_quote_file(directory / "Locked.QOT", [[b"A read-only file", b"shows all the same."]],
                         title=b"Kept", footer=b"Locked").chmod(0o444)
        (directory / "dir.qot").mkdir()

        # A message goes to the terminal itself, a plain line on its normal screen.
        pane.start(qotview, ["/ZQ", "C:\\DATA\\Famous.TXT"], directory)
        failures.equal(pane.exit_status(), 0, "missing file: exit code")
        failures.check("I cannot find the file C:\\DATA\\Famous.TXT.QOT" in pane.screen_text(),
                       "missing file: the line is on the screen")
        check_terminal_restored(pane, failures, "missing file")

        # Neither a title sequence nor an 8-bit CSI in the name acts on the terminal.
        title_before = pane.flag("pane_title")
        pane.start(qotview, ["/ZQ", b"\x1b]2;x\x07\x9b2J"], directory)
        failures.equal(pane.exit_status(), 0, "escape name: exit code")
        failures.check("I cannot find the file ←]2;x•¢2J.QOT" in pane.screen_text(),
                       f"escape name: the line on the screen:\n{pane.screen_text()}")
        failures.equal(pane.flag("pane_title"), title_before, "escape name: pane title")
        pane.start(qotview, ["/ZQ", b"\x9b2J\x9b1m"], directory)
        failures.equal(pane.exit_status(), 0, "8-bit CSI name: exit code")
        failures.check("I cannot find the file ¢2J¢1m.QOT" in pane.screen_text(),
                       f"8-bit CSI name: glyphs on the screen:\n{pane.screen_text()}")

        # The run-time error report reaches the terminal through standard output.
        pane.start(qotview, ["/ZQ", "dir"], directory)
        failures.equal(pane.exit_status(), 5, "directory: exit code")
        failures.check("Runtime error 005 at " in pane.screen_text(),
                       "directory: the report is on the screen")
        check_terminal_restored(pane, failures, "directory")

        # A read-only quote file is shown and a key dismisses it.
        show_and_dismiss(pane, failures, qotview, ["/zq", "locked"], directory, "shows all the same.",
                         "read-only file")


if __name__ == "__main__":
    main()
