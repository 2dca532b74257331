// The drawing layer and the metrics that size it: real fonts, damaged input,
// missing glyphs, and a font file built in code.
#include "tests/drawing/drawnsample.h"
#include "tests/ui/fixturefonts.h"

#include "drawing/drawlimits.h"
#include "drawing/facequeries.h"
#include "drawing/facereasons.h"
#include "fontfiles/windowsmetrics.h"

#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <vector>

using namespace typeglass;
using test::DrawnSample;
using test::FileBytes;

namespace {

const QRect Inside(2, 2, 300, 40); // a sample rectangle, in frame pixels
const QString NotoSansDevanagari = QStringLiteral("/usr/share/fonts/truetype/noto/NotoSansDevanagari-Regular.ttf");
const QString InterVariable = QStringLiteral("/usr/share/fonts/truetype/inter-vf/Inter.var.ttf");
const QString NotoSansCjk = QStringLiteral("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc");
const QString NotoNaskhArabic = QStringLiteral("/usr/share/fonts/truetype/noto/NotoNaskhArabic-Regular.ttf");
const QString NotoColorEmoji = QStringLiteral("/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf");

// A face that must load, or the test stops.
std::shared_ptr<LoadedFace> LoadFace(const QString &font, int faceIndex = 0)
{
    return test::LoadFace(font.toStdString(), faceIndex);
}

LineRendering DrawLine(const LoadedFace &face, const QString &text, double pixelSize, int width = 400, bool wrap = false,
                       const DrawColours &colours = {})
{
    DrawBudget budget = test::AmpleBudget();
    return RenderLine(face, text, pixelSize, {}, {}, {width, wrap, colours}, budget);
}

QImage Line(const LoadedFace &face, const QString &text, double pixelSize, const QList<FeatureSetting> &features = {},
            const QList<AxisSetting> &axes = {})
{
    DrawBudget budget = test::AmpleBudget();
    return RenderLine(face, text, pixelSize, features, axes, {400}, budget).image;
}

QImage Cell(const LoadedFace &face, char32_t character, int cellPixels, const DrawColours &colours = {})
{
    DrawBudget budget = test::AmpleBudget();
    return RenderGlyphCell(face, character, cellPixels, colours, budget).image;
}

QByteArray Bytes(const QString &font)
{
    return FileBytes(font.toStdString());
}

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
    return DrawnSample(font.toStdString(), text, Inside).image;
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

// The first and last columns of `rows` of `image` with any pixel that is not
// `ground`; -1 for none.
std::pair<int, int> InkedColumns(const QImage &image, QRgb ground = qRgb(255, 255, 255), int top = 0, int rows = -1)
{
    const int bottom = rows < 0 ? image.height() : std::min(image.height(), top + rows);
    int first = -1;
    int last = -1;
    for (int x = 0; x < image.width(); ++x)
        for (int y = top; y < bottom; ++y)
            if ((image.pixel(x, y) & 0xFFFFFF) != (ground & 0xFFFFFF)) {
                first = first < 0 ? x : first;
                last = x;
                break;
            }
    return {first, last};
}

// Whether every pixel of `image` is a blend of `ground` and `text`, and some
// are `text` itself: drawn in those colours, not in others turned to them.
bool DrawnIn(const QImage &image, QRgb text, QRgb ground)
{
    bool textSeen = false;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            const auto share = [&](int (*channel)(QRgb)) {
                return double(channel(pixel) - channel(ground)) / (channel(text) - channel(ground));
            };
            const double red = share(qRed), green = share(qGreen), blue = share(qBlue);
            if (red < -0.02 || red > 1.02 || qAbs(red - green) > 0.03 || qAbs(red - blue) > 0.03)
                return false;
            textSeen = textSeen || red > 0.98;
        }
    return textSeen;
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
    void textTheFaceLacksIsDrawnAsShaped_data();
    void textTheFaceLacksIsDrawnAsShaped();
    void shapesJoiningScripts();
    void laysOutRunsByScriptAndDirection_data();
    void laysOutRunsByScriptAndDirection();
    void drawsFromTheFileAsFromItsBytes();
    void undrawableBytesSayWhy_data();
    void undrawableBytesSayWhy();
    void emptyTextIsWhite();
    void undrawableFilesSayWhy_data();
    void undrawableFilesSayWhy();
    void listsFeaturesAxesAndInstances();
    void drawsLinesAtSizesFeaturesAndAxes();
    void drawsInTheColoursAskedFor();
    void setsRightToLeftTextFromTheRightEdge();
    void wrapsLongTextCutsItOrDrawsItWhole_data();
    void wrapsLongTextCutsItOrDrawsItWhole();
    void boundsALongLine();
    void lineThatDrawsNothingSaysWhy_data();
    void lineThatDrawsNothingSaysWhy();
    void drawsGlyphCells();
    void drawsEachFaceOfACollection();
    void drawsColourFonts_data();
    void drawsColourFonts();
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
    const QByteArray file = Bytes(fixtures::DejaVuSans);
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
    const QImage image = DrawnSample(fixtures::DejaVuSans.toStdString(), "|", tall).image;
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

void TstSample::textTheFaceLacksIsDrawnAsShaped_data()
{
    // Noto Sans SignWriting maps no Latin letters but the zero-width space:
    // with it the text is shaped, without it the text is not, and the
    // pictures are the same.
    QTest::addColumn<QString>("text");
    QTest::newRow("letters") << "AaBbCcEeRrSs";
    QTest::newRow("digits and punctuation") << "12,3.4!-";
}

void TstSample::textTheFaceLacksIsDrawnAsShaped()
{
    QFETCH(QString, text);
    const QString signWriting = QStringLiteral("/usr/share/fonts/truetype/noto/NotoSansSignWriting-Regular.ttf");
    const QImage unshaped = Render(signWriting, text);
    QVERIFY(InkedPixels(unshaped) > 0);
    QCOMPARE(unshaped, Render(signWriting, text + QChar(0x200B)));
    const auto face = LoadFace(signWriting);
    QCOMPARE(Line(*face, text, 30), Line(*face, QChar(0x200B) + text, 30));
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
    const auto face = LoadFace(font);
    const auto sample = [&](const QString &text) {
        DrawBudget budget = test::AmpleBudget();
        return RenderSample(*face, text, wide, budget).image;
    };
    const QImage line = sample(whole);
    QVERIFY(InkedPixels(sample(right)) > 0);
    QVERIFY(DrawnSideBySide(line, sample(left), sample(right)));
}

void TstSample::drawsFromTheFileAsFromItsBytes()
{
    for (const QString &font : {fixtures::DejaVuSans, fixtures::LiberationSerif}) {
        const QString text = QString::fromUtf8("AaBbCcEeRrSs بب 中");
        const SampleRendering fromFile = DrawnSample(font.toStdString(), text, Inside);
        QVERIFY2(fromFile.error.isEmpty(), qPrintable(fromFile.error));
        QCOMPARE(fromFile.image, DrawnSample(Bytes(font), text, Inside).image);
    }
}

void TstSample::undrawableBytesSayWhy_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("reason");
    QTest::newRow("empty") << QByteArray() << "not a font file: the file is empty";
    QTest::newRow("not a font") << QByteArray("This is a text file, not a font.\n")
                                << "not a font file: FreeType cannot load a face from it";
    QTest::newRow("directory only") << QByteArray(reinterpret_cast<const char *>(MetricsFont(2048, 1, 1).data()), 44)
                                    << "not a font file: the face is damaged or the file cut short";
    QByteArray cut = Bytes(fixtures::DejaVuSans);
    cut.truncate(cut.size() / 3);
    QTest::newRow("real font cut short") << cut << "not a font file: the face is damaged or the file cut short";
}

