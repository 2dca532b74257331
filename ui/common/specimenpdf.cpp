#include "ui/common/specimenpdf.h"

#include "ui/common/specimenfacts.h"

#include "drawing/facequeries.h"
#include "drawing/renderings.h"
#include "fontfiles/fontinfo.h"
#include "fontfiles/sfnt.h"
#include "fontfiles/tablefields.h"
#include "texts/sampleline.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QRawFont>

#include <algorithm>
#include <optional>

namespace typeglass {

namespace {

class SpecimenPdf {
    Q_DECLARE_TR_FUNCTIONS(SpecimenPdf)

public:
    static QString Forbidden() { return tr("Drawn as pictures: the font's embedding bits forbid embedding it."); }
    static QString Colour() { return tr("Drawn as pictures: its glyphs are bitmaps or colour layers, which a PDF font cannot hold."); }
    static QString NoOutlines() { return tr("Drawn as pictures: the font has no outlines."); }
    static QString NotTheSame() { return tr("Drawn as pictures: another font of the same name is in use, so this one could not be embedded."); }
    static QString Settings() { return tr("Drawn as pictures: the chosen layout features and axis values cannot be applied to an embedded font."); }
    static QString DrawnWith(const QString &settings) { return tr("Drawn with: %1").arg(settings); }
    static QString FeatureOn(const QString &tag) { return tr("%1 on").arg(tag); }
    static QString FeatureOff(const QString &tag) { return tr("%1 off").arg(tag); }
    static QString FeatureValue(const QString &tag, std::uint32_t value) { return tr("%1 = %2").arg(tag).arg(value); }
    static QString NoPage() { return tr("The pages could not be drawn: the printer or file did not accept them."); }
    static QString LeftOut(int faces) { return tr("%n more face(s) chosen, left out of the specimen.", nullptr, faces); }
    static QString Size(int points) { return tr("%1 pt").arg(points); }
    static QString NotDrawn(int points, const QString &why) { return tr("%1 pt: %2").arg(points).arg(why); }
    static QString File(const QString &path) { return tr("File: %1").arg(path); }
    static QString Version(const QString &version) { return tr("Version: %1").arg(version); }
    static QString Licence(const QString &licence) { return tr("Licence: %1").arg(licence); }
    static QString NoPdf() { return tr("The PDF could not be made."); }
    static QString NotBegun() { return tr("Nothing could be drawn on the pages: the printer or file could not be opened."); }
    static QString Title() { return tr("Font specimen"); }
};

// The layout's unit: a point, 72 an inch, on every device.
constexpr double PointsPerInch = 72;
// The pictures of a face that cannot be embedded are drawn at this many
// times the page's 72 points an inch.
constexpr double PictureScale = 4;
constexpr double Margin = 40;
constexpr double EntryGap = 24;
constexpr double LineGap = 6;
constexpr double LabelWidth = 40;
constexpr int LicenceCharacters = 300;
// Styles tried to find the face among those its file registers.
constexpr int MostStylesTried = 64;

// Why the face is drawn as pictures; empty when it may be embedded.
QString WhyPictures(const FontInfo &info, const ColourFormats &colours)
{
    const std::uint16_t fsType = info.os2.value ? info.os2.value->fsType : 0;
    // Restricted licence embedding alone among the usage bits, or bitmaps only.
    if ((fsType & Os2Embedding::usageBits) == Os2Embedding::restrictedLicense || (fsType & Os2Embedding::bitmapOnly) != 0)
        return SpecimenPdf::Forbidden();
    if (colours.Any())
        return SpecimenPdf::Colour();
    if (info.outlineFormat.empty())
        return SpecimenPdf::NoOutlines();
    return {};
}

// The bytes of table `tag` of the face, as its directory places them; empty
// when it has none or it lies past the file's end.
QByteArray TableBytes(const FontBytes &file, const FontInfo &info, std::uint32_t tag)
{
    for (const TableEntry &entry : info.tables) {
        const sfnt::TableRecord &record = entry.record;
        if (record.tag != tag)
            continue;
        if (std::uint64_t(record.offset) + record.length > file.size())
            return {};
        return QByteArray(reinterpret_cast<const char *>(file.data()) + record.offset, qsizetype(record.length));
    }
    return {};
}

// The file's faces, known to the program's own text engine while it lives,
// so that the PDF writer embeds the one drawn; never to the system.
class RegisteredFont {
public:
    explicit RegisteredFont(const FontBytes &file)
        : m_id(QFontDatabase::addApplicationFontFromData(QByteArray(reinterpret_cast<const char *>(file.data()), qsizetype(file.size()))))
    {
    }
    ~RegisteredFont()
    {
        if (m_id >= 0)
            QFontDatabase::removeApplicationFont(m_id);
    }
    RegisteredFont(const RegisteredFont &) = delete;
    RegisteredFont &operator=(const RegisteredFont &) = delete;

