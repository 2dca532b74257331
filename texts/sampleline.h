// Which line a face is drawn with, the same choice in every view: the
// sample text the user asked for while the face has any of it (its boxes
// then tell what is missing), and otherwise a line of the face's own, with
// a short note saying why.
#pragma once

#include "fontfiles/charactermap.h"
#include "fontfiles/facesummary.h"

#include <QString>

#include <cstdint>
#include <span>

namespace typeglass {

struct SampleLine {
    enum class Source {
        SampleText,    // the face maps some of the sample text
        OwnSampleText, // the face's own sample text (name ID 19), all of which it maps
        OwnScript,     // letters of the script it has most characters of
        Emoji,         // emoji it maps: most of its characters are emoji
        OwnCharacters, // characters of the block it maps most of (symbols, digits)
        Unmapped,      // the sample text, though the face maps none of it: it has nothing of its own to show
    };
    QString text;   // the line to draw
    QString note;   // what happened, in the window's words, ending in a colon; empty for SampleText and Unmapped
    Source source = Source::SampleText;
};

// How many letters a line of the face's own script or emoji holds.
constexpr int OwnLineLetters = 12;

// The line to draw `sampleText` with in a face of the characters `map`
// holds and the sample text `ownSampleText` (name ID 19; empty when it has
// none). Spaces, controls and invisible characters count as neither mapped
// nor missing. A sample text that holds nothing else is kept as it is.
// In this order:
// - the sample text, when the face maps at least one of its characters;
// - the face's own sample text, its spaces and line breaks made single
//   spaces, when it maps every character of it;
// - emoji it maps, from the smileys on, when most of its characters are
//   emoji;
// - the exemplar letters of its script's likely language that it maps
//   (ExemplarLetters), a capital before its small letter in a script of
//   two cases, a space between them unless the script is written without
//   spaces; or the first letters it maps of that script where ICU has no
//   exemplars;
// - the first visible characters of the Unicode block it maps most of;
// - the sample text (Unmapped).
// Cheap: the exemplars are looked up once per script. Safe to call from
// several threads at once.
SampleLine ChooseSampleLine(const CharacterMap &map, const QString &ownSampleText, const QString &sampleText);
// The same for a face's facts, as the sheet reads them.
SampleLine ChooseSampleLine(const FaceSummary &face, const QString &sampleText);
// The same for face `face` of a font file held in memory: its character map
// read where it lies in those bytes, and its own sample text through the
// name reader only when the face lacks the sample text. For a view that
// holds the file it draws from (the main window, compare, Keep, the
// thumbnailer). A face that cannot be read maps nothing.
SampleLine ChooseSampleLine(std::span<const std::uint8_t> file, std::uint32_t face, const QString &sampleText);

} // namespace typeglass