void TstSample::undrawableBytesSayWhy()
{
    // No stand-in face: bytes that are no font to draw give no picture, and
    // the reason, the same from memory as from the file.
    QFETCH(QByteArray, file);
    QFETCH(QString, reason);
    const SampleRendering sample = DrawnSample(file, "Sample", Inside);
    QVERIFY(sample.image.isNull());
    QCOMPARE(sample.error, reason);
    QTemporaryDir temp;
    const QString path = temp.filePath("font.ttf");
    QFile onDisk(path);
    QVERIFY(onDisk.open(QIODevice::WriteOnly));
    QCOMPARE(onDisk.write(file), file.size());
    onDisk.close();
    QCOMPARE(DrawnSample(path.toStdString(), "Sample", Inside).error, reason);
}

void TstSample::emptyTextIsWhite()
{
    const QImage image = Render(fixtures::DejaVuSans, QString());
    QCOMPARE(image.size(), Inside.size());
    QCOMPARE(InkedPixels(image), 0);
    QCOMPARE(image.pixel(0, 0), qRgb(255, 255, 255));
}

void TstSample::undrawableFilesSayWhy_data()
{
    // What is at the path, the face asked for, and the reason both the
    // sample and a loaded face give.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("faceIndex");
    QTest::addColumn<QString>("reason");
    QTest::newRow("gone") << "gone" << 0 << "cannot be read: No such file or directory";
    QTest::newRow("directory") << "directory" << 0 << "cannot be read: not a regular file";
    QTest::newRow("FIFO without a writer") << "fifo" << 0 << "cannot be read: not a regular file";
    QTest::newRow("zero bytes") << "empty" << 0 << "not a font file: the file is empty";
    QTest::newRow("random bytes") << "random" << 0 << "not a font file: FreeType cannot load a face from it";
    QTest::newRow("real font cut short") << "cut" << 0 << "not a font file: the face is damaged or the file cut short";
    QTest::newRow("web font") << "woff" << 0 << "cannot be drawn: a web font (WOFF), which is not drawn here";
    QTest::newRow("no such face") << "font" << 3 << "no face 3 in the file: it holds 1";
    QTest::newRow("negative face") << "font" << -1 << "no face -1 in the file: it holds 1";
    QTest::newRow("listed face past the end") << "collection" << 1 << "not a font file: the face is damaged or the file cut short";
    QTest::newRow("permission denied") << "unreadable" << 0 << "cannot be read: Permission denied";
}

