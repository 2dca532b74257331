/*
 * Loads a font file, takes its face and name from the bytes and draws the sample, filling one
 * SelectionReading. SelectionSoFar holds finished parts under a lock until the window watches;
 * after that Keep refuses them and the worker hands them over itself.
 */
#include "ui/main/fontselection.h"

#include "drawing/renderings.h"
#include "fontfiles/namereader.h"
#include "texts/sampleline.h"

#include <utility>

namespace typeglass {

SelectionReading ReadSelection(const std::string &path, int faceIndex, const QString &text, const QRect &sampleRect,
                               RenderingChoice rendering, DrawBudget &budget, qreal scale,
                               const std::function<void(SelectionName)> &named)
{
    FaceLoad load = LoadedFace::FromFile(path, faceIndex, rendering);
    SelectionReading reading;
    reading.file = std::move(load.file);
    reading.face = std::move(load.face);
    reading.loadError = std::move(load.error);
    if (reading.file) {
        MemorySource bytes(*reading.file);
        NameReader names;
        names.ReadFontName(bytes, std::uint32_t(faceIndex));
        reading.FontName = names.FontName();
    }
    // Called even when the file could not be read; the name is then empty and the file null.
    if (named)
        named({reading.FontName, reading.file});
    // DrawSelectionSample dereferences the face and overwrites loadError, so without a face it is
    // skipped and the load's own error stays.
    if (reading.face)
        DrawSelectionSample(reading, text, sampleRect, budget, scale);
    return reading;
}

void DrawSelectionSample(SelectionReading &reading, const QString &text, const QRect &sampleRect, DrawBudget &budget,
                         qreal scale)
{
    // An empty text draws nothing, and so chooses nothing in its place.
    SampleLine line{text, {}, SampleLine::Source::SampleText};
    if (reading.file && !text.isEmpty())
        line = ChooseSampleLine(*reading.file, std::uint32_t(reading.face->FaceIndex()), text);
    SampleRendering drawn = RenderSample(*reading.face, line.text, sampleRect, budget, scale);
    reading.sampleNote = std::move(line.note);
    reading.sample = std::move(drawn.image);
    reading.loadError = std::move(drawn.error);
    reading.blankReason = std::move(drawn.blankReason);
    reading.notes = reading.face->LeftOut() + drawn.notes;
}

bool SelectionSoFar::Keep(const SelectionPart &part)
{
    const std::lock_guard guard(m_lock);
    if (m_watched)
        return false;
    m_parts.push_back(part);
    return true;
}

std::vector<SelectionPart> SelectionSoFar::Watch()
{
    // Setting the flag and taking the parts under one lock means a part is either returned here or
    // refused by Keep, never lost or given twice.
    const std::lock_guard guard(m_lock);
    m_watched = true;
    return std::exchange(m_parts, {});
}

} // namespace typeglass
