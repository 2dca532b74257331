// The information window over real fonts: its tabs against what HarfBuzz and
// FreeType say of the same file, the character grid, the copies it makes,
// and its place on a small screen.
#include "tests/drawing/drawnsample.h"
#include "tests/support/layoutjudges.h"
#include "tests/ui/fixturefonts.h"
#include "tests/ui/workersdelivered.h"

#include "fontfiles/namereader.h"
#include "tests/support/process.h"
#include "platform/fontconfiglanguages.h"
#include "fontfiles/unicodeblocks.h"
#include "tests/support/craftedfonts.h"
#include "tests/support/sfntbuilder.h"
#include "ui/info/faceinformation.h"
#include "ui/common/charactergrid.h"
#include "ui/info/characterspage.h"
#include "ui/info/fontinfodialog.h"
#include "ui/info/infooverview.h"
#include "texts/fontinfotext.h"
#include "ui/common/remembered.h"
#include "ui/common/workerpool.h"
#include "ui/info/specimenpage.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRawFont>
#include <QRegularExpression>
#include <QScreen>
#include <QSlider>
#include <QTabWidget>
#include <QTableView>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ot.h>
#include <hb.h>
#include <unicode/uchar.h>

#include <atomic>
#include <memory>
#include <set>

using namespace typeglass;

namespace {

const QString InterRoman = QStringLiteral("/usr/share/fonts/truetype/inter-vf/Inter-roman.var.ttf");
const QString CantarellRegular = QStringLiteral("/usr/share/fonts/opentype/cantarell/Cantarell-Regular.otf");
const QString NotoSansDevanagari = QStringLiteral("/usr/share/fonts/truetype/noto/NotoSansDevanagari-Regular.ttf");
const QString NotoLoopedThai = QStringLiteral("/usr/share/fonts/truetype/noto/NotoLoopedThai-Regular.ttf");

struct HbFace {
    explicit HbFace(const QString &path)
        : blob(hb_blob_create_from_file(path.toLocal8Bit().constData()), hb_blob_destroy),
          face(hb_face_create(blob.get(), 0), hb_face_destroy)
    {
    }
    std::unique_ptr<hb_blob_t, decltype(&hb_blob_destroy)> blob;
    std::unique_ptr<hb_face_t, decltype(&hb_face_destroy)> face;
};

QString TagText(hb_tag_t tag)
{
    char text[5] = {};
    hb_tag_to_string(tag, text);
    return QString::fromLatin1(text, 4);
}

// The feature tags of GSUB and GPOS together, each once.
std::set<QString> HarfBuzzFeatures(const QString &path)
{
    std::set<QString> tags;
    for (const std::uint32_t tag : test::HarfBuzzFeatureTags(QFile::encodeName(path).toStdString(), 0))
        tags.insert(TagText(tag));
    return tags;
}

// The axes a user is offered: those not marked hidden.
std::set<QString> HarfBuzzAxes(const QString &path, unsigned *instances)
{
    const HbFace hb(path);
    unsigned count = hb_ot_var_get_axis_count(hb.face.get());
    std::vector<hb_ot_var_axis_info_t> axes(count);
    hb_ot_var_get_axis_infos(hb.face.get(), 0, &count, axes.data());
    std::set<QString> tags;
    for (unsigned i = 0; i < count; ++i)
        if (!(axes[i].flags & HB_OT_VAR_AXIS_FLAG_HIDDEN))
            tags.insert(TagText(axes[i].tag));
    *instances = hb_ot_var_get_named_instance_count(hb.face.get());
    return tags;
}

// The characters FreeType finds in the face's Unicode character map.
std::uint64_t FreeTypeCharacterCount(const QString &path, int index = 0)
{
    FT_Library library = nullptr;
    FT_Init_FreeType(&library);
    FT_Face face = nullptr;
    std::uint64_t count = 0;
    if (FT_New_Face(library, path.toLocal8Bit().constData(), index, &face) == 0) {
        FT_Select_Charmap(face, FT_ENCODING_UNICODE);
        FT_UInt glyph = 0;
        for (FT_ULong c = FT_Get_First_Char(face, &glyph); glyph != 0; c = FT_Get_Next_Char(face, c, &glyph))
            ++count;
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return count;
}

// The first line of the waterfall once the Specimen has drawn every line
// asked for, on its workers; null when it has none.
QImage FirstLine(const SpecimenPage &page, const WaterfallView &waterfall)
{
    if (!QTest::qWaitFor([&] { return !page.Drawing(); }, 20000) || waterfall.Lines().empty())
        return QImage();
    return waterfall.Lines().front().image;
}

// Whether the inside of `cell`, its frame left out, shows more than one colour.
bool DrawnInside(const QImage &cell)
{
    const QRgb first = cell.pixel(2, 2);
    for (int y = 2; y < cell.height() - 2; ++y)
        for (int x = 2; x < cell.width() - 2; ++x)
            if (cell.pixel(x, y) != first)
                return true;
    return false;
}

// A main window stand-in and the information window it owns, showing `font`.
struct Shown {
    explicit Shown(const QString &font, const QString &sample = QStringLiteral("AaBbCcEeRrSs"), int face = 0)
    {
        owner.resize(340, 420);
        owner.move(40, 40);
        owner.show();
        dialog = new FontInfoDialog(&owner, languages);
        dialog->Show(font.toStdString(), face, sample,
                     [](int asked) -> FontInfoDialog::NoteWork {
                         return [asked] {
                             return FontInfoDialog::InstalledWords{QStringLiteral("installed from this very file, face %1").arg(asked)};
                         };
                     });
        if (!QTest::qWaitFor([this] { return dialog->Facts() != nullptr; }))
            qFatal("%s was not read", qPrintable(font));
    }
    void ShowTab(const char *name) const
    {
        auto *tabs = dialog->findChild<QTabWidget *>("infoTabs");
        tabs->setCurrentWidget(dialog->findChild<QWidget *>(QLatin1String(name) + QLatin1String("Tab")));
    }
    QString Overview(const char *key) const
    {
        return dialog->findChild<QLabel *>(QStringLiteral("overview-") + QLatin1String(key))->text();
    }
    const FontconfigLanguages languages; // outlives `owner`
    QWidget owner;
    FontInfoDialog *dialog = nullptr; // owned by `owner`
};

} // namespace

class TstFontInfoDialog : public QObject {
    Q_OBJECT

private slots:
    // The work of a test's windows is done before the next test, and before
    // the languages the windows were given go.
    void cleanup() { QVERIFY(test::WorkersDelivered()); }
    void initTestCase();
    void init();
    void overviewReadsAtAGlance();
    void webAddressesBecomeLinks_data();
    void webAddressesBecomeLinks();
    void longLicenceIsShownWholeOnAsking();
    void overviewLinesPaintAsLabelsDo_data();
    void overviewLinesPaintAsLabelsDo();
    void overviewLinesOfEveryKindPaintAsLabelsDo();
    void overviewSaysWhatTheFontSaysOfItself_data();
    void overviewSaysWhatTheFontSaysOfItself();
    void overviewListsTheLanguagesFontconfigJudges_data();
    void overviewListsTheLanguagesFontconfigJudges();
    void foundryLeavesVendorPaddingOut_data();
    void foundryLeavesVendorPaddingOut();
    void namesLeaveZeroPaddingOut();
    void namesShowControlsByCodePoint();
    void theFaceHasTheCataloguesName();
    void specimenOffersTheFontsFeaturesAndAxes_data();
    void specimenOffersTheFontsFeaturesAndAxes();
    void featuresAndAxesAreShownApplied();
    void specimenFallsBackToTheFontsOwnScript();
    void rightToLeftLineStartsInView();
    void lineThatDrawsNothingSaysWhy();
    void drawingsFollowTheDesktopsPalette();
    void characterGridHoldsEveryMappedCharacter_data();
    void characterGridHoldsEveryMappedCharacter();
    void choosingACharacterNamesAndCopiesIt();
    void searchFindsCharacters_data();
    void searchFindsCharacters();
    void searchNamesTheCharactersTheFontLacks();
    void searchIsReachedAndLeftByKeyboard();
    void characterWorkGivenUpSaysWhy_data();
    void characterWorkGivenUpSaysWhy();
    void detailsAreTablesAndCopyAllIsTheText();
    void charactersTheWindowsFontLacksAreBounded_data();
    void charactersTheWindowsFontLacksAreBounded();
    void collectionHasAFaceChooser();
    void installedNoteIsAskedAgainAfterAnInstall();
    void faceChooserOfThousandsOfFacesIsBounded();
    void damagedFaceKeepsTheFaceChooser();
    void unreadableFileSaysWhy();
    void fitsOnTheScreenBesideItsOwner();
    void remembersItsSizeTabAndSpecimen();
    void unreadableMemoryIsForgotten();

private:
    QTemporaryDir m_configHome;
};

// What the windows remember goes to a configuration folder of the tests'
// own, and each test starts with nothing remembered.
void TstFontInfoDialog::initTestCase()
{
    QVERIFY(m_configHome.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_configHome.path()));
    QCOMPARE(RememberedFile(), m_configHome.filePath("typeglass/windows.conf"));
}