void TstSample::undrawableFilesSayWhy()
{
    QFETCH(QString, kind);
    QFETCH(int, faceIndex);
    QFETCH(QString, reason);
    if (kind == "unreadable" && ::geteuid() == 0)
        QSKIP("root reads every file");
    QTemporaryDir temp;
    const QString path = temp.filePath("font.ttf");
    QByteArray bytes;
    if (kind == "random") {
        for (int i = 0; i < 4096; ++i)
            bytes.append(char(i * 7919 % 251));
    } else if (kind == "cut") {
        bytes = Bytes(fixtures::DejaVuSans);
        bytes.truncate(bytes.size() / 3);
    } else if (kind == "woff") {
        bytes = QByteArray("wOFF") + QByteArray(40, '\0');
    } else if (kind == "font" || kind == "unreadable") {
        bytes = Bytes(fixtures::DejaVuSans);
    } else if (kind == "collection") {
        bytes = fixtures::CollectionWithAFacePastTheEnd(Bytes(fixtures::DejaVuSans));
    }
    if (kind == "directory") {
        QVERIFY(QDir().mkdir(path));
    } else if (kind == "fifo") {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind != "gone") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
        file.close();
        if (kind == "unreadable")
            QVERIFY(file.setPermissions(QFileDevice::WriteOwner));
    }
    // Said at once: nothing waits on a FIFO.
    const SampleRendering sample = DrawnSample(path.toStdString(), "Sample", Inside, faceIndex);
    QVERIFY(sample.image.isNull());
    QCOMPARE(sample.error, reason);
    // A face loaded for many drawings says the same, when it loads or when
    // it draws: a file cut short may load and fail to draw.
    const FaceLoad loaded = LoadedFace::FromFile(path.toStdString(), faceIndex, RenderingChoice{});
    const QString faceError = loaded.face ? DrawLine(*loaded.face, "Sample", 20, 300).error : loaded.error;
    QCOMPARE(faceError, reason);
}

