#!/usr/bin/env python3
"""Writes the seed corpus of the name reader's fuzz target to
corpus/namereader/: small sfnt files built here, sound and damaged, and cut
copies of a few of Debian's fonts. Run again to rebuild them; files named by
a SHA-1 (crashers kept by libFuzzer) are left alone."""

import pathlib
import struct

CORPUS = pathlib.Path(__file__).resolve().parent / "corpus" / "namereader"
DEBIAN_FONTS = pathlib.Path("/usr/share/fonts/truetype")

TRUETYPE = 0x00010000
OFFSET_TABLE_SIZE = 12
TABLE_RECORD_SIZE = 16
NAME_HEADER_SIZE = 6
NAME_RECORD_SIZE = 12
HEAD_READ_SIZE = 4096  # what the reader takes in its first read

MAC, MAC_ROMAN, MAC_ENGLISH = 1, 0, 0
WINDOWS, WINDOWS_BMP, WINDOWS_EN_US = 3, 1, 0x409
UNICODE, UNICODE_2 = 0, 3


def padded(data, alignment=4):
    return data + b"\0" * (-len(data) % alignment)


def offset_table(count, version=TRUETYPE):
    return struct.pack(">IHHHH", version, count, 0, 0, 0)


def table_record(tag, offset, length):
    return struct.pack(">4sIII", tag, 0, offset, length)


def sfnt(tables, version=TRUETYPE, declared=None):
    """A font of `tables` [(tag, bytes)], laid out in the order given."""
    count = len(tables) if declared is None else declared
    offset = OFFSET_TABLE_SIZE + len(tables) * TABLE_RECORD_SIZE
    directory, data = b"", b""
    for tag, table in tables:
        directory += table_record(tag, offset + len(data), len(table))
        data += padded(table)
    return offset_table(count, version) + directory + data


def collection(faces, declared=None, offsets=None, gap=0):
    """A font collection of `faces`, each a list of tables [(tag, bytes)]:
    the header, `gap` bytes, each face's offset table and directory, then
    every table; offsets count from the start of the file."""
    count = len(faces) if declared is None else declared
    header_size = 12 + 4 * len(faces)
    directories_size = sum(OFFSET_TABLE_SIZE + len(tables) * TABLE_RECORD_SIZE for tables in faces)
    data_at = header_size + gap + directories_size
    directories, data, face_offsets = b"", b"", []
    for tables in faces:
        face_offsets.append(header_size + gap + len(directories))
        records = b""
        for tag, table in tables:
            records += table_record(tag, data_at + len(data), len(table))
            data += padded(table)
        directories += offset_table(len(tables)) + records
    if offsets is not None:
        face_offsets = offsets
    header = b"ttcf" + struct.pack(">II", 0x00010000, count) + b"".join(
        struct.pack(">I", offset) for offset in face_offsets)
    return header + b"\0" * gap + directories + data


def name_table(records, declared=None):
    """A naming table of `records` [(platform, encoding, language, nameID,
    string bytes)], each string stored once in record order."""
    count = len(records) if declared is None else declared
    storage_offset = NAME_HEADER_SIZE + len(records) * NAME_RECORD_SIZE
    packed, storage = b"", b""
    for platform, encoding, language, name_id, text in records:
        packed += struct.pack(">HHHHHH", platform, encoding, language, name_id,
                              len(text), len(storage))
        storage += text
    return struct.pack(">HHH", 0, count, storage_offset) + packed + storage


def raw_name_table(records, storage):
    """A naming table of records [(platform, encoding, language, nameID,
    length, offset)] given as they stand, over `storage`."""
    storage_offset = NAME_HEADER_SIZE + len(records) * NAME_RECORD_SIZE
    packed = b"".join(struct.pack(">HHHHHH", *record) for record in records)
    return struct.pack(">HHH", 0, len(records), storage_offset) + packed + storage


def utf16(text):
    return text.encode("utf-16-be")


def mac(text):
    return text.encode("mac_roman")


