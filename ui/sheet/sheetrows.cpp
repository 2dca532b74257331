#include "ui/sheet/sheetrows.h"

#include "texts/shownpath.h"

#include "fontfiles/fontcollection.h"

#include <QCoreApplication>

#include <algorithm>
#include <numeric>

namespace typeglass {

namespace {

// The context of this file's words in the translations, named as the context:
// lupdate takes the one in some places and the other in others.
struct SheetRowWords {
    Q_DECLARE_TR_FUNCTIONS(SheetRowWords)
};

bool HasKind(const FaceKinds &kinds, KindFilter kind)
{
    switch (kind) {
    case KindFilter::Any:
        return true;
    case KindFilter::TrueTypeOutlines:
        return kinds.trueTypeOutlines;
    case KindFilter::PostScriptOutlines:
        return kinds.postScriptOutlines;
    case KindFilter::Collection:
        return kinds.collection;
    case KindFilter::Variable:
        return kinds.variable;
    case KindFilter::Colour:
        return kinds.colour;
    }
    return false;
}

bool HasState(const SheetRow &row, StateFilter state)
{
    switch (state) {
    case StateFilter::Any:
        return true;
    case StateFilter::Installed:
        return row.IsFont() && row.installed == RowInstalled::Yes;
    case StateFilter::NotInstalled:
        return row.IsFont() && row.installed == RowInstalled::No && !row.turnedOff;
    case StateFilter::TurnedOff:
        return row.IsFont() && row.turnedOff;
    case StateFilter::NotAFont:
        return row.facts && !row.IsFont();
    }
    return false;
}

// Read rows by `key`, the row's place in the catalogue between equals;
// rows not read yet after them, in catalogue order.
template <typename Key>
std::vector<int> OrderBy(const std::vector<SheetRow> &rows, Key key)
{
    std::vector<int> order(rows.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&rows, &key](int a, int b) {
        const SheetFace *left = rows[std::size_t(a)].facts.get();
        const SheetFace *right = rows[std::size_t(b)].facts.get();
        if (!left || !right)
            return left && !right;
        return key(*left, *right) < 0;
    });
    return order;
}

int CompareKeys(const std::optional<QCollatorSortKey> &a, const std::optional<QCollatorSortKey> &b)
{
    return a && b ? a->compare(*b) : int(a.has_value()) - int(b.has_value());
}

// The axis's span over the rows read, `axis` among them; a face whose range
// is upside down (a damaged fvar) widens nothing.
void Widen(std::map<std::uint32_t, AxisSpan> &spans, const FvarAxis &axis)
{
    const double minimum = axis.minValue / 65536.0;
    const double maximum = axis.maxValue / 65536.0;
    if (minimum > maximum)
        return;
    const double defaultValue = std::clamp(axis.defaultValue / 65536.0, minimum, maximum);
    const auto [span, added] = spans.try_emplace(axis.tag, AxisSpan{minimum, defaultValue, maximum});
    if (!added) {
        span->second.minimum = std::min(span->second.minimum, minimum);
        span->second.maximum = std::max(span->second.maximum, maximum);
    }
}

} // namespace

void SheetRows::Reset(const std::string &directory, const TFontCollection &fonts)
{
    m_directory = directory;
    m_rows.clear();
    m_rows.reserve(std::size_t(fonts.Count()));
    const QString reading = SheetRowWords::tr("reading…");
    for (int position = 0; position < fonts.Count(); ++position) {
        const TFontItem &item = fonts.At(position);
        SheetRow row;
        row.fileName = item.FileName;
        row.face = item.Face;
        row.fileText = ShownPath(FontItemText(item));
        row.foldedFileText = row.fileText.toCaseFolded();
        row.stateWords = reading;
        m_rows.push_back(std::move(row));
    }
    m_readCount = 0;
    m_scripts.clear();
    m_languages.clear();
    m_features.clear();
    m_axes.clear();
    m_languageLists.clear();
    m_listsCounted.clear();
    m_byName.clear();
    m_maps.clear();
    m_orders.clear();
}

std::vector<SheetFile> SheetRows::Files() const
{
    std::vector<SheetFile> files;
    for (int row = 0; row < Count(); ++row) {
        if (files.empty() || At(row).fileName != At(files.back().firstRow).fileName)
            files.push_back({PathOf(row), {}, {}, row});
        files.back().faces.push_back(At(row).face);
        files.back().faceTexts.push_back(At(row).fileText);
    }
    return files;
}

void SheetRows::SetFacts(int index, SheetFace facts)
{
    SheetRow &row = m_rows.at(std::size_t(index));
    if (row.facts)
        return;
    ++m_readCount;
    if (facts.characters)
        facts.characters = Kept(std::move(facts.characters));
    row.facts = std::make_shared<const SheetFace>(std::move(facts));
    m_scripts.insert(row.facts->scripts.begin(), row.facts->scripts.end());
    m_features.insert(row.facts->features.begin(), row.facts->features.end());
    for (const FvarAxis &axis : row.facts->axes)
        Widen(m_axes, axis);
    if (!row.IsFont()) {
        row.stateWords = SheetRowWords::tr("not a font: %1").arg(row.facts->problem);
        row.stateNote = row.stateWords;
    }
    if (!row.facts->fontName.empty())
        MarkSameName(index);
    // Sorted again when next asked: the read rows move ahead of the others.
    std::erase_if(m_orders, [](const auto &order) { return order.first != SheetOrder::FileName; });
}

