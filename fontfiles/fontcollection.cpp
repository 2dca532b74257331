#include "fontcollection.h"

#include <algorithm>

namespace typeglass {

namespace {

unsigned char FoldAsciiLower(unsigned char c)
{
    return c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c;
}

template<typename Fold>
int CompareBytes(std::string_view a, std::string_view b, Fold fold)
{
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const int x = fold(static_cast<unsigned char>(a[i]));
        const int y = fold(static_cast<unsigned char>(b[i]));
        if (x != y)
            return x - y;
    }
    // The terminating zero takes part: the shorter string sorts first.
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -fold(static_cast<unsigned char>(b[common]))
                               : fold(static_cast<unsigned char>(a[common]));
}

} // namespace

int StrIComp(std::string_view a, std::string_view b)
{
    return CompareBytes(a, b, FoldAsciiLower);
}

int StrComp(std::string_view a, std::string_view b)
{
    return CompareBytes(a, b, [](unsigned char c) { return c; });
}

TFontCollection::TFontCollection()
{
    m_items.reserve(InitialLimit);
}

std::string FontItemText(const TFontItem &item)
{
    if (item.Faces <= 1 && item.Face == 0)
        return item.FileName;
    return item.FileName + '#' + std::to_string(item.Face);
}

int TFontCollection::Compare(const TFontItem &a, const TFontItem &b)
{
    const int folded = StrIComp(KeyOf(a).FileName, KeyOf(b).FileName);
    if (folded != 0)
        return folded < 0 ? -1 : 1;
    return StrComp(a.FileName, b.FileName) == 0 && a.Face < b.Face ? -1 : 1;
}

void TFontCollection::GrowFor(int count)
{
    // The slot count grows by Delta at a time, as a catalogue filled one item
    // after another would grow it.
    while (m_limit < count)
        m_limit = std::min(m_limit + Delta, MaxCount);
    m_items.reserve(std::size_t(m_limit));
}

bool TFontCollection::Insert(std::unique_ptr<TFontItem> item)
{
    if (IsFull())
        return false;
    int low = 0;
    int high = Count() - 1;
    while (low <= high) {
        const int middle = (low + high) / 2;
        if (Compare(At(middle), *item) < 0)
            low = middle + 1;
        else
            high = middle - 1;
    }
    GrowFor(Count() + 1);
    m_items.insert(m_items.begin() + low, std::move(item));
    return true;
}

int TFontCollection::InsertAll(std::vector<FoundFontFile> files)
{
    // The faces taken of each file as they arrive, as many as there is
    // room for.
    std::vector<std::uint32_t> facesTaken;
    int room = MaxCount - Count();
    for (FoundFontFile &file : files) {
        if (room == 0)
            break;
        if (file.faces.empty())
            file.faces.push_back(0);
        facesTaken.push_back(std::uint32_t(std::min(file.faces.size(), std::size_t(room))));
        room -= int(facesTaken.back());
    }
    const int taken = MaxCount - Count() - room;
    if (taken == 0)
        return 0;
    // Inserting one by one puts each file before the equal names already
    // there, and each face after the lower faces of its file. The files in
    // reverse order of arrival, each with its faces in index order, sorted
    // stably by name, give the same order: a file's faces have one name and
    // stay as they came. Merging with the items already held keeps them
    // after the equal new ones for the same reason.
    std::vector<std::unique_ptr<TFontItem>> added;
    added.reserve(std::size_t(taken));
    for (std::size_t index = facesTaken.size(); index-- > 0;) {
        FoundFontFile &file = files[index];
        const std::uint32_t last = facesTaken[index] - 1;
        for (std::uint32_t taken = 0; taken < last; ++taken)
            added.push_back(std::make_unique<TFontItem>(file.fileName, file.faces[taken], file.facesHeld));
        added.push_back(std::make_unique<TFontItem>(std::move(file.fileName), file.faces[last], file.facesHeld));
    }
    const auto below = [](const std::unique_ptr<TFontItem> &a, const std::unique_ptr<TFontItem> &b) {
        return StrIComp(a->FileName, b->FileName) < 0;
    };
    std::stable_sort(added.begin(), added.end(), below);
    GrowFor(Count() + taken);
    std::vector<std::unique_ptr<TFontItem>> merged;
    merged.reserve(std::size_t(m_limit));
    std::merge(std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()),
               std::make_move_iterator(m_items.begin()), std::make_move_iterator(m_items.end()),
               std::back_inserter(merged), below);
    m_items = std::move(merged);
    return taken;
}

int TFontCollection::InsertAll(const std::vector<std::string> &fileNames)
{
    std::vector<FoundFontFile> files;
    files.reserve(fileNames.size());
    for (const std::string &name : fileNames)
        files.push_back({name});
    return InsertAll(std::move(files));
}

int TFontCollection::FindPosition(std::string_view fileName, std::uint32_t face) const
{
    for (int position = 0; position < Count(); ++position) {
        if (StrComp(fileName, At(position).FileName) == 0 && At(position).Face == face)
            return position;
    }
    return Count() - 1;
}

const TFontItem *TFontCollection::FindItem(std::string_view fileName, std::uint32_t face) const
{
    const int position = FindPosition(fileName, face);
    return position < 0 ? nullptr : &At(position);
}

TFontItem *TFontCollection::FindItem(std::string_view fileName, std::uint32_t face)
{
    const int position = FindPosition(fileName, face);
    return position < 0 ? nullptr : &At(position);
}

} // namespace typeglass
