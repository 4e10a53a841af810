# SPDX-License-Identifier: MIT
"""The login quote as the README and the manual page turn it on, in real
bash, zsh and dash sessions in a tmux pane: the one line in
/etc/profile.d and /etc/zsh/zlogin (for every user) or in ~/.profile,
~/.bashrc and ~/.zshrc (for one) prints the day's quote once at an
interactive login, and nothing for `bash -c`, a login shell running a
command, a shell in a pipe or without a terminal; a user's opt-out set in
~/.profile after the site-wide line is honoured where the shell has a prompt
hook, the opt-out files and the administrator's switch everywhere; a file
(or a FIFO) named famous.qot in the current directory never replaces the
installed quote; and once the package is removed every line is harmless.

The system is a private one: an install prefix holding qotview, its data
directory with the login script, and an etc/ whose profile runs profile.d as
Debian's does. Each shell reads the startup files in a login's order: bash
and dash through a small file that reads etc/profile then ~/.profile, zsh as
a login shell without the global files, its ~/.zlogin reading etc/zsh/zlogin
first (where zsh reads /etc/zsh/zlogin). Real logins through the system's
own startup files, `su - user -c` among them, are login_quote_system.py's."""

import os
import re
import shlex
import shutil
import subprocess
from pathlib import Path

from e2e import terminal_run_setup, write_quote_file

SOURCE = Path(__file__).resolve().parents[2]
SCRIPT = SOURCE / "examples" / "login-quote.sh"
INSTALLED = b"The installed quote"
MINE = b"My own quote"
PLANTED = b"Planted by another user"
PROMPT = "READY>"
# The line the README and the manual page give, and where they put it.
LINE = "[ -r /usr/share/qotview/login-quote.sh ] && . /usr/share/qotview/login-quote.sh"
SITE_FILES = ("/etc/profile.d/qotview-login-quote.sh", "/etc/zsh/zlogin")
USER_FILES = ("~/.profile", "~/.bashrc", "~/.zshrc")
# Debian's /etc/profile runs every profile.d script.
PROFILE = """for i in {etc}/profile.d/*.sh; do
  if [ -r $i ]; then
    . $i
  fi
done
unset i
"""
# The user's ~/.profile reads ~/.bashrc in bash, as Debian's skeleton does.
USER_PROFILE = """{before}if [ -n "$BASH_VERSION" ] && [ -f "$HOME/.bashrc" ]; then
  . "$HOME/.bashrc"
fi
"""
# Variables from the test's own environment that a login must not inherit.
INHERITED = ("QOTVIEW_LOGIN_QUOTE", "QOTVIEW_LOGIN_FILES", "QOTVIEW_LOGIN_QUOTE_SHOWN", "XDG_CONFIG_HOME",
             "XDG_CONFIG_DIRS", "ENV", "BASH_ENV", "ZDOTDIR", "PROMPT_COMMAND", "QOTPATH")


def unescape_roff(text):
    return text.replace("\\-", "-").replace("\\(aq", "'").replace("\\&", "")


def check_documented(failures):
    """The line and every place it goes are in the README and in the
    manual page, so what the test runs is what they give."""
    readme = (SOURCE / "README.md").read_text()
    manual = unescape_roff((SOURCE / "man" / "qotview.1").read_text())
    for name, text in (("README.md", readme), ("qotview.1", manual)):
        failures.check(LINE in text, f"{name} gives the line {LINE!r}")
        for place in SITE_FILES + USER_FILES:
            failures.check(place in text, f"{name} names {place}")
        mentioned = set(re.findall(r"[\w/.~-]*login-quote\.sh", text))
        failures.equal(mentioned - {"/usr/share/qotview/login-quote.sh", "login-quote.sh",
                                    "/etc/profile.d/qotview-login-quote.sh"}, set(),
                       f"{name}: every path of the script is the installed one")


