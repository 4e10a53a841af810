# SPDX-License-Identifier: MIT
"""Signals sent while the quote box is on the screen: each ends the run by a
death by that same signal and leaves the terminal exactly as it was; and
Ctrl-C stops a shell loop that runs the program again and again."""

import os
import shlex
import signal

from e2e import check_terminal_restored, terminal_run_setup, write_quote_file


# The shell's $? after a death by signal N is 128 + N.
SIGNALS = [signal.SIGTERM, signal.SIGHUP, signal.SIGQUIT, signal.SIGINT, signal.SIGSEGV, signal.SIGABRT]


def check_loop_stops_at_ctrl_c(qotview, directory, pane, failures):
    """`while true; do qotview ...; done` typed at an interactive shell: one
    Ctrl-C at the box stops the whole loop, as it stops any program's."""
    what = "Ctrl-C in a shell loop"
    pane.start("bash", ["--norc", "--noprofile", "-i"], directory, env={"HISTFILE": "", "PS1": "$ "})
    loop = f"while true; do {shlex.quote(os.fsdecode(qotview))} /ZQ waiting; done"
    pane.tmux("send-keys", "-t", "qot", "-l", loop)
    pane.tmux("send-keys", "-t", "qot", "Enter")
    if not pane.box_shown():
        failures.check(False, f"{what}: the box never showed:\n{pane.screen_text()}")
        return
    pane.tmux("send-keys", "-t", "qot", "C-c")
    # Started again, the box would be back within a blink.
    came_back = pane.wait_for(lambda: pane.flag("alternate_on") == "1", timeout=2)
    failures.check(not came_back, f"{what}: the loop started the program again")
    pane.tmux("send-keys", "-t", "qot", "-l", 'echo "loop ended: $?"')
    pane.tmux("send-keys", "-t", "qot", "Enter")
    failures.check(pane.wait_for(lambda: "loop ended: 130" in pane.screen_text(), timeout=5),
                   f"{what}: the shell's status:\n{pane.screen_text()}")
    pane.tmux("send-keys", "-t", "qot", "-l", "exit")
    pane.tmux("send-keys", "-t", "qot", "Enter")
    failures.check(pane.exit_status() is not None, f"{what}: the shell ends")
    check_terminal_restored(pane, failures, what)


def main():
    with terminal_run_setup() as (qotview, failures, directory, pane):
        write_quote_file(directory / "waiting.qot", [[b"Waiting for a signal."]])
        check_loop_stops_at_ctrl_c(qotview, directory, pane, failures)
        for number in SIGNALS:
            what = signal.Signals(number).name
            pane.start(qotview, ["/ZQ", "waiting"], directory)
            if not pane.box_shown():
                failures.check(False, f"{what}: the box never showed:\n{pane.screen_text()}")
                continue
            os.kill(pane.pid(), number)
            failures.equal(pane.exit_status(), 128 + number, f"{what}: exit status")
            check_terminal_restored(pane, failures, what)
            failures.check("^C" not in pane.screen_text(), f"{what}: no message")


if __name__ == "__main__":
    main()