def group(platform, encoding, language, strings, encode):
    return [(platform, encoding, language, name_id, encode(text))
            for name_id, text in enumerate(strings)]


STRINGS = ["Copyright 2024 Typeglass", "Glass Sans", "Regular", "Glass Sans Regular 1.0",
           "Glass Sans Regular", "Version 1.000", "GlassSans-Regular", "Glass is a trademark"]


def synthetic():
    seeds = {}
    mac_group = group(MAC, MAC_ROMAN, MAC_ENGLISH,
                      STRINGS[:4] + ["Caf\u00e9 \u00dcn\u00efcode \u00a9 \u2122 \ufb01"] + STRINGS[5:], mac)
    windows_group = group(WINDOWS, WINDOWS_BMP, WINDOWS_EN_US,
                          STRINGS[:4] + ["\u03a9\u03bc\u03ad\u03b3\u03b1 \u6f22\u5b57 \U0001F600"] + STRINGS[5:],
                          utf16)
    seeds["mac-roman-ids-0-to-7"] = sfnt([(b"name", name_table(mac_group))])
    seeds["windows-utf16-ids-0-to-7"] = sfnt([(b"name", name_table(windows_group))])
    seeds["mac-and-windows-groups"] = sfnt([(b"name", name_table(mac_group + windows_group))])
    seeds["opentype-cff-version"] = sfnt([(b"name", name_table(windows_group))], version=0x4F54544F)
    seeds["collection-header"] = b"ttcf" + struct.pack(">III", 0x00010000, 1, 16) + \
        sfnt([(b"name", name_table(windows_group))])

    # Collections: faces of their own names, faces past the first read,
    # offsets outside the file, counts the file cannot hold.
    faces = [[(b"name", name_table([(WINDOWS, WINDOWS_BMP, WINDOWS_EN_US, 4, utf16("Face %d" % index))]))]
             for index in range(3)]
    seeds["collection-three-faces"] = collection(faces)
    seeds["collection-directories-past-first-read"] = collection(faces, gap=HEAD_READ_SIZE)
    seeds["collection-offsets-outside-file"] = collection(
        faces, offsets=[0xFFFFFFF0, 0x00100000, 0])
    seeds["collection-count-huge"] = collection(faces, declared=0xFFFFFFFF)
    seeds["collection-count-zero"] = collection(faces, declared=0)
    seeds["collection-header-cut-short"] = collection(faces)[:18]
    many = [[(b"name", name_table([(MAC, MAC_ROMAN, 0, 4, b"Many %d" % index)]))] for index in range(1100)]
    seeds["collection-entries-past-first-read"] = collection(many)
    assert 12 + 4 * 1100 > HEAD_READ_SIZE

    lone = b"\xd8\x00\x00A" + b"\xdc\x00\x00B" + b"\xdb\xff\xdf\xff" + b"\x00\x00\x00C" + b"\xd8\x3d"
    seeds["unpaired-surrogates-odd-length"] = sfnt([(b"name", name_table(
        [(UNICODE, UNICODE_2, 0, 4, lone + b"\x00")]))])
    seeds["latin1-other-platform"] = sfnt([(b"name", name_table(
        [(2, 1, 0, 4, bytes(range(0x00, 0x100)))]))])
    seeds["mac-non-roman-encoding"] = sfnt([(b"name", name_table(
        [(MAC, 1, 11, 4, bytes(range(0x80, 0x100)))]))])

    shifted = [(WINDOWS, WINDOWS_BMP, WINDOWS_EN_US, name_id, utf16("id %d" % name_id))
               for name_id in [8, 1, 2, 3, 5, 6, 9, 4, 0, 7]]
    seeds["full-name-after-other-ids"] = sfnt([(b"name", name_table(shifted))])
    seeds["two-full-name-records"] = sfnt([(b"name", name_table(
        [(MAC, MAC_ROMAN, 0, 4, b"First"), (MAC, MAC_ROMAN, 0, 4, b"Second")]))])
    seeds["zero-length-full-name"] = sfnt([(b"name", name_table(
        [(MAC, MAC_ROMAN, 0, 4, b""), (MAC, MAC_ROMAN, 0, 1, b"Family")]))])
    seeds["full-name-300-characters"] = sfnt([(b"name", name_table(
        [(WINDOWS, WINDOWS_BMP, WINDOWS_EN_US, 4, utf16("\u00e9" * 300))]))])
    seeds["record-lengths-32768-and-32769"] = sfnt([(b"name", raw_name_table(
        [(MAC, MAC_ROMAN, 0, 4, 32768, 0), (MAC, MAC_ROMAN, 0, 1, 32769, 0)], b"Long name"))])

    # Strings that run past the naming table into the next table, past the
    # end of the file, or start beyond both.
    past_end = raw_name_table([(MAC, MAC_ROMAN, 0, 4, 40, 2), (MAC, MAC_ROMAN, 0, 1, 8, 0xFFF0),
                               (WINDOWS, WINDOWS_BMP, WINDOWS_EN_US, 2, 0xFFFF, 0xFFFF)], b"Tail")
    seeds["strings-past-table-end"] = sfnt([(b"name", past_end), (b"post", b"AAAAAAAAAAAAAAAAAAAAAAAA")])
    seeds["strings-past-file-end"] = sfnt([(b"name", past_end)])
    seeds["name-table-past-file-end"] = sfnt([(b"name", name_table(mac_group))])[:-30]
    seeds["storage-offset-past-table"] = sfnt([(b"name", struct.pack(">HHH", 0, 1, 0x7FFF)
        + struct.pack(">HHHHHH", MAC, MAC_ROMAN, 0, 4, 4, 0) + b"Lost")])
    seeds["name-count-huge"] = sfnt([(b"name", name_table(mac_group[:2], declared=0xFFFF))])
    seeds["name-count-past-table"] = sfnt([(b"name", name_table(mac_group, declared=40))])
    seeds["name-record-cut-short"] = sfnt([(b"name", name_table(mac_group)[:NAME_HEADER_SIZE + 4 * 12 + 7])])
    seeds["name-table-shorter-than-header"] = sfnt([(b"name", b"\x00\x00\x00")])
    # Format 1: a language-tag record between the name records and the
    # storage, which the reader passes over.
    language_tags = struct.pack(">HHH", 1, 10, 8)
    seeds["name-format-1-language-tags"] = sfnt([(b"name", struct.pack(">HHH", 1, 1, 24)
        + struct.pack(">HHHHHH", WINDOWS, WINDOWS_BMP, 0x8000, 4, 8, 0)
        + language_tags + utf16("Tags") + utf16("en-GB"))])

    # Table directories: unsorted, with near-miss tags, two name tables,
    # counts that disagree with the records present.
    named = name_table(mac_group)
    seeds["unsorted-directory-near-miss-tags"] = sfnt([
        (b"post", b"\0" * 32), (b"NAME", name_table([(MAC, MAC_ROMAN, 0, 4, b"Upper")])),
        (b"Name", name_table([(MAC, MAC_ROMAN, 0, 4, b"Title")])), (b"head", b"\0" * 54),
        (b"name", named), (b"OS/2", b"\0" * 96)])
    seeds["two-name-tables"] = sfnt([(b"name", name_table([(MAC, MAC_ROMAN, 0, 4, b"First table")])),
                                     (b"name", name_table([(MAC, MAC_ROMAN, 0, 4, b"Second table")]))])
    seeds["no-name-table"] = sfnt([(b"head", b"\0" * 54), (b"NAME", named)])
    seeds["table-count-zero"] = sfnt([(b"name", named)], declared=0)
    seeds["table-count-huge"] = sfnt([(b"head", b"\0" * 54), (b"name", named)], declared=0xFFFF)
    seeds["table-count-256"] = sfnt([(b"name", named)], declared=256)
    seeds["directory-record-cut-short"] = sfnt([(b"name", named)])[:OFFSET_TABLE_SIZE + 11]
    seeds["header-only"] = offset_table(1)
    seeds["five-bytes"] = offset_table(1)[:5]
    seeds["empty"] = b""

    # A directory longer than the first read, with the naming table last.
    fillers = [(b"x%03d" % index, b"") for index in range(299)]
    seeds["directory-past-first-read"] = sfnt(fillers + [(b"name", name_table(mac_group[:5]))])
    assert len(seeds["directory-past-first-read"]) > HEAD_READ_SIZE

    # The naming table's place in the directory: offset + length wrapping in
    # 32 bits, lengths past the first table read or all ones, an offset past
    # the file, a length of 0.
    body = offset_table(1)
    seeds["offset-plus-length-wraps"] = body + table_record(b"name", 0xFFFFFF00, 0x200) + named
    seeds["length-past-first-table-read"] = body + table_record(b"name", 28, 0x10001) + named
    far_string = struct.pack(">HHH", 0, 1, 0xFFF0) + struct.pack(">HHHHHH", MAC, MAC_ROMAN, 0, 4, 8, 0x20)
    seeds["string-past-first-table-read"] = body + table_record(b"name", 28, 0x20000) + far_string
    seeds["length-all-ones"] = body + table_record(b"name", 28, 0xFFFFFFFF) + named
    seeds["offset-past-file"] = body + table_record(b"name", 0x00100000, len(named)) + named
    seeds["zero-length-table"] = body + table_record(b"name", 28, 0) + named
    return seeds


