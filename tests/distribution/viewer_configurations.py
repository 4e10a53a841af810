# SPDX-License-Identifier: MIT
"""Builds qotview the ways distributions build it beyond the project's own
builds, with Debian's flags as dpkg-buildflags gives them to the package
(every hardening feature on), and checks that each one still loads only the
C library and terminfo and prints a quote:

  assertions  with the standard library's checks, -D_GLIBCXX_ASSERTIONS
              (DEB_CXXFLAGS_APPEND), as hardened distributions build
  noopt       unoptimised, DEB_BUILD_OPTIONS=noopt (-O0)
  clang       compiled by clang++ (left out when it is not installed)

Usage: viewer_configurations.py SOURCE_DIR WORK_DIR GENERATOR [LAUNCHER]
Each build stays in WORK_DIR/viewer-NAME, so that a rerun builds only what
changed. Exits 77 (skipped) without dpkg-buildflags (package dpkg-dev)."""

import os
import shutil
import subprocess
import sys
from pathlib import Path

sys.dont_write_bytecode = True  # keeps the source tree free of caches
sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "support"))
from e2e import Failures  # noqa: E402
from linked_libraries import viewer_library_problem  # noqa: E402

# Each configuration: what it changes of the package's build environment.
CONFIGURATIONS = {
    "assertions": {"DEB_CXXFLAGS_APPEND": "-D_GLIBCXX_ASSERTIONS"},
    "noopt": {"DEB_BUILD_OPTIONS": "noopt"},
    "clang": {"CXX": "clang++"},
}
THIRD_QUOTE = b"Lost time is never found again."


def run(*command, **kwargs):
    print("+", " ".join(str(c) for c in command), flush=True)
    return subprocess.run([str(c) for c in command], check=True, **kwargs)


def debian_flags(source: Path, settings):
    """CXXFLAGS (with CPPFLAGS, which CMake does not read: debhelper adds
    them the same way) and LDFLAGS of the package's build under `settings`."""
    env = {name: value for name, value in os.environ.items() if not name.startswith("DEB_")}
    env.update(settings, DEB_BUILD_MAINT_OPTIONS="hardening=+all")

    def get(name):
        return subprocess.run(["dpkg-buildflags", "--get", name], cwd=source, env=env, capture_output=True, text=True,
                              check=True).stdout.strip()

    return f"{get('CXXFLAGS')} {get('CPPFLAGS')}", get("LDFLAGS")


def build_viewer(source: Path, build: Path, generator, launcher, settings):
    """Configures and builds qotview alone; gives its path."""
    cxxflags, ldflags = debian_flags(source, settings)
    options = ["-DCMAKE_BUILD_TYPE=None", f"-DCMAKE_CXX_COMPILER={settings.get('CXX', 'c++')}",
               f"-DCMAKE_CXX_FLAGS={cxxflags}", f"-DCMAKE_EXE_LINKER_FLAGS={ldflags}", "-DQOT_TESTS=OFF",
               "-DQOT_DOS_CHECK=OFF", "-DQOT_FUZZ=OFF", "-DQOT_WERROR=OFF"]
    if launcher:
        options.append(f"-DCMAKE_CXX_COMPILER_LAUNCHER={launcher}")
    run("cmake", "-S", source, "-B", build, "-G", generator, *options, stdout=subprocess.DEVNULL)
    run("cmake", "--build", build, "-j2", "--target", "qotview")
    return build / "qotview"


def main():
    if len(sys.argv) not in (4, 5):
        print(__doc__)
        sys.exit(2)
    source, work, generator = Path(sys.argv[1]).resolve(), Path(sys.argv[2]), sys.argv[3]
    launcher = sys.argv[4] if len(sys.argv) == 5 else ""
    if shutil.which("dpkg-buildflags") is None:
        print("skipped: no dpkg-buildflags (package dpkg-dev), which gives Debian's flags")
        sys.exit(77)
    failures = Failures()
    for name, settings in CONFIGURATIONS.items():
        built = " ".join(f"{variable}={value}" for variable, value in settings.items())
        if "CXX" in settings and shutil.which(settings["CXX"]) is None:
            print(f"not built {built}: no {settings['CXX']} (scripts/install-deps.sh installs clang)")
            continue
        qotview = build_viewer(source, work / f"viewer-{name}", generator, launcher, settings)
        problem = viewer_library_problem(qotview, f"with {built}")
        failures.check(problem is None, problem)
        printed = subprocess.run([qotview, "--print", "--quote", "3", source / "examples" / "famous.qot"],
                                 capture_output=True, timeout=10)
        failures.check(printed.returncode == 0 and THIRD_QUOTE in printed.stdout,
                       f"qotview built with {built} prints the third quote: {printed}")
    failures.finish()


if __name__ == "__main__":
    main()
