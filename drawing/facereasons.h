// Why a face cannot be loaded or drawn, in words for a window. Every part of
// the drawing layer says a reason through one of these, so that a reason
// reads the same wherever it shows.
#pragma once

#include "fontfiles/bitmapcomposites.h"
#include "fontfiles/bytesource.h"

#include <QString>

#include <cstdint>

namespace typeglass::reasons {

// "not a regular file", "larger than 256 MiB", or the system's reason
// ("Permission denied"); empty when the file was read. `maxSize` is the limit
// it was read with.
QString ReadProblem(const WholeFile &file, std::uint64_t maxSize);
// "cannot be read: " and ReadProblem.
QString CannotBeRead(const WholeFile &file, std::uint64_t maxSize);
QString EmptyFile();
QString TooLarge(std::uint64_t maxSize);
QString WebFont();
// A file that does not begin as a TrueType, OpenType or collection file does.
QString NotSfnt();
QString Damaged();
QString Unloadable();
QString NoSuchFace(int faceIndex, long faceCount);
QString EngineDidNotStart();
QString BadPixelSize(double pixelSize);
QString NoRoom();
QString NoneOfTheCharacters();
// The drawing stopped after its time: what is shown is all that was drawn.
QString TooLongToDraw();
// The drawing's worker stayed inside one call long past its time and was
// given up: nothing of that face is used again.
QString NeverFinished();

// What a limit left out of a drawing, one sentence each.
QString BitmapTooLarge(std::uint32_t width, std::uint32_t height, int ppem);
QString BitmapDamaged();
// A composite bitmap glyph beyond the walk's bounds (not Within).
QString CompositeBeyondBounds(CompositeState state);
QString OutlineTooFar();
QString TooManyLayers(unsigned layers, unsigned limit);
QString TooManyAxes(unsigned axes, unsigned limit);
QString LineCut();

// A sentence of what a limit left out in the form of a reason: its first
// letter in lower case, no full stop, as a frame shows reasons.
QString AsReason(const QString &sentence);

} // namespace typeglass::reasons
