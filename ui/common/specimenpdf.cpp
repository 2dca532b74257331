#include "ui/common/specimenpdf.h"

#include "ui/common/specimenfacts.h"

#include "drawing/facequeries.h"
#include "drawing/renderings.h"
#include "fontfiles/fontinfo.h"
#include "fontfiles/sfnt.h"
#include "texts/sampleline.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPageSize>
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
    static QString LeftOut(int faces) { return tr("%n more face(s) chosen, left out of the specimen.", nullptr, faces); }
    static QString Size(int points) { return tr("%1 pt").arg(points); }
    static QString NotDrawn(int points, const QString &why) { return tr("%1 pt: %2").arg(points).arg(why); }
    static QString File(const QString &path) { return tr("File: %1").arg(path); }
    static QString Version(const QString &version) { return tr("Version: %1").arg(version); }
    static QString Licence(const QString &licence) { return tr("Licence: %1").arg(licence); }
    static QString NoPdf() { return tr("The PDF could not be made."); }
    static QString Title() { return tr("Font specimen"); }
};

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

// fsType: restricted licence embedding (its usage bits are exactly 2) and
// bitmap embedding only.
constexpr std::uint16_t UsageBits = 0x000F;
constexpr std::uint16_t Restricted = 0x0002;
constexpr std::uint16_t BitmapOnly = 0x0200;

// Why the face is drawn as pictures; empty when it may be embedded.
QString WhyPictures(const FontInfo &info, const ColourFormats &colours)
{
    const std::uint16_t fsType = info.os2.value ? info.os2.value->fsType : 0;
    if ((fsType & UsageBits) == Restricted || (fsType & BitmapOnly) != 0)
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
    Pages(QPainter &painter, QRectF room) : m_painter(painter), m_room(room), m_y(room.top()) {}

    double Width() const { return m_room.width(); }
    double Height() const { return m_room.height(); }
    // Room for `height` points, on a new page when this one has less; the
    // top left corner of it.
    QPointF Take(double height, QPdfWriter &writer)
    {
        if (m_y + height > m_room.bottom() && m_y > m_room.top()) {
            writer.newPage();
            m_y = m_room.top();
        }
        const QPointF at(m_room.left(), m_y);
        m_y += height;
        return at;
    }
    void Skip(double height) { m_y += height; }
    // `text` in `font`, wrapped at the page's width.
    void Text(QPdfWriter &writer, const QFont &font, const QString &text)
    {
        m_painter.setFont(font);
        const QRectF wanted(0, 0, Width(), Height());
        const double height = std::min(m_painter.boundingRect(wanted, Qt::TextWordWrap, text).height(), Height());
        m_painter.drawText(QRectF(Take(height, writer), QSizeF(Width(), height)), Qt::TextWordWrap, text);
    }
    QPainter &Painter() { return m_painter; }

private:
    QPainter &m_painter;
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

struct Fonts {
    QFont name;
    QFont facts;
    QFont label;
};

void DrawFacts(Pages &pages, QPdfWriter &writer, const Fonts &fonts, const SpecimenFace &face, const FontInfo &info)
{
    const SpecimenFacts facts = SpecimenFactsOf(info);
    pages.Text(writer, fonts.name, facts.fullName.isEmpty() ? QString::fromStdString(face.path) : facts.fullName);
    pages.Text(writer, fonts.facts, SpecimenPdf::File(QString::fromStdString(face.path)));
    if (!facts.version.isEmpty())
        pages.Text(writer, fonts.facts, SpecimenPdf::Version(facts.version));
    QStringList licence;
    if (!facts.licence.isEmpty())
        licence << Cut(facts.licence, LicenceCharacters);
    if (!facts.licenceUrl.isEmpty())
        licence << facts.licenceUrl;
    if (!licence.isEmpty())
        pages.Text(writer, fonts.facts, SpecimenPdf::Licence(licence.join(QLatin1Char(' '))));
}

// The sample at each size, as text in `font`.
void DrawAsText(Pages &pages, QPdfWriter &writer, const Fonts &fonts, QFont font, const SpecimenContent &content)
{
    for (const int size : content.sizes) {
        pages.Skip(LineGap);
        font.setPointSizeF(size);
        QPainter &painter = pages.Painter();
        painter.setFont(font);
        // A text longer than a page is cut at the page's end.
        const QRectF wanted(0, 0, pages.Width() - LabelWidth, pages.Height());
        const double height = std::min(painter.boundingRect(wanted, Qt::TextWordWrap, content.sample).height(), pages.Height());
        const QPointF at = pages.Take(height, writer);
        painter.drawText(QRectF(at + QPointF(LabelWidth, 0), QSizeF(wanted.width(), height)), Qt::TextWordWrap, content.sample);
        painter.setFont(fonts.label);
        painter.drawText(QRectF(at, QSizeF(LabelWidth - 6, height)), Qt::AlignRight | Qt::AlignTop, SpecimenPdf::Size(size));
    }
}

// The sample at each size, as the drawing layer's pictures of it.
void DrawAsPictures(Pages &pages, QPdfWriter &writer, const Fonts &fonts, const LoadedFace &face, const SpecimenContent &content,
                    const std::function<bool()> &cancelled)
{
    DrawBudget budget(cancelled);
    const LineSetting setting{int((pages.Width() - LabelWidth) * PictureScale), true, DrawColours{}};
    for (const int size : content.sizes) {
        pages.Skip(LineGap);
        const LineRendering line = RenderLine(face, content.sample, size * PictureScale, {}, {}, setting, budget);
        const QString why = !line.blankReason.isEmpty() ? line.blankReason : line.error;
        if (line.image.isNull() || !line.blankReason.isEmpty()) {
            pages.Text(writer, fonts.facts, SpecimenPdf::NotDrawn(size, why));
            continue;
        }
        // A picture taller than a page is cut at the page's end.
        const QSizeF shown(line.image.width() / PictureScale, std::min(line.image.height() / PictureScale, pages.Height()));
        const QPointF at = pages.Take(shown.height(), writer);
        QPainter &painter = pages.Painter();
        painter.drawImage(QRectF(at + QPointF(LabelWidth, 0), shown), line.image,
                          QRectF(0, 0, line.image.width(), shown.height() * PictureScale));
        painter.setFont(fonts.label);
        painter.drawText(QRectF(at, QSizeF(LabelWidth - 6, shown.height())), Qt::AlignRight | Qt::AlignTop, SpecimenPdf::Size(size));
    }
}

void DrawEntry(Pages &pages, QPdfWriter &writer, const Fonts &fonts, const SpecimenFace &wanted, const SpecimenContent &asked,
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
    DrawFacts(pages, writer, fonts, wanted, info);
    if (!face) {
        pages.Text(writer, fonts.facts, faceError);
        return;
    }
    // A face that lacks the sample shows a line of its own, as on screen.
    const SampleLine line = ChooseSampleLine(*file, std::uint32_t(wanted.faceIndex), asked.sample);
    if (!line.note.isEmpty())
        pages.Text(writer, fonts.facts, line.note);
    const SpecimenContent content{line.text, asked.sizes};
    QString whyPictures = WhyPictures(info, ColoursOf(*face));
    if (whyPictures.isEmpty()) {
        const RegisteredFont registered(*file);
        const std::optional<QFont> font =
            registered.FontOf(TableBytes(*file, info, sfnt::Tag("head")), TableBytes(*file, info, sfnt::Tag("name")));
        if (font) {
            DrawAsText(pages, writer, fonts, *font, content);
            return;
        }
        whyPictures = SpecimenPdf::NotTheSame();
    }
    pages.Text(writer, fonts.facts, whyPictures);
    DrawAsPictures(pages, writer, fonts, *face, content, cancelled);
}

} // namespace

