# SPDX-License-Identifier: MIT
"""qotmake's and qotview's shell completion: bash's and zsh's answers for
a table of command lines in a directory of fixture files, and every
subcommand and option that the program's own --help lists offered by both;
qotview's quote names come from every directory of its search path (the
current one, QOTPATH, the user's and the system's data directories). zsh
runs interactively in a tmux pane, where its completion listing is read off
the screen."""

import os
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
source "$1"; function=$2; shift 2
COMP_WORDS=("$@"); COMP_CWORD=$(( $# - 1 ))
"$function" "$1" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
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

# qotview's: its words, then the quote names along its search path. The
# first word, "qotview", is the program under test when run.
QOTVIEW_NAMES = {"a", "B", "famous", "fables", "my quotes", "mine", "site"}
QOTVIEW_CASES = [
    (["qotview", ""], {"/ZQ", "--print", "--list", "--help", "--version"}),
    (["qotview", "--p"], {"--print"}),
    (["qotview", "/ZQ", ""], QOTVIEW_NAMES),
    (["qotview", "/zq", "fa"], {"famous", "fables"}),
    (["qotview", "/ZQ", "famous", ""], set()),                      # one NAME
    (["qotview", "--print", "fa"], {"famous", "fables"}),
    (["qotview", "--print", "--daily", "m"], {"my quotes", "mine"}),
    (["qotview", "--print", "famous", "s"], {"site"}),               # several NAMEs
    (["qotview", "--print", "sub/"], {"sub/deep.qot"}),              # a directory part: files
    (["qotview", "--print", "--d"], {"--daily", "--data-dirs"}),
    (["qotview", "--print", "--color", "=", "a"], {"auto", "always"}),
    (["qotview", "--print", "--color", ""], {"auto", "always", "never"}),
    (["qotview", "--print", "--color=n"], {"--color=never"}),
    (["qotview", "--print", "--width", ""], set()),
    (["qotview", "--list", ""], set()),
    (["qotview", "--help", ""], set()),
]
QOTVIEW_ZSH_CASES = [
    ("qotview ", {"/ZQ", "--print", "--list", "--help", "--version"}, set()),
    ("qotview /ZQ fa", {"famous", "fables"}, {"mine"}),
    ("qotview --print mi", {"mine"}, set()),
    ("qotview --print --da", {"--daily", "--data-dirs"}, set()),  # zsh lists once "--" is typed
    ("qotview --print --color=", {"always", "auto", "never"}, set()),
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


def check_zsh(completions, qotmake, subcommands, scratch, failures, qotview, search):
    if shutil.which("zsh") is None or shutil.which("tmux") is None:
        print("zsh or tmux is missing: the zsh completion is not tried")
        return
    zdotdir = Path(scratch) / "zdotdir"
    zdotdir.mkdir()
    (zdotdir / ".zshrc").write_text(ZSHRC.format(completions=completions))
    # "qotview" on the command line is the program under test.
    bin_dir = Path(scratch) / "bin"
    bin_dir.mkdir()
    (bin_dir / "qotview").symlink_to(qotview)
    pane = TmuxPane(Path(scratch), width=120, height=30)
    try:
        pane.start("zsh", ["-i"], scratch, env={"ZDOTDIR": str(zdotdir), **search,
                                                 "PATH": f"{bin_dir}:{os.environ['PATH']}"})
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
        for typed, shown, hidden in QOTVIEW_ZSH_CASES:
            words = set(zsh_screen(pane, typed, shown).split())
            failures.check(shown <= words and not hidden & words,
                           f"zsh: {typed!r}: {sorted(shown)} shown, {sorted(hidden)} not: {sorted(words)}")
        first, options = qotview_usage(qotview)
        words = set(zsh_screen(pane, "qotview ", first).split())
        failures.check(first <= words, f"zsh offers {sorted(first - words)} for qotview")
        words = set(zsh_screen(pane, "qotview --print --", options).split())
        failures.check(options <= words, f"zsh offers {sorted(options - words)} for qotview --print")
    finally:
        pane.stop()


def bash_answers(script, words, cwd, function="_qotmake", env=None):
    done = subprocess.run(["bash", "-c", BASH_DRIVER, "bash", str(script), function, *words], cwd=cwd,
                          capture_output=True, text=True, timeout=10, env=env)
    return {line for line in done.stdout.splitlines() if line}


def qotview_usage(qotview):
    """The first words of qotview's usage lines, and --print's options."""
    text = subprocess.run([qotview, "--help"], capture_output=True, text=True, timeout=10).stdout
    first, options = set(), set()
    for line in text.split("\n\n")[0].splitlines():
        words = line.replace("Usage:", "").split()
        if words[1] == "--print":
            first.add("--print")
            options |= set(re.findall(r"--[a-z-]+", line)) - {"--print"}
        else:
            first |= {words[1]} | set(re.findall(r"\| (--[a-z]+)", line))
    return first, options


def prepare_qotview(scratch: Path):
    """Quote files in every directory qotview searches; gives the
    environment that points its search there."""
    for name in ("path/famous.qot", "path/my quotes.qot", "data-home/qotview/mine.qot",
                 "data-dirs/qotview/site.qot", "data-dirs/qotview/fables.QOT", "data-dirs/qotview/notes.txt",
                 "sub/deep.qot"):
        (scratch / name).parent.mkdir(parents=True, exist_ok=True)
        (scratch / name).write_text("")
    return {"QOTPATH": str(scratch / "path"), "XDG_DATA_HOME": str(scratch / "data-home"),
            "XDG_DATA_DIRS": str(scratch / "data-dirs")}


def check_qotview_bash(script, qotview, scratch, search, failures):
    env = {**os.environ, **search}
    for words, expected in QOTVIEW_CASES:
        failures.equal(bash_answers(script, [qotview, *words[1:]], scratch, "_qotview", env), expected,
                       f"bash: {words!r}")
    first, options = qotview_usage(qotview)
    failures.equal(first, {"/ZQ", "--print", "--list", "--help", "--version"}, "qotview's usage: its first words")
    offered = bash_answers(script, [qotview, ""], scratch, "_qotview", env)
    failures.check(first <= offered, f"bash offers {sorted(first - offered)} for qotview")
    offered = {o.rstrip("=") for o in bash_answers(script, [qotview, "--print", "-"], scratch, "_qotview", env)}
    failures.check(options <= offered, f"bash offers {sorted(options - offered)} for qotview --print")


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
    if len(sys.argv) != 4:
        print("usage: shell_completion.py COMPLETIONS_DIR QOTMAKE QOTVIEW")
        sys.exit(2)
    completions, qotmake, qotview = Path(sys.argv[1]).resolve(), sys.argv[2], os.path.abspath(sys.argv[3])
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
        search = prepare_qotview(Path(scratch))
        check_qotview_bash(completions / "qotview.bash", qotview, scratch, search, failures)
        check_zsh(completions, qotmake, subcommands, scratch, failures, qotview, search)
    failures.finish()


if __name__ == "__main__":
    main()
