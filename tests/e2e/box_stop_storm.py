# SPDX-License-Identifier: MIT
"""A stop that does not stop: in a pane without job control, SIGTSTP is
dropped by the system after the program has given the terminal back, so the
program goes on and must set its modes again before it draws. Stops mixed with
a storm of resizes, and a flood of typed Ctrl-Z, must leave the box on the
alternate screen only: the normal screen keeps the text it had, with no trace
of the box."""

import os
import signal
import sys
import time

sys.dont_write_bytecode = True  # keeps the source tree free of caches
from e2e import capture_cells, compare_cells, expected_box, expected_terminal  # noqa: E402
from e2e import check_terminal_restored, terminal_run_setup, write_quote_file  # noqa: E402

# A box as wide as a quote's 255 bytes allow, so that each full redraw is
# about a kilobyte.
TITLE, FOOTER, FRAME, TEXT = b"Storm", b"calm", (14, 1), (15, 1)
LINES = [b"%02d Weathered the storm " % i + b"~" * 46 for i in range(3)]
BEFORE = "text before the run"
SIZES = [(100, 30), (70, 21), (90, 28), (80, 25)]


def resize_storm(pane, pid):
    """4 runs: with the terminal stopped from reading, so that the program's
    writes fill the line and wait, redraws forced by SIGWINCH and a stop in
    the middle of them; then the terminal goes on and is resized."""
    server = int(pane.tmux("display-message", "-p", "#{pid}"))
    for width, height in SIZES:
        os.kill(server, signal.SIGSTOP)
        try:
            for _ in range(4):
                for _ in range(30):
                    os.kill(pid, signal.SIGWINCH)
                    time.sleep(0.002)
                os.kill(pid, signal.SIGTSTP)
                time.sleep(0.01)
        finally:
            os.kill(server, signal.SIGCONT)
        pane.tmux("resize-window", "-t", "qot", "-x", str(width), "-y", str(height))


def typed_stops(pane, pid):
    """1 MiB of Ctrl-Z typed: each one a SIGTSTP from the terminal, none a key."""
    flood = pane.workdir / "flood"
    flood.write_bytes(b"\x1a" * (1 << 20))
    pane.tmux("load-buffer", "-b", "flood", str(flood))
    pane.tmux("paste-buffer", "-d", "-b", "flood", "-t", "qot")


CASES = [("stops in a resize storm", resize_storm), ("typed Ctrl-Z flood", typed_stops)]


def main():
    with terminal_run_setup() as (qotview, failures, directory, pane):
        write_quote_file(directory / "storm.qot", [LINES], title=TITLE, footer=FOOTER, frame=FRAME, text=TEXT)
        expected = expected_terminal(expected_box(TITLE, FOOTER, LINES, FRAME, TEXT), 80, 25)
        for what, storm in CASES:
            # sh -c without -m: no job control, as in a pane whose shell has none.
            pane.start("/bin/sh", ["-c", f'echo "{BEFORE}"; exec "$0" /ZQ storm', qotview], directory)
            if not pane.box_shown():
                failures.check(False, f"{what}: the box never showed:\n{pane.screen_text()}")
                continue
            storm(pane, pane.pid())
            # The flood of stops lasts a while; in the end the box stands
            # again on the alternate screen, exactly as before.
            drawn = pane.wait_for(lambda: pane.flag("alternate_on") == "1"
                                  and capture_cells(pane, 80, 25) == expected, 60)
            if not drawn:
                compare_cells(failures, capture_cells(pane, 80, 25), expected, f"{what}: after the storm")
            failures.check(drawn, f"{what}: the box is drawn again on the alternate screen")
            # Each stop drops the input not yet read, so a key typed while the
            # last stops still arrive may be lost: Enter until the run ends.
            status = None
            for _ in range(20):
                pane.tmux("send-keys", "-t", "qot", "Enter")
                status = pane.exit_status(timeout=2)
                if status is not None:
                    break
            failures.equal(status, 0, f"{what}: exit code")
            if status is not None:
                check_terminal_restored(pane, failures, what)
            normal = pane.screen_text()
            failures.check(normal.startswith(BEFORE + "\n"),
                           f"{what}: the normal screen keeps its text:\n{normal}")
            for trace in ("╔", "║", "Weathered", "~~~"):
                failures.check(trace not in normal, f"{what}: no {trace!r} on the normal screen:\n{normal}")


if __name__ == "__main__":
    main()