SpecimenDocument ComposeSpecimen(const std::vector<SpecimenFace> &faces, const SpecimenContent &wanted,
                                 const std::function<bool()> &cancelled)
{
    SpecimenContent content = wanted;
    content.sample = Cut(content.sample, MostSampleCharacters);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setResolution(72);
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setTitle(SpecimenPdf::Title());
        writer.setCreator(QCoreApplication::applicationName());
        QPainter painter;
        if (!painter.begin(&writer))
            return {{}, SpecimenPdf::NoPdf()};
        const QRectF page(QPointF(0, 0), writer.pageLayout().paintRect(QPageLayout::Point).size());
        Pages pages(painter, page.adjusted(Margin, Margin, -Margin, -Margin));
        Fonts fonts{QGuiApplication::font(), QGuiApplication::font(), QGuiApplication::font()};
        fonts.name.setPointSizeF(14);
        fonts.name.setBold(true);
        fonts.facts.setPointSizeF(9);
        fonts.label.setPointSizeF(7);
        const std::size_t shown = std::min(faces.size(), MostSpecimenFaces);
        for (std::size_t i = 0; i < shown; ++i) {
            if (cancelled && cancelled())
                return {};
            if (i > 0)
                pages.Skip(EntryGap);
            DrawEntry(pages, writer, fonts, faces[i], content, cancelled);
        }
        if (faces.size() > shown) {
            pages.Skip(EntryGap);
            pages.Text(writer, fonts.facts, SpecimenPdf::LeftOut(int(faces.size() - shown)));
        }
        if (!painter.end())
            return {{}, SpecimenPdf::NoPdf()};
    }
    if (cancelled && cancelled())
        return {};
    return {buffer.data(), {}};
}

} // namespace typeglass