void TstFontInfoDialog::init()
{
    SaveRemembered();
    QFile::remove(RememberedFile());
}

void TstFontInfoDialog::overviewReadsAtAGlance()
{
    const Shown shown(InterRoman);
    QCOMPARE(shown.dialog->windowTitle(), QString("Font Information: Inter"));
    for (const auto &[key, expected] : std::initializer_list<std::pair<const char *, const char *>>{
             {"family", "Inter"},
             {"designer", "https://rsms.me/"},
             {"licence", "SIL Open Font License"},
             {"embedding", "Installable embedding"},
             {"format", "TrueType outlines"},
             {"glyphs", "characters"},
             {"scripts", "Latin"},
             {"features", "Access All Alternates, Contextual Alternates"},
             {"axes", "Weight 100–900, default 400; named styles: Thin"},
             {"colour", "none"},
             {"file", "Inter-roman.var.ttf"},
             {"installed", "installed from this very file"},
         })
        QVERIFY2(shown.Overview(key).contains(QString::fromUtf8(expected)), qPrintable(shown.Overview(key)));
}

// Web addresses in a font's words become links, kept on one line; any other
// scheme, and everything of the font's words, stays text, escaped.
void TstFontInfoDialog::webAddressesBecomeLinks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("links");
    QTest::newRow("licence sentence") << "available at: http://scripts.sil.org/OFL." << QStringList{"http://scripts.sil.org/OFL"};
    QTest::newRow("two addresses") << "https://a.example/x and (https://b.example/y)" << QStringList{"https://a.example/x", "https://b.example/y"};
    QTest::newRow("other schemes") << "javascript:alert(1) file:///etc/passwd mailto:a@b.example" << QStringList{};
    QTest::newRow("markup in the text") << "<b>x</b> https://a.example/?q=<i>\"" << QStringList{"https://a.example/?q="};
}

void TstFontInfoDialog::webAddressesBecomeLinks()
{
    QFETCH(QString, text);
    QFETCH(QStringList, links);
    const QString html = LinkedHtml(text);
    QTextDocument document;
    document.setHtml(html);
    QCOMPARE(document.toPlainText().remove(QChar(0x2060)), text);
    QStringList found;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            if (fragment.fragment().charFormat().isAnchor())
                found << fragment.fragment().charFormat().anchorHref();
    QCOMPARE(found, links);
    QVERIFY(!html.contains("<b>") && !html.contains("<i>"));
}

// A licence longer than its first lines ends shortened, between words, and
// a toggle shows it whole, its address a link that opens in the browser.
void TstFontInfoDialog::longLicenceIsShownWholeOnAsking()
{
    const Shown shown(QStringLiteral("/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf"));
    auto *licence = shown.dialog->findChild<QLabel *>("overview-licence");
    auto *toggle = shown.dialog->findChild<QPushButton *>("overview-licence-showAll");
    QVERIFY(toggle);
    QCOMPARE(toggle->text(), QString("Show all"));
    QVERIFY(licence->openExternalLinks());
    QVERIFY2(licence->text().contains(QString::fromUtf8("this… <a href=\"http://scripts.sil.org/OFL\">")), qPrintable(licence->text()));
    QTest::mouseClick(toggle, Qt::LeftButton);
    QCOMPARE(toggle->text(), QString("Show less"));
    QVERIFY2(licence->text().contains("of this Font Software."), qPrintable(licence->text()));
    QTest::mouseClick(toggle, Qt::LeftButton);
    QVERIFY(!licence->text().contains("of this Font Software."));
}

namespace {

// Whether `value` paints what a plain label of its text, font, palette and
// size paints.
bool PaintsAsLabel(QLabel &value)
{
    // Inside a window, as the line is, so that no window's background is painted.
    QWidget window;
    QLabel label(&window);
    label.setFont(value.font());
    label.setPalette(value.palette());
    label.setTextFormat(value.textFormat());
    label.setTextInteractionFlags(value.textInteractionFlags());
    label.setAlignment(value.alignment());
    label.setWordWrap(value.wordWrap());
    label.setText(value.text());
    label.resize(value.size());
    return value.grab().toImage() == label.grab().toImage();
}

void CheckPaintsAsLabels(const QWidget &page)
{
    const QList<QLabel *> values = page.findChildren<QLabel *>(QRegularExpression("^overview"));
    QVERIFY(values.size() > 1);
    for (QLabel *value : values)
        if (value->isVisibleTo(&page))
            QVERIFY2(PaintsAsLabel(*value), qPrintable(value->objectName()));
}

} // namespace

// Each line of the overview paints as a plain label of it does, however its
// text was laid out to find its height: the lines of fonts as shown, and
// lines that wrap, are written right to left, or link.
void TstFontInfoDialog::overviewLinesPaintAsLabelsDo_data()
{
    QTest::addColumn<QString>("font");
    QTest::newRow("Inter, with links and wrapped lines") << InterRoman;
    QTest::newRow("Noto Sans, a licence shortened") << QStringLiteral("/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf");
    QTest::newRow("Noto Looped Thai, its own sample text") << NotoLoopedThai;
}

void TstFontInfoDialog::overviewLinesPaintAsLabelsDo()
{
    QFETCH(QString, font);
    const Shown shown(font);
    QVERIFY(QTest::qWaitForWindowExposed(shown.dialog));
    CheckPaintsAsLabels(*shown.dialog);
}

void TstFontInfoDialog::overviewLinesOfEveryKindPaintAsLabelsDo()
{
    OverviewPage page;
    page.resize(420, 300);
    const QString arabic = QString::fromUtf8("مرحبا بالعالم");
    page.Show(QStringLiteral("Title"), {
        {"wraps", "Wraps", QStringList(40, QStringLiteral("words")).join(' '), {}, {}},
        {"rightToLeft", "Right to left", arabic, {}, {}},
        {"rightToLeftWraps", "Right to left, wrapped", QStringList(12, arabic).join(' '), {}, {}},
        {"linked", "Linked", QStringLiteral("see https://example.org/fonts"), {}, {}},
        {"plain", "Plain", QStringLiteral("Regular"), {}, {}},
    });
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    CheckPaintsAsLabels(page);
}

// The description, trademark and sample text (name IDs 10, 7 and 19), as
// the font gives them; the Specimen offers the sample text too.
void TstFontInfoDialog::overviewSaysWhatTheFontSaysOfItself_data()
{
    QTest::addColumn<QString>("font");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("trademark");
    QTest::addColumn<QString>("sampleText");
    QTest::newRow("Liberation Serif") << fixtures::LiberationSerif << "Based on Tinos, which was designed by Steve Matteson"
                                      << "Liberation is a trademark of Red Hat, Inc." << QString();
    QTest::newRow("Noto Looped Thai") << NotoLoopedThai << "Design by The Fontpad Ltd" << "Noto is a trademark of Google LLC."
                                      << QString::fromUtf8("กขฃคฅฆง");
    QTest::newRow("DejaVu Sans, none of them") << fixtures::DejaVuSans << QString() << QString() << QString();
}

