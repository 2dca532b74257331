// The catalogue of the font files of one directory: items kept sorted by file
// name, compared with only a to z folded, and never equal to one another.
#pragma once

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
    explicit TFontItem(std::string fileName) : FileName(std::move(fileName)) {}

    const std::string FileName; // as the directory holds it, no directory part
    bool Installed = false;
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

    // Inserts the names in the order given, with the result of inserting them
    // one by one, in n log n rather than n squared. Yields how many it took.
    int InsertAll(std::vector<std::string> fileNames);

    // The first item whose name equals `fileName` exactly; with no such item
    // the last one, and on an empty catalogue none.
    const TFontItem *FindItem(std::string_view fileName) const;
    TFontItem *FindItem(std::string_view fileName);

    // -1 when a sorts below b, otherwise +1: never 0.
    static int Compare(const TFontItem &a, const TFontItem &b);
    static const TFontItem &KeyOf(const TFontItem &item) { return item; }

private:
    void GrowFor(int count);
    // The position FindItem yields; -1 on an empty catalogue.
    int FindPosition(std::string_view fileName) const;

    std::vector<std::unique_ptr<TFontItem>> m_items;
    int m_limit = InitialLimit;
};

} // namespace typeglass
