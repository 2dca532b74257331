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
#include <string>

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
