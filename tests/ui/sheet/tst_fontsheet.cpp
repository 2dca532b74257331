// The sheet of every font of the folder, over a folder of real fonts from
// Debian's packages with hostile files and files that are no fonts among
// them: its search and filters against fontconfig's and FreeType's readings
// of the same files, its states and duplicates, its drawn rows, compare, and
// what it asks of the main window.
#include "drawing/facequeries.h"
#include "tests/support/layoutjudges.h"
#include "tests/ui/fixturefonts.h"
#include "tests/ui/modalanswers.h"
#include "tests/ui/windowdriver.h"
#include "tests/ui/workersdelivered.h"

#include "tests/support/hostilefonts.h"
#include "tests/support/process.h"
#include "tests/support/sfntbuilder.h"

#include "app/commandline.h"
#include "app/startpath.h"
#include "platform/fixedrenderingsettings.h"
#include "platform/fontconfiglanguages.h"
#include "platform/memoryfontinstaller.h"
#include "platform/memoryfontswitch.h"
#include "platform/memorygroupstore.h"
#include "platform/memoryprofile.h"
#include "platform/memoryvolumes.h"
#include "platform/memoryworkingdirectory.h"
#include "platform/posixdirectorysearch.h"
#include "ui/info/fontinfodialog.h"
#include "ui/sheet/fontsheet.h"
#include "ui/common/charactergrid.h"
#include "ui/sheet/differencepage.h"
#include "ui/groups/groupsdialog.h"
#include "ui/common/remembered.h"
#include "ui/sheet/rowdrawings.h"
#include "ui/sheet/sheetmodel.h"
#include "texts/shownpath.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_FONT_FORMATS_H
#include FT_SFNT_NAMES_H
#include FT_TRUETYPE_TABLES_H

#include <unicode/uchar.h>
#include <unicode/uscript.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QThread>
#include <QTabWidget>
#include <QUrl>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string_view>
#include <tuple>

using namespace typeglass;

namespace {

const QString Fonts = QStringLiteral("/usr/share/fonts");
const QString Cantarell = Fonts + "/opentype/cantarell/Cantarell-Regular.otf";
const QString Inter = Fonts + "/truetype/inter-vf/Inter.var.ttf";
const QString Emoji = Fonts + "/truetype/noto/NotoColorEmoji.ttf";
const QString Arabic = Fonts + "/truetype/noto/NotoSansArabic-Regular.ttf";
const QString MicroHei = Fonts + "/truetype/wqy/wqy-microhei.ttc";
// A font in the folder "other", named with a byte that is not UTF-8.
const std::string OddName = "other/caf\xE9.ttf";

// What fontconfig and FreeType read of one face of the folder, to judge the
// sheet's rows by.
struct Judged {
    bool font = false; // FreeType loads it
    std::set<QString> fullNames, families, styles; // fontconfig's
    QString designer, foundry;                     // FreeType's first records, when ASCII
    bool trueType = false, postScript = false, colour = false; // fontconfig's format (a glyf table found by FreeType) and colour
    bool variable = false, collection = false;                 // FreeType's
    std::set<char32_t> characters;                             // FreeType's Unicode map
    std::vector<std::string> languages;                        // fontconfig's
    int weightClass = -1;                                      // FreeType's 'OS/2'; -1 without one
    std::set<QString> features;                                // HarfBuzz's tags of GSUB and GPOS
    std::set<QString> axes;                                    // FreeType's
};

// Tags as the sheet shows them.
template <typename Tags>
std::set<QString> TagTexts(const Tags &tags)
{
    std::set<QString> texts;
    for (const auto &tag : tags)
        texts.insert(TagString(tag));
    return texts;
}

std::set<QString> Values(const QString &file, int face, const char *property)
{
    const auto result = test::RunProcess({"fc-query", "--index", std::to_string(face), "--format",
                                          std::string("%{") + property + "}", file.toStdString()});
    std::set<QString> values;
    for (const QString &value : QString::fromStdString(result.out).split(',', Qt::SkipEmptyParts))
        values.insert(value);
    return values;
}

QString AsciiName(FT_Face face, FT_UShort nameID)
{
    for (FT_UInt i = 0; i < FT_Get_Sfnt_Name_Count(face); ++i) {
        FT_SfntName name{};
        if (FT_Get_Sfnt_Name(face, i, &name) != 0 || name.name_id != nameID)
            continue;
        const bool wide = name.platform_id == 0 || name.platform_id == 3;
        QString text;
        for (FT_UInt at = wide ? 1 : 0; at < name.string_len; at += wide ? 2 : 1)
            text += QChar(name.string[at]);
        return text;
    }
    return {};
}

Judged Judge(FT_Library library, const QString &file, int face)
{
    Judged judged;
    FT_Face loaded = nullptr;
    if (FT_New_Face(library, QFile::encodeName(file).constData(), face, &loaded) != 0)
        return judged;
    judged.font = true;
    judged.fullNames = Values(file, face, "fullname");
    judged.families = Values(file, face, "family");
    judged.styles = Values(file, face, "style");
    for (const QString &tag : QString::fromStdString(test::RunProcess({"fc-query", "--index", std::to_string(face), "--format", "%{lang}", file.toStdString()}).out)
                                  .split('|', Qt::SkipEmptyParts))
        judged.languages.push_back(tag.toStdString());
    judged.designer = AsciiName(loaded, 9);
    judged.foundry = AsciiName(loaded, 8);
    const QString format = QString::fromStdString(test::RunProcess({"fc-query", "--index", std::to_string(face), "--format",
                                                                    "%{fontformat}|%{outline}|%{color}", file.toStdString()})
                                                      .out);
    FT_ULong glyf = 0;
    judged.trueType = format.startsWith("TrueType|") && FT_Load_Sfnt_Table(loaded, FT_MAKE_TAG('g', 'l', 'y', 'f'), 0, nullptr, &glyf) == 0;
    judged.postScript = format.startsWith("CFF|");
    judged.colour = format.endsWith("|True");
    judged.variable = FT_HAS_MULTIPLE_MASTERS(loaded);
    judged.features = TagTexts(test::HarfBuzzFeatureTags(QFile::encodeName(file).toStdString(), unsigned(face)));
    std::vector<std::uint32_t> axisTags;
    for (const FvarAxis &axis : test::FreeTypeAxes(library, loaded))
        axisTags.push_back(axis.tag);
    judged.axes = TagTexts(axisTags);
    judged.collection = loaded->num_faces > 1;
    if (const auto *os2 = static_cast<const TT_OS2 *>(FT_Get_Sfnt_Table(loaded, FT_SFNT_OS2)))
        judged.weightClass = os2->usWeightClass;
    if (FT_Select_Charmap(loaded, FT_ENCODING_UNICODE) == 0) {
        FT_UInt glyph = 0;
        for (FT_ULong c = FT_Get_First_Char(loaded, &glyph); glyph != 0; c = FT_Get_Next_Char(loaded, c, &glyph))
            judged.characters.insert(char32_t(c));
    }
    FT_Done_Face(loaded);
    return judged;
}

// Whether the face writes `script`: of the script's letters, it maps 20, or
// all when the script has fewer.
bool Writes(const Judged &judged, UScriptCode script)
{
    std::uint64_t letters = 0;
    std::uint64_t mapped = 0;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        UErrorCode error = U_ZERO_ERROR;
        if (!u_isalpha(UChar32(c)) || uscript_getScript(UChar32(c), &error) != script)
            continue;
        ++letters;
        mapped += judged.characters.contains(c);
    }
    return mapped >= std::min<std::uint64_t>(20, letters);
}

bool Found(const Judged &judged, const QString &fileText, const QString &text)
{
    const auto in = [&text](const QString &value) { return value.contains(text, Qt::CaseInsensitive); };
    return in(fileText) || std::ranges::any_of(judged.fullNames, in) || std::ranges::any_of(judged.families, in)
        || std::ranges::any_of(judged.styles, in) || in(judged.designer) || in(judged.foundry);
}

std::uint32_t TagOf(std::string_view tag)
{
    return std::uint32_t(tag[0]) << 24 | std::uint32_t(tag[1]) << 16 | std::uint32_t(tag[2]) << 8 | std::uint32_t(tag[3]);
}

// The files of the folder "sheet", made once (the fonts copied, the hostile
// files built): every desk copies them. QTemporaryDir cannot name the file
// whose name is not UTF-8.
const std::string &SheetFiles()
{
    struct Made {
        QTemporaryDir temp;
        std::string root;
        Made()
        {
            const QString folder = temp.path() + "/sheet";
            root = folder.toStdString() + '/';
            const auto copy = [&folder](const QString &font, const QString &name) {
                if (!fixtures::CopyFont(font, folder, name))
                    qFatal("%s could not be copied", qPrintable(font));
            };
            copy(fixtures::DejaVuSans, "sans.ttf");
            copy(fixtures::DejaVuSans, "sans-copy.ttf");
            copy(fixtures::DejaVuSansBold, "bold.ttf");
            copy(fixtures::LiberationSerif, "serif.ttf");
            copy(Cantarell, "cantarell.otf");
            copy(Inter, "inter.ttf");
            copy(Emoji, "emoji.ttf");
            copy(Arabic, "arabic.ttf");
            copy(MicroHei, "cjk.ttc");
            // DejaVu Sans once more, its bytes changed where no reader looks:
            // another file that claims the same full name.
            test::Bytes claims = test::ReadFile(fixtures::DejaVuSans.toStdString());
            claims.back() ^= 0xFF;
            test::WriteFile(root + "sans-claims.ttf", claims);
            test::WriteFile(root + "bomb.ttf", test::SbixBomb(30000, 30000));
            test::WriteFile(root + "layers.ttf", test::ColourLayerBomb(65535));
            test::WriteFile(root + "random.ttf", test::RandomBytes(4096, 7));
            test::WriteFile(root + "notes.ttf", test::BytesOf("Notes, not a font."));
            // A name that is not UTF-8.
            if (!QDir(folder).mkdir("other"))
                qFatal("no folder \"other\"");
            test::WriteFile(root + OddName, test::ReadFile(fixtures::DejaVuSansBold.toStdString()));
        }
        ~Made() { std::remove((root + OddName).c_str()); }
    };
    static const Made made;
    return made.root;
}

