#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes a large quote file for timing: 65,535 quotes of 254 stored bytes
each (about 16 MB), every quote four display lines of printable text,
stored with the scramble offset FEh (stored = shown + 2)."""

import argparse
import os
import random
import sys

sys.dont_write_bytecode = True  # keeps the source tree free of caches
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "support"))
from quote_bytes import LINE_END, header_line, quote_line as stored_quote  # noqa: E402

WORDS = ("time quote wise words good light old new river stone every small "
         "great keeps silence patience learning the of and a to is what "
         "never always morning evening mind heart road long short").split()


def display_line(rng: random.Random, width: int) -> str:
    words = []
    while len(" ".join(words)) < width - 8:
        words.append(rng.choice(WORDS))
    return " ".join(words)[:width]


def quote_line(rng: random.Random) -> bytes:
    lines = [display_line(rng, rng.randint(64, 70)).encode() for _ in range(4)]
    return stored_quote(lines)[:254]


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("output", nargs="?", default="big.qot")
    parser.add_argument("--quotes", type=int, default=65535)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    header = header_line(args.quotes, (15, 1), (14, 4), b"Benchmark", b"Last quote")
    with open(args.output, "wb") as out:
        out.write(header + LINE_END)
        for _ in range(args.quotes):
            out.write(quote_line(rng) + LINE_END)


if __name__ == "__main__":
    main()
