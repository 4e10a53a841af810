"""What a user installs: `cmake --install` into a prefix, after which
`qotview /ZQ famous` works from any directory, and the Debian package from
`cpack -G DEB`: its control data and file list, and the programs run from a
scratch root it is unpacked into (dpkg -x).

One Release build of the two programs serves both: it is configured first
with a scratch prefix, then with /usr for the package; the new prefix
recompiles only the file that holds the data directory."""

import os
import shutil
import subprocess
import sys
from pathlib import Path

sys.dont_write_bytecode = True  # keeps the source tree free of caches
sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "support"))
from e2e import Failures, TmuxPane, run_without_terminal, scratch_directory  # noqa: E402

# Every file installed, relative to the prefix.
INSTALLED = {
    "bin/qotview", "bin/qotmake",
    "share/man/man1/qotview.1", "share/man/man1/qotmake.1",
    "share/qotview/famous.qot", "share/qotview/famous.txt", "share/doc/qotview/examples/login-quote.sh",
    "share/bash-completion/completions/qotmake", "share/zsh/vendor-completions/_qotmake",
}
THIRD_QUOTE = "Lost time is never found again."


def run(*command, **kwargs):
    print("+", " ".join(str(c) for c in command), flush=True)
    return subprocess.run([str(c) for c in command], check=True, **kwargs)


def configure_and_build(source, build, generator, launcher, prefix):
    options = [f"-DCMAKE_INSTALL_PREFIX={prefix}", "-DCMAKE_BUILD_TYPE=Release", "-DQOT_TESTS=OFF",
               "-DQOT_DOS_CHECK=OFF"]
    if launcher:
        options.append(f"-DCMAKE_CXX_COMPILER_LAUNCHER={launcher}")
    run("cmake", "-S", source, "-B", build, "-G", generator, *options, stdout=subprocess.DEVNULL)
    run("cmake", "--build", build, "-j2")


def files_below(root: Path):
    return {str(p.relative_to(root)) for p in root.rglob("*") if not p.is_dir()}


def check_found_from_elsewhere(qotview, somewhere, failures, what, env=None):
    """famous.qot is found from a directory that lacks it: the run reads it
    and only then misses a terminal; a missing name still gets its message."""
    saved = dict(os.environ)
    os.environ.pop("QOTPATH", None)
    os.environ.update(env or {})
    try:
        code, out, err = run_without_terminal(qotview, ["/ZQ", "famous"], somewhere)
        failures.check(code == 1 and b"terminal" in err, f"{what}: famous found ({code}, {err!r})")
        code, out, err = run_without_terminal(qotview, ["/ZQ", "nosuch"], somewhere)
        failures.equal((code, err), (0, b"I cannot find the file nosuch.QOT\n"), f"{what}: nosuch")
    finally:
        os.environ.clear()
        os.environ.update(saved)


def check_box_shown(qotview, scratch: Path, somewhere, env, failures, what):
    if shutil.which("tmux") is None:
        return
    pane = TmuxPane(scratch)
    try:
        pane.start(qotview, ["/ZQ", "famous"], somewhere, env=env)
        failures.check(pane.box_shown(), f"{what}: the box is shown")
        pane.tmux("send-keys", "-t", "qot", "Enter")
        failures.equal(pane.exit_status(), 0, f"{what}: exit code after Enter")
    finally:
        pane.stop()


def check_install(source, build, generator, launcher, scratch: Path, failures):
    prefix = scratch / "prefix"
    configure_and_build(source, build, generator, launcher, prefix)
    run("cmake", "--install", build, stdout=subprocess.DEVNULL)
    failures.equal(files_below(prefix), INSTALLED, "cmake --install: files")
    somewhere = scratch / "elsewhere"
    somewhere.mkdir()
    qotview = prefix / "bin" / "qotview"
    check_found_from_elsewhere(qotview, somewhere, failures, "installed")
    check_box_shown(qotview, scratch, somewhere, {}, failures, "installed")
    help_text = subprocess.run([qotview, "--help"], capture_output=True, check=True).stdout
    failures.check(str(prefix / "share" / "qotview").encode() in help_text, "--help names the data directory")


