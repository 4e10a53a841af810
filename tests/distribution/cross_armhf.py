# SPDX-License-Identifier: MIT
"""Cross-builds qotview and qotmake for armhf with Debian's cross compiler,
links both and installs them into a scratch prefix: the programs are ARM
executables, qotview loads only the C library and terminfo there too (ARM's
own ABI registers static destructors through a helper of the C++ runtime),
and the installed sample is the committed examples/famous.qot (a cross build
cannot run the qotmake it makes).

Usage: cross_armhf.py SOURCE_DIR WORK_DIR GENERATOR [LAUNCHER]
The build stays in WORK_DIR/armhf between runs. Exits 77 (skipped) with the
packages to install when the cross compiler or the armhf libraries are
missing (scripts/install-deps.sh installs them)."""

import filecmp
import re
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

COMPILER = "arm-linux-gnueabihf-g++"
# The armhf libraries the programs link, with the package that has each.
LIBRARIES = {"libtinfo.so": "libncurses-dev:armhf", "libicuuc.so": "libicu-dev:armhf"}
LIBRARY_DIR = Path("/usr/lib/arm-linux-gnueabihf")
VIEWER_LIBRARIES = {"libc.so.6", "libtinfo.so.6"}


def skip(why):
    print(f"skipped: {why}; scripts/install-deps.sh installs it")
    sys.exit(77)


def run(*command):
    print("+", " ".join(str(c) for c in command), flush=True)
    subprocess.run([str(c) for c in command], check=True)


def readelf(*arguments):
    return subprocess.run(["readelf", *arguments], capture_output=True, text=True, check=True).stdout


def main():
    if len(sys.argv) not in (4, 5):
        print(__doc__)
        sys.exit(2)
    source, work, generator = Path(sys.argv[1]), Path(sys.argv[2]), sys.argv[3]
    launcher = sys.argv[4] if len(sys.argv) == 5 else ""
    if shutil.which(COMPILER) is None:
        skip(f"no {COMPILER} (package g++-arm-linux-gnueabihf)")
    missing = [package for library, package in LIBRARIES.items() if not (LIBRARY_DIR / library).exists()]
    if missing:
        skip(f"the armhf libraries are missing (packages {', '.join(missing)}, after dpkg --add-architecture armhf)")

    build = work / "armhf"
    toolchain = Path(__file__).resolve().parent / "armhf-toolchain.cmake"
    cache = build / "CMakeCache.txt"
    # CMake keeps the toolchain of a build's first configuration.
    if cache.exists() and f"CMAKE_TOOLCHAIN_FILE:FILEPATH={toolchain}\n" not in cache.read_text():
        shutil.rmtree(build)
    failures = []
    with tempfile.TemporaryDirectory(prefix="qot-armhf-") as scratch:
        prefix = Path(scratch) / "prefix"
        options = [f"-DCMAKE_TOOLCHAIN_FILE={toolchain}", "-DCMAKE_BUILD_TYPE=Release", "-DQOT_TESTS=OFF",
                   "-DQOT_DOS_CHECK=OFF"]
        if launcher:
            options.append(f"-DCMAKE_CXX_COMPILER_LAUNCHER={launcher}")
        run("cmake", "-S", source, "-B", build, "-G", generator, *options)
        run("cmake", "--build", build, "-j2", "--target", "qotview", "qotmake", "examples")
        run("cmake", "--install", build, "--prefix", prefix)

        for program in ("qotview", "qotmake"):
            header = readelf("-h", prefix / "bin" / program)
            if not re.search(r"Machine:\s+ARM\b", header):
                failures.append(f"{program} is not an ARM program:\n{header}")
        needed = set(re.findall(r"\(NEEDED\)\s+Shared library: \[(.+?)\]",
                                readelf("-d", "-W", prefix / "bin" / "qotview")))
        if needed != VIEWER_LIBRARIES:
            failures.append(f"qotview for armhf loads {sorted(needed)}, not {sorted(VIEWER_LIBRARIES)}")
        installed = prefix / "share" / "qotview" / "famous.qot"
        if not filecmp.cmp(installed, source / "examples" / "famous.qot", shallow=False):
            failures.append("the installed famous.qot is not the committed examples/famous.qot")
    for failure in failures:
        print("FAILED:", failure)
    if not failures:
        print("qotview and qotmake cross-build, link and install for armhf")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
