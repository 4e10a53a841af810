# SPDX-License-Identifier: MIT
"""Compiles every translation unit of qotview and qotmake once more for
32-bit x86, to object code, with the flags the build uses (the sanitizers
left out), so that a construct only 64-bit targets have (a 128-bit integer,
a long that must hold 64 bits) fails here rather than on a 32-bit build
machine; and no object may call the C library's file functions of 32-bit
offsets and inode numbers (plain stat() fails on a file whose inode number
needs more: the build defines _FILE_OFFSET_BITS=64). The compiler is the build's own with -m32 where it can (g++-multilib),
else Debian's cross compiler i686-linux-gnu-g++ (g++-i686-linux-gnu, which
scripts/install-deps.sh installs: the two packages exclude each other, and
the armhf cross compiler excludes g++-multilib too).

Usage: compile_i386.py BUILD_DIR [LAUNCHER]
BUILD_DIR holds the build's compile_commands.json; the objects go to
BUILD_DIR/i386. Exits 77 (skipped) when neither can build for i386."""

import json
import os
import shlex
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

SOURCE_DIR = Path(__file__).resolve().parent.parent.parent
# The programs' own code; the tests, benchmarks and the DOS build are not
# part of what a distribution builds.
PROGRAM_DIRS = ("src", "tools")
# Flags that describe this build's objects, not the code: where they go,
# their dependency files, and instrumentation the 32-bit runtime may lack.
DROPPED_PREFIXES = ("-fsanitize", "-fno-sanitize")
DROPPED_WITH_VALUE = {"-o", "-MF", "-MT", "-MQ"}
DROPPED = {"-c", "-MD", "-MMD"}
# The C library's functions of 32-bit file offsets, sizes and inode numbers
# (with _FILE_OFFSET_BITS=64 the headers name their 64-bit twins instead).
NARROW_FILE_FUNCTIONS = {
    "open", "openat", "creat", "__open_2", "__openat_2", "lseek", "stat", "fstat", "lstat", "fstatat", "__xstat",
    "__fxstat", "__lxstat", "__fxstatat", "readdir", "readdir_r", "scandir", "alphasort", "versionsort", "fopen",
    "freopen", "fseeko", "ftello", "fgetpos", "fsetpos", "tmpfile", "truncate", "ftruncate", "mmap", "pread",
    "pwrite", "__pread_chk", "preadv", "pwritev", "mkstemp", "mkostemp", "mkstemps", "mkostemps", "statfs",
    "fstatfs", "statvfs", "fstatvfs", "fallocate", "posix_fallocate", "posix_fadvise", "lockf", "fcntl", "glob",
    "globfree", "ftw", "nftw", "fts_open", "fts_read", "fts_children", "fts_set", "fts_close", "sendfile",
    "getrlimit", "setrlimit", "prlimit",
}


def program_units(build: Path):
    entries = json.loads((build / "compile_commands.json").read_text())
    for entry in entries:
        source = Path(entry["file"])
        relative = source.relative_to(SOURCE_DIR) if source.is_relative_to(SOURCE_DIR) else None
        if relative and relative.parts[0] in PROGRAM_DIRS:
            arguments = entry.get("arguments") or shlex.split(entry["command"])
            yield entry["directory"], relative, arguments


CROSS_COMPILER = "i686-linux-gnu-g++"


def i386_command(compiler, arguments, object_file: Path):
    command = list(compiler)
    skip = False
    for argument in arguments[1:]:
        if skip:
            skip = False
        elif argument in DROPPED_WITH_VALUE:
            skip = True
        elif argument not in DROPPED and not argument.startswith(DROPPED_PREFIXES):
            command.append(argument)
    return command[:-1] + ["-c", "-o", str(object_file), command[-1]]


def narrow_calls(object_file: Path):
    """The functions of 32-bit file offsets the object calls, sorted."""
    listed = subprocess.run(["nm", "--undefined-only", "--format=just-symbols", str(object_file)],
                            capture_output=True, text=True, check=True).stdout.split()
    return sorted(NARROW_FILE_FUNCTIONS.intersection(listed))


def i386_compiler(build_compiler, out: Path):
    """The compiler command that builds for i386 here, or None."""
    probe = out / "probe.cpp"
    probe.write_text("#include <cerrno>\nstatic_assert(sizeof(void*) == 4);\n")
    for compiler in ([build_compiler, "-m32"], [CROSS_COMPILER]):
        try:
            done = subprocess.run(compiler + ["-c", "-o", str(out / "probe.o"), str(probe)], capture_output=True)
        except FileNotFoundError:
            continue
        if done.returncode == 0:
            return compiler
    return None


def main():
    if len(sys.argv) not in (2, 3):
        print(__doc__)
        sys.exit(2)
    build = Path(sys.argv[1]).resolve()
    launcher = shlex.split(sys.argv[2]) if len(sys.argv) == 3 else []
    out = build / "i386"
    out.mkdir(exist_ok=True)
    units = list(program_units(build))
    if not units:
        print(f"no translation unit of the programs in {build}/compile_commands.json")
        sys.exit(1)
    compiler = i386_compiler(units[0][2][0], out)
    if compiler is None:
        print(f"skipped: neither {units[0][2][0]} -m32 nor {CROSS_COMPILER} builds for i386; "
              "scripts/install-deps.sh installs g++-i686-linux-gnu")
        sys.exit(77)
    print("compiling for i386 with", " ".join(compiler), flush=True)

    def compile_unit(numbered_unit):
        # A source that two targets compile (with other definitions) gets an
        # object per target.
        number, (directory, relative, arguments) = numbered_unit
        object_file = out / relative.with_suffix(f".{number}.o")
        object_file.parent.mkdir(parents=True, exist_ok=True)
        done = subprocess.run(launcher + i386_command(compiler, arguments, object_file), cwd=directory,
                              capture_output=True, text=True)
        return relative, done, narrow_calls(object_file) if done.returncode == 0 else []

    failed = 0
    with ThreadPoolExecutor(max_workers=min(2, os.cpu_count() or 1)) as pool:
        for relative, done, narrow in pool.map(compile_unit, enumerate(units)):
            if done.returncode != 0:
                failed += 1
                print(f"FAILED for i386: {relative}\n{done.stdout}{done.stderr}", flush=True)
            elif narrow:
                failed += 1
                print(f"FAILED for i386: {relative} calls {', '.join(narrow)} of 32-bit file offsets "
                      "(without _FILE_OFFSET_BITS=64)", flush=True)
    print(f"{len(units) - failed} of {len(units)} translation units compile for i386")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