// The installed names, answered as a MemoryProfile answers; a lookup made
// on the window's thread is counted, as fontconfig may keep it waiting
// while it reads its caches or every installed font's name.
class NotedProfile final : public Profile {
public:
    void Set(std::string_view section, std::string_view key, std::string value) { m_answers.Set(section, key, std::move(value)); }
    std::string GetProfileString(std::string_view section, std::string_view key, std::string_view defaultValue) override
    {
        if (QThread::currentThread() == QCoreApplication::instance()->thread())
            ++m_onTheWindowsThread;
        return m_answers.GetProfileString(section, key, defaultValue);
    }
    void BringUpToDate() override {}
    int LookUpsOnTheWindowsThread() const { return m_onTheWindowsThread; }

private:
    MemoryProfile m_answers;
    std::atomic<int> m_onTheWindowsThread = 0;
};

// The folder "sheet" of real fonts, hostile ones and files that are no
// fonts, with one folder "other" inside it, each desk's own copy; the main window starts there,
// DejaVu Sans installed from sans.ttf.
struct SheetDesk : test::WindowDriver {
    QTemporaryDir temp;
    PosixDirectorySearch search;
    NotedProfile profile;
    MemoryVolumes volumes{{"/"}};
    MemoryFontInstaller installer;
    MemoryFontSwitch fontSwitch;
    MemoryGroupStore groups;
    FixedRenderingSettings rendering;
    FontconfigLanguages languages;
    FontSheet *sheet = nullptr;
    const QString root = temp.path() + "/sheet";
    std::string folder = root.toStdString() + '/';
    std::unique_ptr<MemoryWorkingDirectory> workingDirectory = std::make_unique<MemoryWorkingDirectory>(root.toStdString());

    SheetDesk()
    {
        std::error_code error;
        std::filesystem::copy(SheetFiles(), folder, std::filesystem::copy_options::recursive, error);
        QVERIFY2(!error, error.message().c_str());
        profile.Set("fonts", "DejaVu Sans (TrueType)", folder + "sans.ttf");
        installer.files["DejaVu Sans"] = {folder + "sans.ttf"};
    }
    // A folder of `fonts` alone, each (font, name) copied under its name.
    explicit SheetDesk(const std::vector<std::pair<QString, QString>> &fonts)
    {
        for (const auto &[font, name] : fonts)
            QVERIFY2(fixtures::CopyFont(font, QString::fromStdString(folder), name), qPrintable(font));
    }
    // The window goes before the platform objects it uses; QTemporaryDir
    // cannot name the file whose name is not UTF-8.
    ~SheetDesk()
    {
        Close();
        std::remove((folder + OddName).c_str());
    }

    // The main window, and the sheet opened by its shortcut, every fact
    // and every language read.
    FontSheet &Open()
    {
        OpenReading();
        WaitForFacts();
        WaitForLanguages();
        return *sheet;
    }
    // The same, while its facts are still being read.
    FontSheet &OpenReading()
    {
        Show(std::make_unique<TFontWindow>(search, profile, *workingDirectory, volumes, installer, fontSwitch, groups, rendering, languages));
        QTest::keyClick(window.get(), Qt::Key_F, Qt::ControlModifier);
        sheet = window->findChild<FontSheet *>();
        if (!sheet)
            qFatal("Ctrl+F opened no sheet");
        return *sheet;
    }
    void WaitForFacts() const { QTRY_VERIFY_WITH_TIMEOUT(sheet->FactsRead(), 60000); }
    void WaitForLanguages() const { QTRY_VERIFY_WITH_TIMEOUT(sheet->LanguagesRead(), 60000); }
    // The language filter's choices, by tag.
    QStringList LanguageChoices() const
    {
        const auto *box = In<QComboBox>("language");
        QStringList tags;
        for (int item = 0; item < box->count(); ++item)
            tags << box->itemData(item).toString();
        return tags;
    }

    template <typename T>
    T *In(const char *name) const { return sheet->findChild<T *>(name); }
    QListView *Rows() const { return In<QListView>("rows"); }
    QListView *CompareRows() const { return In<QListView>("compareRows"); }
    const RowDrawings &Drawings() const { return *sheet->findChild<RowDrawings *>("drawings"); }

    // The rows `list` shows, by `role`.
    static QStringList Shown(const QListView *list, int role = SheetModel::FileTextRole)
    {
        QStringList shown;
        for (int line = 0; line < list->model()->rowCount(); ++line)
            shown << list->model()->index(line, 0).data(role).toString();
        return shown;
    }
    QModelIndex Line(const QString &fileText) const
    {
        const QStringList shown = Shown(Rows());
        const int line = int(shown.indexOf(fileText));
        if (line < 0)
            qFatal("the sheet shows no row %s", qPrintable(fileText));
        return Rows()->model()->index(line, 0);
    }
    void ClickLine(const QString &fileText, Qt::KeyboardModifiers modifiers = {}) const
    {
        Rows()->scrollTo(Line(fileText));
        QTest::mouseClick(Rows()->viewport(), Qt::LeftButton, modifiers, Rows()->visualRect(Line(fileText)).center());
    }
    // Every row of the folder, as the sheet names them, with what the judges
    // read; read once, as every desk's folder holds the same files.
    std::map<QString, Judged> JudgedRows() const
    {
        static std::map<QString, Judged> judged;
        if (!judged.empty())
            return judged;
        FT_Library library = nullptr;
        if (FT_Init_FreeType(&library) != 0)
            qFatal("FreeType did not start");
        for (const QString &row : Shown(Rows())) {
            const qsizetype hash = row.indexOf('#');
            const QString file = QString::fromStdString(folder) + row.left(hash);
            judged[row] = Judge(library, file, hash < 0 ? 0 : row.mid(hash + 1).toInt());
        }
        FT_Done_FreeType(library);
        return judged;
    }
};

const QStringList AllRows = {"arabic.ttf", "bold.ttf", "bomb.ttf", "cantarell.otf", "cjk.ttc#0", "cjk.ttc#1",
                             "emoji.ttf", "inter.ttf", "layers.ttf", "notes.ttf", "random.ttf", "sans-claims.ttf",
                             "sans-copy.ttf", "sans.ttf", "serif.ttf"};

} // namespace

class TstFontSheet : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void opensOverTheMainWindowAndSaysWhatItShows();
    void filtersAndSearchShowTheirRows_data();
    void filtersAndSearchShowTheirRows();
    void languageLettersBecomeTheSample();
    void rowsBeingDrawnAreDrawnAgainInANewSample();
    void chosenFeaturesAndAxesDrawTheFacesThatHaveThem();
    void sortsByFullNameFamilyAndFile();
    void statesAndDuplicatesInWords();
    void stateIsCheckedBeforeItIsShown();
    void aHostileFileIsOneRowWithItsReason();
    void compareShowsTheChosenLinesOneAboveTheOther();
    void whatDiffersComparesExactlyTwoRows();
    void linesFollowTheDesktopsColoursAndScale();
    void choosingARowSelectsItsFaceInTheMainWindow();
    void exportSpecimenSavesTheChosenRowsInTheirOrder();
    void commandsActOnTheChosenRowThroughTheMainWindow();
    void aFaceTurnedOffShowsSoEverywhereUntilTurnedOn();
    void followsTheMainWindowsFolder();
    void theSourcesGiveTheirRowsAndTitles();
    void theLimitHoldsForEverySource();
    void draggingRowsOffersTheirFiles();
    void commandLineAsksForTheSheet();
    void remembersItsSizeAndSampleSize();

private:
    QTemporaryDir m_configHome;
};

// What the sheet remembers goes to a configuration folder of the tests' own,
// and each test starts with nothing remembered.
void TstFontSheet::initTestCase()
{
    QVERIFY(m_configHome.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_configHome.path()));
}

void TstFontSheet::init()
{
    SaveRemembered();
    QFile::remove(RememberedFile());
}

