// The window program's translations: every text of its sources has its
// German words and every plural its English forms, read from the sources as
// they are now; and the window, started in German, speaks German.
#include "tests/ui/fontdesk.h"

#include "app/translations.h"
#include "platform/memorygroupstore.h"
#include "tests/support/process.h"
#include "ui/main/aboutdialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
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

QStringList Listed(const char *joined)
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
    for (const QString &tsFile : Listed(TYPEGLASS_TS_FILES)) {
        const QString copy = copies.filePath(QFileInfo(tsFile).fileName());
        QVERIFY(QFile::copy(tsFile, copy));
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
        std::vector<std::string> argv = {TYPEGLASS_LUPDATE};
        for (const QString &option : Listed(TYPEGLASS_LUPDATE_OPTIONS))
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

QTEST_MAIN(TstTranslations)
#include "tst_translations.moc"