void TstSample::listsFeaturesAxesAndInstances()
{
    const auto dejaVu = LoadFace(fixtures::DejaVuSans);
    const QList<LayoutFeature> plain = FeaturesOf(*dejaVu).items;
    const auto find = [](const QList<LayoutFeature> &features, const QString &tag) {
        const auto found = std::find_if(features.begin(), features.end(), [&](const LayoutFeature &f) { return f.tag == tag; });
        return found == features.end() ? LayoutFeature{} : *found;
    };
    QVERIFY(find(plain, "liga").substitutes && !find(plain, "liga").positions);
    QVERIFY(find(plain, "kern").positions && !find(plain, "kern").substitutes);
    QVERIFY(std::is_sorted(plain.begin(), plain.end(), [](const auto &a, const auto &b) { return a.tag < b.tag; }));
    QVERIFY(AxesOf(*dejaVu).items.isEmpty());
    QCOMPARE(AxesOf(*dejaVu).total, 0);
    QVERIFY(NamedInstancesOf(*dejaVu).items.isEmpty());
    QCOMPARE(dejaVu->FaceCount(), 1);

    // Inter names its stylistic sets and character variants itself.
    const auto inter = LoadFace(InterVariable);
    const QList<LayoutFeature> named = FeaturesOf(*inter).items;
    QCOMPARE(find(named, "ss01").fontsName, QString("Open digits"));
    QCOMPARE(find(named, "cv01").fontsName, QString("Alternate one"));
    QCOMPARE(find(named, "liga").fontsName, QString());
    const Listed<VariationAxis> listedAxes = AxesOf(*inter);
    QCOMPARE(listedAxes.total, 2);
    const QList<VariationAxis> &axes = listedAxes.items;
    QCOMPARE(axes.size(), 2);
    QCOMPARE(axes[0].tag, QString("wght"));
    QCOMPARE(axes[0].name, QString("Weight"));
    QCOMPARE(axes[0].minimum, 100.0);
    QCOMPARE(axes[0].defaultValue, 400.0);
    QCOMPARE(axes[0].maximum, 900.0);
    QCOMPARE(axes[1].tag, QString("slnt"));
    const QList<NamedInstance> instances = NamedInstancesOf(*inter).items;
    const auto bold = std::find_if(instances.begin(), instances.end(), [](const NamedInstance &i) { return i.name == "Bold"; });
    QVERIFY(bold != instances.end());
    QCOMPARE(bold->coordinates, QList<double>({700, 0}));
}

void TstSample::drawsLinesAtSizesFeaturesAndAxes()
{
    const auto inter = LoadFace(InterVariable);
    const QImage small = Line(*inter, "Hamburgefonts 0", 20);
    const QImage large = Line(*inter, "Hamburgefonts 0", 40);
    QCOMPARE(small.width(), 400);
    QVERIFY(InkedPixels(small) > 0);
    QVERIFY(qAbs(large.height() - 2 * small.height()) <= 1);
    QVERIFY(InkedPixels(large) > 3 * InkedPixels(small));

    // A feature switched on changes the drawing, and off again it is gone.
    QVERIFY(Line(*inter, "0", 40, {{"zero", 1}}) != Line(*inter, "0", 40));
    QCOMPARE(Line(*inter, "0", 40, {{"zero", 0}}), Line(*inter, "0", 40));
    // Axes: heavier is inkier; values outside the range are held to it; a
    // drawing without settings is at the default again.
    const QImage regular = Line(*inter, "Hamburgefonts", 30);
    const QImage black = Line(*inter, "Hamburgefonts", 30, {}, {{"wght", 900}});
    QVERIFY(InkedPixels(black) > InkedPixels(regular) * 5 / 4);
    QCOMPARE(Line(*inter, "Hamburgefonts", 30, {}, {{"wght", 5000}}), black);
    QCOMPARE(Line(*inter, "Hamburgefonts", 30), regular);
    QCOMPARE(Line(*inter, "Hamburgefonts", 30, {}, {{"wght", 400}}), regular);

    // The same engine as the sample: a face loaded once draws what the file draws.
    const auto dejaVu = LoadFace(fixtures::DejaVuSans);
    QVERIFY(Line(*dejaVu, QString::fromUtf8("بب"), 30) != Line(*dejaVu, QString::fromUtf8("ب ب"), 30));
    const Rendering nothing = DrawLine(*dejaVu, "A", 0, 100);
    QVERIFY(nothing.image.isNull());
    QVERIFY(!nothing.error.isEmpty());
}

