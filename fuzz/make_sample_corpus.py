#!/usr/bin/env python3
"""Writes the seed corpus of the sample engine's fuzz target to
corpus/sample/: small fonts built here that FreeType can draw, each with one
of the things the engine reads besides outlines (layout features, a
variation axis, colour layers, a second face, a Graphite table, the WOFF
wrapping), and damaged copies of them. Run again to rebuild them; files
named by a SHA-1 (crashers kept by libFuzzer) are left alone."""

import pathlib
import struct
import zlib

from make_fontinfo_corpus import NAMES, cmap, format4, head, os2, post
from make_namereader_corpus import OFFSET_TABLE_SIZE, TABLE_RECORD_SIZE, sfnt, write_corpus

CORPUS = pathlib.Path(__file__).resolve().parent / "corpus" / "sample"

GLYPHS = 3  # the missing-glyph box, a box for 'A' to 'Z', its alternate
ADVANCE = 600


def box(x_min, y_min, x_max, y_max):
    """A simple glyph: one closed contour of four points on the curve."""
    header = struct.pack(">hhhhh", 1, x_min, y_min, x_max, y_max)
    contour = struct.pack(">HH", 3, 0) + bytes([0x01] * 4)
    xs = struct.pack(">hhhh", x_min, x_max - x_min, 0, x_min - x_max)
    ys = struct.pack(">hhhh", y_min, 0, y_max - y_min, 0)
    glyph = header + contour + xs + ys
    return glyph + b"\0" * (len(glyph) % 2)