void TstFontInfoDialog::overviewSaysWhatTheFontSaysOfItself()
{
    QFETCH(QString, font);
    QFETCH(QString, description);
    QFETCH(QString, trademark);
    QFETCH(QString, sampleText);
    const Shown shown(font);
    const auto row = [&](const char *key) {
        const auto *value = shown.dialog->findChild<QLabel *>(QStringLiteral("overview-") + QLatin1String(key));
        return value->isVisibleTo(shown.dialog) ? value->text() : QString();
    };
    QVERIFY2(description.isEmpty() ? row("description").isEmpty() : row("description").startsWith(description),
             qPrintable(row("description")));
    QVERIFY2(trademark.isEmpty() ? row("trademark").isEmpty() : row("trademark").startsWith(trademark), qPrintable(row("trademark")));
    QCOMPARE(row("sampleText"), sampleText);
    if (sampleText.isEmpty())
        return;
    shown.ShowTab("specimen");
    QVERIFY(shown.dialog->findChild<QComboBox *>("specimenText")->findText(sampleText) > 0);
}

void TstFontInfoDialog::overviewListsTheLanguagesFontconfigJudges_data()
{
    QTest::addColumn<QString>("font");
    QTest::addColumn<QStringList>("names"); // some of the names the line shows
    QTest::addColumn<bool>("counted");      // the list ends in how many more
    QTest::newRow("Arabic") << QString("/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf") << QStringList{"Arabic", "Persian"} << false;
    QTest::newRow("Chinese") << QString("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc") << QStringList{"Chinese (China)", "Chinese (Taiwan)"} << true;
    QTest::newRow("emoji") << QString("/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf") << QStringList{"Emoji"} << false;
    QTest::newRow("Latin, Greek, Cyrillic and more") << fixtures::DejaVuSans << QStringList{"Afrikaans", "Arabic"} << true;
}

// The languages are fontconfig's, as fc-query lists them for the file,
// named in the window's language; a long list is cut and counted.
void TstFontInfoDialog::overviewListsTheLanguagesFontconfigJudges()
{
    QFETCH(QString, font);
    QFETCH(QStringList, names);
    QFETCH(bool, counted);
    const Shown shown(font);
    const std::string listed = test::RunProcess({"fc-query", "--index", "0", "--format", "%{lang}", font.toStdString()}).out;
    std::vector<std::string> expected;
    for (const QString &tag : QString::fromStdString(listed).split('|', Qt::SkipEmptyParts))
        expected.push_back(tag.toStdString());
    std::ranges::sort(expected);
    QVERIFY(!expected.empty());
    QCOMPARE(shown.dialog->Facts()->languages, expected);
    const QString line = shown.Overview("languages");
    for (const QString &name : names)
        QVERIFY2(line.contains(name), qPrintable(line));
    QCOMPARE(line.contains(QRegularExpression(", and \\d+ more$")), counted);
    QVERIFY2(!line.contains("und-") && !line.contains("zh-cn"), qPrintable(line));
}

void TstFontInfoDialog::foundryLeavesVendorPaddingOut_data()
{
    QTest::addColumn<QString>("font");
    QTest::addColumn<QString>("foundry");
    QTest::newRow("vendor ID alone") << CantarellRegular << "vendor ID ABAT";
    QTest::newRow("vendor ID of NULs")
        << "/usr/share/texmf/fonts/opentype/public/tex-gyre/texgyreadventor-regular.otf" << QString();
}

void TstFontInfoDialog::foundryLeavesVendorPaddingOut()
{
    QFETCH(QString, font);
    QFETCH(QString, foundry);
    const Shown shown(font);
    QCOMPARE(shown.Overview("foundry"), foundry);
}

// The title and the overview read a name padded with zeros as its letters;
// the name records keep the zeros.
void TstFontInfoDialog::namesLeaveZeroPaddingOut()
{
    using namespace std::literals;
    const FontInfo info = ReadFontInfo(test::FontWithNames({{3, 1, 0x409, 1, test::Utf16BE(u"Zero\0Padded\0\0"sv)}}));
    QCOMPARE(BestName(info, NameID::Family), QString("ZeroPadded"));
    QCOMPARE(info.names.value->at(0).text, std::string("Zero\0Padded\0\0", 13));
}

// Controls and noncharacters in a font's words, which no font draws, are
// shown by code point in the overview and the name records; a description
// keeps its line breaks and tabs.
void TstFontInfoDialog::namesShowControlsByCodePoint()
{
    const test::TempDir dir;
    const std::string path = dir.file("controls.ttf");
    test::WriteFile(path, test::FontWithNames({{3, 1, 0x409, 1, test::Utf16BE(u"A\u0001B\uFFFF")},
                                              {3, 1, 0x409, 10, test::Utf16BE(u"one\r\ntwo\u0002\tthree")},
                                              {3, 1, 0x409, 11, test::Utf16BE(std::u16string(300, u'\u0001'))}}));
    const Shown shown(QString::fromStdString(path));
    QCOMPARE(shown.Overview("family"), QString("A<U+0001>B<U+FFFF>"));
    QCOMPARE(shown.Overview("description"), QString("one\ntwo<U+0002>\tthree"));
    shown.ShowTab("details");
    const QAbstractItemModel *names = shown.dialog->findChild<QTableView *>("nameRecords")->model();
    QCOMPARE(names->index(0, 5).data().toString(), QString("A<U+0001>B<U+FFFF>"));
    QCOMPARE(names->index(1, 5).data().toString(), QString("one\u21B5two<U+0002><U+0009>three"));
    // A cell is cut where it is shown: a control shown takes eight characters.
    QCOMPARE(names->index(2, 5).data().toString(), QString("<U+0001>").repeated(30) + QChar(0x2026));
}

// A font naming itself "Alpha" for the Macintosh before "Beta" for Windows
// is "Alpha" wherever it is named, as in the font list; "Beta" is listed as
// another full name, with its platform and language.
void TstFontInfoDialog::theFaceHasTheCataloguesName()
{
    std::vector<test::NameEntry> names = test::MacRomanNames("Alpha");
    for (test::NameEntry &windows : test::WindowsNames(u"Beta"))
        names.push_back(std::move(windows));
    const test::TempDir dir;
    const std::string path = dir.file("alpha.ttf");
    test::WriteFile(path, test::FontWithNames(names));
    NameReader list;
    list.ReadFontName(path);
    QCOMPARE(QString::fromStdString(list.FontName()), QString("Alpha"));

    const Shown shown(QString::fromStdString(path));
    QCOMPARE(shown.dialog->windowTitle(), QString("Font Information: Alpha"));
    QCOMPARE(shown.dialog->findChild<QLabel *>("overviewTitle")->text(), QString("Alpha"));
    QCOMPARE(shown.Overview("otherFullNames"), QString("Beta (Windows, English (United States))"));
    const QString text = FontInfoText(shown.dialog->Facts()->info, QString::fromStdString(path), {});
    QVERIFY2(text.contains(QRegularExpression("\\n  Full name +Alpha\\n")), qPrintable(text));
    QVERIFY2(text.contains(QRegularExpression("\\n  Other full name +Beta \\[3 \\(Windows\\), 1 \\(Unicode BMP\\), English \\(United States\\)\\]\\n")),
             qPrintable(text));

    // One name in two records is no other name.
    const std::string same = dir.file("same.ttf");
    names = test::MacRomanNames("Alpha");
    for (test::NameEntry &windows : test::WindowsNames(u"Alpha"))
        names.push_back(std::move(windows));
    test::WriteFile(same, test::FontWithNames(names));
    const Shown again(QString::fromStdString(same));
    QVERIFY(!again.dialog->findChild<QLabel *>("overview-otherFullNames")->isVisibleTo(again.dialog));
}

void TstFontInfoDialog::specimenOffersTheFontsFeaturesAndAxes_data()
{
    QTest::addColumn<QString>("font");
    QTest::newRow("variable TrueType") << InterRoman;
    QTest::newRow("OpenType CFF") << CantarellRegular;
    QTest::newRow("TrueType") << fixtures::DejaVuSans;
}

