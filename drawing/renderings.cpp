#include "renderings.h"

#include "drawlimits.h"
#include "facequeries.h"
#include "facereasons.h"
#include "glyphpainter.h"
#include "textlayout.h"

#include "fontfiles/windowsmetrics.h"

#include FT_MULTIPLE_MASTERS_H
#include FT_TRUETYPE_TAGS_H

#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <vector>

namespace typeglass {

namespace {

// The main window's sample is black on white, whatever the desktop's colours.
constexpr QRgb Black = 0xFF000000;
constexpr QRgb White = 0xFFFFFFFF;

// The first `wanted` bytes of table `tag`, fewer when the table is shorter;
// empty when the face has no such table.
std::vector<std::uint8_t> TableStart(FT_Face face, FT_ULong tag, FT_ULong wanted)
{
    FT_ULong length = 0;
    if (FT_Load_Sfnt_Table(face, tag, 0, nullptr, &length) != 0)
        return {};
    length = std::min(length, wanted);
    std::vector<std::uint8_t> bytes(length);
    if (length == 0 || FT_Load_Sfnt_Table(face, tag, 0, bytes.data(), &length) != 0)
        return {};
    return bytes;
}

// A face's vertical metrics, in ems: the Windows ascent and the cell (ascent
// plus descent); a face without those metrics gives its own.
struct LineMetrics {
    double ascent = 0;
    double cell = 0;
};

std::optional<LineMetrics> LineMetricsOf(FT_Face face)
{
    const auto head = TableStart(face, TTAG_head, HeadTable::unitsPerEm + 2);
    const auto os2 = TableStart(face, TTAG_OS2, Os2Table::usWinDescent + 2);
    if (const auto metrics = ReadWindowsMetrics(ByteReader(head), ByteReader(os2)))
        return LineMetrics{double(metrics->winAscent) / metrics->unitsPerEm, double(metrics->CellHeight()) / metrics->unitsPerEm};
    const int cell = face->ascender - face->descender;
    if (cell <= 0 || face->units_per_EM == 0)
        return std::nullopt;
    return LineMetrics{double(face->ascender) / face->units_per_EM, double(cell) / face->units_per_EM};
}

// The em square set, and how the picture scales the face's pixels: a face of
// bitmaps alone is set to its strike nearest above the size asked for (its
// largest when none is), to be scaled.
struct SetSize {
    double scale = 1;
    std::optional<int> strike;
};

std::optional<SetSize> SetPixelSize(FT_Face face, double pixelSize)
{
    if (!(pixelSize > 0 && pixelSize <= limits::MaxPixelSize))
        return std::nullopt;
    if (FT_IS_SCALABLE(face)) {
        if (FT_Set_Char_Size(face, 0, FT_F26Dot6(std::lround(pixelSize * 64)), 72, 72) != 0)
            return std::nullopt;
        return SetSize{};
    }
    int best = -1;
    const auto ppem = [face](int strike) { return face->available_sizes[strike].y_ppem / 64.0; };
    for (int strike = 0; strike < face->num_fixed_sizes; ++strike) {
        if (ppem(strike) <= 0)
            continue;
        const bool fits = ppem(strike) >= pixelSize;
        if (best < 0 || (fits && (ppem(best) < pixelSize || ppem(strike) < ppem(best)))
            || (!fits && ppem(best) < pixelSize && ppem(strike) > ppem(best)))
            best = strike;
    }
    if (best < 0 || FT_Select_Size(face, best) != 0)
        return std::nullopt;
    return SetSize{pixelSize / ppem(best), best};
}

// Sets every axis of a variable face to its value in `settings`, clamped to
// the axis's range, and the others to their defaults. A face that does not
// vary, or whose variations are left out, has nothing to set.
bool ApplyVariations(FaceEngine &engine, const QList<AxisSetting> &settings)
{
    FT_Face face = engine.face.get();
    if (!engine.variable)
        return true;
    FT_MM_Var *variations = nullptr;
    if (FT_Get_MM_Var(face, &variations) != 0)
        return false;
    std::vector<FT_Fixed> coordinates(variations->num_axis);
    for (FT_UInt i = 0; i < variations->num_axis; ++i) {
        const FT_Var_Axis &axis = variations->axis[i];
        FT_Fixed value = axis.def;
        for (const AxisSetting &setting : settings) {
            if (setting.tag == TagString(std::uint32_t(axis.tag)) && std::isfinite(setting.value))
                value = std::max(axis.minimum, std::min(axis.maximum, FT_Fixed(std::lround(std::clamp(setting.value, -32768.0, 32767.0) * 65536))));
        }
        coordinates[i] = value;
    }
    FT_Done_MM_Var(engine.library.get(), variations);
    return FT_Set_Var_Design_Coordinates(face, FT_UInt(coordinates.size()), coordinates.data()) == 0;
}

// How a drawing of glyphs ended.
enum class Drawn { Done, Damaged, OutOfTime };

// A glyph of a text set in one line, in whole pixels of the picture: every
// advance and offset raqm gives (in 64ths of the face's pixels) is rounded,
// so a run looks the same wherever on the line it falls.
struct PlacedGlyph {
    unsigned index = 0;
    qsizetype character = 0; // the first code point of its cluster, an index into the text
    QPoint offset;
    QPoint advance;
};

// A text set in one line, its glyphs in visual order; nullopt when the face
// cannot set it.
using SetLine = std::optional<std::vector<PlacedGlyph>>;

// Characters shaping could only turn into missing-glyph boxes are not
// shaped: each is the face's box.
SetLine MissingBoxes(const QList<uint> &characters, GlyphPainter &painter)
{
    const GlyphPainter::Loaded loaded = painter.Load(0);
    if (loaded == GlyphPainter::Loaded::Missing && painter.MustLoadEveryGlyph())
        return std::nullopt;
    std::vector<PlacedGlyph> glyphs;
    if (loaded != GlyphPainter::Loaded::Ready)
        return glyphs;
    const int advance = int(std::lround(painter.Advance() / 64.0));
    for (qsizetype i = 0; i < characters.size(); ++i)
        glyphs.push_back({0, i, {}, QPoint(advance, 0)});
    return glyphs;
}

SetLine SetInOneLine(FaceEngine &engine, const QList<uint> &characters, const QList<FeatureSetting> &features,
                     GlyphPainter &painter)
{
    FT_Face face = engine.face.get();
    if (OnlyMissingGlyphs(face, characters))
        return MissingBoxes(characters, painter);
    const TextLayout layout = LayOut(face, characters, AdvanceFlags(LoadOptionsFor(engine.rendering).loadFlags), features);
    if (!layout)
        return std::nullopt;
    std::size_t count = 0;
    const raqm_glyph_t *glyphs = raqm_get_glyphs(layout.get(), &count);
    if (!glyphs && count > 0)
        return std::nullopt;
    const auto pixels = [&painter](long sixtyFourths) { return int(std::lround(sixtyFourths * painter.Scale() / 64.0)); };
    std::vector<PlacedGlyph> placed;
    placed.reserve(count);
    for (const raqm_glyph_t &glyph : std::span(glyphs, count)) {
        const qsizetype character = std::min<qsizetype>(qsizetype(glyph.cluster), std::max<qsizetype>(characters.size() - 1, 0));
        placed.push_back({glyph.index, character, QPoint(pixels(glyph.x_offset), -pixels(glyph.y_offset)),
                          QPoint(pixels(glyph.x_advance), -pixels(glyph.y_advance))});
    }
    return placed;
}

// Which glyphs one line shows: those of its characters [first, last), in
// the visual order of the whole text, and how wide they are together.
struct LineOfText {
    qsizetype first = 0;
    qsizetype last = 0;
    int width = 0;
};

// Draws the glyphs of `line` with the pen starting at `origin`, on the
// baseline. A glyph whose origin lies beyond the picture by more than half
// the reach an outline is allowed is passed over, so that a line longer than
// its picture costs nothing past its edge: only an outline reaching further
// than the limit could have shown in it, and such a one is not drawn anyway.
Drawn DrawGlyphs(const std::vector<PlacedGlyph> &glyphs, const LineOfText &line, GlyphPainter &painter, QPoint origin,
                 double pixelSize, const QSize &picture, DrawBudget &budget)
{
    const int reach = int(std::ceil((limits::OutlineReachEms * pixelSize + limits::OutlineReachPixels) / 2));
    QPoint pen = origin;
    for (const PlacedGlyph &glyph : glyphs) {
        if (glyph.character < line.first || glyph.character >= line.last)
            continue;
        if (budget.Spent())
            return Drawn::OutOfTime;
        const QPoint at = pen + glyph.offset;
        pen += glyph.advance;
        if (at.x() < -reach || at.x() > picture.width() + reach)
            continue;
        switch (painter.Load(glyph.index)) {
        case GlyphPainter::Loaded::Ready:
            if (!painter.Draw(at, budget))
                return Drawn::Damaged;
            break;
        case GlyphPainter::Loaded::Missing:
            if (painter.MustLoadEveryGlyph())
                return Drawn::Damaged;
            break;
        case GlyphPainter::Loaded::LeftOut:
            break;
        }
    }
    return budget.Spent() ? Drawn::OutOfTime : Drawn::Done;
}

// The advance of each code point of the text: its cluster's glyphs count
// for its first code point, the others for nothing. `starts` marks the code
// points a cluster starts at.
std::vector<int> AdvancesByCharacter(const std::vector<PlacedGlyph> &glyphs, qsizetype characters, std::vector<bool> &starts)
{
    std::vector<int> advances(std::size_t(characters), 0);
    starts.assign(std::size_t(characters) + 1, false);
    starts.back() = true;
    for (const PlacedGlyph &glyph : glyphs) {
        advances[std::size_t(glyph.character)] += glyph.advance.x();
        starts[std::size_t(glyph.character)] = true;
    }
    return advances;
}

// The text broken into lines no wider than `width` where it can be: at the
// line-break opportunities Unicode gives, and within a word only where the
// word alone is wider. White space at a line's end takes no room on it.
std::vector<LineOfText> BreakIntoLines(const QString &text, const QList<uint> &characters,
                                       const std::vector<PlacedGlyph> &glyphs, int width)
{
    const qsizetype count = characters.size();
    std::vector<bool> clusterStarts;
    const std::vector<int> advances = AdvancesByCharacter(glyphs, count, clusterStarts);
    std::vector<long long> before(std::size_t(count) + 1, 0); // the advance of the code points before each
    for (qsizetype i = 0; i < count; ++i)
        before[std::size_t(i) + 1] = before[std::size_t(i)] + advances[std::size_t(i)];
    // Break opportunities, as code point indices, and which of them must break.
    std::vector<std::pair<qsizetype, bool>> opportunities;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
    qsizetype codePoint = 0;
    qsizetype unit = 0;
    for (qsizetype boundary = finder.toNextBoundary(); boundary > 0; boundary = finder.toNextBoundary()) {
        for (; unit < boundary; ++unit)
            if (!text.at(unit).isLowSurrogate())
                ++codePoint;
        opportunities.emplace_back(codePoint, finder.boundaryReasons().testFlag(QTextBoundaryFinder::MandatoryBreak));
    }
    if (opportunities.empty() || opportunities.back().first != count)
        opportunities.emplace_back(count, true);
    const auto endOfInk = [&](qsizetype first, qsizetype last) {
        while (last > first && QChar::isSpace(char32_t(characters[last - 1])))
            --last;
        return last;
    };
    const auto widthOf = [&](qsizetype first, qsizetype last) { return int(before[std::size_t(last)] - before[std::size_t(first)]); };
    std::vector<LineOfText> lines;
    std::size_t next = 0;
    for (qsizetype start = 0; start < count;) {
        qsizetype end = -1;
        while (next < opportunities.size() && opportunities[next].first <= start)
            ++next;
        std::size_t taken = next;
        for (; taken < opportunities.size(); ++taken) {
            const auto [at, mandatory] = opportunities[taken];
            if (widthOf(start, endOfInk(start, at)) > width)
                break;
            end = at;
            if (mandatory)
                break;
        }
        if (end < 0) {
            // A word wider than the line alone breaks between its clusters,
            // after one at least.
            const qsizetype wordEnd = next < opportunities.size() ? opportunities[next].first : count;
            for (qsizetype at = start + 1; at <= wordEnd; ++at) {
                if (!clusterStarts[std::size_t(at)])
                    continue;
                if (end >= 0 && widthOf(start, at) > width)
                    break;
                end = at;
            }
            if (end < 0)
                end = wordEnd > start ? wordEnd : count;
        }
        const qsizetype ink = endOfInk(start, end);
        lines.push_back({start, ink, widthOf(start, ink)});
        start = end;
    }
    return lines;
}

// Draws `text` with an em square of `pixelSize` pixels, the pen starting on
// the baseline at `origin`, into `rendering`'s image.
void DrawText(FaceEngine &engine, const QString &text, double pixelSize, const QList<FeatureSetting> &features,
              QPoint origin, Rendering &rendering, DrawBudget &budget)
{
    const auto size = SetPixelSize(engine.face.get(), pixelSize);
    if (!size) {
        rendering = {QImage(), reasons::BadPixelSize(pixelSize), {}};
        return;
    }
    GlyphPainter painter(engine, pixelSize, size->scale, size->strike, Black, rendering.image);
    const QList<uint> characters = text.toUcs4();
    const SetLine glyphs = SetInOneLine(engine, characters, features, painter);
    Drawn drawn = Drawn::Damaged;
    if (glyphs)
        drawn = budget.Spent() ? Drawn::OutOfTime
                               : DrawGlyphs(*glyphs, {0, characters.size(), 0}, painter, origin, pixelSize, rendering.image.size(), budget);
    rendering.notes = painter.Notes();
    if (drawn == Drawn::Damaged)
        rendering = {QImage(), reasons::Damaged(), rendering.notes};
    else if (drawn == Drawn::OutOfTime)
        rendering = {QImage(), reasons::TooLongToDraw(), rendering.notes};
}

QImage BlankImage(const QSize &size, QRgb ground)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(ground);
    return image;
}

// Whether no pixel of the drawing differs from the ground it started as.
bool IsBlank(const QImage &image, QRgb ground)
{
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        if (!std::all_of(line, line + image.width(), [ground](QRgb pixel) { return (pixel & 0xFFFFFF) == (ground & 0xFFFFFF); }))
            return false;
    }
    return true;
}

