// Hard limits of the coverage rasteriser, each with the reason it exists.
#pragma once

#include <cstddef>

namespace svgf::raster {

// Coordinates beyond this magnitude are held at it: no picture reaches that
// far, and differences of held values stay finite in double arithmetic.
inline constexpr double kMaxCoordinate = 1e150;
// Halvings of one curve while it is flattened: 2^16 pieces of a curve that
// crosses the focus box are far finer than any tolerance needs.
inline constexpr int kMaxCurveDepth = 16;
// Points that curves of one outline may add: beyond, further curves are
// taken as their chords, so that a flood of huge curves stays bounded work.
inline constexpr std::size_t kMaxCurvePoints = 1 << 20;
// Rows accumulated at once: the cell buffers stay small (a 32767-pixel-wide
// clip box needs 2 MiB) while edges are walked once per chunk.
inline constexpr int kChunkRows = 16;
// Widths of a clip box: Cairo's surfaces are at most this wide too.
inline constexpr int kMaxClipWidth = 32767;
// Dashes of one stroke: beyond this the rest is drawn solid, so that a
// pattern far finer than the outline stays bounded work.
inline constexpr std::size_t kMaxDashPieces = 1 << 18;
// Segments of one round join or cap: a quarter of a million pixels wide
// still stays within the tolerance.
inline constexpr int kMaxArcSteps = 1024;

// Edges of one outline held at once: a bigger outline is filled in parts of
// this many (about 15 MiB, twice while they are ordered), so that a path of
// millions of stroked segments stays within a bounded memory.
inline constexpr std::size_t kMaxPartEdges = 1 << 18;
// Cells held for an outline filled in parts (16 MiB): rows beyond are filled
// in further passes over the outline.
inline constexpr std::size_t kMaxPartCells = 1 << 22;

}  // namespace svgf::raster