void TstFontInfoDialog::specimenOffersTheFontsFeaturesAndAxes()
{
    QFETCH(QString, font);
    const Shown shown(font);
    shown.ShowTab("specimen");
    const auto *features = shown.dialog->findChild<QListWidget *>("featureList");
    std::set<QString> listed;
    for (int row = 0; row < features->count(); ++row)
        listed.insert(features->item(row)->data(Qt::UserRole).toString());
    QCOMPARE(listed, HarfBuzzFeatures(font));
    QVERIFY(!listed.empty());

    unsigned instances = 0;
    const std::set<QString> axes = HarfBuzzAxes(font, &instances);
    std::set<QString> sliders;
    for (const QSlider *slider : shown.dialog->findChildren<QSlider *>())
        if (slider->objectName().startsWith("axis-"))
            sliders.insert(slider->objectName().mid(5));
    QCOMPARE(sliders, axes);
    QCOMPARE(shown.dialog->findChild<QComboBox *>("namedInstances")->count(), int(instances) + 1);
}

void TstFontInfoDialog::featuresAndAxesAreShownApplied()
{
    const Shown shown(InterRoman, QStringLiteral("0"));
    shown.ShowTab("specimen");
    auto *page = shown.dialog->findChild<SpecimenPage *>("specimen");
    auto *waterfall = shown.dialog->findChild<WaterfallView *>("waterfall");
    page->SetSizes({48});
    const QImage plain = FirstLine(*page, *waterfall);
    QVERIFY(!plain.isNull());
    page->SetFeature("zero", true);
    const QImage slashed = FirstLine(*page, *waterfall);
    QVERIFY(!slashed.isNull());
    QVERIFY(slashed != plain);
    page->SetFeature("zero", false);
    QCOMPARE(FirstLine(*page, *waterfall), plain);

    auto *weight = shown.dialog->findChild<QSlider *>("axis-wght");
    weight->setValue(weight->maximum());
    const QImage black = FirstLine(*page, *waterfall);
    QVERIFY(!black.isNull());
    QVERIFY(black != plain);
    auto *instances = shown.dialog->findChild<QComboBox *>("namedInstances");
    instances->setCurrentIndex(0);
    emit instances->activated(0);
    QCOMPARE(FirstLine(*page, *waterfall), plain);
}

void TstFontInfoDialog::specimenFallsBackToTheFontsOwnScript()
{
    const Shown shown(NotoSansDevanagari, QStringLiteral("漢字かな"));
    shown.ShowTab("specimen");
    const auto *text = shown.dialog->findChild<QComboBox *>("specimenText");
    QCOMPARE(text->currentIndex(), 1);
    QVERIFY(text->currentText().contains(QChar(0x0915))); // DEVANAGARI LETTER KA

    const Shown latin(fixtures::DejaVuSans);
    latin.ShowTab("specimen");
    const auto *latinText = latin.dialog->findChild<QComboBox *>("specimenText");
    QCOMPARE(latinText->currentIndex(), 0);
    QCOMPARE(latinText->currentText(), QString("AaBbCcEeRrSs"));
    QCOMPARE(latinText->itemText(1), QString("abcdefghijklmnopqrstuvwxyz")); // no script sample between
}

// The rightmost column of `image` with a pixel other than its top right
// one; -1 for none.
int LastInkedColumn(const QImage &image)
{
    const QRgb ground = image.pixel(image.width() - 1, 0);
    for (int x = image.width() - 1; x >= 0; --x)
        for (int y = 0; y < image.height(); ++y)
            if (image.pixel(x, y) != ground)
                return x;
    return -1;
}

// A right-to-left text longer than the view: each line starts at its right
// end, and the view shows that end, the first glyph in view.
void TstFontInfoDialog::rightToLeftLineStartsInView()
{
    const Shown shown(QStringLiteral("/usr/share/fonts/truetype/noto/NotoNaskhArabic-Regular.ttf"),
                      QStringList(6, QString::fromUtf8("مرحبا بالعالم")).join(' '));
    QVERIFY(QTest::qWaitForWindowExposed(shown.dialog));
    shown.ShowTab("specimen");
    auto *page = shown.dialog->findChild<SpecimenPage *>("specimen");
    auto *waterfall = shown.dialog->findChild<WaterfallView *>("waterfall");
    page->SetSizes({24, 48});
    QVERIFY(!FirstLine(*page, *waterfall).isNull());
    const QWidget *view = waterfall->parentWidget();
    for (std::size_t line = 0; line < waterfall->Lines().size(); ++line) {
        const QImage image = waterfall->Lines()[line].image;
        QVERIFY(image.deviceIndependentSize().width() > view->width());
        const QRect at = waterfall->LineRect(line);
        const int firstGlyph = at.left() + int(LastInkedColumn(image) / image.devicePixelRatio());
        QTRY_VERIFY2(view->rect().contains(waterfall->mapTo(view, QPoint(firstGlyph, at.top()))),
                     qPrintable(QString("line %1: its first glyph at %2, the view %3 wide").arg(line).arg(waterfall->mapTo(view, QPoint(firstGlyph, 0)).x()).arg(view->width())));
    }
    // Wrapped, every line is as wide as the view.
    shown.dialog->findChild<QCheckBox *>("specimenWrap")->setChecked(true);
    QVERIFY(!FirstLine(*page, *waterfall).isNull());
    for (const WaterfallView::Line &line : waterfall->Lines())
        QVERIFY(line.image.deviceIndependentSize().width() <= view->width());
}

// A line that draws nothing says why in its place, as the main window's
// frame does.
void TstFontInfoDialog::lineThatDrawsNothingSaysWhy()
{
    const Shown shown(QStringLiteral("/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"), QStringLiteral("AaBb"));
    shown.ShowTab("specimen");
    auto *page = shown.dialog->findChild<SpecimenPage *>("specimen");
    auto *waterfall = shown.dialog->findChild<WaterfallView *>("waterfall");
    shown.dialog->findChild<QComboBox *>("specimenText")->setCurrentIndex(0);
    page->SetSizes({20, 40});
    QVERIFY(QTest::qWaitFor([&] { return !page->Drawing(); }, 20000));
    QCOMPARE(waterfall->Lines().size(), std::size_t(2));
    for (const WaterfallView::Line &line : waterfall->Lines()) {
        QVERIFY(line.image.isNull());
        QCOMPARE(line.error, QString("this font has none of the sample text's characters"));
    }
}

// The light text on a dark ground of a dark desktop: the Specimen's lines
// and the character cells are drawn in the palette's text colour on its base
// colour, and drawn again when the palette changes.
void TstFontInfoDialog::drawingsFollowTheDesktopsPalette()
{
    const QPalette before = QApplication::palette();
    const struct Restore {
        QPalette palette;
        ~Restore() { QApplication::setPalette(palette); }
    } restore{before};
    const Shown shown(fixtures::DejaVuSans, QStringLiteral("Hamburgefonts"));
    QVERIFY(QTest::qWaitForWindowExposed(shown.dialog));
    shown.ShowTab("specimen");
    auto *page = shown.dialog->findChild<SpecimenPage *>("specimen");
    auto *waterfall = shown.dialog->findChild<WaterfallView *>("waterfall");
    page->SetSizes({40});
    QCOMPARE(FirstLine(*page, *waterfall).pixel(0, 0), before.color(QPalette::Base).rgb());

    QPalette dark = before;
    dark.setColor(QPalette::Base, QColor(0x23, 0x26, 0x2A));
    dark.setColor(QPalette::Text, QColor(0xEE, 0xE8, 0xD5));
    QApplication::setPalette(dark);
    const auto colours = [](const QImage &image) {
        std::set<QRgb> seen;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                seen.insert(image.pixel(x, y));
        return seen;
    };
    QTRY_COMPARE(FirstLine(*page, *waterfall).pixel(0, 0), dark.color(QPalette::Base).rgb());
    const std::set<QRgb> line = colours(FirstLine(*page, *waterfall));
    QVERIFY(line.contains(dark.color(QPalette::Text).rgb()));
    // Every pixel lies between the two colours: nothing was drawn dark on
    // light and inverted.
    for (const QRgb pixel : line)
        QVERIFY2(qRed(pixel) >= 0x23 && qRed(pixel) <= 0xEE && qBlue(pixel) >= 0x2A && qBlue(pixel) <= 0xD5,
                 qPrintable(QString::number(pixel, 16)));

    shown.ShowTab("characters");
    auto *grid = shown.dialog->findChild<CharacterGrid *>("characterGrid");
    QTRY_VERIFY(grid->viewport()->rect().contains(grid->CellRect(U'A')));
    QTRY_VERIFY_WITH_TIMEOUT(colours(grid->viewport()->grab(grid->CellRect(U'A').adjusted(2, 2, -2, -2)).toImage())
                                 .contains(dark.color(QPalette::Text).rgb()),
                             20000);
    const QImage cell = grid->viewport()->grab(grid->CellRect(U'A').adjusted(2, 2, -2, -2)).toImage();
    QCOMPARE(cell.pixel(0, 0), dark.color(QPalette::Base).rgb());
}

