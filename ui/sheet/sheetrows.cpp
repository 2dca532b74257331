/*
 * Keeps what is learned of each catalogue face and answers which rows a query shows. Reset makes
 * unread rows; SetFacts, SetLanguages, SetInstalled and MarkSameBytes then fill them in, and the
 * first two also gather the scripts, languages, features and axes seen. A row's number is its
 * face's position in the catalogue, which ties the tables together. Shown walks a cached order and
 * keeps the rows that pass Matches, so new facts drop the cached orders that depend on them. Equal
 * character maps and equal language lists are shared between rows.
 */
#include "ui/sheet/sheetrows.h"

#include "ui/common/workerpool.h"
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
        // A row still Unknown passes neither this nor Installed. A face turned off is left out
        // here, yet passes Installed when its `installed` is Yes.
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
        // A read row goes before an unread one; two unread rows compare as equal, which the sort
        // needs for a consistent order and which leaves them in catalogue order.
        if (!left || !right)
            return left && !right;
        return key(*left, *right) < 0;
    });
    return order;
}

int CompareKeys(const std::optional<QCollatorSortKey> &a, const std::optional<QCollatorSortKey> &b)
{
    // With one key missing, the difference of 0 and 1 puts the face without it first; two missing
    // are equal.
    return a && b ? a->compare(*b) : int(a.has_value()) - int(b.has_value());
}

// The axis's span over the rows read, `axis` among them; a face whose range
// is upside down (a damaged fvar) widens nothing.
void Widen(std::map<std::uint32_t, AxisSpan> &spans, const FvarAxis &axis)
{
    // fvar values are 16.16 fixed point: 26214400 / 65536 is 400.
    const double minimum = axis.minValue / 65536.0;
    const double maximum = axis.maxValue / 65536.0;
    if (minimum > maximum)
        return;
    // std::clamp requires its bounds in order, which the return above ensures.
    const double defaultValue = std::clamp(axis.defaultValue / 65536.0, minimum, maximum);
    // An entry already there keeps its default and only its ends move outwards: 100 to 700 and
    // then 300 to 900 gives 100 to 900.
    const auto [span, added] = spans.try_emplace(axis.tag, AxisSpan{minimum, defaultValue, maximum});
    if (!added) {
        span->second.minimum = std::min(span->second.minimum, minimum);
        span->second.maximum = std::max(span->second.maximum, maximum);
    }
}

} // namespace

std::vector<SheetFile> FilesStartingIn(const std::string &directory, const TFontCollection &fonts, int begin, int end)
{
    // Faces of one file are recognised by standing next to each other in the catalogue with the
    // same file name.
    const auto startsFile = [&fonts](int position) {
        return position == 0 || fonts.At(position - 1).FileName != fonts.At(position).FileName;
    };
    std::vector<SheetFile> files;
    end = std::min(end, fonts.Count());
    for (int first = std::max(begin, 0); first < end; ++first) {
        if (!startsFile(first))
            continue;
        SheetFile &file = files.emplace_back(SheetFile{directory + fonts.At(first).FileName, {}, {}, first});
        // Runs past `end` to the file's last face. With a file at positions 3 to 5 and ranges 0 to
        // 4 and 4 to 8, the first range takes all three faces and the second skips 4 and 5, so the
        // file is neither split nor listed twice.
        for (int position = first; position < fonts.Count() && (position == first || !startsFile(position)); ++position) {
            file.faces.push_back(fonts.At(position).Face);
            file.faceTexts.push_back(ShownPath(FontItemText(fonts.At(position))));
        }
    }
    return files;
}

SheetRows::~SheetRows()
{
    LetGo();
}

void SheetRows::LetGo()
{
    if (m_rows.empty())
        return;
    struct Held {
        std::vector<SheetRow> rows;
        std::unordered_map<std::size_t, std::vector<std::shared_ptr<const CharacterMap>>> maps;
        std::vector<QString> fileTexts;
    };
    auto held = std::make_shared<Held>(Held{std::exchange(m_rows, {}), std::exchange(m_maps, {}), std::exchange(m_fileTexts, {})});
    // The contents are cleared inside the task: whichever thread drops the last pointer to Held
    // then has nothing large left to free. Facts or maps still shared elsewhere live on.
    WorkerPool::Program().Start([held] { *held = {}; });
}

void SheetRows::Reset(const std::string &directory, std::shared_ptr<const TFontCollection> fonts)
{
    LetGo();
    m_directory = directory;
    m_catalogue = std::move(fonts);
    // One prototype copied, its words shared: no row allocates anything.
    SheetRow unread;
    unread.stateWords = SheetRowWords::tr("reading…");
    m_rows.resize(std::size_t(m_catalogue->Count()), unread);
    m_fileTexts.clear();
    m_fileTexts.resize(m_rows.size());
    m_readCount = 0;
    m_scripts.clear();
    m_languages.clear();
    m_features.clear();
    m_axes.clear();
    m_languageLists.clear();
    m_listsCounted.clear();
    m_byName.clear();
    m_claims.clear();
    m_maps.clear();
    m_orders.clear();
}

