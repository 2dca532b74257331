// A specimen exported as a PDF or printed, read back by poppler's own
// tools: the face that may be embedded is, and its text can be found; a
// colour face, one whose embedding bits forbid it, and one asked for with
// features or axis values are drawn as pictures and say so, the pictures
// drawn with those values and kept whole; a file or printer that cannot be
// written says why. Printing draws the pages the PDF has. The Specimen
// page's buttons export and print what the page shows.
#include "ui/common/specimenexport.h"
#include "ui/info/specimenpage.h"

#include "fontfiles/fontinfo.h"
#include "fontfiles/sfnt.h"
#include "tests/support/sfntbuilder.h"
#include "tests/ui/fixturefonts.h"
#include "tests/ui/modalanswers.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPrinter>
#include <QMessageBox>
#include <QPushButton>
#include <QProcess>
#include <QSignalSpy>
#include <QSlider>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

Q_DECLARE_METATYPE(QList<typeglass::FeatureSetting>)
Q_DECLARE_METATYPE(QList<typeglass::AxisSetting>)

namespace typeglass {

namespace {

const QString NotoColorEmoji = QStringLiteral("/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf");
const QString InterVariable = QStringLiteral("/usr/share/fonts/truetype/inter-vf/Inter.var.ttf");
const QString SettingsNote =
    QStringLiteral("Drawn as pictures: the chosen layout features and axis values cannot be applied to an embedded font.");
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

// A printer that writes a PDF to `path`, as the print dialog's Print to
// File sets one up.
std::unique_ptr<QPrinter> PdfPrinter(const QString &path)
{
    auto printer = std::make_unique<QPrinter>();
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    printer->setPageSize(QPageSize(QPageSize::A4));
    return printer;
}

// The specimen of one face of `font` showing `content`, printed to a PDF
// at `pdf`; the error said, empty when it was printed.
QString PrintTo(const QString &pdf, const QString &font, const SpecimenContent &content)
{
    QWidget window;
    SpecimenExport exporter(window);
    QSignalSpy printed(&exporter, &SpecimenExport::Printed);
    exporter.Print(PdfPrinter(pdf), {{font.toStdString(), 0, nullptr, nullptr}}, content);
    if (!printed.wait(60000))
        return QStringLiteral("(not printed)");
    return printed.first().first().toString();
}

// The dark pixels of the pictures in `pdf`, as pdfimages extracts them.
qint64 InkOfPictures(const QString &pdf, const QString &folder)
{
    QDir().mkpath(folder);
    Poppler("pdfimages", {QStringLiteral("-png"), pdf, folder + QStringLiteral("/picture")});
    qint64 ink = 0;
    for (const QString &name : QDir(folder).entryList({QStringLiteral("*.png")})) {
        const QImage picture = QImage(folder + QLatin1Char('/') + name).convertToFormat(QImage::Format_Grayscale8);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                ink += picture.constScanLine(y)[x] < 128;
    }
    return ink;
}

} // namespace

class TstSpecimenPdf : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void anEmbeddableFaceIsTextTheOthersPictures();
    void aFileThatCannotBeWrittenSaysWhy();
    void theSpecimenPageExportsWhatItShows();
    void printingDrawsThePagesThePdfHas();
    void aPrinterThatFailsSaysWhy();
    void chosenSettingsAreDrawnAndSaid_data();
    void chosenSettingsAreDrawnAndSaid();
    void anAxisValueChangesThePictures();
    void theSpecimenPagePrintsItsSettings();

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
                   {Sample, sizes, {}, {}});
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
                   {Sample, {12}, {}, {}});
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

void TstSpecimenPdf::printingDrawsThePagesThePdfHas()
{
    const SpecimenContent content{Sample, {12, 24}, {}, {}};
    const QString printed = m_folder.filePath("printed.pdf");
    QCOMPARE(PrintTo(printed, fixtures::DejaVuSans, content), QString());
    QVERIFY(Poppler("pdffonts", {printed}).contains(QRegularExpression(QStringLiteral("\\nDejaVuSans .* yes "))));

    QWidget window;
    SpecimenExport exporter(window);
    QSignalSpy written(&exporter, &SpecimenExport::Written);
    const QString exported = m_folder.filePath("exported.pdf");
    exporter.Write(exported.toStdString(), {{fixtures::DejaVuSans.toStdString(), 0, nullptr, nullptr}}, content);
    QVERIFY(written.wait(60000));
    const QString text = Poppler("pdftotext", {printed, QStringLiteral("-")}).simplified();
    QCOMPARE(text.count(Sample), 2);
    QVERIFY(text.contains(QStringLiteral("DejaVu Sans")));
    QCOMPARE(text, Poppler("pdftotext", {exported, QStringLiteral("-")}).simplified());
}

void TstSpecimenPdf::aPrinterThatFailsSaysWhy()
{
    QWidget window;
    SpecimenExport exporter(window);
    QSignalSpy printed(&exporter, &SpecimenExport::Printed);
    exporter.Print(PdfPrinter(m_folder.filePath("no such folder/printed.pdf")), {{fixtures::DejaVuSans.toStdString(), 0, nullptr, nullptr}},
                   {Sample, {12}, {}, {}});
    QVERIFY(printed.wait(60000));
    QVERIFY(!printed.first().first().toString().isEmpty());
    auto *box = window.findChild<QMessageBox *>("specimenPrintFailed");
    QVERIFY(box);
    QCOMPARE(box->informativeText(), printed.first().first().toString());
}