void TstFontInfoDialog::characterGridHoldsEveryMappedCharacter_data()
{
    QTest::addColumn<QString>("font");
    QTest::newRow("DejaVu Sans") << fixtures::DejaVuSans;
    QTest::newRow("Inter") << InterRoman;
    QTest::newRow("Cantarell") << CantarellRegular;
    QTest::newRow("Noto Sans Devanagari") << NotoSansDevanagari;
}

void TstFontInfoDialog::characterGridHoldsEveryMappedCharacter()
{
    QFETCH(QString, font);
    // A locale that groups digits, so that the count below shows how it is written.
    const struct DefaultLocale {
        QLocale before;
        DefaultLocale() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
        ~DefaultLocale() { QLocale::setDefault(before); }
    } locale;
    const Shown shown(font);
    shown.ShowTab("characters");
    const CharacterGridLayout &layout = shown.dialog->findChild<CharacterGrid *>("characterGrid")->Layout();
    QCOMPARE(layout.CharacterCount(), FreeTypeCharacterCount(font));
    // Each cell gives back its character, block by block in code point order.
    std::uint64_t cells = 0;
    char32_t previous = 0;
    for (std::int64_t row = 0; row < layout.RowCount(); ++row) {
        for (int column = 0; column < layout.Columns(); ++column) {
            const auto character = layout.CharacterAt(row, column);
            if (!character)
                continue;
            QVERIFY(cells == 0 || *character > previous);
            QCOMPARE(layout.CellOf(*character), std::optional(std::pair{row, column}));
            previous = *character;
            ++cells;
        }
    }
    QCOMPARE(cells, layout.CharacterCount());
    // The count reads as the overview's does, in the locale's digit groups.
    const QString about = shown.dialog->findChild<QLabel *>("characterAbout")->text();
    QVERIFY2(about.startsWith(QLocale().toString(qulonglong(layout.CharacterCount())) + " character"), qPrintable(about));
}

namespace {

// A drawing or a question of the face that, once armed, does not return
// until the test lets it, as a call a library never finishes; on the heap,
// for a worker that outlives the test.
struct StuckFace {
    std::atomic<bool> armed = false;
    std::atomic<bool> open = false;
    std::atomic<int> drawn = 0;
    void MaybeStick()
    {
        if (armed)
            open.wait(false);
    }
    void Open()
    {
        open = true;
        open.notify_all();
    }
};

} // namespace

// A worker of the Characters page given up inside one call, whichever of its
// jobs it was in, makes the page say why; the face is asked nothing more,
// the cells show their code points, and the search still finds characters.
void TstFontInfoDialog::characterWorkGivenUpSaysWhy_data()
{
    QTest::addColumn<QString>("stuck");
    QTest::newRow("the grid's cells") << "grid";
    QTest::newRow("the chosen character") << "chosen";
    QTest::newRow("the cells of the search's finds") << "found";
}

void TstFontInfoDialog::characterWorkGivenUpSaysWhy()
{
    QFETCH(QString, stuck);
    WorkerPool pool(4, std::chrono::milliseconds(100));
    const auto face = std::make_shared<StuckFace>();
    face->armed = stuck == "grid";
    {
        CharactersPage page(nullptr, pool);
        page.resize(700, 500);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        const CharacterGrid::GlyphDrawer drawer = [face](char32_t, QSize size, const DrawColours &, DrawBudget &) {
            face->MaybeStick();
            ++face->drawn;
            QImage image(size, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::black);
            return image;
        };
        const CharactersPage::GlyphQuery query = [face, chosen = stuck == "chosen"](char32_t) {
            if (chosen)
                face->open.wait(false);
            return GlyphFacts{1, 500, true};
        };
        page.Show(CharacterMap({{U'A', U'Z'}}), QStringLiteral("AB"), drawer, query);
        auto *grid = page.findChild<CharacterGrid *>("characterGrid");
        auto *search = page.findChild<QLineEdit *>("characterSearch");
        if (stuck == "found") {
            QTRY_VERIFY(face->drawn.load() > 0);
            face->armed = true;
        }
        if (stuck == "chosen")
            grid->SetCurrent(U'C');
        if (stuck == "found")
            search->setText("Q");
        auto *said = page.findChild<QLabel *>("missingCharacters");
        QTRY_COMPARE(said->text(), QString("Drawing this face never finished."));
        // The page still works, and draws nothing more.
        const int drawn = face->drawn.load();
        search->setText("latin capital letter k");
        auto *found = page.findChild<CharacterGrid *>("foundGrid");
        QTRY_VERIFY(found->isVisible() && found->Layout().CellOf(U'K'));
        found->SetCurrent(U'K');
        QTRY_VERIFY(page.findChild<QLabel *>("characterAbout")->text().contains("LATIN CAPITAL LETTER K"));
        found->repaint();
        QCOMPARE(face->drawn.load(), drawn);
        face->Open();
        // What the given-up worker drew comes to no one.
        QVERIFY(pool.WaitUntilIdle(std::chrono::seconds(10)));
        QCoreApplication::processEvents();
        QCOMPARE(said->text(), QString("Drawing this face never finished."));
    }
    // The given-up worker, let go, leaves its job in its own time.
    QTRY_VERIFY(pool.Finish());
}

void TstFontInfoDialog::choosingACharacterNamesAndCopiesIt()
{
    const Shown shown(fixtures::DejaVuSans, QString::fromUtf8("Ab中"));
    shown.ShowTab("characters");
    QVERIFY(QTest::qWaitForWindowExposed(shown.dialog));
    auto *grid = shown.dialog->findChild<CharacterGrid *>("characterGrid");
    QTRY_VERIFY(grid->viewport()->rect().contains(grid->CellRect(U'A')));
    const QRect cell = grid->CellRect(U'A');
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    // The glyph's facts are asked on a worker.
    const auto *about = shown.dialog->findChild<QLabel *>("characterAbout");
    QTRY_VERIFY2_WITH_TIMEOUT(about->text().contains("Glyph 36"), qPrintable(about->text()), 20000);
    QVERIFY2(about->text().contains("U+0041") && about->text().contains("LATIN CAPITAL LETTER A"), qPrintable(about->text()));
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("A"));

    const QString missing = shown.dialog->findChild<QLabel *>("missingCharacters")->text();
    QVERIFY2(missing.contains("U+4E2D") && !missing.contains("U+0041"), qPrintable(missing));
    // The grid draws the font's own glyph, on a worker: the chosen cell is
    // its highlight alone until the glyph comes.
    QTRY_VERIFY_WITH_TIMEOUT(DrawnInside(grid->viewport()->grab(cell).toImage()), 20000);
}

// The characters a grid shows, in its order.
std::vector<char32_t> GridCharacters(const CharacterGrid &grid)
{
    std::vector<char32_t> characters;
    const CharacterGridLayout &layout = grid.Layout();
    for (std::int64_t row = 0; row < layout.RowCount(); ++row)
        for (int column = 0; column < layout.Columns(); ++column)
            if (const auto character = layout.CharacterAt(row, column))
                characters.push_back(*character);
    return characters;
}