const std::string &SheetRows::FileNameOf(int row) const
{
    return m_catalogue->At(row).FileName;
}

std::uint32_t SheetRows::FaceOf(int row) const
{
    return m_catalogue->At(row).Face;
}

const QString &SheetRows::FileText(int row) const
{
    // A cache filled in from a const method, so two threads may not call this at once. The
    // reference lasts until the next Reset.
    QString &text = m_fileTexts.at(std::size_t(row));
    if (text.isEmpty())
        text = ShownPath(FontItemText(m_catalogue->At(row)));
    return text;
}

void SheetRows::SetFacts(int index, SheetFace facts)
{
    SheetRow &row = m_rows.at(std::size_t(index));
    // A second reading is ignored: it would count the row twice, and the row's name claim already
    // rests on the first.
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
    // Runs after row.facts is set, as the name is read from there. A face without a name makes no
    // claim, or nameless faces would count as duplicates of each other.
    if (!row.facts->fontName.empty())
        MarkSameName(index);
    // Sorted again when next asked: the read rows move ahead of the others.
    std::erase_if(m_orders, [](const auto &order) { return order.first != SheetOrder::FileName; });
}

// The faces of one family mostly map the same characters, and the files of
// one font under several names all do: one map is kept for all of them.
std::shared_ptr<const CharacterMap> SheetRows::Kept(std::shared_ptr<const CharacterMap> map)
{
    // The hash only narrows the search: maps whose hashes collide sit in one list and are told
    // apart by comparing their ranges.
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
    // Only lists held in m_languageLists have their address noted here, so an address cannot be
    // reused by another list while it is noted. A different pointer to an equal list is exchanged
    // for the kept one, and its tags are not added a second time.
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

// The claim of the row's name takes it in: the first row claiming the name
// stays the first unless this one comes before it; the first of another
// file than the first's, likewise.
void SheetRows::MarkSameName(int index)
{
    const auto [at, added] = m_byName.try_emplace(m_rows[std::size_t(index)].facts->fontName, int(m_claims.size()));
    if (added)
        m_claims.emplace_back();
    m_rows[std::size_t(index)].nameClaim = at->second;
    NameClaim &claim = m_claims[std::size_t(at->second)];
    // Say one name arrives for rows 5, 2 and 3, each of its own file: first is 5; then 2 becomes
    // first and 5 second; then 3 replaces 5 as second. A later row of the first's own file changes
    // nothing.
    if (claim.first < 0) {
        claim.first = index;
    } else if (index < claim.first) {
        if (FileNameOf(index) != FileNameOf(claim.first))
            claim.second = claim.first;
        claim.first = index;
    } else if (FileNameOf(index) != FileNameOf(claim.first) && (claim.second < 0 || index < claim.second)) {
        claim.second = index;
    }
}

int SheetRows::SameNameRow(int row) const
{
    const int claimed = At(row).nameClaim;
    if (claimed < 0)
        return -1;
    const NameClaim &claim = m_claims[std::size_t(claimed)];
    return FileNameOf(row) != FileNameOf(claim.first) ? claim.first : claim.second;
}

void SheetRows::MarkSameBytes(const std::vector<std::vector<int>> &groups)
{
    for (const std::vector<int> &group : groups) {
        for (const int index : group) {
            SheetRow &row = m_rows.at(std::size_t(index));
            for (const int other : group) {
                // Other faces of the same file are no duplicates. In a group of rows 3 and 4 of
                // one file and 7 of another, 3 and 4 get 7, and 7 gets 3.
                if (FileNameOf(other) != FileNameOf(index) && (row.sameBytesRow < 0 || other < row.sameBytesRow))
                    row.sameBytesRow = other;
            }
        }
    }
}

const std::vector<int> &SheetRows::Order(SheetOrder order) const
{
    // The returned reference is to a map entry, so it holds until SetFacts or Reset erases that
    // order.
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

bool SheetRows::Matches(int index, const SheetQuery &query, const QString &folded) const
{
    const SheetRow &row = m_rows[std::size_t(index)];
    // A row not read yet is found by its file's text, folded as it is compared.
    if (!folded.isEmpty()
        && !(row.facts ? row.facts->searchText.contains(folded) : FileText(index).contains(folded, Qt::CaseInsensitive)))
        return false;
    if (!HasState(row, query.state))
        return false;
    // This filter and those down to the text one need a font's facts, so once set they turn away
    // unread rows and files that are no font.
    if (query.kind != KindFilter::Any && !(row.IsFont() && HasKind(row.facts->kinds, query.kind)))
        return false;
    // A binary search, so scripts must be in ascending order; the same goes for features below.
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
    // Duplicates need no facts: a row marked for its bytes passes even while unread.
    return !query.duplicatesOnly || Duplicate(index);
}

std::vector<int> SheetRows::Shown(const SheetQuery &query) const
{
    const QString folded = query.search.toCaseFolded();
    std::vector<int> shown;
    for (const int row : Order(query.order)) {
        if (Matches(row, query, folded))
            shown.push_back(row);
    }
    return shown;
}

} // namespace typeglass
