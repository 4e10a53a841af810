# SPDX-License-Identifier: MIT
"""What a user installs, one way per run:

  install  `cmake --install` of a Release build into a scratch prefix, after
           which `qotview /ZQ famous` works from any directory;
  package  the Debian package, built the way Debian builds it
           (`dpkg-buildpackage -us -uc -b` in a clean copy of the source),
           lintian's verdict on it (no error, no warning), its control data,
           file list, link and hardening, and the programs run from a
           scratch root it is unpacked into (dpkg -x); the same for the DOS
           program's package, qotview-dos, which dpkg installs into a scratch
           root of its own and whose qotview.com runs in DOSBox when
           QOT_DOSBOX and QOT_BUILD_DIR (for KEYFEED.COM) are set; then the
           arch-all build alone (-A), as Debian builds qotview-dos.

Usage: install_and_package.py install|package SOURCE_DIR WORK_DIR GENERATOR [LAUNCHER]
WORK_DIR keeps the Release build between runs, so that a rerun builds only
what changed; the package is built in WORK_DIR/package, the same path each
time so that the compiler cache serves a rerun, and removed afterwards."""

import io
import os
import re
import shutil
import subprocess
import sys
import tarfile
from pathlib import Path

sys.dont_write_bytecode = True  # keeps the source tree free of caches
sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "support"))
sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "dos"))
from e2e import Failures, TmuxPane, compare_with_show, run_without_terminal, scratch_directory  # noqa: E402
from linked_libraries import loaded_libraries, viewer_library_problem  # noqa: E402
import dos_runs  # noqa: E402

# Every file `cmake --install` puts below a prefix other than /usr.
INSTALLED = {
    "bin/qotview", "bin/qotmake",
    "share/man/man1/qotview.1", "share/man/man1/qotmake.1",
    "share/qotview/famous.qot", "share/qotview/famous.txt", "share/qotview/login-quote.sh",
    "share/qotview/update-motd-quote",
    "share/bash-completion/completions/qotmake", "share/zsh/site-functions/_qotmake",
    "share/bash-completion/completions/qotview", "share/zsh/site-functions/_qotview",
}
# Every file the package installs, below /usr: manual pages compressed, zsh
# completion where Debian's zsh looks for packages' functions, the docs.
PACKAGED = {
    "bin/qotview", "bin/qotmake",
    "share/man/man1/qotview.1.gz", "share/man/man1/qotmake.1.gz",
    "share/qotview/famous.qot", "share/qotview/famous.txt", "share/qotview/login-quote.sh",
    "share/qotview/update-motd-quote",
    "share/bash-completion/completions/qotmake", "share/zsh/vendor-completions/_qotmake",
    "share/bash-completion/completions/qotview", "share/zsh/vendor-completions/_qotview",
    "share/doc/qotview/copyright", "share/doc/qotview/changelog.gz", "share/doc/qotview/README.md.gz",
    "share/lintian/overrides/qotview",
}
# The DOS program's package: the image where Debian keeps programs for other
# machines, and the README, whose section "The DOS program" says how to use it.
DOS_PACKAGED = {
    "lib/qotview-dos/qotview.com",
    "share/doc/qotview-dos/copyright", "share/doc/qotview-dos/changelog.gz", "share/doc/qotview-dos/README.md.gz",
}
# The shared libraries the programs load and the package each comes from.
LIBRARY_PACKAGES = {
    "libc.so.6": "libc6", "libstdc++.so.6": "libstdc++6", "libgcc_s.so.1": "libgcc-s1",
    "libm.so.6": "libc6", "libtinfo.so.6": "libtinfo6", "libicuuc.so": "libicu", "libicui18n.so": "libicu",
}
THIRD_QUOTE = "Lost time is never found again."
# A compiler's warning in the package's build log: the build keeps warnings as
# warnings, so that is the one place a warning of Debian's fortified, optimised
# flags shows.
COMPILER_WARNING = re.compile(r"^\S+:\d+:\d+: warning: .*$", re.MULTILINE)