// Ctrl+F opens it, titled after the folder; the count says how many faces
// it shows and, until every fact is read, how far the reading is; the
// language filter says that the languages are being read, until they are.
void TstFontSheet::opensOverTheMainWindowAndSaysWhatItShows()
{
    SheetDesk desk;
    desk.Show(std::make_unique<TFontWindow>(desk.search, desk.profile, *desk.workingDirectory, desk.volumes, desk.installer, desk.fontSwitch,
                                            desk.groups, desk.rendering, desk.languages));
    QVERIFY(desk.FontList()->toolTip().contains("Ctrl+F"));
    QTest::keyClick(desk.window.get(), Qt::Key_F, Qt::ControlModifier);
    desk.sheet = desk.window->findChild<FontSheet *>();
    QVERIFY(desk.sheet);
    QCOMPARE(desk.sheet->windowTitle(), "Fonts in " + ShownPath(desk.folder.substr(0, desk.folder.size() - 1)));
    QCOMPARE(desk.sheet->parentWidget(), desk.window.get());
    const QString total = QLocale().toString(AllRows.size());
    QCOMPARE(desk.In<QLabel>("count")->text(), QString("%1 of %1 font(s) — reading 0 of %1…").arg(total));
    auto *language = desk.In<QComboBox>("language");
    QVERIFY(!language->isEnabled());
    QCOMPARE(language->currentText(), QString("Reading languages…"));
    // The field is usable at once: a file's name is found before its facts.
    QTest::keyClicks(desk.In<QLineEdit>("search"), "SANS-C");
    QCOMPARE(SheetDesk::Shown(desk.Rows()), (QStringList{"sans-claims.ttf", "sans-copy.ttf"}));
    desk.WaitForFacts();
    QCOMPARE(desk.In<QLabel>("count")->text(), QString("2 of %1 font(s)").arg(total));
    desk.WaitForLanguages();
    QVERIFY(language->isEnabled());
    QVERIFY(desk.LanguageChoices().contains("ar"));
    desk.In<QLineEdit>("search")->clear();
    QCOMPARE(SheetDesk::Shown(desk.Rows()), AllRows);
    // A second Ctrl+F brings the same sheet up.
    QTest::keyClick(desk.window.get(), Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(desk.window->findChildren<FontSheet *>().size(), 1);
}

void TstFontSheet::filtersAndSearchShowTheirRows_data()
{
    using Judgement = std::function<bool(const QString &row, const Judged &)>;
    using Setting = std::function<void(SheetDesk &)>;
    QTest::addColumn<Setting>("set");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<Judgement>("judge"); // which rows the judges' readings say it shows
    const auto choose = [](const char *name, int data) {
        return Setting([name, data](SheetDesk &desk) {
            QComboBox *box = desk.In<QComboBox>(name);
            box->setCurrentIndex(box->findData(data));
            QVERIFY(box->currentData().toInt() == data);
        });
    };
    const auto search = [](const QString &text) { return Setting([text](SheetDesk &desk) { QTest::keyClicks(desk.In<QLineEdit>("search"), text); }); };
    const auto covers = [](const QString &text) {
        return Setting([text](SheetDesk &desk) {
            desk.In<QLineEdit>("sampleText")->setText(text);
            desk.In<QCheckBox>("covers")->setChecked(true);
        });
    };
    const auto scriptNamed = [](const char *name) {
        return Setting([name](SheetDesk &desk) {
            QComboBox *box = desk.In<QComboBox>("script");
            box->setCurrentIndex(box->findText(name));
            QVERIFY2(box->currentText() == name, name);
        });
    };
    const auto language = [](const char *tag) {
        return Setting([tag](SheetDesk &desk) {
            QComboBox *box = desk.In<QComboBox>("language");
            box->setCurrentIndex(box->findData(QString(tag)));
            QVERIFY2(box->currentData().toString() == tag, tag);
        });
    };
    const auto supports = [](const char *tag) {
        return Judgement([tag](const QString &, const Judged &judged) { return judged.font && SupportsLanguage(judged.languages, tag); });
    };
    const auto mapsAll = [](const QString &text) {
        return Judgement([text](const QString &, const Judged &judged) {
            return judged.font && std::ranges::all_of(text.toStdU32String(), [&judged](char32_t c) { return judged.characters.contains(c); });
        });
    };
    const QStringList dejaVuSans = {"sans-claims.ttf", "sans-copy.ttf", "sans.ttf"};

    QTest::newRow("installed") << choose("state", int(StateFilter::Installed)) << dejaVuSans
                               << Judgement([](const QString &, const Judged &judged) { return judged.fullNames.contains("DejaVu Sans"); });
    QTest::newRow("not installed") << choose("state", int(StateFilter::NotInstalled))
                                   << QStringList{"arabic.ttf", "bold.ttf", "bomb.ttf", "cantarell.otf", "cjk.ttc#0", "cjk.ttc#1", "emoji.ttf", "inter.ttf", "layers.ttf", "serif.ttf"}
                                   << Judgement([](const QString &, const Judged &judged) { return judged.font && !judged.fullNames.contains("DejaVu Sans"); });
    QTest::newRow("not a font") << choose("state", int(StateFilter::NotAFont)) << QStringList{"notes.ttf", "random.ttf"}
                                << Judgement([](const QString &, const Judged &judged) { return !judged.font; });
    QTest::newRow("TrueType outlines") << choose("kind", int(KindFilter::TrueTypeOutlines))
                                       << QStringList{"arabic.ttf", "bold.ttf", "bomb.ttf", "cjk.ttc#0", "cjk.ttc#1", "inter.ttf", "layers.ttf", "sans-claims.ttf", "sans-copy.ttf", "sans.ttf", "serif.ttf"}
                                       << Judgement([](const QString &, const Judged &judged) { return judged.trueType; });
    QTest::newRow("PostScript outlines") << choose("kind", int(KindFilter::PostScriptOutlines)) << QStringList{"cantarell.otf"}
                                         << Judgement([](const QString &, const Judged &judged) { return judged.postScript; });
    QTest::newRow("collection") << choose("kind", int(KindFilter::Collection)) << QStringList{"cjk.ttc#0", "cjk.ttc#1"}
                                << Judgement([](const QString &, const Judged &judged) { return judged.collection; });
    QTest::newRow("variable") << choose("kind", int(KindFilter::Variable)) << QStringList{"inter.ttf"}
                              << Judgement([](const QString &, const Judged &judged) { return judged.variable; });
    QTest::newRow("colour") << choose("kind", int(KindFilter::Colour)) << QStringList{"bomb.ttf", "emoji.ttf", "layers.ttf"}
                            << Judgement([](const QString &, const Judged &judged) { return judged.colour; });
    QTest::newRow("every character of Polish") << covers(QString::fromUtf8("Zażółć gęślą jaźń"))
                                               << QStringList{"bold.ttf", "cantarell.otf", "cjk.ttc#0", "cjk.ttc#1", "inter.ttf", "sans-claims.ttf", "sans-copy.ttf", "sans.ttf", "serif.ttf"}
                                               << mapsAll(QString::fromUtf8("Zażółć gęślą jaźń"));
    QTest::newRow("every character of Arabic") << covers(QString::fromUtf8("سلام عليكم"))
                                               << QStringList{"arabic.ttf", "bold.ttf", "sans-claims.ttf", "sans-copy.ttf", "sans.ttf"}
                                               << mapsAll(QString::fromUtf8("سلام عليكم"));
    QTest::newRow("Arabic script") << scriptNamed("Arabic") << QStringList{"arabic.ttf", "bold.ttf", "sans-claims.ttf", "sans-copy.ttf", "sans.ttf"}
                                   << Judgement([](const QString &, const Judged &judged) { return Writes(judged, USCRIPT_ARABIC); });
    QTest::newRow("Han script") << scriptNamed("Han") << QStringList{"cjk.ttc#0", "cjk.ttc#1"}
                                << Judgement([](const QString &, const Judged &judged) { return Writes(judged, USCRIPT_HAN); });
    QTest::newRow("Greek script") << scriptNamed("Greek")
                                  << QStringList{"bold.ttf", "cantarell.otf", "cjk.ttc#0", "cjk.ttc#1", "inter.ttf", "sans-claims.ttf", "sans-copy.ttf", "sans.ttf", "serif.ttf"}
                                  << Judgement([](const QString &, const Judged &judged) { return Writes(judged, USCRIPT_GREEK); });
    QTest::newRow("Arabic language") << language("ar") << QStringList{"arabic.ttf", "bold.ttf", "sans-claims.ttf", "sans-copy.ttf", "sans.ttf"} << supports("ar");
    QTest::newRow("German language") << language("de")
                                     << QStringList{"bold.ttf", "cantarell.otf", "cjk.ttc#0", "cjk.ttc#1", "inter.ttf", "sans-claims.ttf", "sans-copy.ttf", "sans.ttf", "serif.ttf"}
                                     << supports("de");
    QTest::newRow("Chinese (China), chosen by name") << Setting([](SheetDesk &desk) {
        // A language is chosen by typing its name.
        QComboBox *box = desk.In<QComboBox>("language");
        box->lineEdit()->clear();
        QTest::keyClicks(box->lineEdit(), box->itemText(box->findData(QString("zh-cn"))));
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        QCOMPARE(box->currentData().toString(), QString("zh-cn"));
    }) << QStringList{"cjk.ttc#0", "cjk.ttc#1"} << supports("zh-cn");
    QTest::newRow("emoji") << language("und-zsye") << QStringList{"emoji.ttf"} << supports("und-zsye");
    const auto searchable = [](const char *name, const char *tag) {
        return Setting([name, tag](SheetDesk &desk) {
            QComboBox *box = desk.In<QComboBox>(name);
            box->setCurrentIndex(box->findData(TagOf(tag)));
            QVERIFY2(box->currentData().toUInt() == TagOf(tag), tag);
        });
    };
    QTest::newRow("old-style figures") << searchable("feature", "onum") << QStringList{"cantarell.otf"}
                                       << Judgement([](const QString &, const Judged &judged) { return judged.features.contains("onum"); });
    QTest::newRow("ligatures") << searchable("feature", "liga") << QStringList{"bold.ttf", "cantarell.otf", "sans-claims.ttf", "sans-copy.ttf", "sans.ttf"}
                               << Judgement([](const QString &, const Judged &judged) { return judged.features.contains("liga"); });
    QTest::newRow("weight axis") << searchable("axis", "wght") << QStringList{"inter.ttf"}
                                 << Judgement([](const QString &, const Judged &judged) { return judged.axes.contains("wght"); });
    QTest::newRow("a feature and a script") << Setting([searchable, scriptNamed](SheetDesk &desk) {
        searchable("feature", "liga")(desk);
        scriptNamed("Arabic")(desk);
    }) << QStringList{"bold.ttf", "sans-claims.ttf", "sans-copy.ttf", "sans.ttf"}
                                             << Judgement([](const QString &, const Judged &judged) {
                                                    return judged.features.contains("liga") && Writes(judged, USCRIPT_ARABIC);
                                                });
    QTest::newRow("duplicates") << Setting([](SheetDesk &desk) { desk.In<QCheckBox>("duplicates")->setChecked(true); }) << dejaVuSans
                                << Judgement([](const QString &, const Judged &judged) { return judged.fullNames.contains("DejaVu Sans"); });
    // Full names and families, styles, designers, foundries and files.
    const std::pair<const char *, QStringList> searches[] = {
        {"dejavu", {"bold.ttf", "sans-claims.ttf", "sans-copy.ttf", "sans.ttf"}},
        {"BOLD", {"bold.ttf"}},
        {"rasmus", {"inter.ttf"}},
        {"monotype", {"arabic.ttf"}},
        {"Micro Hei", {"cjk.ttc#0", "cjk.ttc#1"}},
        {"serif.t", {"serif.ttf"}},
        {"nothing at all", {}},
    };
    for (const auto &[text, rows] : searches) {
        const QString found = QString::fromUtf8(text);
        QTest::newRow(text) << search(found) << rows << Judgement([found](const QString &row, const Judged &judged) { return Found(judged, row, found); });
    }
    QTest::newRow("search and a filter") << Setting([search, choose](SheetDesk &desk) {
        search("sans")(desk);
        choose("state", int(StateFilter::NotInstalled))(desk);
    }) << QStringList{"arabic.ttf", "bold.ttf"}
                                         << Judgement([](const QString &row, const Judged &judged) {
                                                return judged.font && !judged.fullNames.contains("DejaVu Sans") && Found(judged, row, "sans");
                                            });
}

// Each filter and search against the judges over every row: the judges
// find the rows expected, and the sheet shows them.
void TstFontSheet::filtersAndSearchShowTheirRows()
{
    using Judgement = std::function<bool(const QString &row, const Judged &)>;
    using Setting = std::function<void(SheetDesk &)>;
    QFETCH(Setting, set);
    QFETCH(QStringList, expected);
    QFETCH(Judgement, judge);
    SheetDesk desk;
    desk.Open();
    QStringList judged;
    for (const auto &[row, facts] : desk.JudgedRows()) {
        if (judge(row, facts))
            judged << row;
    }
    std::ranges::sort(judged, [](const QString &a, const QString &b) { return AllRows.indexOf(a) < AllRows.indexOf(b); });
    QCOMPARE(judged, expected);
    set(desk);
    QCOMPARE(SheetDesk::Shown(desk.Rows()), judged);
    QCOMPARE(desk.In<QLabel>("count")->text(), QString("%1 of %2 font(s)").arg(QLocale().toString(judged.size()), QLocale().toString(AllRows.size())));
}

// One click makes the chosen language's letters the rows' sample: a face
// of that language draws them, its own line no longer needed.
void TstFontSheet::languageLettersBecomeTheSample()
{
    SheetDesk desk;
    desk.Open();
    QPushButton *letters = desk.In<QPushButton>("languageLetters");
    QVERIFY(!letters->isEnabled());
    QComboBox *language = desk.In<QComboBox>("language");
    language->setCurrentIndex(language->findData(QString("ar")));
    QVERIFY(letters->isEnabled());
    QTest::mouseClick(letters, Qt::LeftButton);
    const QString sample = desk.In<QLineEdit>("sampleText")->text();
    QVERIFY2(sample.size() >= 12 && std::ranges::all_of(sample, [](QChar c) { return c.script() == QChar::Script_Arabic; }), qPrintable(sample));
    QTRY_VERIFY_WITH_TIMEOUT(desk.sheet->ViewDrawn(), 30000);
    const DrawnRow *arabic = desk.Drawings().Find(desk.Line("arabic.ttf").data(SheetModel::RowRole).toInt());
    QVERIFY(arabic && !arabic->image.isNull() && arabic->note.isEmpty());
}

// A new sample while the rows are being drawn, every fact read: the
// drawings under way deliver nothing, and every row in view is drawn again
// in the new text.
void TstFontSheet::rowsBeingDrawnAreDrawnAgainInANewSample()
{
    SheetDesk desk;
    desk.Open();
    // Every row drawn anew in one text; as the first arrives, the others
    // are on their way, and the text changes again.
    auto *drawings = desk.sheet->findChild<RowDrawings *>("drawings");
    QMetaObject::Connection first;
    first = connect(drawings, &RowDrawings::RowDrawn, desk.sheet, [&desk, &first] {
        disconnect(first);
        desk.In<QLineEdit>("sampleText")->setText("Hamburgefonstiv");
    });
    desk.In<QLineEdit>("sampleText")->setText("Hamburg");
    QTRY_VERIFY_WITH_TIMEOUT(desk.Drawings().Look().text == "Hamburgefonstiv" && desk.sheet->ViewDrawn(), 30000);
    const DrawnRow *bold = desk.Drawings().Find(desk.Line("bold.ttf").data(SheetModel::RowRole).toInt());
    QVERIFY(bold && !bold->image.isNull());
}

// Small capitals drawn change the row of the face that has them and no
// other; so does a weight, which the face lacking the axis ignores and the
// variable one draws clamped into its own range. The filters keep exactly
// the faces that have the feature or the axis.
void TstFontSheet::chosenFeaturesAndAxesDrawTheFacesThatHaveThem()
{
    SheetDesk desk({{Fonts + "/truetype/noto/NotoSans-Regular.ttf", "smallcaps.ttf"}, {Inter, "weights.ttf"}, {fixtures::DejaVuSans, "plain.ttf"}});
    desk.Open();
    const QStringList all{"plain.ttf", "smallcaps.ttf", "weights.ttf"};
    QComboBox *feature = desk.In<QComboBox>("feature");
    QComboBox *axis = desk.In<QComboBox>("axis");
    QVERIFY(feature->findData(TagOf("liga")) > 0 && axis->findData(TagOf("slnt")) > 0);
    const std::tuple<QComboBox *, std::uint32_t, QStringList> filters[] = {
        {feature, TagOf("smcp"), {"smallcaps.ttf"}}, {axis, TagOf("wght"), {"weights.ttf"}}, {feature, TagOf("kern"), all}};
    for (const auto &[box, tag, shown] : filters) {
        box->setCurrentIndex(box->findData(tag));
        QCOMPARE(SheetDesk::Shown(desk.Rows()), shown);
        box->setCurrentIndex(0);
    }
    QCOMPARE(SheetDesk::Shown(desk.Rows()), all);

    desk.In<QLineEdit>("sampleText")->setText("Hamburg");
    // The rows as drawn, once every row in view is.
    const auto drawn = [&desk, &all] {
        std::map<QString, QImage> images;
        for (const QString &row : all) {
            const DrawnRow *line = desk.Drawings().Find(desk.Line(row).data(SheetModel::RowRole).toInt());
            if (line && !line->image.isNull())
                images[row] = line->image;
        }
        return images;
    };
    QTRY_VERIFY_WITH_TIMEOUT(desk.sheet->ViewDrawn(), 30000);
    const std::map<QString, QImage> plain = drawn();
    QCOMPARE(plain.size(), std::size_t(3));
    QTest::mouseClick(desk.In<QPushButton>("drawWith"), Qt::LeftButton);
    auto *features = desk.sheet->findChild<QListWidget *>("drawnFeatures");
    QVERIFY(features && features->isVisible());
    const QList<QListWidgetItem *> smallCaps = features->findItems("(smcp)", Qt::MatchEndsWith);
    QCOMPARE(smallCaps.size(), 1);
    smallCaps[0]->setCheckState(Qt::Checked);
    QCOMPARE(desk.Drawings().Look().features, (QList<FeatureSetting>{{"smcp", 1}}));
    QTRY_VERIFY_WITH_TIMEOUT(desk.sheet->ViewDrawn(), 30000);
    const std::map<QString, QImage> withSmallCaps = drawn();
    QVERIFY(withSmallCaps.at("smallcaps.ttf") != plain.at("smallcaps.ttf"));
    QCOMPARE(withSmallCaps.at("plain.ttf"), plain.at("plain.ttf"));
    QCOMPARE(withSmallCaps.at("weights.ttf"), plain.at("weights.ttf"));

    // Past Inter's heaviest, 900: the face is drawn at its own limit.
    auto *weight = desk.sheet->findChild<QDoubleSpinBox *>("value-wght");
    QVERIFY(weight);
    QCOMPARE(weight->value(), 400.0);
    weight->setValue(900);
    QCOMPARE(desk.Drawings().Look().axes, (QList<AxisSetting>{{"wght", 900}}));
    QTRY_VERIFY_WITH_TIMEOUT(desk.sheet->ViewDrawn(), 30000);
    const std::map<QString, QImage> heavy = drawn();
    QVERIFY(heavy.at("weights.ttf") != plain.at("weights.ttf"));
    QCOMPARE(heavy.at("plain.ttf"), plain.at("plain.ttf"));
    QCOMPARE(heavy.at("smallcaps.ttf"), withSmallCaps.at("smallcaps.ttf"));
    QVERIFY(desk.In<QPushButton>("drawWith")->toolTip().contains("Weight (wght) at 900"));

    // Compared, the rows keep the look they are drawn in.
    desk.sheet->findChild<QWidget *>("drawingChoices")->hide();
    desk.ClickLine("plain.ttf");
    desk.ClickLine("weights.ttf", Qt::ControlModifier);
    QTest::mouseClick(desk.In<QPushButton>("compare"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(desk.sheet->ViewDrawn(), 30000);
    const DrawnRow *compared = desk.Drawings().Find(desk.Line("weights.ttf").data(SheetModel::RowRole).toInt());
    QVERIFY(compared && compared->image == heavy.at("weights.ttf"));
}

// By full name or by family and style, in the collator's order, the faces
// with no name (files that are no fonts) first; by file, in the catalogue's.
void TstFontSheet::sortsByFullNameFamilyAndFile()
{
    SheetDesk desk;
    desk.Open();
    QComboBox *order = desk.In<QComboBox>("order");
    QCollator collator;
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    order->setCurrentIndex(order->findData(int(SheetOrder::FullName)));
    const QStringList names = SheetDesk::Shown(desk.Rows(), Qt::DisplayRole);
    QStringList sorted = names.mid(2);
    std::ranges::stable_sort(sorted, [&collator](const QString &a, const QString &b) { return collator.compare(a, b) < 0; });
    QCOMPARE(names.mid(2), sorted);
    QCOMPARE(SheetDesk::Shown(desk.Rows()).mid(0, 2), (QStringList{"notes.ttf", "random.ttf"}));
    QVERIFY(names.indexOf("DejaVu Sans") < names.indexOf("DejaVu Sans Bold"));
    QVERIFY(names.indexOf("DejaVu Sans Bold") < names.indexOf("Liberation Serif"));

    order->setCurrentIndex(order->findData(int(SheetOrder::Family)));
    const QStringList byFamily = SheetDesk::Shown(desk.Rows());
    // DejaVu Sans Bold before DejaVu Sans Book; WenQuanYi Micro Hei before
    // its Mono, whatever the style.
    QVERIFY(byFamily.indexOf("bold.ttf") < byFamily.indexOf("sans.ttf"));
    QVERIFY(byFamily.indexOf("cjk.ttc#0") < byFamily.indexOf("cjk.ttc#1"));
    order->setCurrentIndex(order->findData(int(SheetOrder::FileName)));
    QCOMPARE(SheetDesk::Shown(desk.Rows()), AllRows);
}

// The state says how the installed font relates to the row's file, or why
// the file is no font; duplicates are marked, with the other file named.
void TstFontSheet::statesAndDuplicatesInWords()
{
    SheetDesk desk;
    desk.Open();
    const auto state = [&desk](const QString &row) { return desk.Line(row).data(SheetModel::StateRole).toString(); };
    QTRY_COMPARE(state("sans.ttf"), QString("installed"));
    // The installed file's folder, as the main window marks the name.
    const QString installedIn = QString::fromStdString(desk.folder).chopped(1);
    QTRY_COMPARE(state("sans-copy.ttf"), QString("a copy in %1").arg(installedIn));
    QTRY_COMPARE(state("sans-claims.ttf"), QString("another file in %1").arg(installedIn));
    QCOMPARE(state("serif.ttf"), QString("not installed"));
    // The install command says which it will do for the current row.
    desk.ClickLine("sans.ttf");
    QCOMPARE(desk.In<QPushButton>("install")->text(), QString("&Uninstall"));
    desk.ClickLine("serif.ttf");
    QCOMPARE(desk.In<QPushButton>("install")->text(), QString("&Install"));
    QCOMPARE(state("notes.ttf"), QString("not a font: not a font file: it is neither TrueType nor OpenType"));
    const QString copyNote = desk.Line("sans-copy.ttf").data(Qt::ToolTipRole).toString();
    QVERIFY2(copyNote.contains("identical copy") && copyNote.contains("sans.ttf"), qPrintable(copyNote));
    QVERIFY2(copyNote.contains("Its file holds the same bytes as sans.ttf."), qPrintable(copyNote));
    const QString claimsNote = desk.Line("sans-claims.ttf").data(Qt::ToolTipRole).toString();
    QVERIFY2(claimsNote.contains("another file") && claimsNote.contains("sans-copy.ttf claims the same full name."), qPrintable(claimsNote));
    QVERIFY(!claimsNote.contains("same bytes"));
    QVERIFY(desk.Line("serif.ttf").data(Qt::ToolTipRole).toString().contains("No installed font"));
}

// Until its installed files are compared with its own, a row of an
// installed name says it is being checked, never a state not yet known.
void TstFontSheet::stateIsCheckedBeforeItIsShown()
{
    SheetDesk desk;
    desk.OpenReading();
    const QAbstractItemModel *rows = desk.Rows()->model();
    QStringList seen;
    const auto look = [&] {
        const QModelIndexList found = rows->match(rows->index(0, 0), SheetModel::FileTextRole, QString("sans-copy.ttf"), 1, Qt::MatchExactly);
        if (found.isEmpty())
            return;
        const QString state = found.front().data(SheetModel::StateRole).toString();
        if (seen.isEmpty() || seen.back() != state)
            seen << state;
    };
    look();
    QObject::connect(rows, &QAbstractItemModel::dataChanged, rows, look);
    QObject::connect(rows, &QAbstractItemModel::modelReset, rows, look);
    desk.WaitForFacts();
    const QString installedIn = QString::fromStdString(desk.folder).chopped(1);
    QTRY_COMPARE(desk.Line("sans-copy.ttf").data(SheetModel::StateRole).toString(), QString("a copy in %1").arg(installedIn));
    look();
    QVERIFY2(seen.contains("checking…"), qPrintable(seen.join(" | ")));
    QCOMPARE(seen.back(), QString("a copy in %1").arg(installedIn));
    for (qsizetype at = 0; at + 1 < seen.size(); ++at)
        QVERIFY2(seen[at] == "reading…" || seen[at] == "checking…", qPrintable(seen.join(" | ")));
}

// Drawn rows show their line; a hostile file is one row with what its
// limits left out, and the rows around it are drawn all the same.
void TstFontSheet::aHostileFileIsOneRowWithItsReason()
{
    SheetDesk desk;
    desk.Open();
    desk.sheet->resize(900, 2400);
    QTRY_VERIFY_WITH_TIMEOUT(desk.sheet->ViewDrawn(), 30000);
    const RowDrawings &drawings = desk.Drawings();
    const auto drawn = [&](const QString &row) { return drawings.Find(desk.Line(row).data(SheetModel::RowRole).toInt()); };
    for (const QString row : {"arabic.ttf", "bold.ttf", "cantarell.otf", "cjk.ttc#1", "inter.ttf", "sans.ttf", "serif.ttf"}) {
        QVERIFY2(drawn(row) && !drawn(row)->image.isNull() && drawn(row)->blankReason.isEmpty(), qPrintable(row));
        QCOMPARE(drawn(row)->image.width() % 128, 0);
    }
    const DrawnRow *bomb = drawn("bomb.ttf");
    QVERIFY(bomb);
    QVERIFY2(bomb->blankReason.contains("declares 30,000 × 30,000 pixels") || bomb->blankReason.contains("30000"), qPrintable(bomb->blankReason));
    const DrawnRow *layers = drawn("layers.ttf");
    QVERIFY(layers);
    QVERIFY2(layers->blankReason.contains("layers"), qPrintable(layers->blankReason));
    // A face of none of the sample's characters is drawn with its own line,
    // whether or not its missing glyph is blank; the others keep the text.
    for (const auto &[row, note] : {std::pair{"emoji.ttf", "its emoji:"}, std::pair{"arabic.ttf", "its own script, Arabic:"}}) {
        QVERIFY2(drawn(row)->blankReason.isEmpty() && !drawn(row)->image.isNull(), qPrintable(drawn(row)->blankReason));
        QVERIFY2(drawn(row)->note.startsWith("None of ") && drawn(row)->note.endsWith(note), qPrintable(drawn(row)->note));
    }
    for (const QString row : {"bold.ttf", "cantarell.otf", "cjk.ttc#1", "inter.ttf", "sans.ttf", "serif.ttf"})
        QVERIFY2(drawn(row)->note.isEmpty(), qPrintable(row));
    // No face to draw: the facts say why, or a drawing asked before they came.
    QVERIFY(!drawn("notes.ttf") || drawn("notes.ttf")->image.isNull());
    // A new size draws every row again, at that size.
    const int before = drawn("sans.ttf")->image.height();
    desk.In<QSlider>("size")->setValue(FontSheet::LargestSize);
    QTRY_VERIFY_WITH_TIMEOUT(desk.sheet->ViewDrawn(), 30000);
    QVERIFY(drawn("sans.ttf")->image.height() > 2 * before);
}

// Rows chosen with Ctrl-click and Shift and the arrow keys are compared,
// in the order shown, each drawn at the same size with the same text.
void TstFontSheet::compareShowsTheChosenLinesOneAboveTheOther()
{
    SheetDesk desk;
    desk.Open();
    QPushButton *compare = desk.In<QPushButton>("compare");
    desk.ClickLine("serif.ttf");
    QVERIFY(!compare->isEnabled());
    desk.ClickLine("cantarell.otf", Qt::ControlModifier);
    QTest::keyClick(desk.Rows(), Qt::Key_Down, Qt::ShiftModifier);
    desk.ClickLine("arabic.ttf", Qt::ControlModifier);
    QVERIFY(compare->isEnabled());
    QTest::mouseClick(compare, Qt::LeftButton);
    QVERIFY(desk.CompareRows()->isVisible());
    QCOMPARE(SheetDesk::Shown(desk.CompareRows()), (QStringList{"arabic.ttf", "cantarell.otf", "cjk.ttc#0", "serif.ttf"}));
    // The count says what is compared, and the filters, which would change
    // nothing shown, wait until the sheet is back.
    QLabel *count = desk.In<QLabel>("count");
    QCOMPARE(count->text(), QString("Comparing 4 font(s)"));
    const QList<QWidget *> filters{desk.In<QLineEdit>("search"), desk.In<QComboBox>("state"), desk.In<QCheckBox>("duplicates")};
    for (QWidget *filter : filters)
        QVERIFY2(!filter->isEnabled(), qPrintable(filter->objectName()));
    QTRY_VERIFY_WITH_TIMEOUT(desk.sheet->ViewDrawn(), 30000);
    QSet<int> heights;
    for (const QString &row : SheetDesk::Shown(desk.CompareRows(), SheetModel::RowRole)) {
        const DrawnRow *drawn = desk.Drawings().Find(row.toInt());
        QVERIFY(drawn && !drawn->image.isNull());
        heights << desk.CompareRows()->visualRect(desk.CompareRows()->model()->index(0, 0)).height();
    }
    QCOMPARE(heights.size(), 1);
    QTest::mouseClick(desk.In<QPushButton>("back"), Qt::LeftButton);
    QVERIFY(desk.Rows()->isVisible());
    QCOMPARE(desk.Rows()->selectionModel()->selectedIndexes().size(), 4);
    for (QWidget *filter : filters)
        QVERIFY2(filter->isEnabled(), qPrintable(filter->objectName()));
    QVERIFY2(count->text().endsWith(" font(s)") && !count->text().startsWith("Comparing"), qPrintable(count->text()));
}

// Each chosen row's own face, in the order shown: a collection's second
// face is that face.
void TstFontSheet::exportSpecimenSavesTheChosenRowsInTheirOrder()
{
    SheetDesk desk;
    desk.Open();
    QPushButton *exportSpecimen = desk.In<QPushButton>("exportSpecimen");
    desk.ClickLine("serif.ttf");
    desk.ClickLine("cjk.ttc#1", Qt::ControlModifier);
    QVERIFY(exportSpecimen->isEnabled());
    const std::string pdf = desk.temp.filePath("specimen.pdf").toStdString();
    test::ModalAnswers answers;
    answers.Enter("QFileDialog", QString::fromStdString(pdf));
    QTest::mouseClick(exportSpecimen, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(answers.Done() && QFile::exists(QString::fromStdString(pdf)), 60000);
    const test::ProcessResult text = test::RunProcess({"pdftotext", pdf, "-"});
    QCOMPARE(text.exitCode, 0);
    const QString said = QString::fromStdString(text.out);
    const qsizetype cjk = said.indexOf("File: " + QString::fromStdString(desk.folder) + "cjk.ttc");
    QVERIFY2(cjk >= 0 && said.indexOf("Micro Hei Mono") >= 0, qPrintable(said));
    QVERIFY2(cjk < said.indexOf("File: " + QString::fromStdString(desk.folder) + "serif.ttf"), qPrintable(said));
}

// Two rows compared, and only two, get a page of what differs between
// them: the lines of typeglass-info --diff, both faces drawn, and the
// characters only one maps in a grid each, as FreeType reads the files.
void TstFontSheet::whatDiffersComparesExactlyTwoRows()
{
    SheetDesk desk;
    desk.Open();
    auto *tabs = desk.In<QTabWidget>("compareTabs");
    auto *page = desk.In<DifferencePage>("differences");
    QVERIFY(tabs && page);
    const auto compare = [&desk, page](const QStringList &rows) {
        QSignalSpy compared(page, &DifferencePage::Compared);
        desk.ClickLine(rows.front());
        for (const QString &row : rows.mid(1))
            desk.ClickLine(row, Qt::ControlModifier);
        QTest::mouseClick(desk.In<QPushButton>("compare"), Qt::LeftButton);
        return rows.size() != 2 || compared.wait(30000);
    };
    const auto back = [&desk] { QTest::mouseClick(desk.In<QPushButton>("back"), Qt::LeftButton); };

    QVERIFY(compare({"bold.ttf", "sans.ttf", "serif.ttf"}));
    QVERIFY(!tabs->isTabVisible(tabs->indexOf(page)));
    back();

    QVERIFY(compare({"bold.ttf", "sans.ttf"}));
    QVERIFY(tabs->isTabVisible(tabs->indexOf(page)));
    tabs->setCurrentWidget(page);
    const std::map<QString, Judged> judged = desk.JudgedRows();
    const Judged &bold = judged.at("bold.ttf");
    const Judged &sans = judged.at("sans.ttf");
    QVERIFY(bold.weightClass != sans.weightClass);
    QVERIFY2(page->Lines().contains(QString("weight class: %1 → %2").arg(bold.weightClass).arg(sans.weightClass)),
             qPrintable(page->Lines().join('\n')));
    for (const auto &[grid, mine, theirs] : {std::tuple("onlyBefore", &bold, &sans), std::tuple("onlyAfter", &sans, &bold)}) {
        std::set<char32_t> only;
        std::ranges::set_difference(mine->characters, theirs->characters, std::inserter(only, only.end()));
        QVERIFY(!only.empty());
        const CharacterGrid *cells = desk.In<CharacterGrid>(grid);
        QCOMPARE(cells->Layout().CharacterCount(), only.size());
        for (const char32_t character : only)
            QVERIFY2(cells->Layout().CellOf(character), grid);
    }
    for (const char *line : {"beforeLine", "afterLine"}) {
        const QLabel *drawn = desk.In<QLabel>(line);
        QVERIFY(drawn && !drawn->pixmap().isNull());
    }
    back();

    QVERIFY(compare({"sans.ttf", "sans-copy.ttf"}));
    QVERIFY(page->Lines().isEmpty());
    QCOMPARE(desk.In<QLabel>("differenceStatus")->text(), QString("The two faces agree in everything compared."));
    QCOMPARE(desk.In<CharacterGrid>("onlyBefore")->Layout().CharacterCount(), 0u);
}

// The light text on a dark ground of a dark desktop: the rows and the two
// compared faces' lines are drawn in the palette's text colour on its base
// colour, and drawn again when the palette changes; on a scaled screen (a
// test of its own), in the screen's pixels.
void TstFontSheet::linesFollowTheDesktopsColoursAndScale()
{
    const QPalette before = QApplication::palette();
    const struct Restore {
        QPalette palette;
        ~Restore() { QApplication::setPalette(palette); }
    } restore{before};
    SheetDesk desk;
    desk.Open();
    QPalette dark = before;
    dark.setColor(QPalette::Base, QColor(0x23, 0x26, 0x2A));
    dark.setColor(QPalette::Text, QColor(0xEE, 0xE8, 0xD5));
    QApplication::setPalette(dark);
    // Ground and text in the dark palette's colours, and no pixel outside
    // them: nothing was drawn dark on light and inverted.
    const auto inDark = [&dark](const QImage &image) {
        std::set<QRgb> seen;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                seen.insert(image.pixel(x, y));
        return seen.contains(dark.color(QPalette::Base).rgb()) && seen.contains(dark.color(QPalette::Text).rgb())
               && std::ranges::all_of(seen, [](QRgb pixel) { return qRed(pixel) >= 0x23 && qRed(pixel) <= 0xEE && qBlue(pixel) >= 0x2A && qBlue(pixel) <= 0xD5; });
    };
    const int bold = desk.Line("bold.ttf").data(SheetModel::RowRole).toInt();
    QTRY_VERIFY_WITH_TIMEOUT(desk.Drawings().Find(bold) && inDark(desk.Drawings().Find(bold)->image), 30000);
    const QImage &row = desk.Drawings().Find(bold)->image;
    QCOMPARE(row.devicePixelRatio(), desk.sheet->devicePixelRatioF());
    QCOMPARE(row.width(), int(std::ceil(desk.Drawings().Look().width * desk.sheet->devicePixelRatioF())));

    auto *page = desk.In<DifferencePage>("differences");
    QSignalSpy compared(page, &DifferencePage::Compared);
    desk.ClickLine("bold.ttf");
    desk.ClickLine("sans.ttf", Qt::ControlModifier);
    QTest::mouseClick(desk.In<QPushButton>("compare"), Qt::LeftButton);
    QVERIFY(compared.wait(30000));
    for (const char *line : {"beforeLine", "afterLine"}) {
        const QPixmap drawn = desk.In<QLabel>(line)->pixmap();
        QVERIFY2(inDark(drawn.toImage()), line);
        QCOMPARE(drawn.devicePixelRatio(), desk.sheet->devicePixelRatioF());
    }
}

// A double-click or Enter selects that very face in the main window.
void TstFontSheet::choosingARowSelectsItsFaceInTheMainWindow()
{
    SheetDesk desk;
    desk.Open();
    desk.Rows()->scrollTo(desk.Line("cjk.ttc#1"));
    const QPoint at = desk.Rows()->visualRect(desk.Line("cjk.ttc#1")).center();
    // A double-click's first press and release are a click of their own.
    QTest::mouseClick(desk.Rows()->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(desk.Rows()->viewport(), Qt::LeftButton, {}, at);
    desk.WaitForSelection();
    QCOMPARE(desk.window->Selection().FileName, std::string("cjk.ttc"));
    QCOMPARE(desk.window->Selection().faceIndex, 1);
    QCOMPARE(desk.Selected(), QString("cjk.ttc#1"));
    QCOMPARE(desk.FontName(), desk.Line("cjk.ttc#1").data(Qt::DisplayRole).toString());

    desk.ClickLine("inter.ttf");
    QTest::keyClick(desk.Rows(), Qt::Key_Return);
    desk.WaitForSelection();
    QCOMPARE(desk.Selected(), QString("inter.ttf"));
    QVERIFY(!desk.window->Selection().sample.isNull());
}

// Info, Install and Add to Group select the row's face in the main window,
// then run its command there.
void TstFontSheet::commandsActOnTheChosenRowThroughTheMainWindow()
{
    SheetDesk desk;
    desk.Open();
    desk.ClickLine("cjk.ttc#1");
    QTest::mouseClick(desk.In<QPushButton>("info"), Qt::LeftButton);
    QTRY_VERIFY(desk.window->findChild<FontInfoDialog *>() && desk.window->findChild<FontInfoDialog *>()->isVisible());
    QCOMPARE(desk.Selected(), QString("cjk.ttc#1"));

    desk.installer.installResult = {InstallResult::Outcome::Copied, "/home/user/.local/share/fonts/serif.ttf", "", true};
    desk.ClickLine("serif.ttf");
    QString said;
    test::ModalAnswers answers;
    answers.Press(QMessageBox::Ok, &said);
    QTest::mouseClick(desk.In<QPushButton>("install"), Qt::LeftButton);
    QTRY_VERIFY(answers.Done());
    QCOMPARE(desk.installer.installed, std::vector<std::string>{desk.folder + "serif.ttf"});
    QVERIFY2(said.contains("serif.ttf"), qPrintable(said));
    QCOMPARE(desk.Selected(), QString("serif.ttf"));

    desk.ClickLine("bold.ttf");
    QTest::mouseClick(desk.In<QPushButton>("group"), Qt::LeftButton);
    QTRY_VERIFY(desk.window->findChild<GroupsDialog *>() && desk.window->findChild<GroupsDialog *>()->isVisible());
    QCOMPARE(desk.Selected(), QString("bold.ttf"));
}

// Turned off from the font list's menu, a face is marked so in the main
// window, in its sheet row and in the information window, and the sheet's
// filter finds it; turned on from the information window, or the rows'
// menu, every view shows it installed again. A copy of it is not touched.
void TstFontSheet::aFaceTurnedOffShowsSoEverywhereUntilTurnedOn()
{
    SheetDesk desk;
    desk.Open();
    const std::string sans = desk.folder + "sans.ttf";
    const auto state = [&desk](const QString &row) { return desk.Line(row).data(SheetModel::StateRole).toString(); };
    const QString copyState = QString("a copy in %1").arg(QString::fromStdString(desk.folder).chopped(1));
    QTRY_COMPARE(state("sans.ttf"), QString("installed"));
    QTRY_COMPARE(state("sans-copy.ttf"), copyState);
    QVERIFY(desk.window->SelectFace("sans.ttf", 0));
    desk.WaitForSelection();
    auto *turnOff = desk.Control<QAction>("turnOff");
    QVERIFY(desk.FontList()->actions().contains(turnOff));
    QCOMPARE(turnOff->text(), QString("Turn &Off"));
    QVERIFY(turnOff->isEnabled());

    QSignalSpy turned(desk.window.get(), &TFontWindow::InstallFinished);
    turnOff->trigger();
    // The lookups and the change are a worker's; meanwhile the command
    // waits, and a second one is ignored.
    QVERIFY(!turnOff->isEnabled());
    turnOff->trigger();
    QTRY_COMPARE(turned.count(), 1);
    QVERIFY(test::WorkersDelivered());
    QCOMPARE(turned.count(), 1);
    // A file of one face is turned off whole.
    const std::vector<TurnedOffFont> whole{{sans, std::nullopt}};
    QCOMPARE(desk.fontSwitch.TurnedOff().fonts, whole);
    QCOMPARE(desk.window->Selection().installed.nameMark, QString("turned off"));
    QVERIFY2(desk.FontName().contains("turned off"), qPrintable(desk.FontName()));
    QCOMPARE(turnOff->text(), QString("Turn &On"));
    QTRY_COMPARE(state("sans.ttf"), QString("turned off"));
    QTRY_COMPARE(state("sans-copy.ttf"), copyState);
    QVERIFY(desk.Line("sans.ttf").data(Qt::ToolTipRole).toString().contains("turned off"));
    QComboBox *filter = desk.In<QComboBox>("state");
    filter->setCurrentIndex(filter->findData(int(StateFilter::TurnedOff)));
    QCOMPARE(filter->currentText(), QString("Turned off"));
    QCOMPARE(SheetDesk::Shown(desk.Rows()), QStringList{"sans.ttf"});
    filter->setCurrentIndex(filter->findData(int(StateFilter::NotInstalled)));
    QVERIFY(!SheetDesk::Shown(desk.Rows()).contains("sans.ttf"));
    filter->setCurrentIndex(filter->findData(int(StateFilter::Any)));

    desk.Click("info");
    auto *info = desk.window->findChild<FontInfoDialog *>();
    QTRY_VERIFY(info && info->isVisible() && info->Facts());
    auto *turnOn = info->findChild<QPushButton *>("turnOff");
    QTRY_VERIFY(turnOn->isVisible());
    QCOMPARE(turnOn->text(), QString("Turn &On"));
    QVERIFY(info->findChild<QLabel *>("overview-installed")->text().contains("turned off"));
    QTest::mouseClick(turnOn, Qt::LeftButton);
    QTRY_VERIFY(desk.fontSwitch.TurnedOff().fonts.empty());
    QTRY_COMPARE(desk.window->Selection().installed.nameMark, QString());
    // The information window's note is asked for again on its worker.
    QTRY_COMPARE(turnOn->text(), QString("Turn &Off"));
    QTRY_VERIFY(!info->findChild<QLabel *>("overview-installed")->text().contains("turned off"));
    QTRY_COMPARE(state("sans.ttf"), QString("installed"));

    // The rows' menu turns the chosen row off.
    desk.ClickLine("sans.ttf");
    auto *rowCommand = desk.sheet->findChild<QAction *>("turnOffCommand");
    QVERIFY(desk.Rows()->actions().contains(rowCommand));
    rowCommand->trigger();
    QTRY_VERIFY(desk.fontSwitch.IsTurnedOff(sans, 0));
    QTRY_COMPARE(state("sans.ttf"), QString("turned off"));
    // The main window, the information window and the sheet looked names up
    // on workers alone.
    QCOMPARE(desk.profile.LookUpsOnTheWindowsThread(), 0);
}

// A folder chosen in the main window is the sheet's at once.
void TstFontSheet::followsTheMainWindowsFolder()
{
    SheetDesk desk;
    desk.Open();
    desk.DoubleClickDirectory("[other]");
    QCOMPARE(desk.sheet->windowTitle(), "Fonts in " + ShownPath(desk.folder + "other"));
    desk.WaitForFacts();
    QCOMPARE(SheetDesk::Shown(desk.Rows()), QStringList{ShownPath(OddName.substr(6))});
    QCOMPARE(SheetDesk::Shown(desk.Rows(), Qt::DisplayRole), QStringList{"DejaVu Sans Bold"});
}

// The files of the rows dragged, each once, as the URLs of their bytes.
void TstFontSheet::draggingRowsOffersTheirFiles()
{
    SheetDesk desk;
    desk.Open();
    desk.DoubleClickDirectory("[other]");
    desk.WaitForFacts();
    QAbstractItemModel *model = desk.Rows()->model();
    QVERIFY(model->flags(model->index(0, 0)) & Qt::ItemIsDragEnabled);
    const std::unique_ptr<QMimeData> dragged(model->mimeData({model->index(0, 0)}));
    QCOMPARE(dragged->urls().size(), 1);
    const QByteArray expected = "file://" + QByteArray::fromStdString(desk.folder + "other/caf").toPercentEncoding("/") + "%E9.ttf";
    QCOMPARE(dragged->urls().front().toEncoded(), expected);

    desk.DoubleClickDirectory("[..]");
    desk.WaitForFacts();
    const std::unique_ptr<QMimeData> faces(model->mimeData({desk.Line("cjk.ttc#0"), desk.Line("cjk.ttc#1"), desk.Line("sans.ttf")}));
    QCOMPARE(faces->urls(), (QList<QUrl>{QUrl::fromLocalFile(QString::fromStdString(desk.folder + "cjk.ttc")),
                                         QUrl::fromLocalFile(QString::fromStdString(desk.folder + "sans.ttf"))}));
}

namespace {

QStringList Sorted(QStringList list)
{
    list.sort();
    return list;
}

void Choose(QComboBox *choice, SheetSource source)
{
    choice->setCurrentIndex(choice->findData(int(source)));
}

} // namespace

// Of the folder and those below it, every face of the tree by its path below
// the folder; of the installed fonts, those the installer lists, by their
// full paths. Only the main window's folder follows the main window.
void TstFontSheet::theSourcesGiveTheirRowsAndTitles()
{
    SheetDesk desk;
    desk.installer.everyFace = {{desk.folder + "cjk.ttc", 0, {"zh-cn"}},
                                {desk.folder + "cjk.ttc", 1, {"zh-cn"}},
                                {desk.folder + "sans.ttf", 0, {"en"}}};
    desk.Open();
    const QString folder = ShownPath(desk.folder.substr(0, desk.folder.size() - 1));
    auto *source = desk.In<QComboBox>("source");
    Choose(source, SheetSource::FolderAndBelow);
    desk.WaitForFacts();
    QCOMPARE(desk.sheet->windowTitle(), "Fonts in " + folder + " and below");
    QCOMPARE(Sorted(SheetDesk::Shown(desk.Rows())), Sorted(AllRows + QStringList{ShownPath(OddName)}));

    Choose(source, SheetSource::Installed);
    desk.WaitForFacts();
    QCOMPARE(desk.sheet->windowTitle(), QString("Installed fonts"));
    const QStringList installed = {folder + "/cjk.ttc#0", folder + "/cjk.ttc#1", folder + "/sans.ttf"};
    QCOMPARE(SheetDesk::Shown(desk.Rows()), installed);
    QCOMPARE(desk.Line(folder + "/sans.ttf").data(Qt::DisplayRole).toString(), QString("DejaVu Sans"));
    // Their languages came with the list, which the filter offers as they are.
    QVERIFY(desk.sheet->LanguagesRead());
    QCOMPARE(Sorted(desk.LanguageChoices()), (QStringList{QString(), "en", "zh-cn"}));

    // The main window's folder changes; the installed fonts stay.
    desk.DoubleClickDirectory("[other]");
    QCOMPARE(desk.sheet->windowTitle(), QString("Installed fonts"));
    QCOMPARE(SheetDesk::Shown(desk.Rows()), installed);
    // A row of another folder than the main window's is selected there, in its folder.
    desk.ClickLine(folder + "/cjk.ttc#1");
    QTest::keyClick(desk.Rows(), Qt::Key_Return);
    desk.WaitForSelection();
    QCOMPARE(desk.window->Selection().path, desk.folder + "cjk.ttc");
    QCOMPARE(desk.window->Selection().faceIndex, 1);

    desk.DoubleClickDirectory("[other]");
    Choose(source, SheetSource::Folder);
    desk.WaitForFacts();
    QCOMPARE(desk.sheet->windowTitle(), "Fonts in " + ShownPath(desk.folder + "other"));
    QCOMPARE(SheetDesk::Shown(desk.Rows()), QStringList{ShownPath(OddName.substr(6))});
}

// More installed faces than a catalogue holds: the first are shown, and the
// sheet says so.
void TstFontSheet::theLimitHoldsForEverySource()
{
    SheetDesk desk;
    for (int file = 0; file <= TFontCollection::MaxCount; ++file)
        desk.installer.everyFace.push_back({QString("/missing/%1.ttf").arg(file, 5, 10, QChar('0')).toStdString(), 0, {}});
    desk.Open();
    QVERIFY(!desk.In<QLabel>("notice")->isVisible());
    Choose(desk.In<QComboBox>("source"), SheetSource::Installed);
    desk.WaitForFacts();
    QCOMPARE(desk.Rows()->model()->rowCount(), TFontCollection::MaxCount);
    QVERIFY(desk.In<QLabel>("notice")->isVisible());
    QVERIFY2(desk.In<QLabel>("notice")->text().contains(QLocale().toString(TFontCollection::MaxCount)),
             qPrintable(desk.In<QLabel>("notice")->text()));
}

void TstFontSheet::commandLineAsksForTheSheet()
{
    using Sheet = CommandLine::Sheet;
    QCOMPARE(ReadCommandLine({"--sheet", "fonts"}, "/home/u").sheet, Sheet::Folder);
    QCOMPARE(ReadCommandLine({"--sheet", "fonts"}, "/home/u").path, std::string("/home/u/fonts"));
    QCOMPARE(ReadCommandLine({"--sheet"}, "/home/u").sheet, Sheet::Installed);
    QCOMPARE(ReadCommandLine({"--sheet", "--recursive", "fonts"}, "/home/u").sheet, Sheet::FolderAndBelow);
    QCOMPARE(ReadCommandLine({"fonts"}, "/home/u").sheet, Sheet::None);
    QVERIFY(!ReadCommandLine({"--recursive", "fonts"}, "/home/u").error.empty());

    // `typeglass --sheet` opens on every installed font, whatever the sheet
    // showed last.
    SheetDesk desk;
    desk.installer.everyFace = {{desk.folder + "sans.ttf", 0, {"en"}}};
    desk.Open();
    desk.sheet->close();
    QTRY_VERIFY(!desk.window->findChild<FontSheet *>());
    OpenStartSheet(*desk.window, ReadCommandLine({"--sheet"}, "/home/u").sheet);
    desk.sheet = desk.window->findChild<FontSheet *>();
    QVERIFY(desk.sheet);
    desk.WaitForFacts();
    QCOMPARE(desk.sheet->windowTitle(), QString("Installed fonts"));
    QCOMPARE(SheetDesk::Shown(desk.Rows()), QStringList{ShownPath(desk.folder + "sans.ttf")});
    // The source chosen comes back in the next sheet; the command line wins over it.
    desk.sheet->close();
    QTRY_VERIFY(!desk.window->findChild<FontSheet *>());
    desk.window->OpenSheet();
    desk.sheet = desk.window->findChild<FontSheet *>();
    desk.WaitForFacts();
    QCOMPARE(desk.sheet->windowTitle(), QString("Installed fonts"));
    desk.sheet->close();
    QTRY_VERIFY(!desk.window->findChild<FontSheet *>());
    OpenStartSheet(*desk.window, ReadCommandLine({"--sheet", "--recursive"}, "/home/u").sheet);
    desk.sheet = desk.window->findChild<FontSheet *>();
    desk.WaitForFacts();
    QCOMPARE(desk.sheet->windowTitle(), "Fonts in " + ShownPath(desk.folder.substr(0, desk.folder.size() - 1)) + " and below");
}

// The sheet's size and its rows' size come back in the next sheet, as in the
// next run; values no sheet takes are its defaults.
void TstFontSheet::remembersItsSizeAndSampleSize()
{
    SheetDesk desk;
    desk.Open();
    desk.sheet->resize(700, 500);
    desk.In<QSlider>("size")->setValue(48);
    desk.sheet->close();
    QTRY_VERIFY(!desk.window->findChild<FontSheet *>());
    SaveRemembered();
    QVERIFY(QFile::exists(RememberedFile()));
    desk.window->OpenSheet();
    desk.sheet = desk.window->findChild<FontSheet *>();
    QVERIFY(desk.sheet);
    QCOMPARE(desk.In<QSlider>("size")->value(), 48);
    if (desk.sheet->screen()->availableGeometry().height() > 600)
        QCOMPARE(desk.sheet->size(), QSize(700, 500));
    desk.sheet->close();
    QTRY_VERIFY(!desk.window->findChild<FontSheet *>());

    // What the closed sheet remembered is written first, then replaced.
    SaveRemembered();
    QFile file(RememberedFile());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("[sheet]\nsize=@Size(0 0)\nsampleSize=500\n");
    file.close();
    desk.window->OpenSheet();
    desk.sheet = desk.window->findChild<FontSheet *>();
    QVERIFY(desk.sheet);
    QCOMPARE(desk.In<QSlider>("size")->value(), 32);
    QVERIFY(desk.sheet->width() > 100 && desk.sheet->height() > 100);
}

QTEST_MAIN(TstFontSheet)
#include "tst_fontsheet.moc"