// Whether the face maps none of the characters of `text` that would show
// ink; false for a text of white space alone.
bool MapsNoneOf(const LoadedFace &face, const QString &text)
{
    bool inked = false;
    for (const char32_t character : text.toStdU32String()) {
        if (QChar::isSpace(character) || QChar::category(character) == QChar::Other_Control
            || QChar::category(character) == QChar::Other_Format)
            continue;
        inked = true;
        if (GlyphOf(face, character).glyphId != 0)
            return false;
    }
    return inked;
}

// Why a drawing of `text` that shows nothing shows nothing: the limits left
// its glyphs out, or the face has none of its characters. Empty when it
// shows something, or when the text has nothing to show.
QString BlankReason(const LoadedFace &face, const QString &text, const Rendering &rendering, QRgb ground)
{
    if (text.isEmpty() || rendering.image.isNull() || !IsBlank(rendering.image, ground))
        return {};
    if (!rendering.notes.isEmpty())
        return reasons::AsReason(rendering.notes.front());
    if (MapsNoneOf(face, text))
        return reasons::NoneOfTheCharacters();
    return {};
}

} // namespace

SampleRendering RenderSample(const LoadedFace &face, const QString &text, const QRect &sampleRect, DrawBudget &budget,
                             qreal scale)
{
    SampleRendering rendering;
    rendering.image = BlankImage((QSizeF(sampleRect.size()) * scale).toSize(), White);
    if (rendering.image.isNull()) {
        rendering.error = reasons::NoRoom();
        return rendering;
    }
    // A space draws no ink, yet tells whether the face can be drawn.
    const QString drawn = text.isEmpty() ? QStringLiteral(" ") : text;
    {
        const LoadedFace::LockedEngine use = face.Lock();
        const auto metrics = LineMetricsOf(use->face.get());
        if (!metrics || !ApplyVariations(*use, {})) {
            rendering.image = QImage();
            rendering.error = reasons::Damaged();
            return rendering;
        }
        const double pixelSize = SampleCellHeight * scale / metrics->cell;
        const QPoint origin(int(std::lround((SampleOriginX - sampleRect.left()) * scale)),
                            int(std::lround((SampleOriginY - sampleRect.top()) * scale + pixelSize * metrics->ascent)));
        DrawText(*use, drawn, pixelSize, {}, origin, rendering, budget);
    }
    if (rendering.image.isNull())
        return rendering;
    if (text.isEmpty())
        rendering.image.fill(White);
    else
        rendering.blankReason = BlankReason(face, text, rendering, White);
    rendering.image.setDevicePixelRatio(scale);
    return rendering;
}

