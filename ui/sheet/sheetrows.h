// The sheet's rows: one for each face of the folder's catalogue, in its
// order, with what is known of each so far (its facts once read, its
// installed state once looked up, whether another file holds its bytes or
// its full name), and which rows a query shows, in which order. Rows not
// read yet are found by their file's name alone and left out by every
// filter that needs their facts.
#pragma once

#include "ui/sheet/sheetfaces.h"

#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace typeglass {

class TFontCollection;

enum class StateFilter { Any, Installed, NotInstalled, TurnedOff, NotAFont };
enum class KindFilter { Any, TrueTypeOutlines, PostScriptOutlines, Collection, Variable, Colour };
enum class SheetOrder { FileName, FullName, Family };

struct SheetQuery {
    QString search; // as typed; found in any name or the file's, letter case aside
    StateFilter state = StateFilter::Any;
    KindFilter kind = KindFilter::Any;
    int script = -1;           // an ICU script code the face writes; -1 for any
    std::string language;      // a language tag the face supports (SupportsLanguage); empty for any
    std::uint32_t feature = 0; // a layout feature tag the face offers; 0 for any
    std::uint32_t axis = 0;    // a variation axis tag the face has; 0 for any
    bool coversText = false;   // only faces that map every character of `text`
    std::u32string text;
    bool duplicatesOnly = false;
    SheetOrder order = SheetOrder::FileName;
};

// The values an axis takes among the rows that have it: the least minimum,
// the greatest maximum, and the default of the first row read with it.
struct AxisSpan {
    double minimum = 0;
    double defaultValue = 0;
    double maximum = 0;
};

// Whether a font of the row's full name is installed, as the Installed box
// has it.
enum class RowInstalled { Unknown, No, Yes };

// What is known of one face of the catalogue; which face it is, the
// catalogue says (SheetRows::FileNameOf, FaceOf, FileText).
struct SheetRow {
    std::shared_ptr<const SheetFace> facts; // null until read
    std::shared_ptr<const LanguageList> languages; // null until read, apart from the facts
    RowInstalled installed = RowInstalled::Unknown;
    // This very face is turned off for the user; `installed` says whether
    // another file provides its name.
    bool turnedOff = false;
    QString stateWords; // "installed", "a copy in ~/.local/share/fonts", "not installed", "turned off", or why it is no font
    QString stateNote;  // the installed state in sentences, as the main window's tooltip has it
    // The first row, in catalogue order, of another file that holds the
    // same bytes; -1 when there is none. Of a face of another file claiming
    // the same full name, SheetRows::SameNameRow says.
    int sameBytesRow = -1;
    int nameClaim = -1; // its full name's claim, once read

    bool IsFont() const { return facts && facts->problem.isEmpty(); }
};

// The files of `fonts`, a catalogue of `directory`, whose first face lies
// at a position from `begin` to before `end`, each with all its faces and
// their texts as the font list shows them; their first rows are their
// positions. Made on any thread: the catalogue is not changed.
std::vector<SheetFile> FilesStartingIn(const std::string &directory, const TFontCollection &fonts, int begin, int end);

class SheetRows {
    // Language lists by their tags, to find one kept already.
    struct LanguageListOrder {
        bool operator()(const std::shared_ptr<const LanguageList> &a, const std::shared_ptr<const LanguageList> &b) const
        {
            return *a < *b;
        }
    };

public:
    SheetRows() = default;
    SheetRows(const SheetRows &) = delete;
    SheetRows &operator=(const SheetRows &) = delete;
    ~SheetRows();

    // A row for each face of `fonts`, a catalogue of `directory` (a full
    // path ending in '/'), none of them read. The rows are the catalogue's
    // faces in its order and take nothing from it until asked: opening a
    // folder of thousands of faces costs the window no work per face.
    void Reset(const std::string &directory, std::shared_ptr<const TFontCollection> fonts);

