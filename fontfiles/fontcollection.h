// The catalogue of the font files of one directory, one item per face: items
// kept sorted by file name, compared with only a to z folded, the faces of
// one file in index order, and never equal to one another.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace typeglass {

// Byte-wise comparison of unsigned values with a to z taken as A to Z and no
// other byte changed; the end of a string sorts before any byte.
int StrIComp(std::string_view a, std::string_view b);
// Byte-wise comparison of unsigned values, no folding.
int StrComp(std::string_view a, std::string_view b);

struct TFontItem {
    explicit TFontItem(std::string fileName, std::uint32_t face = 0, std::uint32_t faces = 1)
        : FileName(std::move(fileName)), Face(face), Faces(faces)
    {
    }

    const std::string FileName; // as the directory holds it, no directory part
    const std::uint32_t Face;   // the face's index in its file; 0 for a single font
    const std::uint32_t Faces;  // how many faces the file holds (ReadHeldFaces)
    bool Installed = false;
};

// What the font list shows of an item: the file name, and for a face of a
// file with several, or for a file's one face whose index is not 0, the
// face's index after a '#' ("fonts.ttc#1"). Every file name the catalogue
// takes ends in its extension, so the two never read alike.
std::string FontItemText(const TFontItem &item);

// A file found by the directory scan and the faces of it to list.
struct FoundFontFile {
    std::string fileName;
    std::vector<std::uint32_t> faces{0}; // indices, ascending; none lists the file as face 0
    std::uint32_t facesHeld = 1;         // faces the file holds, those not listed too
};

class TFontCollection {
public:
    static constexpr int InitialLimit = 10;
    static constexpr int Delta = 5;
    static constexpr int MaxCount = 16380;

    TFontCollection();

    int Count() const { return int(m_items.size()); }
    int Limit() const { return m_limit; }
    bool IsFull() const { return Count() == MaxCount; }

    // Requires 0 <= position < Count(). Only a catalogue held as mutable
    // hands out items that may be changed.
    const TFontItem &At(int position) const { return *m_items.at(std::size_t(position)); }
    TFontItem &At(int position) { return *m_items.at(std::size_t(position)); }

    // Puts the item before every item that does not sort below it, so of
    // equal names the one inserted last comes first. Refuses an item only
    // when the catalogue is full; yields whether it took it.
    bool Insert(std::unique_ptr<TFontItem> item);

    // Inserts an item for each face of each file, the files in the order
    // given and the faces of each in the order given, with the result of
    // inserting them one by one, in n log n rather than n squared; as many
    // as there is room for; a file of no face is listed as its face 0.
    // Yields how many items it took.
    int InsertAll(std::vector<FoundFontFile> files);
    // The same for files of one face each.
    int InsertAll(const std::vector<std::string> &fileNames);

    // The first item whose name equals `fileName` exactly and whose face is
    // `face`; with no such item the last one, and on an empty catalogue none.
    const TFontItem *FindItem(std::string_view fileName, std::uint32_t face = 0) const;
    TFontItem *FindItem(std::string_view fileName, std::uint32_t face = 0);

    // -1 when a sorts below b, otherwise +1: never 0. Of two faces of one
    // file the lower index sorts below.
    static int Compare(const TFontItem &a, const TFontItem &b);
    static const TFontItem &KeyOf(const TFontItem &item) { return item; }

private:
    void GrowFor(int count);
    // The position FindItem yields; -1 on an empty catalogue.
    int FindPosition(std::string_view fileName, std::uint32_t face) const;

    std::vector<std::unique_ptr<TFontItem>> m_items;
    int m_limit = InitialLimit;
};

} // namespace typeglass