def outlines():
    """The 'glyf' and short 'loca' tables of the three glyphs."""
    glyphs = [box(50, 0, 550, 700), box(100, 0, 500, 700), box(100, -100, 500, 800)]
    offsets, data = [0], b""
    for glyph in glyphs:
        data += glyph
        offsets.append(len(data))
    return data, b"".join(struct.pack(">H", offset // 2) for offset in offsets)


def hhea():
    return struct.pack(">HHhhhHhhhhhhhhhhhH", 1, 0, 800, -200, 90, ADVANCE, 0, 0, 0, 1, 0, 0,
                       0, 0, 0, 0, 0, GLYPHS)


def maxp():
    return struct.pack(">IHHHHHHHHHHHHHH", 0x00010000, GLYPHS, 4, 1, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0)


def hmtx():
    return b"".join(struct.pack(">Hh", ADVANCE, 50) for _ in range(GLYPHS))


def gsub(feature=b"liga"):
    """One feature of the default script: glyph 1 becomes glyph 2."""
    coverage = struct.pack(">HHH", 1, 1, 1)
    single = struct.pack(">HHh", 1, 6, 1) + coverage
    lookup = struct.pack(">HHHH", 1, 0, 1, 8) + single
    lookups = struct.pack(">HH", 1, 4) + lookup
    features = struct.pack(">H4sH", 1, feature, 8) + struct.pack(">HHH", 0, 1, 0)
    lang_sys = struct.pack(">HHHH", 0, 0xFFFF, 1, 0)
    scripts = struct.pack(">H4sH", 1, b"DFLT", 8) + struct.pack(">HH", 4, 0) + lang_sys
    script_offset = 10
    feature_offset = script_offset + len(scripts)
    lookup_offset = feature_offset + len(features)
    return struct.pack(">HHHHH", 1, 0, script_offset, feature_offset, lookup_offset) + scripts + features + lookups


def fvar():
    """A weight axis from 100 to 900 and one named instance at 700."""
    axis = struct.pack(">4siiiHH", b"wght", 100 << 16, 400 << 16, 900 << 16, 0, 256)
    instance = struct.pack(">HHi", 2, 0, 700 << 16)
    return struct.pack(">HHHHHHHH", 1, 0, 16, 2, 1, 20, 1, 8) + axis + instance


def colr():
    """Glyph 1 drawn as one layer, itself, in the palette's first colour."""
    return struct.pack(">HHIIH", 0, 1, 14, 20, 1) + struct.pack(">HHH", 1, 0, 1) + struct.pack(">HH", 1, 0)


def cpal():
    return struct.pack(">HHHHIH", 0, 1, 1, 1, 14, 0) + bytes([0, 0, 255, 255])


def png(width, height, rgba):
    """A PNG image of one colour."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    rows = b"".join(b"\0" + bytes(rgba) * width for _ in range(height))
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")


def colour_bitmaps(ppem=16):
    """'CBLC' and 'CBDT' tables: one strike with a red square PNG for glyphs 1 and 2."""
    image = png(12, 12, (255, 0, 0, 255))
    glyph = struct.pack(">BBbbB", 12, 12, 1, 12, 14) + struct.pack(">I", len(image)) + image
    cbdt = struct.pack(">I", 0x00030000) + glyph + glyph
    subtable = struct.pack(">HHI", 1, 17, 4) + struct.pack(">III", 0, len(glyph), 2 * len(glyph))
    array = struct.pack(">HHI", 1, 2, 8) + subtable
    line = struct.pack(">bbBbbbbbbbbb", ppem, -4, 14, 1, 0, 0, 0, 0, 0, 0, 0, 0)
    size = struct.pack(">IIII", 8 + 48, len(array), 1, 0) + line + line + struct.pack(">HHBBBb", 1, 2, ppem, ppem, 32, 1)
    cblc = struct.pack(">II", 0x00030000, 1) + size + array
    return cblc, cbdt


def font(**extra):
    glyf, loca = outlines()
    tables = {b"head": head(), b"hhea": hhea(), b"maxp": maxp(), b"OS/2": os2(), b"post": post(),
              b"cmap": cmap([(3, 1, format4([(0x41, 0x5A, (1 - 0x41) & 0xFFFF, 0), (0xFFFF, 0xFFFF, 1, 0)]))]),
              b"name": NAMES, b"hmtx": hmtx(), b"loca": loca, b"glyf": glyf}
    tables.update({tag.encode(): data for tag, data in extra.items()})
    return sfnt(sorted((tag, data) for tag, data in tables.items() if data is not None))


def tables_of(data):
    count = struct.unpack_from(">H", data, 4)[0]
    for index in range(count):
        tag, _, offset, length = struct.unpack_from(">4sIII", data, OFFSET_TABLE_SIZE + index * TABLE_RECORD_SIZE)
        yield tag, data[offset:offset + length]


def moved(data, base):
    """The font with its table offsets counted from `base` bytes before it."""
    out = bytearray(data)
    for index in range(struct.unpack_from(">H", data, 4)[0]):
        at = OFFSET_TABLE_SIZE + index * TABLE_RECORD_SIZE + 8
        struct.pack_into(">I", out, at, struct.unpack_from(">I", data, at)[0] + base)
    return bytes(out)


def collection(faces):
    header_size = 12 + 4 * len(faces)
    offsets, body = [], b""
    for face in faces:
        offsets.append(header_size + len(body))
        body += moved(face, header_size + len(body))
    return struct.pack(">4sII", b"ttcf", 0x00010000, len(faces)) + b"".join(
        struct.pack(">I", offset) for offset in offsets) + body


def woff(data):
    """The font in a WOFF wrapping, its tables stored uncompressed."""
    tables = list(tables_of(data))
    offset = 44 + 20 * len(tables)
    directory, body = b"", b""
    for tag, table in tables:
        directory += struct.pack(">4sIIII", tag, offset + len(body), len(table), len(table), 0)
        body += table + b"\0" * (-len(table) % 4)
    total = offset + len(body)
    header = struct.pack(">4sIIHHIHHIIIII", b"wOFF", 0x00010000, total, len(tables), 0, len(data),
                         1, 0, 0, 0, 0, 0, 0)
    return header + directory + body


def seeds():
    plain = font()
    yield "outlines", plain
    yield "layout-feature", font(GSUB=gsub())
    yield "stylistic-set", font(GSUB=gsub(b"ss01"))
    yield "variation-axis", font(fvar=fvar())
    yield "colour-layers", font(COLR=colr(), CPAL=cpal())
    yield "two-faces", collection([plain, font(GSUB=gsub())])
    yield "graphite-table", font(Silf=b"\0\3\0\0" + b"\xff" * 60)
    yield "woff", woff(plain)
    yield "cut-in-glyf", plain[: len(plain) - 20]
    cblc, cbdt = colour_bitmaps()
    yield "colour-bitmaps", font(glyf=None, loca=None, CBLC=cblc, CBDT=cbdt)
    colour = font(COLR=colr(), CPAL=cpal())
    yield "colour-layers-cut", colour[: len(colour) - 6]


def main():
    write_corpus(CORPUS, seeds(), keep_found=True)


if __name__ == "__main__":
    main()
