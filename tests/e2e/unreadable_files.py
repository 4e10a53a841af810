# SPDX-License-Identifier: MIT
"""Files and directories that cannot be read. `qotview --print` of several
files, some missing, not quote files or unreadable: one line for each on
standard error, the quote from the others (each of their quotes as likely),
exit code 1; nothing readable prints nothing. A directory the search may not
look into is named with "permission denied" by `--print` and by `/ZQ`, where
it would otherwise look missing, and so is a file it may not read by
`--print`; `/ZQ` reports that file as the DOS program does, with the run-time
error of access denied.

Root may read everything, so as root the programs run as user and group
65534 under setpriv; as another user they run as that user."""

import collections
import os
import shutil
import subprocess
import sys
from pathlib import Path

from e2e import Failures, qotview_from_argv, scratch_directory, write_quote_file

NOBODY = 65534


def unprivileged():
    """The command prefix that runs a program without root's powers, or None
    when that is impossible here."""
    if os.geteuid() != 0:
        return []
    if shutil.which("setpriv") is None:
        return None
    return ["setpriv", f"--reuid={NOBODY}", f"--regid={NOBODY}", "--clear-groups"]


def run(prefix, args, cwd, env=None):
    done = subprocess.run([*prefix, *args], cwd=cwd, capture_output=True, timeout=30,
                          stdin=subprocess.DEVNULL, env=env, start_new_session=True)
    return done.returncode, done.stdout.decode(errors="replace"), done.stderr.decode(errors="replace")


def quote_of(printed):
    """The quote in a printed box: its one text line, frame stripped."""
    lines = [line.strip("║ ") for line in printed.split("\n")[1:-2]]
    return " ".join(line for line in lines if line)


def check_partial_print(failures, qotview, directory):
    write_quote_file(directory / "seven.qot", [[f"Seven-{n}".encode()] for n in range(1, 8)], title=b"Seven")
    write_quote_file(directory / "one.qot", [[b"One-1"]], title=b"One")
    (directory / "notes.qot").write_bytes(b"just some text\n")

    code, out, err = run([], [qotview, "--print", "seven", "nonesuch", "one", "./notes"], directory)
    failures.equal(code, 1, "--print with a missing and a bad file: exit code 1")
    failures.check(out.startswith("╔"), f"--print with a missing and a bad file: still prints a box:\n{out}")
    lines = err.splitlines()
    failures.equal(len(lines), 2, f"one line for each file that could not be read: {err!r}")
    failures.check(lines and lines[0].startswith("qotview: nonesuch: no quote file"), f"names nonesuch: {err!r}")
    failures.check(len(lines) > 1 and lines[1].startswith("qotview: ./notes: not a quote file"),
                   f"names ./notes: {err!r}")

    # Every quote of the readable files alike: One-1 is one of 8, about 10 of
    # 80 runs; a pick of a file first would give it half of them.
    runs = 80
    seen = collections.Counter(quote_of(run([], [qotview, "--print", "seven", "nonesuch", "one"], directory)[1])
                               for _ in range(runs))
    failures.equal(sorted(seen), ["One-1"] + [f"Seven-{n}" for n in range(1, 8)],
                   "every quote of the readable files comes")
    failures.check(seen["One-1"] <= 25, f"each quote of the readable files equally likely: {dict(seen)}")

    daily = run([], [qotview, "--print", "--daily", "nonesuch", "one"], directory)
    failures.equal((daily[0], quote_of(daily[1])), (1, "One-1"), "--daily picks from the readable files")

    code, out, err = run([], [qotview, "--print", "nonesuch", "./notes"], directory)
    failures.equal((code, out), (1, ""), "--print with nothing readable: exit code 1, nothing printed")
    failures.equal(len(err.splitlines()), 2, f"--print with nothing readable: one line for each file: {err!r}")


