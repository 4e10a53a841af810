# SPDX-License-Identifier: MIT
"""The shared libraries a program loads at start, read off its headers with
readelf (which reads the executables of any architecture), and the check
that qotview loads no more than the C library and terminfo."""

import re
import subprocess
from pathlib import Path

# What qotview may load: printing a quote at every login pays for each shared
# library mapped and relocated at start, and it needs no C++ runtime.
VIEWER_LIBRARIES = {"libc.so.6", "libtinfo.so.6"}
# Symbol versions of the C++ runtime and of GCC's support library.
RUNTIME_VERSION = re.compile(r"\sUND\s+(\S+@(?:GLIBCXX|CXXABI|GCC)_[\d.]+)")


def readelf(*arguments):
    return subprocess.run(["readelf", "-W", *map(str, arguments)], capture_output=True, text=True,
                          check=True).stdout


def loaded_libraries(program):
    """The libraries the program names (NEEDED), less its dynamic loader,
    which every dynamically linked program maps anyway (on ARM it is named
    as well, since the stack protector's guard value lives in it)."""
    headers = readelf("-l", "-d", program)
    needed = set(re.findall(r"\(NEEDED\)\s+Shared library: \[(.+?)\]", headers))
    interpreter = re.search(r"\[Requesting program interpreter: (.+?)\]", headers)
    if interpreter:
        needed.discard(Path(interpreter.group(1)).name)
    return needed


def viewer_library_problem(qotview, built):
    """None when qotview loads only the C library and terminfo; else what it
    loads beyond them, and which symbols of the C++ runtime it asks for, for
    a failure message; `built` says how it was built."""
    libraries = loaded_libraries(qotview)
    if libraries == VIEWER_LIBRARIES:
        return None
    wanted = sorted(set(RUNTIME_VERSION.findall(readelf("--dyn-syms", qotview))))
    return (f"qotview built {built} loads {sorted(libraries)}, not {sorted(VIEWER_LIBRARIES)}; "
            f"of the C++ runtime it wants {wanted or 'nothing by name'} "
            "(src/platform/host/cxx_runtime.cpp gives qotview what it needs of the runtime)")