// A specimen's lines and the character cells follow the desktop's colours,
// as light text on a dark ground as well; the main sample stays black on
// white.
void TstSample::drawsInTheColoursAskedFor()
{
    const auto dejaVu = LoadFace(fixtures::DejaVuSans);
    const DrawColours dark{qRgb(0xE8, 0xE6, 0xE3), qRgb(0x2A, 0x2E, 0x32)};
    const LineRendering line = DrawLine(*dejaVu, "Hamburgefonts", 30, 400, false, dark);
    QVERIFY(DrawnIn(line.image, dark.text, dark.ground));
    QCOMPARE(line.image.pixel(line.image.width() - 1, 0), dark.ground);
    QVERIFY(DrawnIn(Cell(*dejaVu, U'A', 48, dark), dark.text, dark.ground));
    QVERIFY(DrawnIn(Cell(*dejaVu, U'\u4E2D', 48, dark), dark.text, dark.ground)); // the missing-glyph box
    QVERIFY(DrawnIn(Render(fixtures::DejaVuSans, "Hamburgefonts"), qRgb(0, 0, 0), qRgb(255, 255, 255)));
}

// Right-to-left text ends its line at the left: it starts at the right edge
// of its picture, and a line longer than the room keeps its start in the
// picture's right end.
void TstSample::setsRightToLeftTextFromTheRightEdge()
{
    const auto naskh = LoadFace(NotoNaskhArabic);
    const QString arabic = QString::fromUtf8("مرحبا بالعالم");
    const LineRendering rtl = DrawLine(*naskh, arabic, 30, 600);
    QCOMPARE(rtl.image.width(), 600);
    const auto [rtlFirst, rtlLast] = InkedColumns(rtl.image);
    QVERIFY2(rtlLast >= 590 && rtlFirst > 300, qPrintable(QString("%1 %2").arg(rtlFirst).arg(rtlLast)));
    const auto [ltrFirst, ltrLast] = InkedColumns(DrawLine(*naskh, "Hamburg", 30, 600).image);
    QVERIFY2(ltrFirst <= 10 && ltrLast < 300, qPrintable(QString("%1 %2").arg(ltrFirst).arg(ltrLast)));

    // Longer than its room, unwrapped: as wide as it is long, its start on the right.
    const QString longer = QStringList(8, arabic).join(' ');
    const LineRendering whole = DrawLine(*naskh, longer, 30, 300);
    QVERIFY(whole.image.width() > 1000);
    QVERIFY(InkedColumns(whole.image).second >= whole.image.width() - 10);
    QVERIFY(InkedColumns(whole.image).first <= 10);
}

void TstSample::wrapsLongTextCutsItOrDrawsItWhole_data()
{
    QTest::addColumn<QString>("font");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("rightToLeft");
    QTest::newRow("words") << fixtures::DejaVuSans << QStringList(4, "The quick brown fox jumps over the lazy dog.").join(' ') << false;
    QTest::newRow("one long word") << fixtures::DejaVuSans << QString("Pneumonoultramicroscopicsilicovolcanoconiosis") << false;
    QTest::newRow("right to left") << NotoNaskhArabic << QStringList(6, QString::fromUtf8("مرحبا بالعالم")).join(' ') << true;
    QTest::newRow("ideographs") << NotoSansCjk << QString::fromUtf8("漢字仮名交じり文は日本語の普通の書き方です。漢字仮名交じり文。") << false;
}

// Wrapped, the text is as many lines of the room's width as it needs, each
// line's ink inside the room and against its side; unwrapped, one line as
// long as the text. Either way the same glyphs are drawn. Cut, it is the
// room's width of the whole line's start.
void TstSample::wrapsLongTextCutsItOrDrawsItWhole()
{
    QFETCH(QString, font);
    QFETCH(QString, text);
    QFETCH(bool, rightToLeft);
    const auto face = LoadFace(font);
    constexpr int Room = 300;
    const LineRendering one = DrawLine(*face, text, 30, Room);
    const LineRendering wrapped = DrawLine(*face, text, 30, Room, true);
    QVERIFY(one.notes.isEmpty() && wrapped.notes.isEmpty());
    QVERIFY(one.image.width() > Room);
    QCOMPARE(wrapped.image.width(), Room);
    const int lineHeight = one.image.height();
    QCOMPARE(wrapped.image.height() % lineHeight, 0);
    const int lines = wrapped.image.height() / lineHeight;
    QVERIFY2(lines >= 2 && lines <= one.image.width() / Room + 2, qPrintable(QString::number(lines)));
    for (int line = 0; line < lines; ++line) {
        const auto [first, last] = InkedColumns(wrapped.image, qRgb(255, 255, 255), line * lineHeight, lineHeight);
        QVERIFY2(first >= 0, qPrintable(QString("line %1 is empty").arg(line)));
        if (rightToLeft)
            QVERIFY2(last >= Room - 8, qPrintable(QString("line %1 ends at %2").arg(line).arg(last)));
        else
            QVERIFY2(first <= 8, qPrintable(QString("line %1 starts at %2").arg(line).arg(first)));
    }
    // Shaping is the same line by line, so the ink is the same, but for a
    // pixel's blending here and there.
    QVERIFY(qAbs(InkedPixels(wrapped.image) - InkedPixels(one.image)) <= InkedPixels(one.image) / 50);

    DrawBudget budget = test::AmpleBudget();
    const LineRendering cut = RenderLine(*face, text, 30, {}, {}, {Room, false, {}, true}, budget);
    QVERIFY(cut.notes.isEmpty());
    QCOMPARE(cut.image, one.image.copy(rightToLeft ? one.image.width() - Room : 0, 0, Room, lineHeight));
}

