#!/usr/bin/env python3
"""Writes the seed corpus of the bitmap strikes' fuzz target to
corpus/bitmapstrikes/: 'sbix' tables with PNG pictures of sound and huge
declared sizes, dupes, loops of dupes, other formats and damaged offsets.
Run again to rebuild them; files named by a SHA-1 (crashers kept by
libFuzzer) are left alone."""

import pathlib
import struct

from make_namereader_corpus import write_corpus

CORPUS = pathlib.Path(__file__).resolve().parent / "corpus" / "bitmapstrikes"

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"
HEADER_SIZE = 8
STRIKE_HEADER_SIZE = 4


def png(width, height):
    """A PNG's start: the signature and its IHDR chunk (8-bit RGBA)."""
    return PNG_SIGNATURE + struct.pack(">I4sIIBBBBBI", 13, b"IHDR", width, height, 8, 6, 0, 0, 0, 0)


def picture(graphic_type, content):
    return struct.pack(">hh4s", 0, 0, graphic_type) + content


def dupe(glyph):
    return picture(b"dupe", struct.pack(">H", glyph))


def sbix(strikes, declared=None):
    """An 'sbix' table of strikes [(ppem, [glyph data])], each placed after
    the header's offsets."""
    count = len(strikes) if declared is None else declared
    offsets, body = [], b""
    start = HEADER_SIZE + 4 * len(strikes)
    for ppem, glyphs in strikes:
        offsets.append(start + len(body))
        at = STRIKE_HEADER_SIZE + 4 * (len(glyphs) + 1)
        glyph_offsets = []
        for glyph in glyphs:
            glyph_offsets.append(at)
            at += len(glyph)
        glyph_offsets.append(at)
        body += struct.pack(">HH", ppem, 72) + b"".join(struct.pack(">I", o) for o in glyph_offsets) + \
            b"".join(glyphs)
    return struct.pack(">HHI", 1, 1, count) + b"".join(struct.pack(">I", o) for o in offsets) + body


def seeds():
    emoji = picture(b"png ", png(160, 136))
    bomb = picture(b"png ", png(30000, 30000))
    normal = sbix([(20, [emoji, bomb, b""]), (160, [bomb, emoji, b""])])
    yield "two-strikes", normal
    yield "strike-count-huge", sbix([(20, [emoji])], declared=0xFFFFFFFF)
    yield "dupes", sbix([(96, [emoji, dupe(0), dupe(1), dupe(2), dupe(3), dupe(4), dupe(7), dupe(6),
                               dupe(0xFFFF), picture(b"dupe", b"\0")])])
    yield "other-formats", sbix([(32, [picture(b"jpg ", b"\xff\xd8\xff\xe0"), picture(b"tiff", b"MM\0*"),
                                       picture(b"rgbl", b"")])])
    yield "damaged-pngs", sbix([(64, [picture(b"png ", png(160, 136)[:20]),
                                      picture(b"png ", b"\x89PNX" + png(1, 1)[4:]),
                                      picture(b"png ", PNG_SIGNATURE + struct.pack(">I4s", 13, b"IDAT")),
                                      b"\0" * 6, picture(b"png ", b"")])])
    strike_past_end = bytearray(normal)
    struct.pack_into(">I", strike_past_end, HEADER_SIZE + 4, 0xFFFFFFF0)
    yield "strike-past-end", bytes(strike_past_end)
    data_past_end = bytearray(normal)
    struct.pack_into(">I", data_past_end, HEADER_SIZE + 8 + STRIKE_HEADER_SIZE + 4, 0x7FFFFFFF)
    yield "data-past-end", bytes(data_past_end)
    descending = bytearray(normal)
    struct.pack_into(">I", descending, HEADER_SIZE + 8 + STRIKE_HEADER_SIZE + 4, 1000)
    yield "descending-offsets", bytes(descending)
    yield "header-cut-short", normal[:6]
    yield "empty", b""


def main():
    write_corpus(CORPUS, seeds(), keep_found=True)


if __name__ == "__main__":
    main()