// The faces of one family mostly map the same characters, and the files of
// one font under several names all do: one map is kept for all of them.
std::shared_ptr<const CharacterMap> SheetRows::Kept(std::shared_ptr<const CharacterMap> map)
{
    std::size_t hash = map->Ranges().size();
    for (const auto &[first, last] : map->Ranges())
        hash = (hash * 1000003) ^ (std::size_t(first) << 21) ^ std::size_t(last);
    std::vector<std::shared_ptr<const CharacterMap>> &same = m_maps[hash];
    for (const std::shared_ptr<const CharacterMap> &kept : same) {
        if (kept->Ranges() == map->Ranges())
            return kept;
    }
    same.push_back(map);
    return map;
}

void SheetRows::SetLanguages(int index, std::shared_ptr<const LanguageList> languages)
{
    if (!languages)
        return;
    if (!m_listsCounted.contains(languages.get())) {
        languages = *m_languageLists.insert(std::move(languages)).first;
        if (m_listsCounted.insert(languages.get()).second)
            m_languages.insert(languages->begin(), languages->end());
    }
    m_rows.at(std::size_t(index)).languages = std::move(languages);
}

void SheetRows::SetInstalled(int index, RowInstalled installed, const QString &words, const QString &note, bool turnedOff)
{
    SheetRow &row = m_rows.at(std::size_t(index));
    row.installed = installed;
    row.turnedOff = turnedOff;
    row.stateWords = words;
    row.stateNote = note;
}

// Each row claiming the name learns of the new row when it is the first
// other file's, and the new row learns of the first among the others.
void SheetRows::MarkSameName(int index)
{
    std::vector<int> &claiming = m_byName[m_rows[std::size_t(index)].facts->fontName];
    SheetRow &row = m_rows[std::size_t(index)];
    for (const int other : claiming) {
        SheetRow &before = m_rows[std::size_t(other)];
        if (before.fileName == row.fileName)
            continue;
        if (row.sameNameRow < 0 || other < row.sameNameRow)
            row.sameNameRow = other;
        if (before.sameNameRow < 0 || index < before.sameNameRow)
            before.sameNameRow = index;
    }
    claiming.push_back(index);
}

void SheetRows::MarkSameBytes(const std::vector<std::vector<int>> &groups)
{
    for (const std::vector<int> &group : groups) {
        for (const int index : group) {
            SheetRow &row = m_rows.at(std::size_t(index));
            for (const int other : group) {
                if (m_rows.at(std::size_t(other)).fileName != row.fileName && (row.sameBytesRow < 0 || other < row.sameBytesRow))
                    row.sameBytesRow = other;
            }
        }
    }
}

const std::vector<int> &SheetRows::Order(SheetOrder order) const
{
    auto found = m_orders.find(order);
    if (found != m_orders.end())
        return found->second;
    std::vector<int> made;
    switch (order) {
    case SheetOrder::FileName:
        made.resize(m_rows.size());
        std::iota(made.begin(), made.end(), 0);
        break;
    case SheetOrder::FullName:
        made = OrderBy(m_rows, [](const SheetFace &a, const SheetFace &b) { return CompareKeys(a.fullNameKey, b.fullNameKey); });
        break;
    case SheetOrder::Family:
        made = OrderBy(m_rows, [](const SheetFace &a, const SheetFace &b) {
            for (const auto key : {&SheetFace::familyKey, &SheetFace::styleKey, &SheetFace::fullNameKey}) {
                if (const int order = CompareKeys(a.*key, b.*key); order != 0)
                    return order;
            }
            return 0;
        });
        break;
    }
    return m_orders.emplace(order, std::move(made)).first->second;
}

bool SheetRows::Matches(const SheetRow &row, const SheetQuery &query, const QString &folded) const
{
    if (!folded.isEmpty() && !(row.facts ? row.facts->searchText : row.foldedFileText).contains(folded))
        return false;
    if (!HasState(row, query.state))
        return false;
    if (query.kind != KindFilter::Any && !(row.IsFont() && HasKind(row.facts->kinds, query.kind)))
        return false;
    if (query.script >= 0 && !(row.IsFont() && std::ranges::binary_search(row.facts->scripts, query.script)))
        return false;
    if (!query.language.empty() && !(row.IsFont() && row.languages && SupportsLanguage(*row.languages, query.language)))
        return false;
    if (query.feature != 0 && !(row.IsFont() && std::ranges::binary_search(row.facts->features, query.feature)))
        return false;
    if (query.axis != 0 && !(row.IsFont() && std::ranges::any_of(row.facts->axes, [&query](const FvarAxis &axis) { return axis.tag == query.axis; })))
        return false;
    if (query.coversText && !(row.IsFont() && Covers(*row.facts->characters, query.text)))
        return false;
    return !query.duplicatesOnly || row.Duplicate();
}

std::vector<int> SheetRows::Shown(const SheetQuery &query) const
{
    const QString folded = query.search.toCaseFolded();
    std::vector<int> shown;
    for (const int row : Order(query.order)) {
        if (Matches(m_rows[std::size_t(row)], query, folded))
            shown.push_back(row);
    }
    return shown;
}

} // namespace typeglass
