// The sample engine and the metrics that size it: real fonts, damaged input,
// missing glyphs, and a font file built in code.
#include "fixturefonts.h"

#include "fontfiles/windowsmetrics.h"
#include "ui/samplerenderer.h"

#include <QtTest>

#include <sys/stat.h>

#include <cstdint>
#include <vector>

using namespace typeglass;

namespace {

const QRect Inside(2, 2, 300, 40); // a sample rectangle, in frame pixels
const QString NotoSansDevanagari = QStringLiteral("/usr/share/fonts/truetype/noto/NotoSansDevanagari-Regular.ttf");

// A font file of two tables, 'OS/2' and 'head', with the given metrics;
// `os2Length` cuts the OS/2 table short.
std::vector<std::uint8_t> MetricsFont(std::uint16_t unitsPerEm, std::uint16_t ascent, std::uint16_t descent,
                                      std::uint32_t os2Length = 78)
{
    std::vector<std::uint8_t> file = {
        0x00,0x01,0x00,0x00, 0x00,0x02,      //  0: sfnt version 1.0, 2 tables
        0x00,0x20, 0x00,0x01, 0x00,0x00,     //  6: search fields (not read)
        'O','S','/','2', 0,0,0,0,            // 12: tag, checksum
        0x00,0x00,0x00,0x2C,                 // 20: offset 44
        0,0,0,std::uint8_t(os2Length),       // 24: length
        'h','e','a','d', 0,0,0,0,            // 28: tag, checksum
        0x00,0x00,0x00,0x7A,                 // 36: offset 122
        0x00,0x00,0x00,0x36,                 // 40: length 54
    };
    if (file.size() != 44)
        qFatal("the table directory is %zu bytes, not 44", file.size());
    std::vector<std::uint8_t> os2(78, 0);
    os2[74] = std::uint8_t(ascent >> 8), os2[75] = std::uint8_t(ascent);
    os2[76] = std::uint8_t(descent >> 8), os2[77] = std::uint8_t(descent);
    std::vector<std::uint8_t> head(54, 0);
    head[18] = std::uint8_t(unitsPerEm >> 8), head[19] = std::uint8_t(unitsPerEm);
    file.insert(file.end(), os2.begin(), os2.end());
    file.insert(file.end(), head.begin(), head.end());
    return file;
}

QImage Render(const QString &font, const QString &text)
{
    return RenderSample(ReadFontFile(font.toStdString()), text, Inside);
}

int InkedPixels(const QImage &image)
{
    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            inked += qGray(image.pixel(x, y)) < 128;
    return inked;
}

// Whether column `x` of `image` has any pixel that is not white.
bool ColumnInked(const QImage &image, int x)
{
    for (int y = 0; y < image.height(); ++y)
        if (image.pixel(x, y) != qRgb(255, 255, 255))
            return true;
    return false;
}

// The pixel of `image` at (x, y), white outside it.
QRgb PixelOrWhite(const QImage &image, int x, int y)
{
    return image.rect().contains(x, y) ? image.pixel(x, y) : qRgb(255, 255, 255);
}

// Whether `whole` is the picture `left` followed, some whole number of pixels
// further right, by the picture `right`, each part drawn on its own.
bool DrawnSideBySide(const QImage &whole, const QImage &left, const QImage &right)
{
    int leftEnd = left.width();
    while (leftEnd > 0 && !ColumnInked(left, leftEnd - 1))
        --leftEnd;
    for (int x = 0; x < leftEnd; ++x)
        for (int y = 0; y < whole.height(); ++y)
            if (whole.pixel(x, y) != left.pixel(x, y))
                return false;
    for (int shift = 1; shift < whole.width(); ++shift) {
        bool same = true;
        for (int x = leftEnd; x < whole.width() && same; ++x)
            for (int y = 0; y < whole.height() && same; ++y)
                same = whole.pixel(x, y) == PixelOrWhite(right, x - shift, y);
        if (same)
            return true;
    }
    return false;
}

// The first and last rows with ink.
std::pair<int, int> InkedRows(const QImage &image)
{
    int first = -1;
    int last = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                first = first < 0 ? y : first;
                last = y;
                break;
            }
        }
    }
    return {first, last};
}

} // namespace

class TstSample : public QObject {
    Q_OBJECT

private slots:
    void readsWindowsMetrics_data();
    void readsWindowsMetrics();
    void readsTheRealMetrics();
    void cellIsFiftyPixels();
    void facesDrawDifferently();
    void missingGlyphsShowTheFacesOwnBox();
    void shapesJoiningScripts();
    void laysOutRunsByScriptAndDirection_data();
    void laysOutRunsByScriptAndDirection();
    void drawsFromTheFileAsFromItsBytes();
    void undrawableFilesUseTheDefaultFace_data();
    void undrawableFilesUseTheDefaultFace();
    void undrawableFilesOnDiskUseTheDefaultFace_data();
    void undrawableFilesOnDiskUseTheDefaultFace();
    void emptyTextIsWhite();
    void unreadableFilesReadAsEmpty();
};