// However long a text, a line's picture stays within the limit, and says
// what it left out.
void TstSample::boundsALongLine()
{
    const auto dejaVu = LoadFace(fixtures::DejaVuSans);
    const QString text = QStringList(200, "Hamburgefonts").join(' ');
    for (const bool wrap : {false, true}) {
        const LineRendering line = DrawLine(*dejaVu, text, 400, 500, wrap);
        QVERIFY(!line.image.isNull());
        QVERIFY(qint64(line.image.width()) * line.image.height() <= limits::MaxLinePixels);
        QVERIFY2(line.notes.contains(reasons::LineCut()), qPrintable(line.notes.join('|')));
        QVERIFY(InkedColumns(line.image).first <= 40);
    }
    QVERIFY(DrawLine(*dejaVu, "Hamburgefonts", 400, 500).notes.isEmpty());
    // The main window's sample is cut at its frame's edge: glyphs far past it
    // are no outlines reaching too far, and nothing is said of them.
    const SampleRendering sample = DrawnSample(fixtures::DejaVuSans.toStdString(), QString(120, 'W'), Inside);
    QVERIFY2(sample.notes.isEmpty(), qPrintable(sample.notes.join('|')));
    QVERIFY(ColumnInked(sample.image, sample.image.width() - 1));
}

void TstSample::lineThatDrawsNothingSaysWhy_data()
{
    QTest::addColumn<QString>("font");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reason");
    QTest::newRow("colour bitmaps, none of the text") << NotoColorEmoji << "AaBb" << reasons::NoneOfTheCharacters();
    QTest::newRow("white space") << NotoColorEmoji << " " << QString();
    QTest::newRow("drawn") << NotoColorEmoji << QString::fromUtf8("😀") << QString();
    QTest::newRow("missing-glyph boxes are drawn") << fixtures::DejaVuSans << QString::fromUtf8("漢字") << QString();
}

void TstSample::lineThatDrawsNothingSaysWhy()
{
    QFETCH(QString, font);
    QFETCH(QString, text);
    QFETCH(QString, reason);
    const auto face = LoadFace(font);
    for (const bool wrap : {false, true}) {
        const LineRendering line = DrawLine(*face, text, 30, 200, wrap);
        QVERIFY(!line.image.isNull());
        QCOMPARE(line.blankReason, reason);
    }
}

void TstSample::drawsGlyphCells()
{
    const auto dejaVu = LoadFace(fixtures::DejaVuSans);
    const GlyphOfCharacter a = GlyphOf(*dejaVu, U'A');
    QCOMPARE(a.glyphId, 36u);
    QCOMPARE(a.advance, 1401);
    QCOMPARE(a.unitsPerEm, 2048);
    QCOMPARE(GlyphOf(*dejaVu, U'\u4E2D').glyphId, 0u);

    const QImage cellA = Cell(*dejaVu, U'A', 48);
    QCOMPARE(cellA.size(), QSize(48, 48));
    QVERIFY(InkedPixels(cellA) > 0);
    QVERIFY(cellA != Cell(*dejaVu, U'B', 48));
    // Centred: as much white on the left as on the right, within a pixel or two.
    int left = 0;
    while (!ColumnInked(cellA, left))
        ++left;
    int right = 0;
    while (!ColumnInked(cellA, cellA.width() - 1 - right))
        ++right;
    QVERIFY2(qAbs(left - right) <= 2, qPrintable(QString("%1 %2").arg(left).arg(right)));
    // Characters the face lacks are its missing-glyph box.
    const QImage missing = Cell(*dejaVu, U'\u4E2D', 48);
    QVERIFY(InkedPixels(missing) > 0);
    QCOMPARE(Cell(*dejaVu, U'\u56FD', 48), missing);
}

