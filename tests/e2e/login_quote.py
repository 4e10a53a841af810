# SPDX-License-Identifier: MIT
"""examples/login-quote.sh in real shells: interactive bash and zsh on a
terminal print the day's quote, once, even when the script is sourced twice
or a shell is started inside the session; `bash -c`, a login shell running a
command, an interactive shell without a terminal (as over scp or rsync) and
a cron-like run print nothing; the user's opt-outs, by environment and by
file, print nothing."""

import os
import shlex
import shutil
import subprocess
from pathlib import Path

from e2e import terminal_run_setup, write_quote_file

SCRIPT = Path(__file__).resolve().parents[2] / "examples" / "login-quote.sh"
QUOTE = b"Quotes at login"
PROMPT = "READY>"


def main():
    with terminal_run_setup() as (qotview, failures, directory, pane):
        write_quote_file(directory / "famous.qot", [[QUOTE]], title=b"Login")
        home = pane.workdir / "home"
        home.mkdir()
        bin_dir = pane.workdir / "bin"
        bin_dir.mkdir()
        (bin_dir / "qotview").symlink_to(qotview)
        script = shlex.quote(str(SCRIPT))
        # Sourced twice, as from both ~/.profile and ~/.bashrc.
        rc = f". {script}\n. {script}\nPS1='{PROMPT} '\nPROMPT='{PROMPT} '\n"
        (home / ".bashrc").write_text(rc)
        (home / ".zshrc").write_text(rc)
        env = {"HOME": str(home), "ZDOTDIR": str(home), "QOTPATH": str(directory),
               "PATH": f"{bin_dir}:{os.environ['PATH']}"}
        env_off = {k: v for k, v in os.environ.items() if k not in ("QOTVIEW_LOGIN_QUOTE", "QOTVIEW_LOGIN_QUOTE_SHOWN")}
        quote = QUOTE.decode()

        def session(shell, extra=None, what=""):
            """Starts an interactive shell in the pane; gives the screen's text
            once its prompt is there."""
            pane.start(shell[0], shell[1:], home, env={**env, **(extra or {})})
            if not failures.check(pane.wait_for(lambda: PROMPT in pane.screen_text()), f"{what}: the prompt comes"):
                print(pane.screen_text())
            return pane.screen_text()

        shells = [("bash", ["bash", "--noprofile", "--rcfile", str(home / ".bashrc"), "-i"])]
        if shutil.which("zsh"):
            shells.append(("zsh", ["zsh", "-i"]))
        else:
            failures.check(False, "zsh is missing (scripts/install-deps.sh installs it)")
        for name, shell in shells:
            text = session(shell, what=name)
            failures.equal(text.count(quote), 1, f"interactive {name}: the quote once:\n{text}")
            failures.check("╔" in text and "Login" in text, f"interactive {name}: in its box:\n{text}")
            # A shell started inside the session stays quiet.
            pane.tmux("send-keys", "-t", "qot", f"{name} -i", "Enter")
            pane.wait_for(lambda: pane.screen_text().count(PROMPT) >= 2, timeout=5)
            pane.tmux("send-keys", "-t", "qot", "echo nested-$((6*7))", "Enter")
            failures.check(pane.wait_for(lambda: "nested-42" in pane.screen_text()), f"{name}: the nested shell runs")
            failures.equal(pane.screen_text().count(quote), 1, f"{name}: no second quote in a nested shell")

            for extra, why in (({"QOTVIEW_LOGIN_QUOTE": "off"}, "QOTVIEW_LOGIN_QUOTE=off"),
                               ({"XDG_CONFIG_HOME": str(home / "config")}, "the opt-out file")):
                if "XDG_CONFIG_HOME" in extra:
                    (home / "config" / "qotview").mkdir(parents=True, exist_ok=True)
                    (home / "config" / "qotview" / "no-login-quote").touch()
                text = session(shell, extra, what=f"{name} with {why}")
                failures.check(quote not in text, f"{name} with {why}: no quote:\n{text}")
            shutil.rmtree(home / "config")

        # Without a terminal or without an interactive shell: nothing at all.
        runs = [
            ("bash -c", ["bash", "-c", f". {script}"]),
            ("a login shell running a command", ["bash", "-l", "-c", f". {script}; true"]),
            ("interactive bash without a terminal", ["bash", "--noprofile", "--rcfile", str(home / ".bashrc"), "-i"]),
            ("sh -c", ["sh", "-c", f". {script}"]),
        ]
        if shutil.which("zsh"):
            runs.append(("zsh -c", ["zsh", "-c", f". {script}"]))
        for what, command in runs:
            done = subprocess.run(command, cwd=home, env={**env_off, **env}, input=b"exit\n",
                                  capture_output=True, timeout=30, start_new_session=True)
            failures.equal(done.stdout, b"", f"{what}: prints nothing")
            failures.check(QUOTE not in done.stderr, f"{what}: nothing on standard error either")
        # In the terminal, but not interactive: as an `ssh host command` or a script.
        pane.start("bash", ["-c", f". {script}; echo done-$((6*7))"], home, env=env)
        failures.equal(pane.exit_status(), 0, "bash -c on a terminal: exit code")
        text = pane.screen_text()
        failures.check("done-42" in text and quote not in text, f"bash -c on a terminal: no quote:\n{text}")


if __name__ == "__main__":
    main()
