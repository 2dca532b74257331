// What the main window shows of its selected font, as one value computed
// when the selection changes: the file, its full name, whether a font of that
// name is installed and how the installed files relate to this one, whether
// the file can be drawn and why not, and the drawn sample. Every view of the
// window shows this value; painting it touches no file.
#pragma once

#include "drawing/drawbudget.h"
#include "drawing/loadedface.h"
#include "ui/common/installedstate.h"

#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace typeglass {

struct FontSelection {
    std::string path;    // the file's full path; empty when nothing is selected
    std::string FileName; // as the font list shows it, no directory part
    int faceIndex = 0;
    std::string FontName; // read from the file once per selection
    InstalledState installed;
    // Why the file cannot be drawn, in words ("not a font file: ..."); empty
    // when it can.
    QString loadError;
    QImage sample; // the drawn sample; null when the file cannot be drawn
    // Why the face is drawn with a line of its own rather than the sample
    // text ("None of AaBbCc… is in this font; its own script, Arabic:");
    // empty when it draws the sample text.
    QString sampleNote;
    // Why the drawn sample shows nothing though the file is a font ("this
    // font has none of the sample text's characters"); empty otherwise.
    QString blankReason;
    // What the drawing layer's limits left out of the sample, a sentence each.
    QStringList notes;
    // The face loaded once for this selection, shared by every view of it
    // (the sample, the information window, a kept sample), and the bytes
    // it was loaded from; null when the file could not be read or loaded.
    std::shared_ptr<LoadedFace> face;
    std::shared_ptr<const FontBytes> file;

    bool IsEmpty() const { return path.empty(); }
    bool Drawable() const { return !IsEmpty() && loadError.isEmpty(); }
    // Why the sample frame shows words rather than the sample, in the form
    // of loadError; empty when it shows the sample.
    const QString &SampleReason() const { return loadError.isEmpty() ? blankReason : loadError; }
};

// What a worker reads of a selection: the file once, its face loaded from
// those bytes, its full name read from them, and its sample drawn with the
// line ChooseSampleLine gives for the sample text.
struct SelectionReading {
    std::shared_ptr<LoadedFace> face;
    std::shared_ptr<const FontBytes> file;
    std::string FontName;
    QString loadError;
    QImage sample;
    QString sampleNote;
    QString blankReason;
    QStringList notes;
};

// What a reading knows of the selection before its sample is drawn: the
// full name and the bytes it was read from (null when the file could not
// be read), enough to look up and compare its installed state meanwhile.
struct SelectionName {
    std::string FontName;
    std::shared_ptr<const FontBytes> file;
};

// What the worker of a selection has done before its installed state is
// known: the name, the sample drawn, then, when the installed files are to
// be compared, what the name alone tells.
using SelectionPart = std::variant<SelectionName, SelectionReading, InstalledLookup>;

// The parts of one selection's work done so far, kept on the worker for the
// window, which asks for them only when the work goes on for a while or is
// given up: a selection that is quick costs the window one call, its whole
// outcome. Any thread may use it.
class SelectionSoFar {
public:
    // On the worker: keeps a copy of `part`; false when the window watches
    // already, which must then be handed the part.
    bool Keep(const SelectionPart &part);
    // On the window's thread: every part kept so far, in the order done;
    // the parts after them are to be handed over as they come.
    std::vector<SelectionPart> Watch();

private:
    std::mutex m_lock;
    bool m_watched = false;
    std::vector<SelectionPart> m_parts;
};

// A selection read and drawn on one worker, with its installed state when
// it was asked for (null otherwise).
struct SelectionOutcome {
    SelectionReading reading;
    std::optional<InstalledLookup> lookup;
    std::optional<InstalledState> installed;
};

// Reads face `faceIndex` of the file at `path` and draws `text` in it, at
// `scale` device pixels to a frame pixel. `named`, when given, is told the
// name once, before the drawing starts.
SelectionReading ReadSelection(const std::string &path, int faceIndex, const QString &text, const QRect &sampleRect,
                               RenderingChoice rendering, DrawBudget &budget, qreal scale = 1,
                               const std::function<void(SelectionName)> &named = {});

// Draws `text` again in a selection's face, as ReadSelection does: the
// line chosen again from the bytes held.
void DrawSelectionSample(SelectionReading &reading, const QString &text, const QRect &sampleRect, DrawBudget &budget,
                         qreal scale = 1);

} // namespace typeglass