def check_permissions(failures, qotview, directory, prefix):
    """`closed` may not be searched, `readable` holds a file that may not be read."""
    closed = directory / "closed"
    closed.mkdir()
    write_quote_file(closed / "site.qot", [[b"Site"]])
    (directory / "open").mkdir()
    write_quote_file(directory / "open" / "famous.qot", [[b"Famous"]])
    secret = write_quote_file(directory / "open" / "secret.qot", [[b"Secret"]])
    secret.chmod(0o600 if prefix else 0o000)
    closed.chmod(0o700 if prefix else 0o000)
    try:
        env = dict(os.environ, QOTPATH=f"{closed}:{directory / 'open'}")
        cases = [
            # (arguments, exit code, standard error holds)
            (["--print", "site"], 1, f"qotview: site: permission denied: cannot search {closed}/"),
            (["--print", f"{closed}/site"], 1, f"qotview: {closed}/site: permission denied: cannot search {closed}/"),
            (["--print", "secret"], 1, f"qotview: secret: permission denied: cannot read {directory}/open/secret.qot"),
            (["/ZQ", "site"], 0, f"Permission denied: I cannot search {closed}/ for the file site.QOT"),
            (["/ZQ", f"{closed}/site"], 0, f"Permission denied: I cannot search {closed}/ for the file "),
        ]
        for args, code, message in cases:
            got_code, out, err = run(prefix, [qotview, *args], directory, env)
            failures.equal(got_code, code, f"{args}: exit code ({err!r})")
            failures.check(message in err, f"{args}: says {message!r}: {err!r}")
            failures.check("cannot find" not in err and "no quote file" not in err, f"{args}: not 'not found'")
            if args[0] == "--print":
                failures.equal(out, "", f"{args}: nothing printed")

        code, out, err = run(prefix, [qotview, "/ZQ", "secret"], directory, env)
        failures.check(code == 5 and out.startswith("Runtime error 005 at "),
                       f"/ZQ of a file it may not read: access denied ({code}, {out!r}, {err!r})")

        # The login case: one file of two unreadable still gives a quote.
        code, out, err = run(prefix, [qotview, "--print", "site", "famous"], directory, env)
        failures.equal(code, 1, "site unreadable, famous readable: exit code 1")
        failures.equal(quote_of(out), "Famous", "site unreadable, famous readable: famous's quote")
        failures.check("permission denied" in err, f"site unreadable: said: {err!r}")

        # A directory that may not be searched does not matter when the name is found.
        code, out, err = run(prefix, [qotview, "--print", "famous"], directory, env)
        failures.equal((code, err, quote_of(out)), (0, "", "Famous"), "found past a closed directory")
        # Nor is a missing file in open directories said to be a permission problem.
        code, _, err = run(prefix, [qotview, "--print", "nonesuch"], directory,
                           dict(os.environ, QOTPATH=str(directory / "open")))
        failures.check(code == 1 and "no quote file of that name" in err, f"a missing file is not found: {err!r}")
        code, _, err = run(prefix, [qotview, "/ZQ", "nonesuch"], directory,
                           dict(os.environ, QOTPATH=str(directory / "open")))
        failures.check(code == 0 and "I cannot find the file nonesuch.QOT" in err, f"/ZQ nonesuch: {err!r}")
    finally:
        closed.chmod(0o755)
        secret.chmod(0o644)


def main():
    qotview = qotview_from_argv()
    failures = Failures()
    with scratch_directory() as scratch:
        directory = Path(scratch)
        # Another user runs the programs: the scratch tree must be open to them.
        directory.chmod(0o755)
        check_partial_print(failures, qotview, directory)
        prefix = unprivileged()
        if prefix is None:
            print("skipped the permission checks: root without setpriv cannot drop its privileges")
        else:
            probe = run(prefix, ["test", "-x", qotview], directory)
            if probe[0] != 0:
                print(f"skipped the permission checks: user {NOBODY} cannot run {qotview}")
            else:
                check_permissions(failures, qotview, directory, prefix)
    failures.finish()


if __name__ == "__main__":
    sys.exit(main())