def check_package(source, build, generator, launcher, scratch: Path, failures):
    configure_and_build(source, build, generator, launcher, "/usr")
    out = scratch / "package"
    run("cpack", "-G", "DEB", "-B", out, "--config", build / "CPackConfig.cmake", stdout=subprocess.DEVNULL)
    debs = list(out.glob("*.deb"))
    failures.equal(len(debs), 1, f"one package ({debs})")
    if len(debs) != 1:
        return
    deb = debs[0]

    def field(name):
        return subprocess.run(["dpkg-deb", "-f", deb, name], capture_output=True, text=True,
                              check=True).stdout.strip()

    architecture = subprocess.run(["dpkg", "--print-architecture"], capture_output=True, text=True,
                                  check=True).stdout.strip()
    failures.equal(field("Package"), "qotview", "Package")
    failures.equal(field("Version"), "1.0.0", "Version")
    failures.equal(field("Architecture"), architecture, "Architecture")
    failures.equal(deb.name, f"qotview_1.0.0_{architecture}.deb", "file name")
    failures.check(field("Maintainer") != "", "Maintainer")
    failures.check(field("Description").startswith("show a random quote"), f"Description: {field('Description')}")

    listing = subprocess.run(["dpkg-deb", "-c", deb], capture_output=True, text=True, check=True).stdout
    files = {line.split()[-1].removeprefix("./usr/") for line in listing.splitlines() if not line.startswith("d")}
    failures.equal(files, INSTALLED, "dpkg-deb -c: files under /usr")
    failures.check(all(line.split()[-1].startswith("./usr/") for line in listing.splitlines()),
                   "everything installs below /usr")

    root = scratch / "root"
    run("dpkg", "-x", deb, root)
    usr = root / "usr"

    # Depends names the package of every shared library the programs load,
    # and nothing when they are linked statically.
    depends = field("Depends")
    needed = set()
    for program in ("qotview", "qotmake"):
        dynamic = subprocess.run(["readelf", "-d", str(usr / "bin" / program)], capture_output=True,
                                 text=True, check=True).stdout
        needed |= {line.split("[")[1].rstrip("]") for line in dynamic.splitlines() if "(NEEDED)" in line}
    if "libc.so.6" in needed:
        failures.check("libc6" in depends, f"Depends names the C library: {depends}")
    if needed & {"libtinfo.so.6", "libncursesw.so.6"}:
        failures.check("libtinfo6" in depends or "libncursesw6" in depends, f"Depends names terminfo: {depends}")
    failures.check(bool(needed) == bool(depends), f"Depends {depends!r} for shared libraries {sorted(needed)}")
    data = usr / "share" / "qotview"
    somewhere = scratch / "elsewhere-deb"
    somewhere.mkdir()
    qotview = usr / "bin" / "qotview"
    help_text = subprocess.run([qotview, "--help"], capture_output=True, check=True).stdout
    failures.check(b"\n  /usr/share/qotview/\n" in help_text, "the package's qotview looks in /usr/share/qotview")
    check_found_from_elsewhere(qotview, somewhere, failures, "package", {"QOTPATH": str(data)})
    check_box_shown(qotview, scratch, somewhere, {"QOTPATH": str(data)}, failures, "package")
    shown = subprocess.run([usr / "bin" / "qotmake", "show", data / "famous.qot", "--quote", "3", "--plain"],
                           capture_output=True, text=True, timeout=10)
    failures.equal(shown.returncode, 0, "qotmake show: exit code")
    failures.check(THIRD_QUOTE in shown.stdout, f"qotmake show: the quote\n{shown.stdout}")
    checked = subprocess.run([usr / "bin" / "qotmake", "check", data / "famous.qot"], capture_output=True,
                             timeout=10)
    failures.equal(checked.returncode, 0, f"qotmake check: exit code ({checked.stderr!r})")


def main():
    if len(sys.argv) < 4:
        print("usage: install_and_package.py SOURCE_DIR WORK_DIR GENERATOR [LAUNCHER]")
        sys.exit(2)
    source, work, generator = Path(sys.argv[1]), Path(sys.argv[2]), sys.argv[3]
    launcher = sys.argv[4] if len(sys.argv) > 4 else ""
    build = work / "release"  # kept between runs: a rerun builds only what changed
    failures = Failures()
    with scratch_directory() as scratch:
        check_install(source, build, generator, launcher, Path(scratch), failures)
        check_package(source, build, generator, launcher, Path(scratch), failures)
    failures.finish()


if __name__ == "__main__":
    main()