def build_configuration():
    """The settings that choose how the package is compiled, for a message."""
    names = ("DEB_BUILD_OPTIONS", "DEB_CXXFLAGS_APPEND", "DEB_CXXFLAGS_SET", "CXX", "CXXFLAGS")
    return " ".join(f"{name}={os.environ[name]!r}" for name in names if os.environ.get(name)) or "the defaults"


def check_viewer_libraries(qotview: Path, failures, what):
    problem = viewer_library_problem(qotview, f"with {build_configuration()}")
    failures.check(problem is None, f"{what}: {problem}")


def run(*command, **kwargs):
    print("+", " ".join(str(c) for c in command), flush=True)
    return subprocess.run([str(c) for c in command], **{"check": True, **kwargs})


def output(*command, **kwargs):
    return subprocess.run([str(c) for c in command], capture_output=True, text=True, check=True,
                          **kwargs).stdout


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


def check_install(source, work: Path, generator, launcher, scratch: Path, failures):
    prefix = scratch / "prefix"
    build = work / "release"
    options = [f"-DCMAKE_INSTALL_PREFIX={prefix}", "-DCMAKE_BUILD_TYPE=Release", "-DQOT_TESTS=OFF",
               "-DQOT_DOS_CHECK=OFF"]
    if launcher:
        options.append(f"-DCMAKE_CXX_COMPILER_LAUNCHER={launcher}")
    run("cmake", "-S", source, "-B", build, "-G", generator, *options, stdout=subprocess.DEVNULL)
    run("cmake", "--build", build, "-j2")
    run("cmake", "--install", build, stdout=subprocess.DEVNULL)
    failures.equal(files_below(prefix), INSTALLED, "cmake --install: files")
    somewhere = scratch / "elsewhere"
    somewhere.mkdir()
    qotview = prefix / "bin" / "qotview"
    check_viewer_libraries(qotview, failures, "installed")
    check_found_from_elsewhere(qotview, somewhere, failures, "installed")
    check_box_shown(qotview, scratch, somewhere, {}, failures, "installed")
    help_text = subprocess.run([qotview, "--help"], capture_output=True, check=True).stdout
    failures.check(str(prefix / "share" / "qotview").encode() in help_text, "--help names the data directory")


def clean_copy(source: Path, target: Path):
    """The files a fresh clone of the source would hold (with the work in
    progress: tracked and untracked files, ignored ones left out)."""
    if target.exists():
        shutil.rmtree(target)
    if (source / ".git").exists():
        names = output("git", "-C", source, "ls-files", "-z", "--cached", "--others", "--exclude-standard")
        for name in filter(None, names.split("\0")):
            if (source / name).is_file():
                (target / name).parent.mkdir(parents=True, exist_ok=True)
                shutil.copy2(source / name, target / name)
    else:
        shutil.copytree(source, target, ignore=shutil.ignore_patterns("build*", "obj-*"))


def build_package(source: Path, work: Path, launcher):
    """Builds the package in work/package/qotview; gives the directory the
    .deb files landed in."""
    packages = work / "package"
    if packages.exists():
        shutil.rmtree(packages)
    tree = packages / "qotview"
    clean_copy(source, tree)
    log = packages / "build.log"
    with log.open("w") as into:
        built = run("dpkg-buildpackage", "-us", "-uc", "-b", cwd=tree, env=build_environment(launcher), stdout=into,
                    stderr=subprocess.STDOUT, check=False)
    if built.returncode != 0:
        print(*log.read_text(errors="replace").splitlines()[-80:], sep="\n")
        raise subprocess.CalledProcessError(built.returncode, built.args)
    return packages


def build_environment(launcher):
    env = dict(os.environ)
    env["DEB_BUILD_OPTIONS"] = " ".join(filter(None, [env.get("DEB_BUILD_OPTIONS", ""), "parallel=2"]))
    if launcher:
        env["CMAKE_CXX_COMPILER_LAUNCHER"] = launcher
    return env