void TstSample::drawsEachFaceOfACollection()
{
    // Noto Sans CJK: one file, ten faces, each its own region's forms.
    const auto first = LoadFace(NotoSansCjk, 0);
    const auto third = LoadFace(NotoSansCjk, 2);
    QCOMPARE(first->FaceCount(), 10);
    QCOMPARE(third->FaceIndex(), 2);
    const QString text = QString::fromUtf8("直骨");
    QVERIFY(InkedPixels(Line(*first, text, 40)) > 0);
    QVERIFY(Line(*first, text, 40) != Line(*third, text, 40));
    const SampleRendering sample = DrawnSample(NotoSansCjk.toStdString(), text, Inside, 2);
    QVERIFY(sample.error.isEmpty());
    QVERIFY(sample.image != DrawnSample(NotoSansCjk.toStdString(), text, Inside, 0).image);
    QCOMPARE(DrawnSample(Bytes(NotoSansCjk), text, Inside, 2).image, sample.image);
    QCOMPARE(LoadedFace::FromFile(NotoSansCjk.toStdString(), 10, RenderingChoice{}).error,
             QString("no face 10 in the file: it holds 10"));
}

// Pixels that are neither white, grey nor black.
int ColouredPixels(const QImage &image)
{
    int coloured = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            coloured += qMax(qAbs(qRed(pixel) - qGreen(pixel)), qAbs(qGreen(pixel) - qBlue(pixel))) > 40;
        }
    return coloured;
}

void TstSample::drawsColourFonts_data()
{
    // The font, a text it draws in colour, and the formats it holds.
    QTest::addColumn<QString>("font");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("layers");
    QTest::addColumn<bool>("bitmaps");
    // Colour bitmaps (CBDT) in strikes of 109 pixels, scaled to the cell;
    // the flag is one sequence of four characters joined.
    QTest::newRow("Noto Color Emoji") << QStringLiteral("/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf")
                                      << QString::fromUtf8("😀👍🏳️‍🌈") << false << true;
    // A font of boxes whose 'A' is one red layer (COLR version 0, CPAL),
    // from the drawing fuzz target's seeds.
    QTest::newRow("COLR layers") << QStringLiteral(TYPEGLASS_SOURCE_DIR "/fuzz/corpus/sample/colour-layers")
                                 << QStringLiteral("AA") << true << false;
}

void TstSample::drawsColourFonts()
{
    QFETCH(QString, font);
    QFETCH(QString, text);
    QFETCH(bool, layers);
    QFETCH(bool, bitmaps);
    const SampleRendering sample = DrawnSample(font.toStdString(), text, Inside);
    QVERIFY2(sample.error.isEmpty(), qPrintable(sample.error));
    QVERIFY(ColouredPixels(sample.image) > 100);
    // Scaled to the cell: the ink stays inside the 50-pixel cell, 2 rows of
    // which lie above the image.
    const auto [first, last] = InkedRows(sample.image);
    QVERIFY2(first >= 0 && last <= 48, qPrintable(QString("%1 %2").arg(first).arg(last)));

    const auto face = LoadFace(font);
    const ColourFormats formats = ColoursOf(*face);
    QCOMPARE(formats.colrVersion == 0, layers);
    QCOMPARE(formats.cpal, layers);
    QCOMPARE(formats.cbdt, bitmaps);
    QVERIFY(UndrawnColour(formats).isEmpty());
    const QImage small = Line(*face, text, 16);
    const QImage large = Line(*face, text, 48);
    QVERIFY(ColouredPixels(small) > 10);
    QVERIFY(ColouredPixels(large) > 4 * ColouredPixels(small));
    QVERIFY(ColouredPixels(Cell(*face, text.toUcs4().first(), 40)) > 50);
}

QTEST_MAIN(TstSample)
#include "tst_sample.moc"
