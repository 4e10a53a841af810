#!/usr/bin/env python3
"""Writes a large quote file for timing: 65,535 quotes of 254 stored bytes
each (about 16 MB), every quote four display lines of printable text,
stored with the scramble offset FEh (stored = shown + 2)."""

import argparse
import random

SIGNATURE = b"\x03Q\x9cT"
SEPARATOR = b"\x02"
WORDS = ("time quote wise words good light old new river stone every small "
         "great keeps silence patience learning the of and a to is what "
         "never always morning evening mind heart road long short").split()


def scramble(text: str) -> bytes:
    return bytes((ord(c) + 2) % 256 for c in text)


def display_line(rng: random.Random, width: int) -> str:
    words = []
    while len(" ".join(words)) < width - 8:
        words.append(rng.choice(WORDS))
    return " ".join(words)[:width]


def quote_line(rng: random.Random) -> bytes:
    lines = [display_line(rng, rng.randint(64, 70)) for _ in range(4)]
    stored = SEPARATOR.join(scramble(line) for line in lines)
    return stored[:254]


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("output", nargs="?", default="big.qot")
    parser.add_argument("--quotes", type=int, default=65535)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    header = SEPARATOR.join([SIGNATURE, str(args.quotes).encode(), b"15", b"1", b"14", b"4",
                             b"Benchmark", b"Last quote"])
    with open(args.output, "wb") as out:
        out.write(header + b"\r\n")
        for _ in range(args.quotes):
            out.write(quote_line(rng) + b"\r\n")


if __name__ == "__main__":
    main()