def check_build_log(packages: Path, failures):
    """The build ran the tests that need nothing but the build (none under
    nocheck), and the compiler warned of nothing."""
    log = (packages / "build.log").read_text(errors="replace")
    failures.equal(COMPILER_WARNING.findall(log), [], f"compiler warnings with {build_configuration()}")
    if "nocheck" in os.environ.get("DEB_BUILD_OPTIONS", "").split():
        failures.check(re.search(r"Test +#\d", log) is None, "DEB_BUILD_OPTIONS=nocheck: no test runs")
    else:
        failures.check(re.search(r"^100% tests passed, 0 tests failed out of [1-9]", log, re.MULTILINE) is not None,
                       "the build runs its tests")


def check_lintian(packages: Path, failures):
    """No error and no warning; what lintian says at the lower levels is
    printed for the log."""
    changes = list(packages.glob("*.changes"))
    failures.equal(len(changes), 1, f"one .changes file ({changes})")
    if not changes:
        return
    said = subprocess.run(["lintian", "--display-experimental", "--display-info", "--pedantic", "--show-overrides",
                           changes[0]], capture_output=True, text=True)
    print(said.stdout, said.stderr, sep="", flush=True)
    serious = [line for line in said.stdout.splitlines() if line[:2] in ("E:", "W:")]
    failures.equal(serious, [], "lintian: errors and warnings")
    # debian/copyright must satisfy it at every level, pedantic included.
    licensing = [line for line in said.stdout.splitlines()
                 if re.search(r"^\w: [^:]+: \S*(copyright|licen[cs]e)", line)]
    failures.equal(licensing, [], "lintian: tags about the copyright file or the licence")
    failures.check(said.returncode == 0, f"lintian exits with 0 ({said.returncode})")


def check_binaries(usr: Path, failures):
    """Linked against the system's shared libraries (qotview against the C
    library and terminfo alone), with dpkg's hardening (PIE, full RELRO,
    stack protector, fortified calls) and stripped."""
    needed = set()
    fortified = False
    for program in ("qotview", "qotmake"):
        path = usr / "bin" / program
        header = output("readelf", "-h", "-l", "-d", "-S", "--dyn-syms", "-W", path)
        needed |= loaded_libraries(path)
        failures.check("DYN (Position-Independent Executable" in header, f"{program}: PIE")
        failures.check("GNU_RELRO" in header and re.search(r"\(FLAGS_1\)\s+Flags: NOW", header) is not None,
                       f"{program}: full RELRO (bind now)")
        failures.check("__stack_chk_fail" in header, f"{program}: stack protector")
        fortified |= re.search(r"__\w+_chk\b", header.replace("__stack_chk_fail", "")) is not None
        failures.check(" .symtab " not in header and " .debug_info " not in header, f"{program}: stripped")
    # The C library fortifies calls only in optimised code.
    if "noopt" not in os.environ.get("DEB_BUILD_OPTIONS", "").split():
        failures.check(fortified, "fortified calls")
    check_viewer_libraries(usr / "bin" / "qotview", failures, "package")
    tool = loaded_libraries(usr / "bin" / "qotmake")
    failures.check({"libc.so.6", "libstdc++.so.6", "libtinfo.so.6"} <= tool,
                   f"qotmake loads the C library, the C++ runtime and terminfo ({sorted(tool)})")
    failures.check(any(name.startswith("libicuuc.so") for name in tool), f"qotmake loads ICU ({sorted(tool)})")
    return needed


def check_package(source: Path, work: Path, launcher, scratch: Path, failures):
    packages = build_package(source, work, launcher)
    try:
        check_built_package(packages, scratch, failures)
        check_arch_all_build(packages, launcher, failures)
    finally:
        shutil.rmtree(packages)  # the compiler cache keeps what a rerun needs


