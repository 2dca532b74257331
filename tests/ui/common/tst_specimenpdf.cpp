// A specimen exported as a PDF, read back by poppler's own tools: the face
// that may be embedded is, and its text can be found; a colour face and one
// whose embedding bits forbid it are drawn as pictures and say so; a file
// that cannot be written says why. The Specimen page's button exports what
// the page shows.
#include "ui/common/specimenexport.h"
#include "ui/info/specimenpage.h"

#include "fontfiles/fontinfo.h"
#include "fontfiles/sfnt.h"
#include "tests/support/sfntbuilder.h"
#include "tests/ui/fixturefonts.h"
#include "tests/ui/modalanswers.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

namespace typeglass {

namespace {

const QString NotoColorEmoji = QStringLiteral("/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf");
const QString Sample = QStringLiteral("Quizdeltagerne spiste jordbær");

// What a poppler tool prints of `pdf`; fails the test when it cannot run.
QString Poppler(const QString &tool, const QStringList &arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QStringLiteral("(%1 failed: %2)").arg(tool, QString::fromLocal8Bit(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput());
}

// DejaVu Sans whose embedding bits say restricted licence embedding.
test::Bytes RestrictedDejaVu()
{
    const test::Bytes font = test::ReadFile(fixtures::DejaVuSans.toStdString());
    for (const TableEntry &entry : ReadFontInfo(font).tables) {
        if (entry.record.tag != sfnt::Tag("OS/2"))
            continue;
        test::Bytes os2(font.begin() + entry.record.offset, font.begin() + entry.record.offset + entry.record.length);
        os2[8] = 0x00;
        os2[9] = 0x02;
        return test::WithTable(font, "OS/2", os2);
    }
    return {};
}

} // namespace

class TstSpecimenPdf : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void anEmbeddableFaceIsTextTheOthersPictures();
    void aFileThatCannotBeWrittenSaysWhy();
    void theSpecimenPageExportsWhatItShows();

private:
    QTemporaryDir m_folder;
};

void TstSpecimenPdf::initTestCase()
{
    QVERIFY(m_folder.isValid());
    for (const char *tool : {"pdffonts", "pdftotext"})
        QVERIFY2(!QStandardPaths::findExecutable(tool).isEmpty(), "poppler-utils is not installed");
    // The program's own font is another than the face shown, so that only
    // the face's lines can put DejaVu Sans into the PDF.
    QApplication::setFont(QFont(QStringLiteral("Liberation Sans")));
}

void TstSpecimenPdf::anEmbeddableFaceIsTextTheOthersPictures()
{
    const std::string restricted = m_folder.filePath("Restricted.ttf").toStdString();
    test::WriteFile(restricted, RestrictedDejaVu());
    const std::vector<int> sizes = {12, 24, 48};
    QWidget window;
    SpecimenExport exporter(window);
    QSignalSpy written(&exporter, &SpecimenExport::Written);
    const QString pdf = m_folder.filePath("specimen.pdf");
    exporter.Write(pdf.toStdString(),
                   {{fixtures::DejaVuSans.toStdString(), 0, nullptr, nullptr}, {NotoColorEmoji.toStdString(), 0, nullptr, nullptr},
                    {restricted, 0, nullptr, nullptr}},
                   {Sample, sizes});
    QVERIFY(written.wait(60000));
    QCOMPARE(written.first().first().toString(), QString());

    // DejaVu Sans is embedded once, for the one face that may be: the
    // restricted copy of it is not.
    const QStringList fonts = Poppler("pdffonts", {pdf}).split(QLatin1Char('\n'));
    const QStringList dejaVu = fonts.filter(QRegularExpression(QStringLiteral("^DejaVuSans ")));
    QCOMPARE(dejaVu.size(), 1);
    QVERIFY2(dejaVu.first().contains(QRegularExpression(QStringLiteral(" yes +(yes|no) +yes "))), qPrintable(dejaVu.first()));

    const QString text = Poppler("pdftotext", {pdf, QStringLiteral("-")}).simplified();
    // The sample is text once for each size, all of it DejaVu's own lines.
    QCOMPARE(text.count(Sample), qsizetype(sizes.size()));
    for (const QString &said : {QStringLiteral("DejaVu Sans"), QStringLiteral("Version: Version 2.37"),
                                QStringLiteral("Noto Color Emoji"),
                                QStringLiteral("Drawn as pictures: its glyphs are bitmaps or colour layers, which a PDF font cannot hold."),
                                QStringLiteral("Drawn as pictures: the font's embedding bits forbid embedding it."),
                                QStringLiteral("File: ") + QString::fromStdString(restricted)})
        QVERIFY2(text.contains(said), qPrintable(said));
}

void TstSpecimenPdf::aFileThatCannotBeWrittenSaysWhy()
{
    QWidget window;
    SpecimenExport exporter(window);
    QSignalSpy written(&exporter, &SpecimenExport::Written);
    exporter.Write(m_folder.filePath("no such folder/specimen.pdf").toStdString(), {{fixtures::DejaVuSans.toStdString(), 0, nullptr, nullptr}},
                   {Sample, {12}});
    QVERIFY(written.wait(60000));
    QVERIFY(!written.first().first().toString().isEmpty());
    auto *box = window.findChild<QMessageBox *>("specimenExportFailed");
    QVERIFY(box);
    QCOMPARE(box->informativeText(), written.first().first().toString());
}

void TstSpecimenPdf::theSpecimenPageExportsWhatItShows()
{
    SpecimenPage page;
    page.Show(ReadFaceInformation(fixtures::DejaVuSans.toStdString(), 0, {}, RenderingChoice{}), Sample);
    page.SetSizes({20, 30});
    page.show();
    const QString pdf = m_folder.filePath("page.pdf");
    test::ModalAnswers answers;
    answers.Enter("QFileDialog", pdf);
    auto *button = page.findChild<QPushButton *>("specimenExport");
    QVERIFY(button && button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(answers.Done() && QFile::exists(pdf), 60000);
    QVERIFY(Poppler("pdffonts", {pdf}).contains(QRegularExpression(QStringLiteral("\\nDejaVuSans .* yes "))));
    QCOMPARE(Poppler("pdftotext", {pdf, QStringLiteral("-")}).simplified().count(Sample), 2);
}

} // namespace typeglass

QTEST_MAIN(typeglass::TstSpecimenPdf)
#include "tst_specimenpdf.moc"
