# SPDX-License-Identifier: MIT
"""A waiting box sleeps: while nothing happens the program makes no wake-ups
(no voluntary context switches), with mouse reporting on and off; a mouse
movement, a resize and a stop with its resume are acted on at once, and then
it sleeps again."""

import time
from pathlib import Path

from e2e import check_pane_cells, expected_box, expected_terminal, shows_box, terminal_run_setup, write_quote_file

TITLE, FOOTER, LINES, FRAME, TEXT = b"Waiting", b"any key", [b"Nothing happens."], (14, 1), (15, 1)
IDLE_SECONDS = 2.0
MOTION = "\x1b[<35;10;5M"  # an SGR report of the pointer moved to column 10, row 5


def voluntary_switches(pid):
    for line in Path(f"/proc/{pid}/status").read_text().splitlines():
        if line.startswith("voluntary_ctxt_switches:"):
            return int(line.split()[1])
    return None


def check_sleeps(pid, failures, what):
    """No wake-ups over IDLE_SECONDS, once what the program was doing has had
    a moment to end."""
    time.sleep(0.3)
    before = voluntary_switches(pid)
    time.sleep(IDLE_SECONDS)
    failures.equal(voluntary_switches(pid) - before, 0, f"{what}: wake-ups in {IDLE_SECONDS:g} s")


def program_pid(shell_pid):
    """The one child of the shell that runs the program."""
    children = Path(f"/proc/{shell_pid}/task/{shell_pid}/children")
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline:
        pids = children.read_text().split()
        if pids:
            return int(pids[0])
        time.sleep(0.05)
    return None


def check_box(pane, failures, width, height, what):
    expected = expected_terminal(expected_box(TITLE, FOOTER, LINES, FRAME, TEXT), width, height)
    return check_pane_cells(pane, failures, expected, what)


def mouse_on(qotview, directory, pane, failures):
    what = "mouse on"
    pane.start(qotview, ["/ZQ", "waiting"], directory)
    if not shows_box(pane, failures, what) or not check_box(pane, failures, 80, 25, what):
        return
    pid = pane.pid()
    check_sleeps(pid, failures, what)
    pane.tmux("send-keys", "-t", "qot", "-l", MOTION)
    check_sleeps(pid, failures, f"{what}: after a mouse movement")
    failures.equal(pane.flag("alternate_on"), "1", f"{what}: the movement leaves the box standing")
    pane.tmux("resize-window", "-t", "qot", "-x", "100", "-y", "31")
    if check_box(pane, failures, 100, 31, f"{what}: drawn again after a resize"):
        check_sleeps(pid, failures, f"{what}: after a resize")
    pane.tmux("send-keys", "-t", "qot", "Enter")
    failures.equal(pane.exit_status(), 0, f"{what}: exit code")


def mouse_off(qotview, directory, pane, failures):
    what = "mouse off (TERM=vt220)"
    pane.start(qotview, ["/ZQ", "waiting"], directory, env={"TERM": "vt220"})
    if not pane.wait_for(lambda: LINES[0].decode() in pane.screen_text()):
        failures.check(False, f"{what}: the box never showed:\n{pane.screen_text()}")
        return
    check_sleeps(pane.pid(), failures, what)
    pane.tmux("send-keys", "-t", "qot", "Enter")
    failures.equal(pane.exit_status(), 0, f"{what}: exit code")


def stopped_and_resumed(qotview, directory, pane, failures):
    what = "Ctrl-Z and fg"
    pane.start_under_job_control(qotview, ["/ZQ", "waiting"], directory)
    if not shows_box(pane, failures, what):
        return
    pid = program_pid(pane.pid())
    pane.tmux("send-keys", "-t", "qot", "C-z")
    failures.check(pane.wait_for(lambda: pane.flag("alternate_on") == "0"), f"{what}: stopped")
    pane.resume()
    if shows_box(pane, failures, f"{what}: set up again") and check_box(pane, failures, 80, 25, what):
        check_sleeps(pid, failures, f"{what}: after the resume")
    pane.tmux("send-keys", "-t", "qot", "q")
    failures.equal(pane.exit_status(), 0, f"{what}: exit code")


def main():
    with terminal_run_setup() as (qotview, failures, directory, pane):
        write_quote_file(directory / "waiting.qot", [LINES], title=TITLE, footer=FOOTER, frame=FRAME, text=TEXT)
        mouse_on(qotview, directory, pane, failures)
        mouse_off(qotview, directory, pane, failures)
        stopped_and_resumed(qotview, directory, pane, failures)


if __name__ == "__main__":
    main()
