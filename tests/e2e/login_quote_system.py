# SPDX-License-Identifier: MIT
"""The login quote in real logins, as an administrator turns it on: the
README's line in /etc/profile.d/qotview-login-quote.sh and appended to
/etc/zsh/zlogin, the script and famous.qot in /usr/share/qotview, qotview in
/usr/local/bin; then `su - nobody` with bash, zsh and dash as its shell runs
the system's own /etc/profile (with everything else in profile.d) or zsh's
/etc/zsh files, as every login does. The interactive login shows the
installed quote once, though it starts in a directory where another user
planted a famous.qot; `su - nobody -c command` on a terminal shows nothing;
and once the package is gone, the lines left behind, the logins say nothing
more than before.

Nothing outside a private mount namespace changes: there each of those
directories is an overlay whose upper layer holds the test's files over the
system's own (a qotview directory the system may have is hidden). Needs
root, unshare, su and overlay mounts; exits 77 (skipped) without them."""

import os
import shlex
import shutil
import subprocess
import sys
from pathlib import Path

from e2e import terminal_run_setup, write_quote_file

SOURCE = Path(__file__).resolve().parents[2]
LINE = "[ -r /usr/share/qotview/login-quote.sh ] && . /usr/share/qotview/login-quote.sh"
INSTALLED = "The installed quote"
PLANTED = b"Planted by another user"
READY = "ready-42"
SKIPPED = 77
# Mounted in the namespace, each over the system's directory of that name.
OVERLAID = ("/usr/share", "/usr/local/share", "/usr/local/bin", "/etc/profile.d", "/etc/zsh")
# Runs in the pane: the overlays, then the login; its arguments are su's.
SETUP = """set -e
for directory in {overlaid}; do
  [ -d "{layers}$directory" ] || continue
  mount -t overlay overlay -o "lowerdir={layers}$directory:$directory" "$directory"
done
exec su "$@"
"""


def hide(directory: Path):
    """Makes `directory` hide the directory of the same name below it."""
    directory.mkdir(parents=True, exist_ok=True)
    os.setxattr(directory, "trusted.overlay.opaque", b"y")


class Layers:
    """The files the administrator adds, as upper layers of OVERLAID."""

    def __init__(self, root: Path, qotview):
        self.root = root
        self.data = root / "usr/share/qotview"
        hide(self.data)
        hide(root / "usr/local/share/qotview")
        (root / "usr/local/bin").mkdir(parents=True)
        self.program = root / "usr/local/bin/qotview"
        (root / "etc/profile.d").mkdir(parents=True)
        (root / "etc/profile.d/qotview-login-quote.sh").write_text(LINE + "\n")
        if Path("/etc/zsh").is_dir():
            (root / "etc/zsh").mkdir()
            zlogin = Path("/etc/zsh/zlogin")
            before = zlogin.read_text() if zlogin.exists() else ""
            (root / "etc/zsh/zlogin").write_text(before + LINE + "\n")
        self.qotview = qotview
        self.install()

    def install(self):
        shutil.copy(SOURCE / "examples/login-quote.sh", self.data / "login-quote.sh")
        write_quote_file(self.data / "famous.qot", [[INSTALLED.encode()]], title=b"Login")
        shutil.copy(self.qotview, self.program)

    def remove(self):
        """As `dpkg -r` leaves it: the program and its data gone, the lines kept."""
        for path in (self.data / "login-quote.sh", self.data / "famous.qot", self.program):
            path.unlink()


def skip_unless(why):
    if why:
        print(f"skipped: {why}")
        sys.exit(SKIPPED)


def unavailable():
    """Why the logins cannot be run here, or None."""
    if os.geteuid() != 0:
        return "needs root"
    for tool in ("unshare", "su", "mount"):
        if shutil.which(tool) is None:
            return f"{tool} is missing"
    if not Path("/etc/profile.d").is_dir():
        return "the system has no /etc/profile.d"
    return None


def overlay_refused(layers: Path):
    """Why no overlay can be mounted in a namespace here, or None."""
    probe = subprocess.run(["unshare", "--mount", "--propagation", "private", "sh", "-c",
                            f"mount -t overlay overlay -o lowerdir={layers}/usr/share:/usr/share /usr/share"],
                           capture_output=True, text=True, timeout=30)
    return None if probe.returncode == 0 else f"no overlay mount in a namespace: {probe.stderr.strip()}"


def main():
    skip_unless(unavailable())
    with terminal_run_setup() as (qotview, failures, directory, pane):
        # nobody reads the layers and starts where the planted file lies.
        directory.parent.chmod(0o755)
        directory.chmod(0o755)
        layers = Layers(directory / "layers", qotview)
        planted = directory / "tmp"
        planted.mkdir(mode=0o755)
        write_quote_file(planted / "famous.qot", [[PLANTED]], title=b"Planted")
        for path in (directory, *directory.rglob("*")):
            path.chmod(path.stat().st_mode | 0o755 if path.is_dir() else path.stat().st_mode | 0o644)
        skip_unless(overlay_refused(layers.root))
        setup = directory / "setup.sh"
        setup.write_text(SETUP.format(overlaid=" ".join(OVERLAID), layers=layers.root))
        shells = [shell for shell in ("bash", "zsh", "dash") if shutil.which(shell)]
        if not Path("/etc/zsh").is_dir() and "zsh" in shells:
            shells.remove("zsh")

        def login(shell, *command):
            """The screen of `su - nobody` with `shell`, once it has run
            `command` or, without one, a line typed at its prompt."""
            su = ["-s", shutil.which(shell), "-", "nobody", *command]
            pane.start("unshare", ["--mount", "--propagation", "private", "sh", str(setup), *su], planted)
            if not command:
                pane.tmux("send-keys", "-t", "qot", "echo ready-$((6*7))", "Enter")
            done = pane.wait_for(lambda: READY in pane.screen_text(), timeout=20)
            text = pane.screen_text()
            failures.check(done, f"{shell}: the login runs {command or 'the typed line'}:\n{text}")
            return text

        def said(text):
            """What the login wrote besides su's own warning (nobody's home
            does not exist), the prompts and the line typed."""
            return [line for line in text.splitlines()
                    if line.strip() and not line.startswith("su: ") and READY not in line
                    and "ready-$((6*7))" not in line and line.strip() not in ("$", "%", "#")
                    and not line.rstrip().endswith(("$", "%", "#"))]

        for shell in shells:
            text = login(shell)
            failures.equal(text.count(INSTALLED), 1, f"{shell}: the installed quote once at login:\n{text}")
            failures.check(PLANTED.decode() not in text, f"{shell}: nothing planted:\n{text}")
            text = login(shell, "-c", "echo ready-$((6*7))")
            failures.equal(said(text), [], f"{shell}: su - nobody -c on a terminal: nothing but the command")
        layers.remove()
        for shell in shells:
            text = login(shell)
            failures.equal(said(text), [], f"{shell}: the package gone: the login as before")
        layers.install()


if __name__ == "__main__":
    main()
