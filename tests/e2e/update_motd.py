# SPDX-License-Identifier: MIT
"""examples/update-motd-quote run as pam_motd runs the scripts of
/etc/update-motd.d: through `run-parts --lsbsysinit`, in a new session
without a terminal, standard input from /dev/null and an environment
emptied with `env -i` but for PATH. It prints the day's quote as plain text
within 78 columns, from the package's data directory even where the current
directory has a file of the name planted, and nothing, with exit code 0,
once qotview or the quote files are gone.

Besides PATH, the environment holds XDG_DATA_DIRS alone, pointing at the
test's own data directory, so that no quote file installed on the machine
can answer."""

import os
import shutil
import subprocess
import sys
from pathlib import Path

sys.dont_write_bytecode = True  # keeps the source tree free of caches
from e2e import Failures, qotview_from_argv, scratch_directory, write_quote_file

SCRIPT = Path(__file__).resolve().parents[2] / "examples" / "update-motd-quote"
WIDTH = 78
# The widest box a quote file can give: a 70-character title and line.
QUOTES = [[b"A" * 70, b"  -- the first"], [b"Second quote of the package.", b"  -- the second"]]


def run_motd(directory: Path, path, xdg_data_dirs, cwd):
    """What pam_motd gets from the directory's scripts: (exit code, stdout, stderr)."""
    env = ["env", "-i", f"PATH={path}", f"XDG_DATA_DIRS={xdg_data_dirs}"]
    runner = shutil.which("run-parts")
    command = [*env, runner, "--lsbsysinit", str(directory)] if runner else [*env, str(directory / "60-qotview")]
    done = subprocess.run(command, cwd=cwd, stdin=subprocess.DEVNULL, capture_output=True, timeout=30,
                          start_new_session=True)
    return done.returncode, done.stdout, done.stderr


def main():
    qotview = qotview_from_argv()
    failures = Failures()
    with scratch_directory() as scratch:
        root = Path(scratch)
        motd = root / "update-motd.d"
        motd.mkdir()
        shutil.copy(SCRIPT, motd / "60-qotview")
        (motd / "60-qotview").chmod(0o755)
        failures.check(os.access(SCRIPT, os.X_OK), "the example is executable")
        data = root / "share" / "qotview"
        data.mkdir(parents=True)
        write_quote_file(data / "famous.qot", QUOTES, title=b"T" * 70, footer=b"Words to live by")
        bin_dir, tools = root / "bin", root / "tools"
        bin_dir.mkdir()
        tools.mkdir()
        (bin_dir / "qotview").symlink_to(qotview)
        for tool in ("sh",):
            (tools / tool).symlink_to(shutil.which(tool))
        planted = root / "tmp"
        planted.mkdir()
        write_quote_file(planted / "famous.qot", [[b"Planted by another user"]])
        path = f"{bin_dir}:{tools}"

        code, out, err = run_motd(motd, path, root / "share", planted)
        failures.equal((code, err), (0, b""), "exit code and standard error")
        # With no locale, as pam_motd gives it, the frame is ASCII.
        expected = subprocess.run([qotview, "--print", "--daily", f"--width={WIDTH}", "--color=never",
                                   str(data / "famous")], capture_output=True, timeout=10,
                                  env={"PATH": os.environ["PATH"]}).stdout
        failures.equal(out, expected, "the day's quote of the package's file, at 78 columns, no colour")
        text = out.decode("ascii", errors="replace")
        failures.check(text.startswith("+") and all(b < 0x80 for b in out) and "\x1b" not in text,
                       f"a plain ASCII box:\n{text}")
        failures.check(all(len(line) <= WIDTH for line in text.splitlines()), f"no line over {WIDTH}:\n{text}")

        # Gone: the program, or the quote files. Nothing, exit code 0.
        for what, run_path, data_dirs in (("qotview missing", str(tools), root / "share"),
                                          ("the quote files missing", path, root / "nothing")):
            code, out, err = run_motd(motd, run_path, data_dirs, planted)
            failures.equal((code, out, err), (0, b"", b""), f"{what}: silent, exit code 0")
    failures.finish()


if __name__ == "__main__":
    main()
