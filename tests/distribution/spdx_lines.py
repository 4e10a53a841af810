# SPDX-License-Identifier: MIT
"""Every source, script and build file that git tracks names its licence in
an `SPDX-License-Identifier: MIT` line among its first three lines (a shebang
may come first), so that a file added without it fails here. Data and prose
are exempt: quote files and sources, fuzz corpora, the Markdown and the
licence text, and Debian's changelog, copyright and source format.

Usage: spdx_lines.py SOURCE_DIR
Exits 77 (skipped) when SOURCE_DIR is not a git checkout (a source package)."""

import subprocess
import sys
from fnmatch import fnmatch
from pathlib import Path

LINE = "SPDX-License-Identifier: MIT"
EXEMPT = ("LICENSE", "*.md", "*.qot", "examples/famous.txt", "tests/fuzz/corpus/*",
          "debian/changelog", "debian/copyright", "debian/source/format")


def tracked_files(source: Path):
    listed = subprocess.run(["git", "-C", str(source), "ls-files", "-z"], capture_output=True, text=True)
    if listed.returncode != 0:
        return None
    return [name for name in listed.stdout.split("\0") if name]


def names_licence(path: Path):
    with path.open("rb") as file:
        head = [file.readline() for _ in range(3)]
    return any(LINE.encode() in line for line in head)


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        sys.exit(2)
    source = Path(sys.argv[1])
    names = tracked_files(source)
    if names is None:
        print(f"skipped: {source} is not a git checkout")
        sys.exit(77)
    missing = [name for name in names
               if not any(fnmatch(name, pattern) for pattern in EXEMPT)
               and (source / name).is_file() and not names_licence(source / name)]
    for name in missing:
        print(f"{name}: no '{LINE}' line at the top")
    print(f"{len(names) - len(missing)} of {len(names)} tracked files pass")
    sys.exit(1 if missing else 0)


if __name__ == "__main__":
    main()
