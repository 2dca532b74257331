// What the sheet knows of each face of its folder to search, filter and sort
// by, read on a worker: each file opened once for all its faces
// (FaceSummaryReader), its names turned into text and collation keys, the
// scripts it writes found from its character map, its layout features and
// variation axes. Then which files hold the
// same bytes: only files of the same size are read whole, to be hashed. The
// languages fontconfig judges a face to support are read apart, after the
// rest, as they take the whole file and fontconfig's reading of it.
#pragma once

#include "fontfiles/facesummary.h"
#include "platform/fontlanguages.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace typeglass {

struct SheetFace {
    std::string fontName; // the full name as read, for the installed lookup
    QString fullName;     // the names as text, their odd characters shown by code point
    QString family;
    QString style;
    QString designer;
    QString foundry;
    QString ownSampleText; // name ID 19, as the font has it; empty when it has none
    // Every name and the face's file text, case-folded, one a line: what
    // the search field looks in.
    QString searchText;
    // The collation keys of the names sorted by.
    std::optional<QCollatorSortKey> fullNameKey;
    std::optional<QCollatorSortKey> familyKey;
    std::optional<QCollatorSortKey> styleKey;
    FaceKinds kinds;
    std::vector<int> scripts; // WrittenScripts of its character map
    std::shared_ptr<const CharacterMap> characters;
    // The layout features its GSUB and GPOS offer, sorted, and its variation
    // axes, each list cut to what a face offers the user (drawlimits.h).
    std::vector<std::uint32_t> features;
    std::vector<FvarAxis> axes;
    // Why the file or face is not a font, in words; empty when it is one.
    QString problem;
};

// One file of the folder to read: its path, the index of each face the
// catalogue lists of it and the text shown for each ("fonts.ttc#1"), and the
// sheet's row of its first face; its other faces follow in index order.
struct SheetFile {
    std::string path;
    std::vector<std::uint32_t> faces;
    std::vector<QString> faceTexts; // one for each of faces
    int firstRow = 0;
};

// The facts of one file's faces, for rows firstRow on.
struct SheetFileFaces {
    int firstRow = 0;
    std::vector<SheetFace> faces;
    std::optional<FileIdentity> identity; // when the file was opened
};

// Reads the files of one folder one after another, its working buffers and
// collator kept from file to file. One thread at a time.
class SheetFaceReader {
public:
    SheetFaceReader();
    SheetFileFaces Read(const SheetFile &file);

private:
    FaceSummaryReader m_faces;
    QCollator m_collator;
};

// The languages a face supports, sorted tags (FontLanguages).
using LanguageList = std::vector<std::string>;

// The faces of one file that are fonts, by index, and their rows; once read,
// the languages of each, null for a face whose file could not be read.
struct SheetFileLanguages {
    std::string path;
    std::vector<std::uint32_t> faces;
    std::vector<int> rows; // one for each of faces
    std::vector<std::shared_ptr<const LanguageList>> languages;
};

// Reads the file of `file` whole once and has `judge` judge each of its
// faces; `cancelled` is asked between faces, and stops the reading.
void ReadLanguages(const FontLanguages &judge, SheetFileLanguages &file, const std::function<bool()> &cancelled);

// Groups of files that hold the same bytes: one file under two names (a
// link), or two files of the same size and the same hash. Each group lists
// indexes into `identities` and holds two or more. The names of one file
// are always a group; files that cannot be read whole are otherwise in none.
// `cancelled` stops the hashing between reads.
std::vector<std::vector<std::size_t>> SameBytes(const std::vector<std::string> &paths,
                                                const std::vector<std::optional<FileIdentity>> &identities,
                                                const std::function<bool()> &cancelled);

} // namespace typeglass
