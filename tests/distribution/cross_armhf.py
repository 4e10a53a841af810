# SPDX-License-Identifier: MIT
"""Cross-builds qotview, qotmake and the unit test programs for armhf with
Debian's cross compiler, installs the programs into a scratch prefix and
runs them under qemu's user-mode emulator: a 32-bit target whose char is
unsigned, with ARM's own C++ ABI (which registers static destructors through
a helper of the C++ runtime). Checks that the programs are ARM executables,
that qotview loads only the C library and terminfo there too, that the
installed sample is the committed examples/famous.qot (a cross build cannot
run the qotmake it makes), that host_tests passes, that qotview finds, reads
and checks famous.qot and prints its third quote, and that qotmake builds
the same famous.qot from famous.txt and checks and shows it.

Both test programs run: sim_tests ends each viewer run by throwing through
the core's frames, which unwind on ARM only in the core's compile with
exceptions (see qot_core_library). They run without their death tests, which
start the test program again, and the emulator cannot start an ARM program
from inside one.

Usage: cross_armhf.py SOURCE_DIR WORK_DIR GENERATOR [LAUNCHER]
The build stays in WORK_DIR/armhf between runs. Exits 77 (skipped) naming
the packages to install when the cross compiler, armhf's libraries or the
emulator are missing (scripts/install-deps.sh installs them)."""

import filecmp
import re
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

sys.dont_write_bytecode = True  # keeps the source tree free of caches
sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "support"))
from e2e import Failures, run_without_terminal  # noqa: E402
from linked_libraries import readelf, viewer_library_problem  # noqa: E402

COMPILER = "arm-linux-gnueabihf-g++"
EMULATOR = "qemu-arm"
# What the build needs of armhf's libraries, with the package that has each.
LIBRARIES = {"libtinfo.so": "libncurses-dev:armhf", "libicuuc.so": "libicu-dev:armhf",
             "libgtest.a": "libgtest-dev:armhf"}
LIBRARY_DIR = Path("/usr/lib/arm-linux-gnueabihf")
TEST_PROGRAMS = ("sim_tests", "host_tests")
LEFT_OUT = "-*DeathTest.*"  # the tests that the emulator cannot run
THIRD_QUOTE = b"Lost time is never found again."


def missing_packages():
    missing = [f"{COMPILER} (package g++-arm-linux-gnueabihf)"] if shutil.which(COMPILER) is None else []
    missing += [f"{library} (package {package}, after dpkg --add-architecture armhf)"
                for library, package in LIBRARIES.items() if not (LIBRARY_DIR / library).exists()]
    if shutil.which(EMULATOR) is None:
        missing.append(f"{EMULATOR} (package qemu-user)")
    return missing


def run(*command, **kwargs):
    print("+", " ".join(str(c) for c in command), flush=True)
    return subprocess.run([str(c) for c in command], check=True, **kwargs)


def cross_build(source: Path, build: Path, generator, launcher):
    toolchain = Path(__file__).resolve().parent / "armhf-toolchain.cmake"
    cache = build / "CMakeCache.txt"
    # CMake keeps the toolchain of a build's first configuration.
    if cache.exists() and f"CMAKE_TOOLCHAIN_FILE:FILEPATH={toolchain}\n" not in cache.read_text():
        shutil.rmtree(build)
    # The emulator lists the tests of each test program after its link.
    options = [f"-DCMAKE_TOOLCHAIN_FILE={toolchain}", f"-DCMAKE_CROSSCOMPILING_EMULATOR={EMULATOR}",
               "-DCMAKE_BUILD_TYPE=Release", "-DQOT_DOS_CHECK=OFF", "-DQOT_FUZZ=OFF"]
    if launcher:
        options.append(f"-DCMAKE_CXX_COMPILER_LAUNCHER={launcher}")
    run("cmake", "-S", source, "-B", build, "-G", generator, *options, stdout=subprocess.DEVNULL)
    run("cmake", "--build", build, "-j2", "--target", "qotview", "qotmake", "examples", *TEST_PROGRAMS)