    // The font of this very face, its 'head' and 'name' tables the same
    // bytes: another font of the same family and style may be the one the
    // engine would pick.
    std::optional<QFont> FontOf(const QByteArray &head, const QByteArray &name) const
    {
        if (m_id < 0 || head.isEmpty())
            return std::nullopt;
        int tried = 0;
        for (const QString &family : QFontDatabase::applicationFontFamilies(m_id)) {
            for (const QString &style : QFontDatabase::styles(family)) {
                if (++tried > MostStylesTried)
                    return std::nullopt;
                QFont font(family);
                font.setStyleName(style);
                font.setStyleStrategy(QFont::NoFontMerging);
                const QRawFont raw = QRawFont::fromFont(font);
                if (raw.fontTable("head") == head && raw.fontTable("name") == name)
                    return font;
            }
        }
        return std::nullopt;
    }

private:
    int m_id = -1;
};

// Lays the entries out down the pages.
class Pages {
public:
    Pages(QPainter &painter, QPagedPaintDevice &device, QRectF room) : m_painter(painter), m_device(device), m_room(room), m_y(room.top()) {}

    double Width() const { return m_room.width(); }
    double Height() const { return m_room.height(); }
    // Room for `height` points, on a new page when this one has less; the
    // top left corner of it.
    QPointF Take(double height)
    {
        if (m_y + height > m_room.bottom() && m_y > m_room.top()) {
            if (!m_device.newPage())
                m_failed = true;
            m_y = m_room.top();
        }
        const QPointF at(m_room.left(), m_y);
        m_y += height;
        return at;
    }
    void Skip(double height) { m_y += height; }
    // `text` in `font`, wrapped at the page's width.
    void Text(const QFont &font, const QString &text)
    {
        m_painter.setFont(font);
        const QRectF wanted(0, 0, Width(), Height());
        const double height = std::min(m_painter.boundingRect(wanted, Qt::TextWordWrap, text).height(), Height());
        m_painter.drawText(QRectF(Take(height), QSizeF(Width(), height)), Qt::TextWordWrap, text);
    }
    QPainter &Painter() { return m_painter; }
    // Whether the device refused a new page.
    bool Failed() const { return m_failed; }

private:
    QPainter &m_painter;
    QPagedPaintDevice &m_device;
    bool m_failed = false;
    QRectF m_room;
    double m_y;
};

QString Cut(QString text, int characters)
{
    text = text.simplified();
    if (text.size() > characters)
        text = text.left(characters).trimmed() + QChar(0x2026);
    return text;
}

// The features and axis values a face is drawn with, as "smcp on, wght 700".
QString SettingsInWords(const SpecimenContent &content)
{
    QStringList words;
    for (const FeatureSetting &feature : content.features)
        words << (feature.value == 0   ? SpecimenPdf::FeatureOff(feature.tag)
                  : feature.value == 1 ? SpecimenPdf::FeatureOn(feature.tag)
                                       : SpecimenPdf::FeatureValue(feature.tag, feature.value));
    for (const AxisSetting &axis : content.axes)
        words << QStringLiteral("%1 %2").arg(axis.tag, QString::number(axis.value));
    return words.join(QStringLiteral(", "));
}

struct Fonts {
    QFont name;
    QFont facts;
    QFont label;
};

void DrawFacts(Pages &pages, const Fonts &fonts, const SpecimenFace &face, const FontInfo &info)
{
    const SpecimenFacts facts = SpecimenFactsOf(info);
    pages.Text(fonts.name, facts.fullName.isEmpty() ? QString::fromStdString(face.path) : facts.fullName);
    pages.Text(fonts.facts, SpecimenPdf::File(QString::fromStdString(face.path)));
    if (!facts.version.isEmpty())
        pages.Text(fonts.facts, SpecimenPdf::Version(facts.version));
    QStringList licence;
    if (!facts.licence.isEmpty())
        licence << Cut(facts.licence, LicenceCharacters);
    if (!facts.licenceUrl.isEmpty())
        licence << facts.licenceUrl;
    if (!licence.isEmpty())
        pages.Text(fonts.facts, SpecimenPdf::Licence(licence.join(QLatin1Char(' '))));
}

// The sample at each size, as text in `font`.
void DrawAsText(Pages &pages, const Fonts &fonts, QFont font, const SpecimenContent &content)
{
    for (const int size : content.sizes) {
        pages.Skip(LineGap);
        font.setPixelSize(size);
        QPainter &painter = pages.Painter();
        painter.setFont(font);
        // A text longer than a page is cut at the page's end.
        const QRectF wanted(0, 0, pages.Width() - LabelWidth, pages.Height());
        const double height = std::min(painter.boundingRect(wanted, Qt::TextWordWrap, content.sample).height(), pages.Height());
        const QPointF at = pages.Take(height);
        painter.drawText(QRectF(at + QPointF(LabelWidth, 0), QSizeF(wanted.width(), height)), Qt::TextWordWrap, content.sample);
        painter.setFont(fonts.label);
        painter.drawText(QRectF(at, QSizeF(LabelWidth - 6, height)), Qt::AlignRight | Qt::AlignTop, SpecimenPdf::Size(size));
    }
}

// The sample at each size, as the drawing layer's pictures of it.
void DrawAsPictures(Pages &pages, const Fonts &fonts, const LoadedFace &face, const SpecimenContent &content,
                    const std::function<bool()> &cancelled)
{
    DrawBudget budget(cancelled);
    const LineSetting setting{int((pages.Width() - LabelWidth) * PictureScale), true, DrawColours{}};
    for (const int size : content.sizes) {
        pages.Skip(LineGap);
        const LineRendering line = RenderLine(face, content.sample, size * PictureScale, content.features, content.axes, setting, budget);
        const QString why = !line.blankReason.isEmpty() ? line.blankReason : line.error;
        if (line.image.isNull() || !line.blankReason.isEmpty()) {
            pages.Text(fonts.facts, SpecimenPdf::NotDrawn(size, why));
            continue;
        }
        // A picture taller than a page is cut at the page's end.
        const QSizeF shown(line.image.width() / PictureScale, std::min(line.image.height() / PictureScale, pages.Height()));
        const QPointF at = pages.Take(shown.height());
        QPainter &painter = pages.Painter();
        painter.drawImage(QRectF(at + QPointF(LabelWidth, 0), shown), line.image,
                          QRectF(0, 0, line.image.width(), shown.height() * PictureScale));
        painter.setFont(fonts.label);
        painter.drawText(QRectF(at, QSizeF(LabelWidth - 6, shown.height())), Qt::AlignRight | Qt::AlignTop, SpecimenPdf::Size(size));
    }
}

void DrawEntry(Pages &pages, const Fonts &fonts, const SpecimenFace &wanted, const SpecimenContent &asked,
               const std::function<bool()> &cancelled)
{
    // The file is read here only when the caller does not hold it.
    std::shared_ptr<const FontBytes> file = wanted.file;
    std::shared_ptr<LoadedFace> face = wanted.face;
    QString faceError;
    if (!file || !face) {
        FaceLoad load = file ? LoadedFace::FromBytes(file, wanted.faceIndex, RenderingChoice{})
                             : LoadedFace::FromFile(wanted.path, wanted.faceIndex, RenderingChoice{});
        file = load.file;
        face = load.face;
        faceError = load.error;
    }
    const FontInfo info = file ? ReadFontInfo(*file, std::uint32_t(wanted.faceIndex)) : FontInfo{};
    DrawFacts(pages, fonts, wanted, info);
    if (!face) {
        pages.Text(fonts.facts, faceError);
        return;
    }
    // A face that lacks the sample shows a line of its own, as on screen.
    const SampleLine line = ChooseSampleLine(*file, std::uint32_t(wanted.faceIndex), asked.sample);
    if (!line.note.isEmpty())
        pages.Text(fonts.facts, line.note);
    const SpecimenContent content{line.text, asked.sizes, asked.features, asked.axes};
    const bool settings = !content.features.isEmpty() || !content.axes.isEmpty();
    if (settings)
        pages.Text(fonts.facts, SpecimenPdf::DrawnWith(SettingsInWords(content)));
    QString whyPictures = WhyPictures(info, ColoursOf(*face));
    if (whyPictures.isEmpty() && settings)
        whyPictures = SpecimenPdf::Settings();
    if (whyPictures.isEmpty()) {
        const RegisteredFont registered(*file);
        const std::optional<QFont> font =
            registered.FontOf(TableBytes(*file, info, sfnt::Tag("head")), TableBytes(*file, info, sfnt::Tag("name")));
        if (font) {
            DrawAsText(pages, fonts, *font, content);
            return;
        }
        whyPictures = SpecimenPdf::NotTheSame();
    }
    pages.Text(fonts.facts, whyPictures);
    DrawAsPictures(pages, fonts, *face, content, cancelled);
}

} // namespace

QString DrawSpecimen(QPagedPaintDevice &device, const std::vector<SpecimenFace> &faces, const SpecimenContent &wanted,
                     const std::function<bool()> &cancelled)
{
    SpecimenContent content = wanted;
    content.sample = Cut(content.sample, MostSampleCharacters);
    QPainter painter;
    if (!painter.begin(&device))
        return SpecimenPdf::NotBegun();
    // Every length and font size below is in points, on a PDF writer of 72
    // dots an inch and a printer of 1200 alike; fonts are sized in units of
    // the painter, so that the scale applies to them once.
    painter.scale(device.logicalDpiX() / PointsPerInch, device.logicalDpiY() / PointsPerInch);
    // A glyph's picture kept whole: Qt's PDF engine would otherwise keep it
    // as a JPEG, whose blur rings every edge.
    painter.setRenderHint(QPainter::LosslessImageRendering);
    const QRectF page(QPointF(0, 0), device.pageLayout().paintRect(QPageLayout::Point).size());
    Pages pages(painter, device, page.adjusted(Margin, Margin, -Margin, -Margin));
    Fonts fonts{QGuiApplication::font(), QGuiApplication::font(), QGuiApplication::font()};
    fonts.name.setPixelSize(14);
    fonts.name.setBold(true);
    fonts.facts.setPixelSize(9);
    fonts.label.setPixelSize(7);
    const std::size_t shown = std::min(faces.size(), MostSpecimenFaces);
    for (std::size_t i = 0; i < shown && !pages.Failed(); ++i) {
        if (cancelled && cancelled())
            return {};
        if (i > 0)
            pages.Skip(EntryGap);
        DrawEntry(pages, fonts, faces[i], content, cancelled);
    }
    if (faces.size() > shown) {
        pages.Skip(EntryGap);
        pages.Text(fonts.facts, SpecimenPdf::LeftOut(int(faces.size() - shown)));
    }
    if (!painter.end() || pages.Failed())
        return SpecimenPdf::NoPage();
    return {};
}

SpecimenDocument ComposeSpecimen(const std::vector<SpecimenFace> &faces, const SpecimenContent &content,
                                 const std::function<bool()> &cancelled)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QString error;
    {
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setResolution(int(PointsPerInch));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setTitle(SpecimenTitle());
        writer.setCreator(QCoreApplication::applicationName());
        error = DrawSpecimen(writer, faces, content, cancelled);
    }
    if (cancelled && cancelled())
        return {};
    if (!error.isEmpty())
        return {{}, SpecimenPdf::NoPdf() + QLatin1Char(' ') + error};
    return {buffer.data(), {}};
}

// The words a printed specimen's document is named by in the printer's queue.
QString SpecimenTitle()
{
    return SpecimenPdf::Title();
}

} // namespace typeglass