// What a search for `typed` finds, once its worker is done.
std::vector<char32_t> Found(const Shown &shown, const QString &typed)
{
    // As typed, or pasted: Qt Test types ASCII alone.
    shown.dialog->findChild<QLineEdit *>("characterSearch")->setText(typed);
    const auto *page = shown.dialog->findChild<CharactersPage *>("characters");
    if (!QTest::qWaitFor([page] { return !page->Searching(); }, 20000))
        return {};
    return GridCharacters(*shown.dialog->findChild<CharacterGrid *>("foundGrid"));
}

// The characters of these names, as ICU reads them, in code point order.
std::vector<char32_t> Named(const QStringList &names)
{
    std::vector<char32_t> characters;
    for (const QString &name : names) {
        UErrorCode error = U_ZERO_ERROR;
        const UChar32 character = u_charFromName(U_UNICODE_CHAR_NAME, name.toLatin1().constData(), &error);
        if (U_FAILURE(error))
            qFatal("ICU knows no character named %s", qPrintable(name));
        characters.push_back(char32_t(character));
    }
    std::sort(characters.begin(), characters.end());
    return characters;
}

void TstFontInfoDialog::searchFindsCharacters_data()
{
    QTest::addColumn<QString>("font");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("names"); // of the characters found
    const QStringList zhe{"CYRILLIC CAPITAL LETTER ZHE", "CYRILLIC SMALL LETTER ZHE",
                          "CYRILLIC CAPITAL LETTER ZHE WITH DESCENDER", "CYRILLIC SMALL LETTER ZHE WITH DESCENDER",
                          "CYRILLIC CAPITAL LETTER ZHE WITH BREVE", "CYRILLIC SMALL LETTER ZHE WITH BREVE",
                          "CYRILLIC CAPITAL LETTER ZHE WITH DIAERESIS", "CYRILLIC SMALL LETTER ZHE WITH DIAERESIS"};
    const QString dejaVu = fixtures::DejaVuSans;
    const QString liberation = fixtures::LiberationSerif;
    QTest::newRow("words of a name") << dejaVu << "cyrillic zhe" << zhe;
    QTest::newRow("in any order and case") << dejaVu << "ZHE Cyrillic" << zhe;
    // The start of a word: LEFTWARDS, ARROWHEAD; never inside one (NARROW).
    QTest::newRow("starts of words") << liberation << "arrow left"
                                     << QStringList{"MODIFIER LETTER LEFT ARROWHEAD", "MODIFIER LETTER LOW LEFT ARROWHEAD",
                                                    "MODIFIER LETTER LOW LEFT ARROW", "COMBINING LEFT RIGHT ARROW BELOW",
                                                    "COMBINING LEFT ARROWHEAD BELOW", "COMBINING LEFT ARROWHEAD ABOVE",
                                                    "LEFTWARDS ARROW", "LEFT RIGHT ARROW", "LEFT RIGHT DOUBLE ARROW"};
    // A letter alone is a whole word: A, not ACUTE, AND or AE.
    QTest::newRow("a letter alone") << dejaVu << "acute a latin small"
                                    << QStringList{"LATIN SMALL LETTER A WITH ACUTE", "LATIN SMALL LETTER A WITH RING ABOVE AND ACUTE",
                                                   "LATIN SMALL LETTER A WITH CIRCUMFLEX AND ACUTE", "LATIN SMALL LETTER A WITH BREVE AND ACUTE"};
    for (const char *typed : {"U+0416", "u+416", "0x416", "416"})
        QTest::addRow("code point %s", typed) << dejaVu << typed << QStringList{"CYRILLIC CAPITAL LETTER ZHE"};
    QTest::newRow("code points") << dejaVu << "U+41 U+2192" << QStringList{"LATIN CAPITAL LETTER A", "RIGHTWARDS ARROW"};
    // A hex word is a code point the font lacks here, and a word of names.
    QTest::newRow("hex and a word") << liberation << "face" << QStringList{"WHITE SMILING FACE", "BLACK SMILING FACE"};
    QTest::newRow("pasted") << dejaVu << QString::fromUtf8("€ Ж€") << QStringList{"CYRILLIC CAPITAL LETTER ZHE", "EURO SIGN"};
    QTest::newRow("pasted alone") << dejaVu << QString::fromUtf8("→") << QStringList{"RIGHTWARDS ARROW"};
    QTest::newRow("a character the font lacks") << dejaVu << "U+4E2D" << QStringList();
    QTest::newRow("no such name") << dejaVu << "cyrillic zzz" << QStringList();
}

// The finds are a grid of their own with their count; the judge of each
// character's name is ICU.
void TstFontInfoDialog::searchFindsCharacters()
{
    QFETCH(QString, font);
    QFETCH(QString, typed);
    QFETCH(QStringList, names);
    const Shown shown(font);
    shown.ShowTab("characters");
    QCOMPARE(Found(shown, typed), Named(names));
    QVERIFY(shown.dialog->findChild<CharacterGrid *>("foundGrid")->isVisibleTo(shown.dialog));
    QVERIFY(!shown.dialog->findChild<CharacterGrid *>("characterGrid")->isVisibleTo(shown.dialog));
    const QString said = shown.dialog->findChild<QLabel *>("charactersFound")->text();
    if (names.isEmpty())
        QVERIFY2(said.startsWith("No character") || said.startsWith("The font has none"), qPrintable(said));
    else
        QVERIFY2(said.startsWith(QStringLiteral("%1 character").arg(names.size())), qPrintable(said));
}

// Characters pasted or asked for by code point that the font lacks are
// named with their code points, as many as fit a line, then counted.
void TstFontInfoDialog::searchNamesTheCharactersTheFontLacks()
{
    const Shown shown(fixtures::DejaVuSans);
    shown.ShowTab("characters");
    const auto said = [&shown] { return shown.dialog->findChild<QLabel *>("charactersFound")->text(); };
    QCOMPARE(Found(shown, QString::fromUtf8("Ж中ж")).size(), 2);
    QVERIFY2(said().contains(QString::fromUtf8("lacks 1 character(s): 中 U+4E2D.")), qPrintable(said()));
    Found(shown, "U+4E2D U+4E2E");
    QVERIFY2(said().endsWith(QString::fromUtf8("asked for: 中 U+4E2D, 丮 U+4E2E.")), qPrintable(said()));
    QString many;
    for (char32_t character = U'\u4E00'; character < U'\u4E00' + 30; ++character)
        many += QString::fromUcs4(&character, 1);
    Found(shown, many);
    QVERIFY2(said().endsWith(", and 6 more."), qPrintable(said()));
}

// Ctrl+F goes to the search from any tab; Down goes to the finds; Escape
// goes back to the blocks, and only then closes the window.
void TstFontInfoDialog::searchIsReachedAndLeftByKeyboard()
{
    const Shown shown(fixtures::DejaVuSans);
    QVERIFY(QTest::qWaitForWindowActive(shown.dialog));
    QTest::keyClick(shown.dialog->findChild<QTabWidget *>("infoTabs"), Qt::Key_F, Qt::ControlModifier);
    auto *search = shown.dialog->findChild<QLineEdit *>("characterSearch");
    QTRY_COMPARE(QApplication::focusWidget(), search);
    QCOMPARE(shown.dialog->findChild<QTabWidget *>("infoTabs")->currentWidget()->objectName(), QString("charactersTab"));

    QTest::keyClicks(search, "cyrillic zhe");
    const auto *page = shown.dialog->findChild<CharactersPage *>("characters");
    QTRY_VERIFY_WITH_TIMEOUT(!page->Searching(), 20000);
    auto *found = shown.dialog->findChild<CharacterGrid *>("foundGrid");
    QTRY_VERIFY(found->isVisible());
    QTest::keyClick(search, Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), found);
    QCOMPARE(found->Current(), std::optional<char32_t>(U'\u0416'));
    QTRY_VERIFY(shown.dialog->findChild<QLabel *>("characterAbout")->text().contains("CYRILLIC CAPITAL LETTER ZHE"));

    QTest::keyClick(found, Qt::Key_Escape);
    QVERIFY(search->text().isEmpty());
    QVERIFY(shown.dialog->findChild<CharacterGrid *>("characterGrid")->isVisible());
    QVERIFY(!found->isVisible());
    QVERIFY(shown.dialog->isVisible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!shown.dialog->isVisible());
}

