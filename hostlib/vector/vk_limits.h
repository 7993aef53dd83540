// Hard limits of the vector kernel, each with the reason it exists.
#pragma once

#include <cstddef>
#include <cstdint>

namespace svgf::vk {

// Points of one object: 16 million points are far beyond any real drawing and
// keep a copy (28 bytes a point) well inside what a 32-bit host can address.
inline constexpr std::int32_t kMaxObjectPoints = 16 * 1024 * 1024;
// Bytes of one text object: a text is one laid-out line of glyphs.
inline constexpr std::size_t kMaxTextBytes = 1024 * 1024;
// Objects in one drawing: identifiers are positive 32-bit integers.
inline constexpr std::int32_t kMaxObjects = 0x7FFFFFFE;
// Paint threads of one paint call: more bands than cores only adds overhead.
inline constexpr unsigned kMaxBands = 64;
// Rows of one band at least: thinner bands repeat each object's set-up cost
// more often than they gain in parallel rasterisation.
inline constexpr int kMinBandRows = 16;
// Device font size above which glyphs are filled as paths rather than through
// glyph masks, so that a huge text never asks for a huge mask.
inline constexpr double kMaxMaskGlyphPixels = 256.0;
// Fallback faces tried per family list for characters its face lacks: a
// bound on the faces a drawing opens, well above what one script needs.
inline constexpr int kMaxFallbackFaces = 64;
// Points of the line one text is set along: far more than any curve a
// text follows needs, and a bound on the copy (40 bytes a point) it keeps.
inline constexpr std::int32_t kMaxTextPathPoints = 1024 * 1024;
// Items of one kernel list: the count is a signed 32-bit field.
inline constexpr std::int32_t kMaxListItems = 0x7FFFFFFF;
// Dashes of one stroke: beyond this the pattern is far finer than the stroke
// is long and the stroke is drawn solid, so that dashing stays bounded work.
inline constexpr double kMaxStrokeDashes = 100000;
// Segments of one outline above which painting it takes a lock shared by the
// bands: an outline of millions of segments costs hundreds of bytes each
// while it is rasterised, and bands doing that at once multiply the peak.
inline constexpr std::size_t kMaxConcurrentOutlineSegments = 65536;
// Bezier pieces of one elliptic curve: sweeps are cut into quarter turns.
inline constexpr int kMaxArcPieces = 4;
// Stops of one gradient: far beyond any real gradient, and a bound on what a
// paint record copies.
inline constexpr std::int32_t kMaxGradientStops = 65536;
// Stops of one gradient handed to Cairo, which inserts each with a search
// from the first (n stops cost n * n steps: seconds for 65536 stops, for
// every object filled): a longer list is sampled at this many even steps,
// finer than any pixel of a gradient spanning fewer pixels.
inline constexpr std::int32_t kMaxPaintedStops = 1024;
// Entries of one dash array, for the same reason.
inline constexpr std::int32_t kMaxDashEntries = 65536;
// Clip regions that one clip lies within, or that its outlines take part
// within, one inside the other: each level is a coverage layer while an
// object is drawn through it, so the depth bounds the layers of one clip.
inline constexpr int kMaxClipNesting = 32;
// Nesting of paint groups: each level is a layer while it is drawn, so the
// depth bounds the layers one band holds at once.
inline constexpr std::uint8_t kMaxPaintGroupDepth = 64;
// Primitives of one filter, and numbers of one primitive (kernels, tables,
// matrices): real filters have a handful; the bounds keep a hostile one's
// set-up small. The work of each primitive is bounded by the pixels of the
// filter region within the picture.
inline constexpr std::int32_t kMaxFilterPrimitives = 256;
inline constexpr std::int32_t kMaxFilterValues = 4096;
// Filtered groups whose layers reach beyond their band by more than this
// many pixels (a tile, a huge blur) are filtered over their whole region
// instead, which every band then repeats.
inline constexpr double kMaxFilterMargin = 4096;
// Pattern tiles: painted inside each other at most this deep (content that
// paints with patterns); a side of at most this many pixels (a tile that
// would be larger on the device is painted coarser and scaled up); and the
// pixels of all tiles of one paint together, past which further tiles are
// painted at no more than kMinTileSide a side, so that a drawing of many
// shapes each with its own large tile stays within about 256 MB.
inline constexpr int kMaxTileDepth = 8;
inline constexpr int kMaxTileSide = 2048;
inline constexpr double kMaxTilePixels = 64.0 * 1024 * 1024;
inline constexpr int kMinTileSide = 32;
// Bytes of a text object's language tag: registered tags are far shorter.
inline constexpr int kMaxLanguageTag = 64;

}  // namespace svgf::vk