def table_of(font, tag):
    count = struct.unpack_from(">H", font, 4)[0]
    for index in range(count):
        at = OFFSET_TABLE_SIZE + index * TABLE_RECORD_SIZE
        if font[at:at + 4] == tag:
            offset, length = struct.unpack_from(">II", font, at + 8)
            return at, font[offset:offset + length]
    raise ValueError("no %r table" % tag)


def kept_ids_only(table):
    """The naming table with only its records of name IDs 0 to 7."""
    _, count, storage_offset = struct.unpack_from(">HHH", table, 0)
    records = []
    for index in range(count):
        platform, encoding, language, name_id, length, offset = struct.unpack_from(
            ">HHHHHH", table, NAME_HEADER_SIZE + index * NAME_RECORD_SIZE)
        if name_id < 8:
            start = storage_offset + offset
            records.append((platform, encoding, language, name_id, table[start:start + length]))
    return name_table(records)


def cut_copy(path, head_size, max_table_size=4096):
    """The first `head_size` bytes of a real font with its naming table
    appended and its directory record pointed there; the other records point
    past the end, as in a file cut short."""
    font = path.read_bytes()
    record_at, table = table_of(font, b"name")
    if len(table) > max_table_size:
        table = kept_ids_only(table)
    head = bytearray(padded(font[:head_size]))
    struct.pack_into(">II", head, record_at + 8, len(head), len(table))
    return bytes(head) + table


def real_fonts():
    seeds = {}
    for name, head_size in [("dejavu/DejaVuSans.ttf", 2048),
                            ("liberation2/LiberationSans-Regular.ttf", 1024),
                            ("noto/NotoSans-Regular.ttf", HEAD_READ_SIZE),
                            ("noto/NotoSansArabic-Regular.ttf", 512)]:
        path = DEBIAN_FONTS / name
        if path.exists():
            seeds["cut-" + path.stem] = cut_copy(path, head_size)
    return seeds


def write_corpus(corpus, seeds, keep_found=False):
    """Writes the named seeds into the corpus folder. With keep_found, the
    inputs a fuzzer found (named by their 40-digit hash) stay and every other
    file is made anew."""
    corpus.mkdir(parents=True, exist_ok=True)
    if keep_found:
        for stale in corpus.iterdir():
            if len(stale.name) != 40:
                stale.unlink()
    for name, data in seeds:
        (corpus / name).write_bytes(data)


def main():
    write_corpus(CORPUS, {**synthetic(), **real_fonts()}.items())


if __name__ == "__main__":
    main()