void TstSpecimenPdf::chosenSettingsAreDrawnAndSaid_data()
{
    QTest::addColumn<QString>("font");
    QTest::addColumn<QList<FeatureSetting>>("features");
    QTest::addColumn<QList<AxisSetting>>("axes");
    QTest::addColumn<QString>("said"); // empty: embedded, nothing said
    QTest::newRow("a variable face at its default is embedded") << InterVariable << QList<FeatureSetting>() << QList<AxisSetting>() << QString();
    QTest::newRow("an axis value") << InterVariable << QList<FeatureSetting>() << QList<AxisSetting>{{"wght", 900}}
                                   << QStringLiteral("Drawn with: wght 900");
    QTest::newRow("a feature switched off") << fixtures::DejaVuSans << QList<FeatureSetting>{{"liga", 0}} << QList<AxisSetting>()
                                            << QStringLiteral("Drawn with: liga off");
    QTest::newRow("both") << InterVariable << QList<FeatureSetting>{{"ss01", 1}} << QList<AxisSetting>{{"wght", 100}}
                          << QStringLiteral("Drawn with: ss01 on, wght 100");
}

void TstSpecimenPdf::chosenSettingsAreDrawnAndSaid()
{
    QFETCH(QString, font);
    QFETCH(QList<FeatureSetting>, features);
    QFETCH(QList<AxisSetting>, axes);
    QFETCH(QString, said);
    const QString pdf = m_folder.filePath(QStringLiteral("settings-%1.pdf").arg(QTest::currentDataTag()));
    QCOMPARE(PrintTo(pdf, font, {Sample, {24}, features, axes}), QString());
    const QString text = Poppler("pdftotext", {pdf, QStringLiteral("-")}).simplified();
    // A face drawn as pictures is no font of the PDF, and its sample no text.
    const bool embedded = Poppler("pdffonts", {pdf}).contains(QFileInfo(font).baseName());
    QCOMPARE(embedded, said.isEmpty());
    QCOMPARE(text.contains(Sample), said.isEmpty());
    QCOMPARE(text.contains(SettingsNote), !said.isEmpty());
    if (!said.isEmpty())
        QVERIFY2(text.contains(said), qPrintable(text));
}

void TstSpecimenPdf::anAxisValueChangesThePictures()
{
    qint64 ink[2] = {};
    const double weights[2] = {100, 900};
    for (int i = 0; i < 2; ++i) {
        const QString pdf = m_folder.filePath(QStringLiteral("weight-%1.pdf").arg(weights[i]));
        QCOMPARE(PrintTo(pdf, InterVariable, {Sample, {36}, {}, {{"wght", weights[i]}}}), QString());
        ink[i] = InkOfPictures(pdf, m_folder.filePath(QStringLiteral("weight-%1").arg(weights[i])));
        // Kept whole: a JPEG's blur would ring the glyphs' edges.
        const QString pictures = Poppler("pdfimages", {QStringLiteral("-list"), pdf});
        QVERIFY2(pictures.contains(QStringLiteral(" image ")) && !pictures.contains(QStringLiteral(" jpeg ")), qPrintable(pictures));
    }
    QVERIFY2(ink[0] > 0 && ink[1] > 2 * ink[0], qPrintable(QStringLiteral("%1 %2").arg(ink[0]).arg(ink[1])));
}

void TstSpecimenPdf::theSpecimenPagePrintsItsSettings()
{
    SpecimenPage page;
    page.Show(ReadFaceInformation(InterVariable.toStdString(), 0, {}, RenderingChoice{}), Sample);
    page.SetSizes({20});
    page.show();
    auto *weight = page.findChild<QSlider *>("axis-wght");
    QVERIFY(weight);
    weight->setValue(weight->maximum());
    const QString pdf = m_folder.filePath("page-printed.pdf");
    test::ModalAnswers answers;
    // With no printer to print on, Qt's own dialog offers to print to a file.
    answers.Then("QPrintDialog", [pdf](QWidget *modal) {
        auto *printers = modal->findChild<QComboBox *>("printers");
        QVERIFY(printers);
        printers->setCurrentIndex(printers->count() - 1);
        auto *file = modal->findChild<QLineEdit *>("filename");
        QVERIFY(file);
        file->setText(pdf);
        static_cast<QDialog *>(modal)->accept();
    });
    auto *button = page.findChild<QPushButton *>("specimenPrint");
    QVERIFY(button && button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(answers.Done() && QFile::exists(pdf), 60000);
    QTRY_VERIFY_WITH_TIMEOUT(Poppler("pdftotext", {pdf, QStringLiteral("-")}).simplified().contains(SettingsNote), 60000);
}

} // namespace typeglass

QTEST_MAIN(typeglass::TstSpecimenPdf)
#include "tst_specimenpdf.moc"
