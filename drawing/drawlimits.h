// The drawing layer's limits: how much work any one file can ask of it. A
// size, a layer count or an outline's reach that a file declares is a claim,
// not bytes, so each is bounded here; what a limit leaves out is said in
// words where it bites (facereasons.h).
#pragma once

#include <chrono>
#include <cstddef>

namespace typeglass::limits {

// The largest em square drawn, in pixels.
constexpr double MaxPixelSize = 2000;
// The most pixels one drawing of a specimen's line takes, its wrapped lines
// together: a long text at a large size would otherwise ask for an image of
// any size.
constexpr long long MaxLinePixels = 24LL << 20;
// The work a drawing may take before it stops between glyphs: a real face
// draws a line in milliseconds.
constexpr std::chrono::milliseconds DrawingTime{1000};
// Colour layers drawn for one glyph: real colour fonts use tens, a few
// hundred in their most detailed glyphs.
constexpr unsigned MaxColourLayers = 1000;
// Variation axes a face may have and still be drawn varied: real variable
// fonts have up to about fifteen. A face with more is drawn at its default.
constexpr unsigned MaxAxes = 64;
// How far beyond the drawing an outline may reach, in ems of the size drawn
// (plus a few pixels): further, its rasterisation would walk that whole
// length however little of it shows.
constexpr double OutlineReachEms = 8;
constexpr double OutlineReachPixels = 64;
// Memory a face's engine may allocate: a decoded bitmap, a table's copy. A
// claim beyond it fails in the engine as if memory ran out, and the glyph or
// face is said to be damaged.
constexpr std::size_t EngineMemory = std::size_t(192) << 20;
// The lists a face offers the user (features, axes, named styles): the rest
// are counted, not listed.
constexpr int MaxListedFeatures = 200;
constexpr int MaxListedAxes = 64;
constexpr int MaxListedInstances = 200;

} // namespace typeglass::limits