def check_built_package(packages: Path, scratch: Path, failures):
    tree = packages / "qotview"
    version = output("dpkg-parsechangelog", "-S", "Version", cwd=tree).strip()
    architecture = output("dpkg", "--print-architecture").strip()
    deb = packages / f"qotview_{version}_{architecture}.deb"
    failures.check(deb.exists(), f"{deb.name} built ({sorted(p.name for p in packages.glob('*.deb'))})")
    failures.check((packages / f"qotview-dbgsym_{version}_{architecture}.deb").exists(), "the -dbgsym package")
    if not deb.exists():
        return
    check_build_log(packages, failures)
    check_lintian(packages, failures)

    def field(name):
        return output("dpkg-deb", "-f", deb, name).strip()

    failures.equal(field("Package"), "qotview", "Package")
    failures.equal(field("Section"), "utils", "Section")
    # The binary package's maintainer is the source package's, as a packager
    # sets it in debian/control.
    source_maintainer = re.search(r"^Maintainer: (.+)$", (tree / "debian" / "control").read_text(), re.MULTILINE)
    failures.equal(field("Maintainer"), source_maintainer.group(1), "Maintainer")
    failures.equal(field("Multi-Arch"), "foreign", "Multi-Arch")
    failures.equal(field("Recommends"), "bash-completion", "Recommends")

    check_files(deb, PACKAGED, failures)

    root = scratch / "root"
    run("dpkg", "-x", deb, root)
    usr = root / "usr"
    needed = check_binaries(usr, failures)
    # Depends comes from the libraries the programs load (${shlibs:Depends}).
    depends = field("Depends")
    for library in sorted(needed):
        package = next((p for l, p in LIBRARY_PACKAGES.items() if library.startswith(l)), None)
        failures.check(package is not None and package in depends, f"Depends {depends!r} covers {library}")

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
    built = subprocess.run([usr / "bin" / "qotmake", "build", "--translit", data / "famous.txt", "-o",
                            scratch / "famous.qot"], capture_output=True, timeout=10)
    failures.equal(built.returncode, 0, f"qotmake build --translit: exit code ({built.stderr!r})")
    failures.equal((scratch / "famous.qot").read_bytes(), (data / "famous.qot").read_bytes(),
                   "qotmake build gives the packaged famous.qot")
    check_dos_package(packages / f"qotview-dos_{version}_all.deb", usr / "bin" / "qotmake", scratch, failures)


def packaged_image(deb: Path) -> bytes:
    """qotview.com as the package holds it."""
    data = subprocess.run(["dpkg-deb", "--fsys-tarfile", deb], capture_output=True, check=True).stdout
    with tarfile.open(fileobj=io.BytesIO(data)) as archive:
        return archive.extractfile("./usr/lib/qotview-dos/qotview.com").read()


def check_arch_all_build(packages: Path, launcher, failures):
    """dpkg-buildpackage -A, as Debian builds an arch-all package on its own:
    qotview-dos alone, with the image the full build made, lintian clean."""
    full = packages / "full"
    full.mkdir()
    for built in [p for p in packages.iterdir() if p.is_file()]:
        built.rename(full / built.name)
    dos_debs = list(full.glob("qotview-dos_*_all.deb"))
    if not dos_debs:
        return  # check_dos_package said so
    run("dpkg-buildpackage", "-us", "-uc", "-A", cwd=packages / "qotview", env=build_environment(launcher),
        stdout=subprocess.DEVNULL)
    debs = sorted(p.name for p in packages.glob("*.deb"))
    failures.equal(debs, [dos_debs[0].name], "dpkg-buildpackage -A: the packages")
    if debs == [dos_debs[0].name]:
        failures.check(packaged_image(packages / debs[0]) == packaged_image(dos_debs[0]),
                       "dpkg-buildpackage -A: the same qotview.com as the full build")
    check_lintian(packages, failures)


def check_files(deb: Path, expected, failures):
    """The package's files, below /usr and nowhere else."""
    listing = output("dpkg-deb", "-c", deb)
    paths = [line.split()[5] for line in listing.splitlines()]
    files = {path.removeprefix("./usr/") for path, line in zip(paths, listing.splitlines())
             if not line.startswith("d")}
    failures.equal(files, expected, f"{deb.name}: files under /usr")
    failures.check(all(path.startswith("./usr/") or path == "./" for path in paths), "everything below /usr")


