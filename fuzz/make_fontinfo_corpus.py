#!/usr/bin/env python3
"""Writes the seed corpus of the font information fuzz target to
corpus/fontinfo/: small sfnt files with every table the information window
reads, sound and damaged, and bare character maps. Run again to rebuild
them; files named by a SHA-1 (crashers kept by libFuzzer) are left alone."""

import pathlib
import struct

from make_namereader_corpus import name_table, sfnt, write_corpus

CORPUS = pathlib.Path(__file__).resolve().parent / "corpus" / "fontinfo"


def head(units_per_em=1000):
    return struct.pack(">HHiIIHHqqhhhhHHhhh", 1, 0, 0x00020000, 0, 0x5F0F3CF5, 0, units_per_em,
                       3000000000, 3100000000, -100, -200, 900, 800, 0, 8, 2, 0, 0)


def hhea():
    return struct.pack(">HHhhhH", 1, 0, 800, -200, 90, 1000) + b"\0" * 24


def maxp(glyphs=5):
    return struct.pack(">IH", 0x00005000, glyphs)


def os2():
    table = bytearray(78)
    struct.pack_into(">HhHHH", table, 0, 1, 500, 400, 5, 0x0104)
    table[32:42] = bytes([2, 11, 6, 3, 3, 8, 4, 2, 2, 4])
    table[58:62] = b"TGLS"
    struct.pack_into(">hhhHH", table, 68, 800, -200, 90, 1000, 300)
    return bytes(table)


def post():
    return struct.pack(">IihhI", 0x00030000, -12 << 16, -100, 50, 1) + b"\0" * 16


def format4(segments, glyphs=()):
    """Segments (start, end, delta, rangeOffset) and a glyph array."""
    n = len(segments)
    header = struct.pack(">HHHHHHH", 4, 16 + 8 * n + 2 * len(glyphs), 0, 2 * n, 0, 0, 0)
    body = b"".join(struct.pack(">H", s[1]) for s in segments) + b"\0\0"
    body += b"".join(struct.pack(">H", s[0]) for s in segments)
    body += b"".join(struct.pack(">H", s[2]) for s in segments)
    body += b"".join(struct.pack(">H", s[3]) for s in segments)
    body += b"".join(struct.pack(">H", g) for g in glyphs)
    return header + body


def format12(groups, declared=None):
    count = len(groups) if declared is None else declared
    return struct.pack(">HHIII", 12, 0, 16 + 12 * len(groups), 0, count) + b"".join(
        struct.pack(">III", *g) for g in groups)


def format0():
    return struct.pack(">HHH", 0, 262, 0) + bytes(range(256))


def format6():
    return struct.pack(">HHHHH", 6, 10 + 2 * 3, 0, 0x41, 3) + struct.pack(">HHH", 1, 0, 2)


def cmap(subtables):
    """Subtables [(platform, encoding, bytes)]."""
    header = struct.pack(">HH", 0, len(subtables))
    offset = 4 + 8 * len(subtables)
    records, data = b"", b""
    for platform, encoding, table in subtables:
        records += struct.pack(">HHI", platform, encoding, offset + len(data))
        data += table
    return header + records + data


NAMES = name_table([(3, 1, 0x409, 1, "Seed".encode("utf-16-be")),
                    (3, 1, 0x409, 4, "Seed Regular".encode("utf-16-be")),
                    (1, 0, 0, 4, b"Seed Regular")])
BMP = format4([(0x41, 0x5A, 1, 0), (0x61, 0x63, 0, 4), (0xFFFF, 0xFFFF, 1, 0)], [3, 0, 4])
FULL = format12([(0x1F600, 0x1F64F, 5), (0x61, 0x7A, 0), (0x10FFF0, 0xFFFFFFFF, 9)])


def font(cmap_table=None, **replace):
    tables = {b"head": head(), b"hhea": hhea(), b"maxp": maxp(), b"OS/2": os2(), b"post": post(),
              b"cmap": cmap_table or cmap([(3, 1, BMP), (3, 10, FULL)]), b"name": NAMES, b"glyf": b"\0" * 8}
    tables.update({tag.encode(): data for tag, data in replace.items()})
    return sfnt([(tag, data) for tag, data in tables.items() if data is not None])


def seeds():
    yield "complete", font()
    yield "cmap-formats-0-and-6", font(cmap([(0, 3, format6()), (3, 0, format0())]))
    yield "cmap-format4-huge-segment-count", font(cmap([(3, 1, struct.pack(">HHHH", 4, 16, 0, 0xFFFE) + b"\0" * 8)]))
    yield "cmap-format12-huge-group-count", font(cmap([(3, 10, format12([(0x41, 0x42, 1)], 0xFFFFFFFF))]))
    yield "cmap-overlapping-segments", font(cmap([(3, 1, format4([(0, 0xFFFE, 0, 2)] * 30))]))
    yield "short-head", font(head=head()[:20])
    yield "no-os2", font(**{"OS/2": None})
    yield "cff-outlines", font(glyf=None, **{"CFF ": b"\1\0\4\2"})
    complete = font()
    yield "cut-in-cmap", complete[: len(complete) // 2]
    outside = bytearray(complete)
    struct.pack_into(">I", outside, 12 + 8, 0x7FFFFFF0)  # the first table's offset
    yield "table-outside-file", bytes(outside)
    yield "bare-cmap", cmap([(3, 1, BMP), (3, 10, FULL)])


def main():
    write_corpus(CORPUS, seeds(), keep_found=True)


if __name__ == "__main__":
    main()