void TstFontInfoDialog::detailsAreTablesAndCopyAllIsTheText()
{
    const Shown shown(fixtures::DejaVuSans);
    shown.ShowTab("details");
    // The rows a screen shows are laid out first, a turn each; then the
    // view paints.
    QTRY_VERIFY(shown.dialog->findChild<QTableView *>("nameRecords")->updatesEnabled());
    const QAbstractItemModel *names = shown.dialog->findChild<QTableView *>("nameRecords")->model();
    const FontInfo &info = shown.dialog->Facts()->info;
    QCOMPARE(names->rowCount(), int(info.names.value->size()));
    QCOMPARE(names->columnCount(), 6);
    const QAbstractItemModel *directory = shown.dialog->findChild<QTableView *>("tableDirectory")->model();
    QCOMPARE(directory->rowCount(), int(info.tables.size()));
    for (int row = 0; row < directory->rowCount(); ++row)
        QCOMPARE(directory->index(row, 4).data().toString(), QString("checksum holds"));

    QTest::mouseClick(shown.dialog->findChild<QPushButton *>("copyAll"), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), FontInfoText(info, fixtures::DejaVuSans, "AaBbCcEeRrSs"));
}

namespace {

// The characters of `text` that `font` lacks, each of which Qt looks for in
// every fallback font on each layout of it.
qsizetype Lacked(const QString &text, const QFont &font)
{
    const QRawFont raw = QRawFont::fromFont(font);
    qsizetype lacked = 0;
    for (const char32_t c : text.toUcs4())
        lacked += !raw.supportsCharacter(uint(c));
    return lacked;
}

} // namespace

// Name tables of thousands of strings of characters no font has would keep
// the window's thread for seconds on each layout: the overview as a whole,
// and each cell of the names, show a bounded number of characters the
// window's font lacks. A font's names in its own script are shown whole.
void TstFontInfoDialog::charactersTheWindowsFontLacksAreBounded_data()
{
    QTest::addColumn<QByteArray>("font");
    QTest::addColumn<QString>("shownWhole");
    const auto bytes = [](const test::Bytes &font) { return QByteArray(reinterpret_cast<const char *>(font.data()), qsizetype(font.size())); };
    QTest::newRow("65,535 names sharing one string") << bytes(test::NamesSharingOneString()) << QString();
    QTest::newRow("18,149 names sliding over each other") << bytes(test::NamesSlidingOverEachOther()) << QString();
    QFile chinese("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
    QVERIFY(chinese.open(QIODevice::ReadOnly));
    QTest::newRow("a Chinese font's own names") << chinese.readAll() << QString::fromUtf8("文泉驛微米黑");
}

void TstFontInfoDialog::charactersTheWindowsFontLacksAreBounded()
{
    QFETCH(QByteArray, font);
    QFETCH(QString, shownWhole);
    const test::TempDir dir;
    const std::string path = dir.file("names.ttf");
    test::WriteFile(path, test::Bytes(font.begin(), font.end()));
    const Shown shown(QString::fromStdString(path));
    qsizetype lacked = 0;
    QString overview;
    for (const QLabel *label : shown.dialog->findChild<QWidget *>("overview")->findChildren<QLabel *>()) {
        lacked += Lacked(label->text(), label->font());
        overview += label->text();
    }
    QVERIFY2(lacked <= 64, qPrintable(QString::number(lacked)));
    QVERIFY(overview.contains(shownWhole));
    shown.ShowTab("details");
    const auto *view = shown.dialog->findChild<QTableView *>("nameRecords");
    const QAbstractItemModel *names = view->model();
    QVERIFY(names->rowCount() > 0);
    for (int row = 0; row < std::min(names->rowCount(), 50); ++row) {
        QVERIFY(Lacked(names->index(row, 5).data().toString(), view->font()) <= 8);
        QVERIFY(Lacked(names->index(row, 5).data(Qt::ToolTipRole).toString(), view->font()) <= 160);
    }
}

// The full names fontconfig gives face `index` of `path`.
QStringList FontconfigFullNames(const QString &path, int index)
{
    QProcess query;
    query.start("fc-query", {"--index", QString::number(index), "--format", "%{fullname}", path});
    query.waitForFinished();
    return QString::fromUtf8(query.readAllStandardOutput()).split(',');
}

// The name strings the Details tab lists.
QStringList DetailsNames(const Shown &shown)
{
    shown.ShowTab("details");
    const QAbstractItemModel *names = shown.dialog->findChild<QTableView *>("nameRecords")->model();
    QStringList texts;
    for (int row = 0; row < names->rowCount(); ++row)
        texts << names->index(row, 5).data().toString();
    return texts;
}

void TstFontInfoDialog::collectionHasAFaceChooser()
{
    const QString collection = QStringLiteral("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc");
    FT_Library library = nullptr;
    FT_Init_FreeType(&library);
    FT_Face face = nullptr;
    QCOMPARE(FT_New_Face(library, collection.toLocal8Bit().constData(), -1, &face), 0);
    const int faces = int(face->num_faces);
    FT_Done_Face(face);
    FT_Done_FreeType(library);

    // Every tab shows the face chosen, the one the window opened with first.
    Shown shown(collection, QStringLiteral("漢字"), 2);
    FontInfoDialog *dialog = shown.dialog;
    auto *chooser = dialog->findChild<QComboBox *>("faceChooser");
    QVERIFY(!chooser->isHidden());
    QCOMPARE(chooser->count(), faces);
    QCOMPARE(chooser->currentIndex(), 2);
    QCOMPARE(dialog->Facts()->faceIndex, 2);
    // Each face by its name, counted from 0 as the font list counts.
    for (int face = 0; face < faces; ++face) {
        const QString item = chooser->itemText(face);
        const QString suffix = QStringLiteral(", face %1 of %2").arg(face).arg(faces);
        QVERIFY2(item.endsWith(suffix) && FontconfigFullNames(collection, face).contains(item.chopped(suffix.size())), qPrintable(item));
    }
    const auto title = [&] { return dialog->findChild<QLabel *>("overviewTitle")->text(); };
    const QString second = title();
    QVERIFY2(FontconfigFullNames(collection, 2).contains(second), qPrintable(second));
    QVERIFY2(shown.Overview("file").endsWith(QStringLiteral("face 2 of %1").arg(faces)), qPrintable(shown.Overview("file")));
    QVERIFY(DetailsNames(shown).contains(second));
    QVERIFY2(shown.Overview("installed").endsWith("face 2"), qPrintable(shown.Overview("installed")));
    shown.ShowTab("characters");
    QCOMPARE(dialog->findChild<CharacterGrid *>("characterGrid")->Layout().CharacterCount(), FreeTypeCharacterCount(collection, 2));

    chooser->setCurrentIndex(0);
    emit chooser->activated(0);
    QTRY_VERIFY(dialog->Facts());
    QCOMPARE(dialog->Facts()->faceIndex, 0);
    const QString first = title();
    QVERIFY2(first != second, qPrintable(first));
    QVERIFY2(FontconfigFullNames(collection, 0).contains(first), qPrintable(first));
    QCOMPARE(dialog->windowTitle(), "Font Information: " + first);
    QVERIFY2(shown.Overview("installed").endsWith("face 0"), qPrintable(shown.Overview("installed")));
    const QStringList details = DetailsNames(shown);
    QVERIFY(details.contains(first));
    QVERIFY(!details.contains(second));
    QTest::mouseClick(dialog->findChild<QPushButton *>("copyAll"), Qt::LeftButton);
    QVERIFY(QGuiApplication::clipboard()->text().contains(QStringLiteral("  Face                    1 of %1 (index 0)\n").arg(faces)));
    shown.ShowTab("characters");
    QCOMPARE(dialog->findChild<CharacterGrid *>("characterGrid")->Layout().CharacterCount(), FreeTypeCharacterCount(collection, 0));

    const Shown single(fixtures::DejaVuSans);
    QVERIFY(single.dialog->findChild<QComboBox *>("faceChooser")->isHidden());
}

void TstFontInfoDialog::installedNoteIsAskedAgainAfterAnInstall()
{
    const FontconfigLanguages languages; // outlives `owner`
    QWidget owner;
    auto *dialog = new FontInfoDialog(&owner, languages);
    QString note = QStringLiteral("not installed");
    dialog->Show(CantarellRegular.toStdString(), 0, QStringLiteral("Aa"), [&note](int) -> FontInfoDialog::NoteWork {
        return [note] { return FontInfoDialog::InstalledWords{note}; };
    });
    QTRY_VERIFY(dialog->Facts());
    const auto shown = [dialog] { return dialog->findChild<QLabel *>("overview-installed")->text(); };
    QCOMPARE(shown(), QString("not installed"));
    note = QStringLiteral("installed from this very file");
    dialog->InstalledChanged(InterRoman.toStdString());
    QCOMPARE(shown(), QString("not installed"));
    dialog->InstalledChanged(CantarellRegular.toStdString());
    QTRY_COMPARE(shown(), note);
    QVERIFY(test::WorkersDelivered()); // nothing of the dialog's still runs once `languages` goes
}

// A collection that claims thousands of faces offers the first ones by name,
// and the face shown, whichever it is.
void TstFontInfoDialog::faceChooserOfThousandsOfFacesIsBounded()
{
    QTemporaryDir temp;
    const QString path = temp.filePath("thousands.ttc");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    const QByteArray font = test::FileBytes(fixtures::DejaVuSans.toStdString());
    const test::Bytes faces = test::FacesSharingOneFont(test::Bytes(font.begin(), font.end()), 5000);
    file.write(reinterpret_cast<const char *>(faces.data()), qsizetype(faces.size()));
    file.close();
    const Shown shown(path, QStringLiteral("Aa"), 4000);
    const auto *chooser = shown.dialog->findChild<QComboBox *>("faceChooser");
    QCOMPARE(chooser->count(), MaxNamedFaces + 1);
    QCOMPARE(chooser->itemText(0), QString("DejaVu Sans, face 0 of 5000"));
    QCOMPARE(chooser->currentText(), QString("DejaVu Sans, face 4000 of 5000"));
    QVERIFY2(chooser->toolTip().contains("5000 faces"), qPrintable(chooser->toolTip()));
}

// A face that cannot be loaded still leaves the user the file's other faces.
void TstFontInfoDialog::damagedFaceKeepsTheFaceChooser()
{
    QTemporaryDir temp;
    const QString path = temp.filePath("faces.ttc");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QFile font(fixtures::DejaVuSans);
    QVERIFY(font.open(QIODevice::ReadOnly));
    file.write(fixtures::CollectionWithAFacePastTheEnd(font.readAll()));
    file.close();
    const Shown shown(path, QStringLiteral("Aa"), 1);
    auto *chooser = shown.dialog->findChild<QComboBox *>("faceChooser");
    QVERIFY(!chooser->isHidden());
    QCOMPARE(chooser->count(), 2);
    QCOMPARE(chooser->currentIndex(), 1);
}

void TstFontInfoDialog::unreadableFileSaysWhy()
{
    QTemporaryDir folder;
    QFile junk(folder.filePath("junk.ttf"));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(300, 'x'));
    junk.close();
    for (const QString &path : {folder.filePath("gone.ttf"), folder.filePath("junk.ttf")}) {
        const Shown shown(path);
        const QString status = shown.dialog->findChild<QLabel *>("infoStatus")->text();
        QVERIFY2(status.contains(path.endsWith("gone.ttf") ? "cannot be read: No such file or directory" : "not a font file"),
                 qPrintable(status));
        for (const char *tab : {"specimen", "characters", "details"})
            shown.ShowTab(tab);
    }
}