class System:
    """The private system: prefix/bin/qotview, the package's data directory
    prefix/share/qotview with famous.qot and the login script, an etc/ and a
    user's home."""

    def __init__(self, root: Path, qotview):
        self.root = root
        self.prefix = root / "usr"
        self.etc = root / "etc"
        self.home = root / "home"
        self.data = self.prefix / "share" / "qotview"
        # PATH holds the private qotview and the tools the sessions run,
        # never a directory where qotview might be installed.
        self.tools = root / "tools"
        for directory in (self.tools, self.prefix / "bin", self.data, self.etc / "profile.d", self.etc / "zsh",
                          self.etc / "xdg", self.home / ".local" / "share" / "qotview"):
            directory.mkdir(parents=True, exist_ok=True)
        for tool in ("sh", "bash", "zsh", "dash", "cat", "stty", "mv", "sleep"):
            if shutil.which(tool):
                (self.tools / tool).symlink_to(shutil.which(tool))
        self.qotview = qotview
        self.install()
        write_quote_file(self.data / "famous.qot", [[INSTALLED]], title=b"Login")
        write_quote_file(self.home / ".local" / "share" / "qotview" / "mine.qot", [[MINE]], title=b"Mine")
        (self.etc / "profile").write_text(PROFILE.format(etc=self.etc))
        # The login's order for bash and dash: the system's profile, then the user's.
        self.login_sh = root / "login.sh"
        self.login_sh.write_text(f". {self.etc}/profile\n[ -r \"$HOME/.profile\" ] && . \"$HOME/.profile\"\n"
                                 f"PS1='{PROMPT} '\n")
        # The planted files: where root might stand (/tmp), one a file, one a FIFO.
        self.planted = root / "tmp"
        self.planted.mkdir()
        write_quote_file(self.planted / "famous.qot", [[PLANTED]], title=b"Planted")
        self.fifo_dir = root / "tmp-fifo"
        self.fifo_dir.mkdir()
        os.mkfifo(self.fifo_dir / "famous.qot")

    def install(self):
        shutil.copy(SCRIPT, self.data / "login-quote.sh")
        target = self.prefix / "bin" / "qotview"
        if not target.exists():
            target.symlink_to(self.qotview)

    def line(self):
        return LINE.replace("/usr/share/qotview", str(self.data))

    def set_up(self, site=False, user=(), profile="", zshrc="", files=()):
        """Writes the startup files afresh: the site-wide line (profile.d
        and zlogin), the line in each of `user`'s files, `profile` and
        `zshrc` as the user's own settings before them, and the opt-out
        files named in `files`."""
        for path in (self.etc / "profile.d" / "qotview-login-quote.sh", self.etc / "zsh" / "zlogin"):
            path.unlink(missing_ok=True)
            if site:
                path.write_text(self.line() + "\n")
        lines = {name: self.line() + "\n" if name in user else "" for name in USER_FILES}
        (self.home / ".profile").write_text(USER_PROFILE.format(before=profile + lines["~/.profile"]))
        (self.home / ".bashrc").write_text(lines["~/.bashrc"] + f"PS1='{PROMPT} '\n")
        (self.home / ".zshrc").write_text(zshrc + lines["~/.zshrc"] + f"PROMPT='{PROMPT} '\n")
        (self.home / ".zlogin").write_text(f". {self.etc}/zsh/zlogin\n" if site else "")
        for path in (self.home / ".config" / "qotview" / "no-login-quote",
                     self.etc / "xdg" / "qotview" / "no-login-quote"):
            path.unlink(missing_ok=True)
        for name in files:
            path = self.home / ".config" / "qotview" / "no-login-quote" if name == "user" else \
                self.etc / "xdg" / "qotview" / "no-login-quote"
            path.parent.mkdir(parents=True, exist_ok=True)
            path.touch()

    def env(self, extra=None):
        return {"HOME": str(self.home), "ZDOTDIR": str(self.home), "LANG": "C.UTF-8",
                "PATH": f"{self.prefix / 'bin'}:{self.tools}",
                "XDG_DATA_HOME": str(self.home / ".local" / "share"), "XDG_DATA_DIRS": str(self.prefix / "share"),
                "XDG_CONFIG_DIRS": str(self.etc / "xdg"), **(extra or {})}

    def interactive(self, shell):
        """The command line of an interactive login of `shell`."""
        if shell == "bash":
            return ["bash", "--noprofile", "--rcfile", str(self.login_sh), "-i"]
        if shell == "zsh":
            return ["zsh", "--no-globalrcs", "-l", "-i"]
        return ["dash", "-i"]  # ENV names the login's files

    def command(self, shell):
        """The command line of a login shell running a command."""
        if shell == "zsh":
            return ["zsh", "--no-globalrcs", "-l", "-c", "echo done-$((6*7))"]
        return [shell, "-c", f". {shlex.quote(str(self.login_sh))}; echo done-$((6*7))"]


