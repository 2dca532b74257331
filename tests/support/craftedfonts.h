// Small font files whose records point into their own bytes over and over,
// so that a reader that follows every record does far more work than the
// file has bytes: the hostile files the information reader must take in
// its stride. Each is built the same way every time.
#pragma once

#include "sfntbuilder.h"

#include <cstddef>

namespace typeglass::test {

// 65,535 name records that all name the same 64 KB string (786 KB in all).
Bytes NamesSharingOneString();

// 18,149 name records whose 20,000-byte strings start a byte apart, laid
// over the records themselves (218 KB in all).
Bytes NamesSlidingOverEachOther();

// A file of `size` bytes (at least 1 MiB) whose directory holds 65,535
// records, each naming the whole file as its table.
Bytes TablesNamingTheWholeFile(std::size_t size);

// A collection of `faces` faces that all name the one offset table of
// `font`, placed after them: faces the header declares and the file does
// not hold, since no two faces share an offset table.
Bytes FacesSharingOneFont(const Bytes &font, std::size_t faces = 65535);

// A collection of `faces` faces, each with an offset table and directory of
// its own, all naming the tables of `font`, placed once before them.
Bytes DirectoriesSharingOneFont(const Bytes &font, std::size_t faces);

// A collection header declaring 4,294,967,295 faces whose three entries
// name `font` (placed right after them), its 'head' table and its 'hhea'
// table, whose versions (1.0) read like an sfnt version: one face held.
Bytes ClaimsEveryFaceHoldsOne(const Bytes &font);

// An 'fvar', a 'STAT' and a 'CPAL' table whose fields name name IDs: fvar
// axis wght 256, instances 257 (PostScript name 259) and 258; STAT axes wght
// 256 and wdth 260, values 261 (of wght), 262 (of no axis) and 263 (of
// both), elided fallback 264; CPAL palette 0 270, entries 1 and 2 271 and 272.
struct NamingTables {
    Bytes fvar;
    Bytes stat;
    Bytes cpal;
};
NamingTables TablesThatNameNames();

} // namespace typeglass::test