void TstSample::readsWindowsMetrics_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("found");
    QTest::addColumn<int>("cell");
    const auto bytes = [](const std::vector<std::uint8_t> &file) {
        return QByteArray(reinterpret_cast<const char *>(file.data()), qsizetype(file.size()));
    };
    QTest::newRow("whole") << bytes(MetricsFont(2048, 1901, 483)) << true << 2384;
    QTest::newRow("OS/2 cut before the descent") << bytes(MetricsFont(2048, 1901, 483, 77)) << false << 0;
    QTest::newRow("empty cell") << bytes(MetricsFont(2048, 0, 0)) << false << 0;
    QTest::newRow("no em square") << bytes(MetricsFont(0, 10, 10)) << false << 0;
    QTest::newRow("file cut in the head table") << bytes(MetricsFont(2048, 1, 1)).left(140) << false << 0;
    QTest::newRow("no tables") << QByteArray(12, '\0') << false << 0;
}

void TstSample::readsWindowsMetrics()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, found);
    QFETCH(int, cell);
    const auto metrics = ReadWindowsMetrics(ByteReader(std::span(reinterpret_cast<const std::uint8_t *>(file.constData()), std::size_t(file.size()))));
    QCOMPARE(metrics.has_value(), found);
    if (found)
        QCOMPARE(int(metrics->CellHeight()), cell);
}

void TstSample::readsTheRealMetrics()
{
    // DejaVu Sans: 2048 units per em, usWinAscent 1901, usWinDescent 483.
    const QByteArray file = ReadFontFile(fixtures::DejaVuSans.toStdString());
    const auto metrics = ReadWindowsMetrics(ByteReader(std::span(reinterpret_cast<const std::uint8_t *>(file.constData()), std::size_t(file.size()))));
    QVERIFY(metrics);
    QCOMPARE(metrics->unitsPerEm, 2048);
    QCOMPARE(metrics->winAscent, 1901);
    QCOMPARE(metrics->winDescent, 483);
}

void TstSample::cellIsFiftyPixels()
{
    // In DejaVu Sans the bar reaches from about the Windows ascent to about
    // the Windows descent, so its ink spans nearly the whole 50-pixel cell,
    // which starts 2 rows above the image (the frame's row 0).
    const QRect tall(2, 2, 100, 60);
    const QImage image = RenderSample(ReadFontFile(fixtures::DejaVuSans.toStdString()), "|", tall);
    const auto [first, last] = InkedRows(image);
    QVERIFY2(first >= 0 && first <= 8, qPrintable(QString::number(first)));
    QVERIFY2(last >= 36 && last <= 48, qPrintable(QString::number(last)));
}

void TstSample::facesDrawDifferently()
{
    const QImage sans = Render(fixtures::DejaVuSans, "AaBbCcEeRrSs");
    const QImage bold = Render(fixtures::DejaVuSansBold, "AaBbCcEeRrSs");
    const QImage serif = Render(fixtures::LiberationSerif, "AaBbCcEeRrSs");
    QCOMPARE(sans.size(), Inside.size());
    QVERIFY(sans != bold);
    QVERIFY(sans != serif);
    QVERIFY(InkedPixels(bold) > InkedPixels(sans));
    // Nothing is cached between drawings: the same request, the same picture.
    QCOMPARE(Render(fixtures::DejaVuSans, "AaBbCcEeRrSs"), sans);
}

void TstSample::missingGlyphsShowTheFacesOwnBox()
{
    // DejaVu Sans has no CJK: both characters are its missing-glyph box, so
    // the two pictures are the same and not blank.
    const QImage first = Render(fixtures::DejaVuSans, QString::fromUtf8("中"));
    const QImage second = Render(fixtures::DejaVuSans, QString::fromUtf8("国"));
    QVERIFY(InkedPixels(first) > 0);
    QCOMPARE(first, second);
}

void TstSample::shapesJoiningScripts()
{
    // Joined Arabic letters take their joining forms: two behs are not the
    // picture of one beh drawn twice side by side.
    const QImage one = Render(fixtures::DejaVuSans, QString::fromUtf8("ب"));
    const QImage joined = Render(fixtures::DejaVuSans, QString::fromUtf8("بب"));
    const QImage apart = Render(fixtures::DejaVuSans, QString::fromUtf8("ب ب"));
    QVERIFY(InkedPixels(one) > 0);
    QVERIFY(InkedPixels(joined) != 2 * InkedPixels(one));
    QVERIFY(InkedPixels(apart) == 2 * InkedPixels(one));
}

