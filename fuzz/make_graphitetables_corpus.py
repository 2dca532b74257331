#!/usr/bin/env python3
"""Writes the seed corpus of the Graphite scan's fuzz target to
corpus/graphitetables/: small sfnt files and collections whose directories
hold 'Silf' records, sound and damaged. Run again to rebuild them; files
named by a SHA-1 (crashers kept by libFuzzer) are left alone."""

import pathlib
import struct

from make_namereader_corpus import OFFSET_TABLE_SIZE, TABLE_RECORD_SIZE, collection, sfnt, write_corpus

CORPUS = pathlib.Path(__file__).resolve().parent / "corpus" / "graphitetables"

SILF = b"Silf" + b"\0\3\0\0" + b"\xff" * 24


def seeds():
    graphite = [(b"head", b"\0" * 54), (b"Silf", SILF), (b"Sill", b"Silf")]
    plain = [(b"head", b"\0" * 54), (b"silf", SILF)]
    yield "font-with-graphite", sfnt(graphite)
    yield "font-without-graphite", sfnt(plain)
    yield "two-graphite-records", sfnt([(b"Silf", SILF), (b"glyf", b""), (b"Silf", b"")])
    yield "collection-face-1-only", collection([plain, graphite, plain])
    yield "collection-offsets-outside-file", collection([graphite, graphite], offsets=[0xFFFFFFF0, 12])
    yield "collection-count-huge", collection([graphite], declared=0xFFFFFFFF)
    font = sfnt(graphite)
    yield "directory-cut-in-a-record", font[:OFFSET_TABLE_SIZE + TABLE_RECORD_SIZE + 9]
    yield "table-count-huge", sfnt(graphite, declared=0xFFFF)
    yield "offset-table-cut-short", font[:5]
    yield "empty", b""
    # Many faces sharing one directory of many Graphite records.
    records = 4096
    faces = 64
    directory_at = 12 + 4 * faces
    directory = struct.pack(">IHHHH", 0x00010000, records, 0, 0, 0) + \
        b"".join(struct.pack(">4sIII", b"Silf", 0, 0, 0) for _ in range(records))
    yield "faces-sharing-a-directory", b"ttcf" + struct.pack(">II", 0x00010000, faces) + \
        struct.pack(">I", directory_at) * faces + directory


def main():
    write_corpus(CORPUS, seeds(), keep_found=True)


if __name__ == "__main__":
    main()