// On any screen, however small or scaled, the whole window is on it, its
// buttons too, and it stands beside the window that opened it.
void TstFontInfoDialog::fitsOnTheScreenBesideItsOwner()
{
    const Shown shown(InterRoman);
    QVERIFY(QTest::qWaitForWindowExposed(shown.dialog));
    for (const char *tab : {"specimen", "characters", "details", "overview"})
        shown.ShowTab(tab);
    // The character grid has the tab's height, on a short screen too.
    shown.ShowTab("characters");
    const auto *grid = shown.dialog->findChild<CharacterGrid *>("characterGrid");
    QTRY_VERIFY2(grid->height() >= shown.dialog->height() / 2, qPrintable(QString("%1 of %2").arg(grid->height()).arg(shown.dialog->height())));
    shown.ShowTab("overview");
    const QRect screen = shown.owner.screen()->availableGeometry();
    QVERIFY2(screen.contains(shown.dialog->frameGeometry()),
             qPrintable(QString("%1,%2 %3x%4").arg(shown.dialog->x()).arg(shown.dialog->y()).arg(shown.dialog->width()).arg(shown.dialog->height())));
    const auto *buttons = shown.dialog->findChild<QDialogButtonBox *>();
    QVERIFY(shown.dialog->rect().contains(QRect(buttons->mapTo(shown.dialog, QPoint()), buttons->size())));
    // Where the screen has room for both, side by side; never over it.
    const QRect owner = shown.owner.frameGeometry();
    if (screen.right() - owner.right() > shown.dialog->frameGeometry().width()) {
        QVERIFY(shown.dialog->frameGeometry().left() > owner.right());
        QCOMPARE(shown.dialog->frameGeometry().top(), owner.top());
    }
}

// The window's size and tab and the Specimen's sizes and wrapping come back
// in the next window, as in the next run.
void TstFontInfoDialog::remembersItsSizeTabAndSpecimen()
{
    {
        const Shown first(fixtures::DejaVuSans);
        QVERIFY(QTest::qWaitForWindowExposed(first.dialog));
        first.dialog->resize(640, 520);
        first.ShowTab("specimen");
        first.dialog->findChild<SpecimenPage *>("specimen")->SetSizes({14, 28});
        first.dialog->findChild<QCheckBox *>("specimenWrap")->setChecked(true);
        first.dialog->close();
    }
    SaveRemembered();
    QVERIFY(QFile::exists(RememberedFile()));
    const Shown next(fixtures::DejaVuSans);
    QVERIFY(QTest::qWaitForWindowExposed(next.dialog));
    QCOMPARE(next.dialog->findChild<QTabWidget *>("infoTabs")->currentWidget()->objectName(), QString("specimenTab"));
    if (next.owner.screen()->availableGeometry().height() > 600)
        QCOMPARE(next.dialog->size(), QSize(640, 520));
    QTRY_VERIFY(next.dialog->findChild<SpecimenPage *>("specimen"));
    QCOMPARE(next.dialog->findChild<SpecimenPage *>("specimen")->Sizes(), std::vector<int>({14, 28}));
    QVERIFY(next.dialog->findChild<QCheckBox *>("specimenWrap")->isChecked());
}

// A file of memories that is damaged, or holds values no window takes, is
// the windows' defaults.
void TstFontInfoDialog::unreadableMemoryIsForgotten()
{
    QVERIFY(QDir().mkpath(QFileInfo(RememberedFile()).path()));
    const char damaged[] = "\x00\xff[information\nsize=@Size(-5 x)\n";
    for (const QByteArray &bytes : {QByteArray(damaged, sizeof damaged - 1),
                                    QByteArray("[information]\ntab=../../etc\nsize=@Size(0 0)\n[specimen]\nsizes=0 9999 x\nwrap=maybe\n")}) {
        // What the last window remembered is written first, then replaced.
        SaveRemembered();
        QFile file(RememberedFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        const Shown shown(fixtures::DejaVuSans);
        QCOMPARE(shown.dialog->findChild<QTabWidget *>("infoTabs")->currentIndex(), 0);
        QVERIFY(shown.dialog->width() > 100 && shown.dialog->height() > 100);
        shown.ShowTab("specimen");
        QCOMPARE(shown.dialog->findChild<SpecimenPage *>("specimen")->Sizes(), std::vector<int>({12, 16, 20, 24, 32, 40, 48, 64, 80}));
        QVERIFY(!shown.dialog->findChild<QCheckBox *>("specimenWrap")->isChecked());
    }
}

QTEST_MAIN(TstFontInfoDialog)
#include "tst_fontinfodialog.moc"
