# SPDX-License-Identifier: MIT
"""Dismissing the quote box in a real terminal (a tmux pane): a letter,
Enter, Escape, an arrow key and a mouse click end the run with code 0;
moving the mouse does not; Ctrl-C ends it with "^C" and a death by SIGINT. The
terminal is as it was after every run, and no leftover input reaches the
shell."""

import time

from e2e import check_terminal_restored, terminal_run_setup, write_quote_file


KEYS = [("a letter", "q"), ("Enter", "Enter"), ("Escape", "Escape"), ("an arrow key", "Up"),
        ("a function key", "F1")]

# SGR mouse reports as a terminal sends them: movement, then a left click.
MOTION = ["\x1b[<35;10;5M", "\x1b[<35;60;20M", "\x1b[<35;41;13M"]
CLICK = "\x1b[<0;30;8M\x1b[<0;30;8m"


def run_until_shown(pane, qotview, directory, failures, what):
    pane.start(qotview, ["/ZQ", "dismiss"], directory)
    if not pane.box_shown():
        failures.check(False, f"{what}: the box never showed:\n{pane.screen_text()}")
        return False
    return pane.wait_for(lambda: "Press something." in pane.screen_text())


def main():
    with terminal_run_setup() as (qotview, failures, directory, pane):
        write_quote_file(directory / "dismiss.qot", [[b"Press something."]])

        for what, key in KEYS:
            if not run_until_shown(pane, qotview, directory, failures, what):
                continue
            started = time.monotonic()
            pane.tmux("send-keys", "-t", "qot", key)
            failures.equal(pane.exit_status(), 0, f"{what}: exit code")
            # Escape alone is told from the start of a key sequence within a
            # short delay, not the second that terminal libraries often wait;
            # the bound is that second, so a loaded machine cannot fail it.
            elapsed = time.monotonic() - started
            failures.check(elapsed < 1.0, f"{what}: dismissed after {elapsed:.2f} s")
            check_terminal_restored(pane, failures, what)

        what = "mouse"
        if run_until_shown(pane, qotview, directory, failures, what):
            for report in MOTION:
                pane.tmux("send-keys", "-t", "qot", "-l", report)
                time.sleep(0.1)
            time.sleep(0.5)
            failures.equal(pane.flag("alternate_on"), "1", "mouse: movement leaves the box standing")
            started = time.monotonic()
            pane.tmux("send-keys", "-t", "qot", "-l", CLICK)
            failures.equal(pane.exit_status(), 0, "mouse: a click dismisses")
            # The key reader's own pause after a click is 200 ms; nothing else waits.
            failures.check(time.monotonic() - started < 1.0, "mouse: the click acts at once")
            check_terminal_restored(pane, failures, what)

        what = "Ctrl-C"
        if run_until_shown(pane, qotview, directory, failures, what):
            pane.tmux("send-keys", "-t", "qot", "C-c")
            failures.equal(pane.exit_status(), 130, "Ctrl-C: killed by SIGINT")
            failures.check("^C" in pane.screen_text(), f"Ctrl-C: the line on the screen:\n{pane.screen_text()}")
            check_terminal_restored(pane, failures, what)

        # A key, a mouse report and more keys arrive together: what the
        # program did not use must not be left for the shell to read.
        what = "leftovers"
        leftover = pane.workdir / "leftover"
        reader = (f'"$0" /ZQ dismiss; rc=$?; stty -icanon min 0 time 5; '
                  f'dd bs=256 count=1 of={leftover} 2>/dev/null; exit $rc')
        pane.start("/bin/sh", ["-c", reader, qotview], directory)
        if pane.box_shown() and pane.wait_for(lambda: "Press something." in pane.screen_text()):
            pane.tmux("send-keys", "-t", "qot", "-l", "q\x1b[<35;3;3M\x1b[<0;3;3mzzz\x1b[")
            failures.equal(pane.exit_status(), 0, "leftovers: exit code")
            failures.equal(leftover.read_bytes() if leftover.exists() else None, b"", "leftovers: input left")
        else:
            failures.check(False, f"leftovers: the box never showed:\n{pane.screen_text()}")

if __name__ == "__main__":
    main()