def dpkg_in(root: Path, *arguments):
    """dpkg on a system of its own below `root`: its own database, nothing
    of this machine's installed packages touched."""
    (root / "var" / "lib" / "dpkg" / "info").mkdir(parents=True, exist_ok=True)
    (root / "var" / "lib" / "dpkg" / "updates").mkdir(exist_ok=True)
    (root / "var" / "lib" / "dpkg" / "status").touch()
    return output("dpkg", f"--root={root}", "--log=/dev/null", "--force-not-root", *arguments)


def check_dos_package(deb: Path, qotmake: Path, scratch: Path, failures):
    """qotview-dos: architecture all, the image and its docs, and the image
    installed from it by dpkg showing a quote built by the package's qotmake
    in DOSBox; removing the package leaves nothing behind."""
    if not failures.check(deb.exists(), f"{deb.name} built"):
        return
    failures.equal(output("dpkg-deb", "-f", deb, "Architecture").strip(), "all", "qotview-dos: Architecture")
    failures.equal(output("dpkg-deb", "-f", deb, "Multi-Arch").strip(), "foreign", "qotview-dos: Multi-Arch")
    check_files(deb, DOS_PACKAGED, failures)
    root = scratch / "dos-root"
    dpkg_in(root, "--install", deb)
    failures.check(dpkg_in(root, "--status", "qotview-dos").find("Status: install ok installed") >= 0,
                   "qotview-dos: installed")
    com = root / "usr" / "lib" / "qotview-dos" / "qotview.com"
    try:
        run_installed_dos_program(com, qotmake, scratch, failures)
    finally:
        dpkg_in(root, "--remove", "qotview-dos")
    failures.equal(files_below(root / "usr"), set(), "qotview-dos removed: files left under /usr")


def run_installed_dos_program(com: Path, qotmake: Path, scratch: Path, failures):
    """The installed qotview.com in DOSBox: a missing file's message, and a box."""
    dosbox, build_dir = os.environ.get("QOT_DOSBOX"), os.environ.get("QOT_BUILD_DIR")
    if not dosbox or not build_dir:
        print("qotview-dos: not run in DOSBox (QOT_DOSBOX or QOT_BUILD_DIR unset)")
        return
    run("cmake", "--build", build_dir, "--target", "dos_keyfeed", stdout=subprocess.DEVNULL)
    keyfeed = Path(build_dir) / "tests" / "dos" / "KEYFEED.COM"
    session = dos_runs.Session(scratch / "dosbox", "package", dos_runs.Programs(com, keyfeed, dosbox, qotmake))
    source = scratch / "one.txt"
    source.write_text("title: From the package\nframe: yellow on blue\n%\nOne quote, shown on DOS.\n")
    run(qotmake, "build", source, "-o", session.drive / "ONE.QOT")
    session.run(["QOTVIEW /ZQ nosuch > OUT0.TXT", "call ERRLVL.BAT 0", "KEYFEED 1", "cls", "KEYFEED E",
                 "QOTVIEW /ZQ one", "call ERRLVL.BAT 1"])
    failures.equal([session.code(0), session.code(1)], [0, 0], "qotview-dos in DOSBox: exit codes")
    failures.check(session.screen("SCREEN1.BIN").find_row(b"I cannot find the file nosuch.QOT") is not None,
                   "qotview-dos in DOSBox: a missing file's message")
    compare_with_show(failures, qotmake, session.drive / "ONE.QOT", 1, session.screen("BOX.BIN").terminal_cells(),
                      "qotview-dos in DOSBox: the box")


def main():
    if len(sys.argv) < 5 or sys.argv[1] not in ("install", "package"):
        print(__doc__)
        sys.exit(2)
    what, source, work, generator = sys.argv[1], Path(sys.argv[2]), Path(sys.argv[3]), sys.argv[4]
    launcher = sys.argv[5] if len(sys.argv) > 5 else ""
    failures = Failures()
    with scratch_directory() as scratch:
        if what == "install":
            check_install(source, work, generator, launcher, Path(scratch), failures)
        else:
            check_package(source, work, launcher, Path(scratch), failures)
    failures.finish()


if __name__ == "__main__":
    main()