void TstSample::laysOutRunsByScriptAndDirection_data()
{
    // Each run is shaped in its own script and direction and the runs are
    // placed in visual order: the line is the picture of its left run with
    // the picture of its right run beside it, each drawn alone.
    QTest::addColumn<QString>("font");
    QTest::addColumn<QString>("whole");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    const QString arabic = QString::fromUtf8("سلام");
    QTest::newRow("Latin, then Arabic") << fixtures::DejaVuSans << "abc " + arabic << "abc" << arabic;
    QTest::newRow("Arabic, then Latin") << fixtures::DejaVuSans << arabic + " abc" << "abc" << arabic;
    // Noto Sans Devanagari has no Latin letters: they are its own boxes.
    const QString hindi = QString::fromUtf8("हिन्दी");
    QTest::newRow("Latin, then Devanagari") << NotoSansDevanagari << "ab " + hindi << "ab" << hindi;
}

void TstSample::laysOutRunsByScriptAndDirection()
{
    QFETCH(QString, font);
    QFETCH(QString, whole);
    QFETCH(QString, left);
    QFETCH(QString, right);
    const QRect wide(2, 2, 400, 40);
    const QByteArray file = ReadFontFile(font.toStdString());
    const QImage line = RenderSample(file, whole, wide);
    QVERIFY(InkedPixels(RenderSample(file, right, wide)) > 0);
    QVERIFY(DrawnSideBySide(line, RenderSample(file, left, wide), RenderSample(file, right, wide)));
}

void TstSample::drawsFromTheFileAsFromItsBytes()
{
    for (const QString &font : {fixtures::DejaVuSans, fixtures::LiberationSerif}) {
        const QString text = QString::fromUtf8("AaBbCcEeRrSs بب 中");
        QCOMPARE(RenderSampleFromFile(font.toStdString(), text, Inside),
                 RenderSample(ReadFontFile(font.toStdString()), text, Inside));
    }
}

void TstSample::undrawableFilesUseTheDefaultFace_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not a font") << QByteArray("This is a text file, not a font.\n");
    QTest::newRow("directory only") << QByteArray(reinterpret_cast<const char *>(MetricsFont(2048, 1, 1).data()), 44);
    QByteArray cut = ReadFontFile(fixtures::DejaVuSans.toStdString());
    cut.truncate(cut.size() / 3);
    QTest::newRow("real font cut short") << cut;
}

void TstSample::undrawableFilesUseTheDefaultFace()
{
    QFETCH(QByteArray, file);
    const QImage image = RenderSample(file, "Sample", Inside);
    QCOMPARE(image.size(), Inside.size());
    QVERIFY(InkedPixels(image) > 0);
}

void TstSample::undrawableFilesOnDiskUseTheDefaultFace_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("gone") << "gone";
    QTest::newRow("directory") << "directory";
    QTest::newRow("FIFO without a writer") << "fifo";
    QTest::newRow("not a font") << "text";
    QTest::newRow("real font cut short") << "cut";
}

void TstSample::undrawableFilesOnDiskUseTheDefaultFace()
{
    QFETCH(QString, kind);
    QTemporaryDir temp;
    const QString path = temp.filePath("font.ttf");
    if (kind == "directory") {
        QVERIFY(QDir().mkdir(path));
    } else if (kind == "fifo") {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == "text" || kind == "cut") {
        QByteArray bytes = kind == "text" ? QByteArray("This is a text file, not a font.\n")
                                          : ReadFontFile(fixtures::DejaVuSans.toStdString());
        bytes.truncate(kind == "text" ? bytes.size() : bytes.size() / 3);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    }
    // Drawn at once, in the face drawn for no file at all.
    const QImage image = RenderSampleFromFile(path.toStdString(), "Sample", Inside);
    QVERIFY(InkedPixels(image) > 0);
    QCOMPARE(image, RenderSample(QByteArray(), "Sample", Inside));
}

void TstSample::emptyTextIsWhite()
{
    const QImage image = Render(fixtures::DejaVuSans, QString());
    QCOMPARE(InkedPixels(image), 0);
    QCOMPARE(image.pixel(0, 0), qRgb(255, 255, 255));
}

void TstSample::unreadableFilesReadAsEmpty()
{
    QTemporaryDir temp;
    QVERIFY(ReadFontFile(temp.path().toStdString() + "/gone.ttf").isEmpty());
    QVERIFY(ReadFontFile(temp.path().toStdString()).isEmpty());
    QCOMPARE(ReadFontFile(fixtures::DejaVuSans.toStdString()).size(), QFileInfo(fixtures::DejaVuSans).size());
}

QTEST_MAIN(TstSample)
#include "tst_sample.moc"
