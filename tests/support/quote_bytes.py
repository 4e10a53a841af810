# SPDX-License-Identifier: MIT
"""Quote files written byte by byte, apart from qotmake, for the end-to-end
tests and the benchmarks: they need exact bytes (and, for some tests, bytes
that qotmake would refuse to write).

The layout: the signature 03h 51h 9Ch 54h, then the header fields separated
by 02h (quote count, frame colours, text colours, title, footer), CR LF; then
one line per quote, its display lines separated by 02h, each shown byte
stored as byte + 2 modulo 256."""

SIGNATURE = bytes([0x03, 0x51, 0x9C, 0x54])
SEPARATOR = b"\x02"
LINE_END = b"\r\n"


def scramble(shown: bytes) -> bytes:
    """A display line as the file stores it: each byte + 2, modulo 256."""
    return bytes((b + 2) % 256 for b in shown)


def header_line(count, frame=(15, 1), text=(14, 1), title=b"Title", footer=b"Footer") -> bytes:
    numbers = [count, frame[0], frame[1], text[0], text[1]]
    return SEPARATOR.join([SIGNATURE] + [str(n).encode() for n in numbers] + [title, footer])


def quote_line(display_lines) -> bytes:
    """One quote's stored line (without its line end)."""
    return SEPARATOR.join(scramble(line) for line in display_lines)


def quote_file_bytes(quotes, title=b"Title", footer=b"Footer", frame=(15, 1), text=(14, 1), count=None):
    """A whole quote file: the header, then one line per quote (a list of
    display lines, each bytes in code page 437). The count is the number of
    quotes unless given."""
    lines = [header_line(len(quotes) if count is None else count, frame, text, title, footer)]
    lines += [quote_line(quote) for quote in quotes]
    return LINE_END.join(lines) + LINE_END
