# SPDX-License-Identifier: MIT
"""qotmake's shell completion: bash's and zsh's answers for a table of
command lines in a directory of fixture files, and every subcommand and
option that qotmake's own --help lists offered by both. zsh runs
interactively in a tmux pane, where its completion listing is read off the
screen."""

import re
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

sys.dont_write_bytecode = True  # keeps the source tree free of caches
sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "support"))
from e2e import Failures, TmuxPane  # noqa: E402

# Runs the completion function the way bash does for the words given (the
# last one is the word being completed) and prints the answers, one a line.
BASH_DRIVER = r'''
source "$1"; shift
COMP_WORDS=("$@"); COMP_CWORD=$(( $# - 1 ))
_qotmake
printf '%s\n' "${COMPREPLY[@]}"
'''

# (words, the answers); "" is the empty word being completed.
CASES = [
    (["qotmake", ""], {"build", "check", "dump", "list", "show", "--help", "--version"}),
    (["qotmake", "s"], {"show"}),
    (["qotmake", "show", ""], {"a.qot", "B.QOT", "sub"}),           # quote files and directories
    (["qotmake", "check", "a.qot", ""], {"a.qot", "B.QOT", "sub"}),
    (["qotmake", "build", ""], {"a.qot", "B.QOT", "notes.txt", "sub"}),  # a source is any file
    (["qotmake", "build", "-o", ""], {"a.qot", "B.QOT", "sub"}),
    (["qotmake", "build", "--output", "B"], {"B.QOT"}),
    (["qotmake", "dump", "-o", "n"], {"notes.txt"}),                # dump writes source text
    (["qotmake", "build", "--frame", "ye"], {"yellow,"}),
    (["qotmake", "build", "--text", "white,light-b"], {"white,light-blue"}),
    (["qotmake", "build", "--title", ""], set()),
    (["qotmake", "show", "--color", "=", ""], {"auto", "always", "never"}),
    (["qotmake", "show", "--color", "=", "n"], {"never"}),
    (["qotmake", "show", "--color=a"], {"--color=auto", "--color=always"}),
    (["qotmake", "show", "--q"], {"--quote"}),
    (["qotmake", "list", "--"], {"--match", "--ignore-case", "--help"}),
    (["qotmake", "dump", "-"], {"-o", "--output", "--encoding", "--crlf", "-h", "--help"}),
    (["qotmake", "build", "--encoding", "CP"], {"CP437", "CP850"}),
    (["qotmake", "dump", "--encoding", "w"], {"windows-1252"}),
]


# (what is typed before Tab, words the listing or the completed line must
# show, words it must not show)
ZSH_CASES = [
    ("qotmake ", {"build", "check", "dump", "list", "show"}, set()),
    ("qotmake show ", {"a.qot", "B.QOT", "sub/"}, {"notes.txt"}),
    ("qotmake build ", {"a.qot", "notes.txt", "sub/"}, set()),
    ("qotmake build -o ", {"a.qot", "B.QOT"}, {"notes.txt"}),
    ("qotmake build --frame=yellow,bl", {"black", "blue"}, {"white"}),
    ("qotmake show --color=", {"always", "auto", "never"}, set()),
    ("qotmake list --ma", {"--match="}, set()),
    ("qotmake build --encoding=CP", {"CP437", "CP850"}, {"UTF-8"}),
]

ZSHRC = """fpath=({completions} $fpath)
autoload -U compinit && compinit -u -D
PS1='> '
"""


def zsh_screen(pane, typed, wanted):
    """The pane's text once zsh has answered Tab after `typed`, starting from
    an empty line on a clear screen."""
    pane.tmux("send-keys", "-t", "qot", "C-c")
    pane.tmux("send-keys", "-t", "qot", "C-l")
    pane.wait_for(lambda: pane.screen_text().strip() == ">")
    pane.tmux("send-keys", "-t", "qot", "-l", typed)
    pane.tmux("send-keys", "-t", "qot", "Tab")
    pane.wait_for(lambda: wanted <= set(pane.screen_text().split()), timeout=5)
    return pane.screen_text()