LineRendering RenderLine(const LoadedFace &face, const QString &text, double pixelSize, const QList<FeatureSetting> &features,
                         const QList<AxisSetting> &variations, const LineSetting &setting, DrawBudget &budget)
{
    const auto failed = [](const QString &error, const QStringList &notes = {}) {
        LineRendering rendering;
        rendering.error = error;
        rendering.notes = notes;
        return rendering;
    };
    LineRendering rendering;
    {
        const LoadedFace::LockedEngine use = face.Lock();
        const auto metrics = LineMetricsOf(use->face.get());
        if (!metrics)
            return failed(reasons::Damaged());
        if (!ApplyVariations(*use, variations))
            return failed(reasons::Damaged());
        const auto size = setting.width > 0 ? SetPixelSize(use->face.get(), pixelSize) : std::nullopt;
        if (!size)
            return failed(reasons::BadPixelSize(pixelSize));
        // The painter draws into the picture once it is made; until then it
        // only loads the glyphs that set the text.
        QImage picture;
        GlyphPainter painter(*use, pixelSize, size->scale, size->strike, setting.colours.text, picture);
        const QList<uint> characters = text.toUcs4();
        const SetLine glyphs = SetInOneLine(*use, characters, features, painter);
        if (!glyphs)
            return failed(reasons::Damaged(), painter.Notes());
        std::vector<LineOfText> lines;
        if (setting.wrap) {
            lines = BreakIntoLines(text, characters, *glyphs, setting.width);
        } else {
            int width = 0;
            for (const PlacedGlyph &glyph : *glyphs)
                width += glyph.advance.x();
            lines.push_back({0, characters.size(), width});
        }
        if (lines.empty())
            lines.push_back({});
        const int lineHeight = int(std::min(std::ceil(pixelSize * metrics->cell), 4 * limits::MaxPixelSize));
        int width = setting.width;
        if (!setting.cut) {
            for (const LineOfText &line : lines)
                width = std::max(width, line.width);
        }
        // A picture past the limit keeps its first lines, each cut at the
        // limit's width; a line right to left keeps its start, on the right.
        const long long most = limits::MaxLinePixels;
        const bool cut = std::ceil(double(width) * lineHeight) * double(lines.size()) > double(most);
        width = int(std::min<long long>(width, std::max<long long>(setting.width, most / lineHeight)));
        lines.resize(std::clamp<std::size_t>(std::size_t(most / (std::int64_t(width) * lineHeight)), 1, lines.size()));
        picture = BlankImage(QSize(width, lineHeight * int(lines.size())), setting.colours.ground);
        if (picture.isNull())
            return failed(reasons::BadPixelSize(pixelSize));
        const bool rightToLeft = text.isRightToLeft();
        const int ascent = int(std::lround(pixelSize * metrics->ascent));
        Drawn drawn = Drawn::Done;
        for (std::size_t i = 0; i < lines.size() && drawn == Drawn::Done; ++i) {
            const QPoint origin(rightToLeft ? width - lines[i].width : 0, int(i) * lineHeight + ascent);
            drawn = DrawGlyphs(*glyphs, lines[i], painter, origin, pixelSize, picture.size(), budget);
        }
        rendering.notes = painter.Notes();
        if (cut)
            rendering.notes << reasons::LineCut();
        if (drawn == Drawn::Damaged)
            return failed(reasons::Damaged(), rendering.notes);
        if (drawn == Drawn::OutOfTime)
            return failed(reasons::TooLongToDraw(), rendering.notes);
        rendering.image = std::move(picture);
    }
    rendering.blankReason = BlankReason(face, text, rendering, setting.colours.ground);
    return rendering;
}

