"""Signals sent while the quote box is on the screen: each ends the run with
its exit status and leaves the terminal exactly as it was."""

import os
import signal

from e2e import check_terminal_restored, terminal_run_setup, write_quote_file


# (signal, the shell's $? afterwards): an end request gives 128 + its number,
# a break 255 with no message, a crash the death by that same signal.
CASES = [
    (signal.SIGTERM, 143),
    (signal.SIGHUP, 129),
    (signal.SIGQUIT, 131),
    (signal.SIGINT, 255),
    (signal.SIGSEGV, 128 + signal.SIGSEGV),
    (signal.SIGABRT, 128 + signal.SIGABRT),
]


def main():
    with terminal_run_setup() as (qotview, failures, directory, pane):
        write_quote_file(directory / "waiting.qot", [[b"Waiting for a signal."]])
        for number, status in CASES:
            what = signal.Signals(number).name
            pane.start(qotview, ["/ZQ", "waiting"], directory)
            if not pane.box_shown():
                failures.check(False, f"{what}: the box never showed:\n{pane.screen_text()}")
                continue
            os.kill(pane.pid(), number)
            failures.equal(pane.exit_status(), status, f"{what}: exit status")
            check_terminal_restored(pane, failures, what)
            failures.check("^C" not in pane.screen_text(), f"{what}: no message")


if __name__ == "__main__":
    main()
