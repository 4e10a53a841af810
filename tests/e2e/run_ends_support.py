"""Shared pieces of the run_ends_* and signals_* end-to-end tests: quote files
written byte by byte (tests/support/quote_bytes.py), runs without a terminal, and runs inside a tmux pane."""

import os
import shlex
import shutil
import subprocess
import sys
import tempfile
import time
from contextlib import contextmanager
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "support"))
from quote_bytes import SIGNATURE, quote_file_bytes  # noqa: E402,F401  (SIGNATURE for the scripts)


def write_quote_file(path: Path, quotes=None, **header):
    path.write_bytes(quote_file_bytes(quotes or [[b"Test quote."]], **header))
    return path


class Failures:
    """Collects failed checks so that one run reports all of them."""

    def __init__(self):
        self.failed = []
        self.passed = 0

    def check(self, condition, what):
        if condition:
            self.passed += 1
        else:
            self.failed.append(what)
            print(f"FAIL: {what}", flush=True)

    def equal(self, got, expected, what):
        self.check(got == expected, f"{what}: got {got!r}, expected {expected!r}")

    def finish(self):
        print(f"{self.passed} passed, {len(self.failed)} failed")
        sys.exit(1 if self.failed else 0)


def run_without_terminal(qotview, args, cwd, timeout=10):
    """Runs qotview in a new session with no controlling terminal, so its
    console lines go to standard error. Gives (exit code, stdout, stderr)."""
    done = subprocess.run([qotview, *args], cwd=cwd, stdin=subprocess.DEVNULL,
                          capture_output=True, timeout=timeout, start_new_session=True)
    return done.returncode, done.stdout, done.stderr


class TmuxPane:
    """One tmux server of its own with one pane of the given size, in which a
    qotview run is started by a script that records the tty settings before
    and after, the program's pid and its exit status."""

    def __init__(self, workdir: Path, width=80, height=25):
        self.workdir = workdir
        self.runs = 0
        self.socket = str(workdir / "tmux0.sock")
        config = workdir / "tmux.conf"
        config.write_text("set -g default-terminal tmux-256color\n"
                          "set -g remain-on-exit on\n"
                          "set -g status off\n")
        self.width, self.height, self.config = width, height, str(config)

    def tmux(self, *args):
        return subprocess.run(["tmux", "-S", self.socket, "-f", self.config, *args],
                              capture_output=True, text=True, timeout=10).stdout

    def start(self, qotview, args, cwd, env=None):
        """Starts `qotview args` in cwd inside a fresh pane."""
        for name in ("pid", "rc", "before", "after"):
            (self.workdir / name).unlink(missing_ok=True)
        w = shlex.quote(str(self.workdir))
        exports = "".join(f"export {k}={shlex.quote(v)}; " for k, v in (env or {}).items())
        command = " ".join(shlex.quote(os.fsdecode(a)) for a in [qotview, *args])
        script = self.workdir / "run.sh"
        script.write_text(encoding="utf-8", errors="surrogateescape", data=
            f"cd {shlex.quote(str(cwd))}\n{exports}\n"
            f"stty -g > {w}/before\n"
            f"sh -c 'echo $$ > {w}/pid.tmp; mv {w}/pid.tmp {w}/pid; exec \"$@\"' sh {command}\n"
            f"echo $? > {w}/rc.tmp; mv {w}/rc.tmp {w}/rc\n"
            f"stty -g > {w}/after\n"
            "sleep 60\n")
        # A server of its own for each run: a new session never meets a
        # server still shutting down.
        self.stop()
        self.runs += 1
        self.socket = str(self.workdir / f"tmux{self.runs}.sock")
        self.tmux("new-session", "-d", "-x", str(self.width), "-y", str(self.height),
                  "-s", "qot", f"sh {shlex.quote(str(script))}")

    def wait_for(self, condition, timeout=10.0):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if condition():
                return True
            time.sleep(0.05)
        return False

    def flag(self, name):
        return self.tmux("display-message", "-p", "-t", "qot", "#{" + name + "}").strip()

    def pid(self):
        self.wait_for(lambda: (self.workdir / "pid").exists())
        return int((self.workdir / "pid").read_text())

    def exit_status(self, timeout=10.0):
        """The shell's $? of the run (128 + n for a death by signal n), or None."""
        path = self.workdir / "rc"
        if not self.wait_for(lambda: path.exists() and (self.workdir / "after").exists(), timeout):
            return None
        return int(path.read_text())

    def tty_settings_kept(self):
        return (self.workdir / "before").read_text() == (self.workdir / "after").read_text()

    def screen_text(self):
        return self.tmux("capture-pane", "-p", "-t", "qot")

    def box_shown(self, timeout=10.0):
        return self.wait_for(lambda: self.flag("alternate_on") == "1", timeout)

    def stop(self):
        self.tmux("kill-server")


RESTORED_FLAGS = {
    "alternate_on": "0", "cursor_flag": "1", "keypad_flag": "0", "keypad_cursor_flag": "0",
    "mouse_any_flag": "0", "mouse_button_flag": "0", "mouse_standard_flag": "0",
    "mouse_all_flag": "0", "mouse_sgr_flag": "0", "mouse_utf8_flag": "0",
}


def check_terminal_restored(pane: TmuxPane, failures: Failures, what: str):
    for name, expected in RESTORED_FLAGS.items():
        failures.equal(pane.flag(name), expected, f"{what}: {name}")
    failures.check(pane.tty_settings_kept(), f"{what}: stty -g unchanged")


@contextmanager
def terminal_run_setup():
    """For a tmux test script: yields (qotview, failures, a directory for the
    quote files, a pane); the pane's server is stopped and the scratch space
    removed afterwards, and the failures are reported."""
    qotview = qotview_from_argv()
    require_tmux()
    failures = Failures()
    with scratch_directory() as scratch:
        directory = Path(scratch) / "files"
        directory.mkdir()
        pane = TmuxPane(Path(scratch))
        try:
            yield qotview, failures, directory, pane
        finally:
            pane.stop()
    failures.finish()


def scratch_directory():
    return tempfile.TemporaryDirectory(prefix="qot_e2e_")


def require_tmux():
    if shutil.which("tmux") is None:
        print("tmux is missing")
        sys.exit(1)


def qotview_from_argv():
    if len(sys.argv) < 2 or not os.access(sys.argv[1], os.X_OK):
        print("usage: SCRIPT path/to/qotview")
        sys.exit(2)
    return os.path.abspath(sys.argv[1])