Rendering RenderGlyphCell(const LoadedFace &face, char32_t character, int cellPixels, const DrawColours &colours,
                          DrawBudget &budget)
{
    const LoadedFace::LockedEngine use = face.Lock();
    FT_Face ftFace = use->face.get();
    const auto metrics = LineMetricsOf(ftFace);
    if (!metrics)
        return {QImage(), reasons::Damaged(), {}};
    const double pixelSize = cellPixels * 0.8 / metrics->cell;
    if (cellPixels <= 0 || cellPixels > limits::MaxPixelSize || !ApplyVariations(*use, {}))
        return {QImage(), reasons::BadPixelSize(cellPixels), {}};
    const auto size = SetPixelSize(ftFace, pixelSize);
    if (!size)
        return {QImage(), reasons::BadPixelSize(cellPixels), {}};
    Rendering rendering{BlankImage(QSize(cellPixels, cellPixels), colours.ground), QString(), {}};
    GlyphPainter painter(*use, pixelSize, size->scale, size->strike, colours.text, rendering.image);
    const GlyphPainter::Loaded loaded = painter.Load(FT_Get_Char_Index(ftFace, FT_ULong(character)));
    if (loaded != GlyphPainter::Loaded::Ready) {
        rendering.notes = painter.Notes();
        if (loaded == GlyphPainter::Loaded::Missing && painter.MustLoadEveryGlyph())
            return {QImage(), reasons::Damaged(), rendering.notes};
        return rendering;
    }
    const int advance = int(std::lround(painter.Advance() / 64.0));
    const double top = (cellPixels - pixelSize * metrics->cell) / 2;
    const QPoint origin((cellPixels - advance) / 2, int(std::lround(top + pixelSize * metrics->ascent)));
    const bool drawn = painter.Draw(origin, budget);
    rendering.notes = painter.Notes();
    if (!drawn)
        return {QImage(), reasons::Damaged(), rendering.notes};
    return rendering;
}

} // namespace typeglass