def main():
    with terminal_run_setup() as (qotview, failures, directory, pane):
        for name in INHERITED:
            os.environ.pop(name, None)
        check_documented(failures)
        system = System(pane.workdir / "system", qotview)
        shells = [shell for shell in ("bash", "zsh", "dash") if shutil.which(shell)]
        failures.equal(shells, ["bash", "zsh", "dash"], "the shells (scripts/install-deps.sh installs them)")

        def login(shell, extra=None, cwd=None, command=None, what="", ready=PROMPT):
            """Starts an interactive login in the pane; gives the screen's
            text once the prompt (or `ready`) is there."""
            argv = command or system.interactive(shell)
            env = system.env({"ENV": str(system.login_sh), **(extra or {})})
            pane.start(argv[0], argv[1:], cwd or system.planted, env=env)
            if not failures.check(pane.wait_for(lambda: ready in pane.screen_text()),
                                  f"{what}: {ready} comes"):
                print(pane.screen_text())
            pane.wait_for(lambda: INSTALLED.decode() in pane.screen_text(), timeout=0.5)
            return pane.screen_text()

        def quotes(text):
            return text.count(INSTALLED.decode()), text.count(MINE.decode())

        # Every recipe in every shell it serves: the quote once, from the
        # package's directory though the login starts where famous.qot was
        # planted, and in its box.
        recipes = [("the site-wide line", {"site": True}, shells),
                   ("~/.profile", {"user": ["~/.profile"]}, ["bash", "dash"]),
                   ("~/.bashrc", {"user": ["~/.bashrc"]}, ["bash"]),
                   ("~/.zshrc", {"user": ["~/.zshrc"]}, ["zsh"]),
                   ("every line at once", {"site": True, "user": USER_FILES}, shells)]
        for recipe, setting, served in recipes:
            system.set_up(**setting)
            for shell in served:
                what = f"{shell}, {recipe}"
                text = login(shell, what=what)
                failures.equal(quotes(text), (1, 0), f"{what}: the installed quote once:\n{text}")
                failures.check("╔" in text and "Login" in text and PLANTED.decode() not in text,
                               f"{what}: in the installed file's box:\n{text}")

        system.set_up(site=True)
        for shell in shells:
            # A FIFO named famous.qot where the login starts is passed over too.
            text = login(shell, cwd=system.fifo_dir, what=f"{shell} beside a FIFO")
            failures.equal(quotes(text), (1, 0), f"{shell} beside a FIFO: the installed quote:\n{text}")
            # A shell started inside the session stays quiet.
            pane.tmux("send-keys", "-t", "qot", shlex.join(system.interactive(shell)), "Enter")
            pane.wait_for(lambda: pane.screen_text().count(PROMPT) >= 2, timeout=5)
            pane.tmux("send-keys", "-t", "qot", "echo nested-$((6*7))", "Enter")
            failures.check(pane.wait_for(lambda: "nested-42" in pane.screen_text()), f"{shell}: the nested shell runs")
            failures.equal(quotes(pane.screen_text()), (1, 0), f"{shell}: no second quote in a nested shell")
            # Standard output into a pipe: nothing.
            command = ["sh", "-c", f"{shlex.join(system.interactive(shell))} | cat"]
            text = login(shell, command=command, what=f"{shell} | cat")
            failures.equal(quotes(text), (0, 0), f"{shell} | cat: no quote:\n{text}")

        # The user's settings after the site-wide line: at the prompt in bash
        # and zsh; dash decides as the line is read, where only the opt-out
        # files and the login's own environment count.
        settings = [
            ("QOTVIEW_LOGIN_QUOTE=off in the user's files", {"profile": "QOTVIEW_LOGIN_QUOTE=off\n",
                                                            "zshrc": "QOTVIEW_LOGIN_QUOTE=off\n"},
             {}, ["bash", "zsh"], (0, 0)),
            ("QOTVIEW_LOGIN_FILES=mine in the user's files", {"profile": "QOTVIEW_LOGIN_FILES=mine\n",
                                                             "zshrc": "QOTVIEW_LOGIN_FILES=mine\n"},
             {}, ["bash", "zsh"], (0, 1)),
            ("QOTVIEW_LOGIN_QUOTE=off from the login", {}, {"QOTVIEW_LOGIN_QUOTE": "off"}, shells, (0, 0)),
            ("QOTVIEW_LOGIN_FILES=mine from the login", {}, {"QOTVIEW_LOGIN_FILES": "mine"}, shells, (0, 1)),
            ("QOTVIEW_LOGIN_FILES naming a path", {}, {"QOTVIEW_LOGIN_FILES": "./famous"}, shells, (0, 0)),
            ("the user's opt-out file", {"files": ["user"]}, {}, shells, (0, 0)),
            ("the administrator's switch", {"files": ["site"]}, {}, shells, (0, 0)),
        ]
        for what, setting, extra, served, expected in settings:
            system.set_up(site=True, **setting)
            for shell in served:
                text = login(shell, extra, what=f"{shell}, {what}")
                failures.equal(quotes(text), expected, f"{shell}, {what}:\n{text}")
                failures.check(PLANTED.decode() not in text, f"{shell}, {what}: nothing planted:\n{text}")

        # No terminal, or no interactive shell: nothing at all.
        system.set_up(site=True, user=USER_FILES)
        for shell in shells:
            for what, command, stdin in (
                    ("a login shell running a command", system.command(shell), b""),
                    ("an interactive shell reading a pipe", system.interactive(shell), b"echo done-$((6*7))\n")):
                done = subprocess.run([shutil.which(command[0]), *command[1:]], cwd=system.planted,
                                      env={**os.environ, **system.env(
                                      {"ENV": str(system.login_sh)})}, input=stdin, capture_output=True,
                                      timeout=30, start_new_session=True)
                failures.check(b"done-42" in done.stdout, f"{shell}, {what}: runs ({done.stdout!r})")
                failures.check(INSTALLED not in done.stdout + done.stderr, f"{shell}, {what}: no quote")
        text = login("bash", command=system.command("bash"), what="bash -c on a terminal", ready="done-42")
        failures.equal(quotes(text), (0, 0), f"bash -c on a terminal: no quote:\n{text}")

        # The package removed, every line left behind: logins as before,
        # without a word; the script without the program: the same.
        for what, remove in (("the program gone", lambda: (system.prefix / "bin" / "qotview").unlink()),
                             ("the package gone", lambda: (system.data / "login-quote.sh").unlink())):
            remove()
            for shell in shells:
                text = login(shell, what=f"{shell}, {what}")
                lines = [line for line in text.splitlines() if line.strip()]
                failures.check(lines and all(line.strip() == PROMPT for line in lines),
                               f"{shell}, {what}: the prompt and nothing else:\n{text}")
        system.install()


if __name__ == "__main__":
    main()