    int Count() const { return int(m_rows.size()); }
    const SheetRow &At(int row) const { return m_rows.at(std::size_t(row)); }
    // The row's file as the catalogue holds it, and its face's index there.
    const std::string &FileNameOf(int row) const;
    std::uint32_t FaceOf(int row) const;
    std::string PathOf(int row) const { return m_directory + FileNameOf(row); }
    // The row as the font list shows it ("fonts.ttc#1"), made when first
    // asked for.
    const QString &FileText(int row) const;
    // How many rows have their facts.
    int ReadCount() const { return m_readCount; }
    // The first row, in catalogue order, of a face of another file claiming
    // the row's full name; -1 when there is none, or the row is not read.
    int SameNameRow(int row) const;
    // Another file holds the row's bytes, or claims its full name.
    bool Duplicate(int row) const { return At(row).sameBytesRow >= 0 || SameNameRow(row) >= 0; }

    // The catalogue the rows are of, to make its files on a worker.
    const std::shared_ptr<const TFontCollection> &Catalogue() const { return m_catalogue; }
    const std::string &Directory() const { return m_directory; }
    // Row `row` read; its state says why it is no font, or waits for its lookup.
    void SetFacts(int row, SheetFace facts);
    // The languages of row `row` read. A list given for many rows at once
    // is best given as one pointer: it is then compared once.
    void SetLanguages(int row, std::shared_ptr<const LanguageList> languages);
    void SetInstalled(int row, RowInstalled installed, const QString &words, const QString &note, bool turnedOff = false);
    // Marks the rows of each group of files holding the same bytes, given
    // as rows of those files.
    void MarkSameBytes(const std::vector<std::vector<int>> &groups);

    // The rows `query` shows, in its order.
    std::vector<int> Shown(const SheetQuery &query) const;
    // The scripts the rows read so far write, by script code.
    const std::set<int> &Scripts() const { return m_scripts; }
    // The languages the rows whose languages are read support, by tag.
    const std::set<std::string> &Languages() const { return m_languages; }
    // The layout features and the variation axes of the rows read so far, by tag.
    const std::set<std::uint32_t> &Features() const { return m_features; }
    const std::map<std::uint32_t, AxisSpan> &Axes() const { return m_axes; }

private:
    void MarkSameName(int row);
    // The rows' facts, character maps and texts freed on a worker: thousands
    // of them would hold the window's thread for tens of milliseconds.
    void LetGo();
    std::shared_ptr<const CharacterMap> Kept(std::shared_ptr<const CharacterMap> map);
    const std::vector<int> &Order(SheetOrder order) const;
    bool Matches(int row, const SheetQuery &query, const QString &folded) const;

    std::string m_directory;
    std::shared_ptr<const TFontCollection> m_catalogue;
    std::vector<SheetRow> m_rows;
    // Each row's FileText once asked for; empty until then.
    mutable std::vector<QString> m_fileTexts;
    int m_readCount = 0;
    std::set<int> m_scripts;
    std::set<std::string> m_languages;
    std::set<std::uint32_t> m_features;
    std::map<std::uint32_t, AxisSpan> m_axes;
    // The language lists of the rows read, each held once: most faces of
    // a folder support one of a few lists; and the lists whose tags are in
    // m_languages, by address.
    std::set<std::shared_ptr<const LanguageList>, LanguageListOrder> m_languageLists;
    std::unordered_set<const LanguageList *> m_listsCounted;
    // Of each full name claimed, its first row and the first row of another
    // file than that row's: enough to tell any row the first of another
    // file, however many claim the name.
    struct NameClaim {
        int first = -1;
        int second = -1;
    };
    std::vector<NameClaim> m_claims;
    std::unordered_map<std::string, int> m_byName; // into m_claims
    // The character maps of the rows read, each held once, by a hash of its ranges.
    std::unordered_map<std::size_t, std::vector<std::shared_ptr<const CharacterMap>>> m_maps;
    // The rows in each order, made when asked for after a change.
    mutable std::map<SheetOrder, std::vector<int>> m_orders;
};

} // namespace typeglass
