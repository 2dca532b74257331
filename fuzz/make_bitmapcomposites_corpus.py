#!/usr/bin/env python3
"""Writes the seed corpus of the bitmap composites' fuzz target to
corpus/bitmapcomposites/: fonts of embedded bitmap tables (EBLC and EBDT, or
CBLC and CBDT) whose composite glyphs nest deep, fan out wide or name
themselves, and damaged offsets. Run again to rebuild them; files named by a
SHA-1 (crashers kept by libFuzzer) are left alone."""

import pathlib
import struct

from make_namereader_corpus import write_corpus

CORPUS = pathlib.Path(__file__).resolve().parent / "corpus" / "bitmapcomposites"

STRIKE_RECORD = 8            # the location table's first strike record
RANGES = STRIKE_RECORD + 48  # its index ranges
FIRST_SUBTABLE = RANGES + 16


def composite(component, fan_out):
    """Image format 9: big metrics of one pixel, then the components."""
    return bytes([1, 1, 0, 1, 1, 0, 0, 1]) + struct.pack(">H", fan_out) + \
        struct.pack(">Hbb", component, 0, 0) * fan_out


def offsets_subtable(image_format, data_offset, sizes):
    offsets, at = [0], 0
    for size in sizes:
        at += size
        offsets.append(at)
    return struct.pack(">HHI", 1, image_format, data_offset) + b"".join(struct.pack(">I", o) for o in offsets)


def tables(depth, fan_out, cycle=False, colour=False):
    """Glyphs 1 to depth composites of the next, glyph depth + 1 a plain
    one-pixel bitmap (image format 1)."""
    glyphs = [composite(1 if cycle and g == depth else g + 1, fan_out) for g in range(1, depth + 1)]
    plain = bytes([1, 1, 0, 1, 1]) + (b"\0\0\0\xff" if colour else b"\x80")
    data = struct.pack(">I", 0x30000 if colour else 0x20000) + b"".join(glyphs) + plain
    first = offsets_subtable(9, 4, [len(g) for g in glyphs])
    second = offsets_subtable(1, 4 + sum(len(g) for g in glyphs), [len(plain)])
    strike = struct.pack(">IIII", RANGES, 16 + len(first) + len(second), 2, 0) + \
        bytes([20, 0, 1] + [0] * 9) * 2 + struct.pack(">HH", 1, depth + 1) + bytes([20, 20, 32 if colour else 1, 1])
    ranges = struct.pack(">HHI", 1, depth, 16) + struct.pack(">HHI", depth + 1, depth + 1, 16 + len(first))
    locations = struct.pack(">II", 0x30000 if colour else 0x20000, 1) + strike + ranges + first + second
    return locations, data


def font(locations, data, colour=False):
    """An sfnt directory of the two tables alone, each after it."""
    named = [(b"CBDT" if colour else b"EBDT", data), (b"CBLC" if colour else b"EBLC", locations)]
    out = struct.pack(">IHHHH", 0x10000, len(named), 32, 1, 0)
    at = 12 + 16 * len(named)
    body = b""
    for tag, table in named:
        out += struct.pack(">4sIII", tag, 0, at + len(body), len(table))
        body += table + b"\0" * (-len(table) % 4)
    return out + body


def patched(pair, which, at, value):
    locations, data = (bytearray(t) for t in pair)
    struct.pack_into(">I", locations if which == "locations" else data, at, value)
    return font(bytes(locations), bytes(data))


def seeds():
    bomb = tables(99, 2)
    yield "ebdt-99-deep-2-wide", font(*bomb)
    yield "cbdt-99-deep-2-wide", font(*tables(99, 2, colour=True), colour=True)
    yield "cycle", font(*tables(5, 2, cycle=True))
    yield "wide", font(*tables(1, 1100))
    yield "within", font(*tables(3, 2))
    yield "subtable-past-end", patched(bomb, "locations", RANGES + 4, 0xFFFFFFF0)
    yield "data-past-end", patched(bomb, "locations", FIRST_SUBTABLE + 4, 0xFFFFFFFF)
    yield "strike-count-huge", patched(bomb, "locations", 4, 0xFFFFFFFF)
    yield "range-count-huge", patched(bomb, "locations", STRIKE_RECORD + 8, 0xFFFFFFFF)
    yield "empty", b""


def main():
    write_corpus(CORPUS, seeds(), keep_found=True)


if __name__ == "__main__":
    main()
