// The window program's translations: every text of its sources has its
// German words and every plural its English forms, read from the sources as
// they are now; and the window, started in German, speaks German.
#include "tests/ui/fontdesk.h"

#include "app/translations.h"
#include "platform/memorygroupstore.h"
#include "tests/support/process.h"
#include "ui/info/faceinformation.h"
#include "ui/common/featurenames.h"
#include "ui/info/specimenpage.h"
#include "ui/main/aboutdialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollArea>
#include <QSplitter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtTest>

#include <algorithm>

using namespace typeglass;

namespace {

// The numbered places of a text that arg() fills, "%1" to "%99" ("%L1" too).
QStringList Places(const QString &text)
{
    static const QRegularExpression place(QStringLiteral("%L?([1-9][0-9]?)"));
    QStringList places;
    for (const QRegularExpressionMatch &match : place.globalMatch(text))
        places << match.captured(1);
    places.sort();
    places.removeDuplicates();
    return places;
}

// The messages of a .ts file without words, or with words that leave out a
// place of the source or add one: lupdate marks a new text unfinished, and a
// plural needs every form.
QStringList UntranslatedMessages(const QString &tsFile)
{
    QFile file(tsFile);
    if (!file.open(QIODevice::ReadOnly))
        return {tsFile + ": " + file.errorString()};
    QXmlStreamReader xml(&file);
    QStringList untranslated;
    QString context;
    QString source;
    bool numerus = false;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"name") {
            context = xml.readElementText();
        } else if (xml.name() == u"message") {
            numerus = xml.attributes().value("numerus") == u"yes";
        } else if (xml.name() == u"source") {
            source = xml.readElementText();
        } else if (xml.name() == u"translation") {
            const bool unfinished = xml.attributes().value("type") == u"unfinished";
            QStringList forms;
            if (!numerus)
                forms << xml.readElementText();
            while (numerus && xml.readNextStartElement())
                forms << xml.readElementText();
            const bool placesDiffer
                = std::any_of(forms.begin(), forms.end(), [&](const QString &form) { return Places(form) != Places(source); });
            if (unfinished || forms.isEmpty() || forms.contains(QString()) || placesDiffer)
                untranslated << context + ": " + source;
        }
    }
    if (xml.hasError())
        untranslated << tsFile + ": " + xml.errorString();
    return untranslated;
}

QStringList Split(const char *joined)
{
    return QString::fromUtf8(joined).split('|', Qt::SkipEmptyParts);
}

QString ButtonText(const QWidget &window, const char *name)
{
    const auto *button = window.findChild<QAbstractButton *>(name);
    return button ? button->text() : QString();
}

QStringList LabelTexts(const QWidget &window)
{
    QStringList texts;
    for (const QLabel *label : window.findChildren<QLabel *>())
        texts << label->text();
    return texts;
}

} // namespace

class TstTranslations : public QObject {
    Q_OBJECT

private slots:
    void everyTextHasItsWords();
    void englishSaysPluralsProperly();
    void theWindowStartedInGermanSpeaksGerman();
    void specimenPanelFitsItsGermanWords();
    void cleanup() { qDeleteAll(qApp->findChildren<QTranslator *>()); }
};

// lupdate reads the sources into a copy of each file, as the update target
// does; a text that is new since the file was updated comes out unfinished.
// What lupdate warns about is a text whose context it cannot tell, which the
// program would look up under another one.
void TstTranslations::everyTextHasItsWords()
{
    QTemporaryDir copies;
    QVERIFY(copies.isValid());
    for (const QString &tsFile : Split(TYPEGLASS_TS_FILES)) {
        const QString copy = copies.filePath(QFileInfo(tsFile).fileName());
        QVERIFY(QFile::copy(tsFile, copy));
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
        std::vector<std::string> argv = {TYPEGLASS_LUPDATE};
        for (const QString &option : Split(TYPEGLASS_LUPDATE_OPTIONS))
            argv.push_back(option.toStdString());
        if (tsFile.endsWith("_en.ts"))
            argv.push_back("-pluralonly");
        argv.insert(argv.end(), {std::string("@") + TYPEGLASS_LUPDATE_LIST, "-ts", copy.toStdString()});
        const test::ProcessResult run = test::RunProcess(argv);
        QVERIFY2(run.exitCode == 0 && run.err.empty(), run.err.c_str());
        const QStringList untranslated = UntranslatedMessages(copy);
        QVERIFY2(untranslated.isEmpty(),
                 qPrintable(tsFile + " has no words, or words with other places, for:\n  " + untranslated.join("\n  ")
                            + "\n(cmake --build BUILD --target update_translations, then translate them)"));
    }
}