def check_zsh(completions, qotmake, subcommands, scratch, failures):
    if shutil.which("zsh") is None or shutil.which("tmux") is None:
        print("zsh or tmux is missing: the zsh completion is not tried")
        return
    zdotdir = Path(scratch) / "zdotdir"
    zdotdir.mkdir()
    (zdotdir / ".zshrc").write_text(ZSHRC.format(completions=completions))
    pane = TmuxPane(Path(scratch), width=120, height=30)
    try:
        pane.start("zsh", ["-i"], scratch, env={"ZDOTDIR": str(zdotdir)})
        # Ctrl-C before zsh runs would end the script the pane runs it from.
        failures.check(pane.wait_for(lambda: pane.screen_text().startswith(">"), timeout=30),
                       f"zsh starts: {pane.screen_text()!r}")
        for typed, shown, hidden in ZSH_CASES:
            words = set(zsh_screen(pane, typed, shown).split())
            failures.check(shown <= words and not hidden & words,
                           f"zsh: {typed!r}: {sorted(shown)} shown, {sorted(hidden)} not: {sorted(words)}")
        for subcommand in subcommands:
            listed = help_options(qotmake, subcommand)
            words = set(zsh_screen(pane, f"qotmake {subcommand} -", listed).split())
            failures.check(listed <= words, f"zsh offers {sorted(listed - words)} for {subcommand}")
    finally:
        pane.stop()


def bash_answers(script, words, cwd):
    done = subprocess.run(["bash", "-c", BASH_DRIVER, "bash", str(script), *words], cwd=cwd,
                          capture_output=True, text=True, timeout=10)
    return {line for line in done.stdout.splitlines() if line}


def help_options(qotmake, *subcommand):
    """The subcommands and the options that `qotmake [SUB] --help` lists."""
    text = subprocess.run([qotmake, *subcommand, "--help"], capture_output=True, text=True,
                          timeout=10).stdout
    names, section = set(), None
    for line in text.splitlines():
        if line and not line.startswith(" "):
            section = line.rstrip(":")
        elif section in ("Options", "Subcommands") and line.strip():
            first = line.split()[0]
            if section == "Subcommands" or first.startswith("-"):
                names.update(re.split(r"[=\[{]", name)[0] for name in first.split(","))
    return names


def main():
    if len(sys.argv) != 3:
        print("usage: shell_completion.py COMPLETIONS_DIR QOTMAKE")
        sys.exit(2)
    completions, qotmake = Path(sys.argv[1]).resolve(), sys.argv[2]
    bash_script = completions / "qotmake.bash"
    failures = Failures()
    with tempfile.TemporaryDirectory(prefix="qot_completion_") as scratch:
        for name in ("a.qot", "B.QOT", "notes.txt"):
            (Path(scratch) / name).write_text("")
        (Path(scratch) / "sub").mkdir()
        for words, expected in CASES:
            failures.equal(bash_answers(bash_script, words, scratch), expected, f"bash: {words!r}")

        top = help_options(qotmake)
        subcommands = sorted(n for n in top if not n.startswith("-"))
        failures.check(set(subcommands) <= bash_answers(bash_script, ["qotmake", ""], scratch),
                       f"bash offers every subcommand of {subcommands}")
        for subcommand in subcommands:
            listed = help_options(qotmake, subcommand)
            offered = bash_answers(bash_script, ["qotmake", subcommand, "-"], scratch)
            offered = {o.rstrip("=") for o in offered}
            failures.check(listed <= offered, f"bash offers {sorted(listed - offered)} for {subcommand}")
        check_zsh(completions, qotmake, subcommands, scratch, failures)
    failures.finish()


if __name__ == "__main__":
    main()