def check_executables(source: Path, prefix: Path, failures):
    for program in ("qotview", "qotmake"):
        header = readelf("-h", prefix / "bin" / program)
        failures.check(re.search(r"Machine:\s+ARM\b", header) is not None, f"{program} is an ARM program:\n{header}")
    problem = viewer_library_problem(prefix / "bin" / "qotview", "for armhf")
    failures.check(problem is None, problem)
    installed = prefix / "share" / "qotview" / "famous.qot"
    failures.check(filecmp.cmp(installed, source / "examples" / "famous.qot", shallow=False),
                   "the installed famous.qot is the committed examples/famous.qot")


def check_runs(build: Path, prefix: Path, scratch: Path, failures):
    """The test programs, and the installed programs on the sample, under
    the emulator."""
    for program in TEST_PROGRAMS:
        print("+", EMULATOR, program, flush=True)
        done = subprocess.run([EMULATOR, build / "tests" / program, "--gtest_brief=1", f"--gtest_filter={LEFT_OUT}"],
                              cwd=build / "tests", capture_output=True, text=True, timeout=900)
        print(*done.stdout.splitlines()[-3:], sep="\n")
        failures.check(done.returncode == 0, f"{program} for armhf: exit {done.returncode}\n{done.stdout}{done.stderr}")
    data = prefix / "share" / "qotview"
    qotview = prefix / "bin" / "qotview"
    code, out, err = run_without_terminal(EMULATOR, [qotview, "/ZQ", data / "famous"], scratch, timeout=60)
    failures.check((code, out) == (1, b"") and b"terminal" in err,
                   f"qotview for armhf reads famous.qot and then misses a terminal: exit {code}, {out!r}, {err!r}")
    printed = subprocess.run([EMULATOR, qotview, "--print", "--quote", "3", data / "famous.qot"], capture_output=True,
                             timeout=60)
    failures.check(printed.returncode == 0 and THIRD_QUOTE in printed.stdout,
                   f"qotview for armhf prints the third quote: {printed}")
    rebuilt = scratch / "famous.qot"
    made = subprocess.run([EMULATOR, prefix / "bin" / "qotmake", "build", data / "famous.txt", "-o", rebuilt],
                          capture_output=True, timeout=60)
    failures.check(made.returncode == 0 and rebuilt.read_bytes() == (data / "famous.qot").read_bytes(),
                   f"qotmake for armhf builds famous.qot from famous.txt: {made}")
    checked = subprocess.run([EMULATOR, prefix / "bin" / "qotmake", "check", rebuilt], capture_output=True, timeout=60)
    failures.check((checked.returncode, checked.stdout, checked.stderr) == (0, b"", b""),
                   f"qotmake for armhf checks famous.qot silently: {checked}")
    shown = subprocess.run([EMULATOR, prefix / "bin" / "qotmake", "show", "--quote", "3", rebuilt], capture_output=True,
                           timeout=60)
    failures.check(shown.returncode == 0 and THIRD_QUOTE in shown.stdout,
                   f"qotmake for armhf shows the third quote: {shown}")


def main():
    if len(sys.argv) not in (4, 5):
        print(__doc__)
        sys.exit(2)
    # Absolute: the test programs run from their own directory.
    source, work, generator = Path(sys.argv[1]).resolve(), Path(sys.argv[2]).resolve(), sys.argv[3]
    launcher = sys.argv[4] if len(sys.argv) == 5 else ""
    missing = missing_packages()
    if missing:
        print(f"skipped: missing {'; '.join(missing)}; scripts/install-deps.sh installs them")
        sys.exit(77)

    build = work / "armhf"
    cross_build(source, build, generator, launcher)
    failures = Failures()
    with tempfile.TemporaryDirectory(prefix="qot-armhf-") as scratch:
        prefix = Path(scratch) / "prefix"
        run("cmake", "--install", build, "--prefix", prefix, stdout=subprocess.DEVNULL)
        check_executables(source, prefix, failures)
        check_runs(build, prefix, Path(scratch), failures)
    failures.finish()


if __name__ == "__main__":
    main()