void TstTranslations::englishSaysPluralsProperly()
{
    InstallTranslations(QLocale(QLocale::English, QLocale::UnitedStates), TYPEGLASS_BUILD_TRANSLATIONS);
    const char *question = "Delete the group “%1” with its %n font(s)? The font files stay where they are.";
    QCOMPARE(QCoreApplication::translate("typeglass::GroupsDialog", question, nullptr, 1),
             QString("Delete the group “%1” with its 1 font? The font files stay where they are."));
    QCOMPARE(QCoreApplication::translate("typeglass::GroupsDialog", question, nullptr, 2),
             QString("Delete the group “%1” with its 2 fonts? The font files stay where they are."));
}

void TstTranslations::theWindowStartedInGermanSpeaksGerman()
{
    InstallTranslations(QLocale(QLocale::German, QLocale::Germany), TYPEGLASS_BUILD_TRANSLATIONS);
    MemoryGroupStore groups;
    test::FontDesk desk;
    const TFontWindow &window = desk.Open(groups);
    const std::pair<const char *, QString> buttons[] = {
        {"install", "&Installieren"}, {"info", "&Info …"}, {"keep", "&Behalten"},
        {"about", "Über"},           {"close", "Schließen"}, {"installed", "Installiert"},
    };
    for (const auto &[name, caption] : buttons)
        QCOMPARE(ButtonText(window, name), caption);
    const QStringList labels = LabelTexts(window);
    for (const char *label : {"Schriften:", "Mustertext:", "Schriftname:", "Ordner:"})
        QVERIFY2(labels.contains(label), qPrintable(label + (" not among " + labels.join(", "))));

    TAboutDialog about(nullptr);
    QCOMPARE(about.windowTitle(), QString("Über Typeglass"));
    QCOMPARE(ButtonText(about, "close"), QString("Schließen"));

    // Qt's own words for its standard buttons, where the system has them.
    const QString qtGerman = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_de.qm";
    if (!QFile::exists(qtGerman))
        QSKIP(qPrintable("Qt's German translation is not installed: " + qtGerman));
    QDialogButtonBox box(QDialogButtonBox::Cancel);
    QCOMPARE(box.button(QDialogButtonBox::Cancel)->text(), QString("Abbrechen"));
}

// The Specimen's side panel in German is as wide as its words: no control
// cut at its edge, the sizes field showing its sizes whole; features whose
// long names begin alike keep their tags in view and their names whole in
// their tooltips.
void TstTranslations::specimenPanelFitsItsGermanWords()
{
    InstallTranslations(QLocale(QLocale::German, QLocale::Germany), TYPEGLASS_BUILD_TRANSLATIONS);
    const auto facts = ReadFaceInformation("/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf", 0, {}, RenderingChoice{});
    QVERIFY(facts->face);
    SpecimenPage page;
    page.resize(760, 520);
    page.Show(facts, QStringLiteral("AaBbCc"));
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));

    const auto *panel = page.findChild<QScrollArea *>("specimenControls");
    // Dragged as far to the left as it goes, the panel stops at its words' width.
    page.findChild<QSplitter *>()->setSizes({0, 2000});
    QVERIFY(panel->widget()->width() <= panel->viewport()->width());
    // With the cursor at its end, the field still shows where its text starts.
    auto *sizes = page.findChild<QLineEdit *>("specimenSizes");
    sizes->end(false);
    QCOMPARE(sizes->cursorPositionAt(sizes->contentsRect().topLeft() + QPoint(3, sizes->height() / 2)), 0);
    for (const QLabel *label : panel->widget()->findChildren<QLabel *>()) {
        if (label->isVisible() && !label->wordWrap())
            QVERIFY2(label->width() >= label->fontMetrics().horizontalAdvance(QString(label->text()).remove('&')), qPrintable(label->text()));
    }

    const auto *features = page.findChild<QListWidget *>("featureList");
    QStringList shown;
    for (int row = 0; row < features->count(); ++row) {
        const QListWidgetItem *item = features->item(row);
        const QString tag = item->data(Qt::UserRole).toString();
        if (tag != "mark" && tag != "mkmk")
            continue;
        const QString name = FeatureName(tag);
        QVERIFY2(name.startsWith("Positionierung diakritischer Zeichen"), qPrintable(name));
        QCOMPARE(item->toolTip(), QString("%1 (%2)").arg(name, tag));
        // In the room a narrow panel leaves, the name is cut, the tag is not.
        const int room = features->fontMetrics().horizontalAdvance("Positionierung diakritisch (mkmk)");
        const QString label = ElidedFeatureLabel(features->fontMetrics(), name, tag, room);
        QVERIFY(features->fontMetrics().horizontalAdvance(label) <= room);
        QVERIFY2(label.endsWith(QChar(0x2026) + QString(" (%1)").arg(tag)), qPrintable(label));
        shown << label;
    }
    QCOMPARE(shown.size(), 2);
}

QTEST_MAIN(TstTranslations)
#include "tst_translations.moc"
