// Hard limits of the conversion, each with the reason it exists.
#pragma once

#include <cstddef>
#include <cstdint>

namespace svgf::limits {

// Bezier pieces of one arc: a sweep beyond 12 quarter turns is cut off there,
// so that a huge angle cannot make one arc arbitrarily long.
inline constexpr int kMaxArcPieces = 12;
// Points of one object record: the records count points in int32.
inline constexpr std::int64_t kMaxObjectPoints = 0x7FFFFFF0 / 32;
// Bytes of a picture file that an image names: read whole into memory, and
// the file may be one the document's author chose to make large.
inline constexpr std::int64_t kMaxImageFileBytes = std::int64_t{256} << 20;
// Pixels of all the pictures one conversion decodes (each picture once,
// however often it is shown): two of the largest pictures the file-format
// library decodes, 800 MB of storage at 4 bytes a pixel. A document naming
// many large pictures could otherwise take gigabytes; past it -1.
inline constexpr std::int64_t kMaxDecodedPixels = 200'000'000;

// Points of the line one textPath sets its text along, after its curves
// are cut into straight pieces: as the vector kernel bounds it.
inline constexpr std::int64_t kMaxTextPathPoints = 1024 * 1024;
// Objects one conversion may make from content that the document does not
// spell out where it stands: every record an instance (a `use` or a marker)
// walks, so that instances of empty groups are bounded too, and everything
// it makes (shapes, glyph and text objects, pictures, groups), every clip
// outline and clip end mark, and every character drawn away from where it
// stands (in an instance or through a `tref`) once more. Nested
// `use` elements multiply (ten of ten of ten ...), so a small file could
// otherwise ask for billions of objects; beyond this the conversion ends
// with -1. A million is about half a million objects (a scatter plot of
// that many markers), made in under half a second and about 400 MB.
inline constexpr std::int64_t kMaxConvertedObjects = 1'000'000;
// What each record of the table may make where it stands, on top of the
// bound above: its object, the group the walk starts after it, a group
// placement and a clip end mark. A text's own characters add one each (one
// glyph object a character at most).
inline constexpr std::int64_t kObjectsPerRecord = 4;
// Points of all the objects of one conversion, wherever they come from: a
// 100,000-point path drawn ten thousand times through nested `use`s would
// otherwise ask for a billion points (28 GB of records). 32 M points are
// two of the largest paths, about 600 MB once the drawing holds them (17
// bytes a point and its kind) and a second of work; twice as many would
// take over a gigabyte.
inline constexpr std::int64_t kMaxConvertedPoints = std::int64_t{32} << 20;
// Instances nested in instances (a `use` of content holding a `use`, a
// marker on a marker's content) and groups inside them: content deeper than
// this is not drawn, so that a long chain of references cannot exhaust the
// stack.
inline constexpr int kMaxInstanceNesting = 256;
// Gradients an href chain is followed through: real chains are two or three
// long, and the bound ends a long one without a search.
inline constexpr std::size_t kMaxGradientHrefSteps = 32;
// Stops of one gradient, as many as the vector kernel takes.
inline constexpr std::size_t kMaxGradientStops = 65536;

// Documents shown as images: how deep they may nest, and how many one load
// may open in all (each may show others, so the count bounds the work a
// small file can ask for).
inline constexpr std::int32_t kMaxImageDocumentDepth = 4;
inline constexpr std::int32_t kMaxImageDocuments = 64;
// Pixels of the picture that a document shown as an image is painted into,
// and of a sliced picture's visible part.
inline constexpr std::int64_t kMaxImagePaintPixels = std::int64_t{16} << 20;

// Primitives of one filter and numbers of one primitive, as many as the
// vector kernel takes; the sides of a convolution kernel within the
// kernel's 256 entries.
inline constexpr std::int32_t kMaxFilterPrimitives = 256;
inline constexpr std::int32_t kMaxFilterValues = 4096;
inline constexpr double kMaxFilterKernelSide = 256;
// Masks drawn inside the content of masks: content deeper than this draws
// no further mask, so that masks referring to each other end.
inline constexpr int kMaxMaskNesting = 8;
// Clip paths intersected for one element (clipped groups around it, clip
// paths on clip paths and on their children): each level is a region of
// its own and a layer while the element is painted.
inline constexpr int kMaxClipNesting = 16;
// Patterns whose content is painted with patterns, inside each other: a
// shape deeper than this paints no pattern, so that patterns that refer to
// each other end, and a tile holds at most this many tiles inside it.
inline constexpr int kMaxPatternNesting = 8;
// Tiles made for one conversion: each shape whose pattern sits at its own
// place or box gets one (shapes alike share it), and each holds a copy of
// the pattern's content.
inline constexpr std::size_t kMaxPatternTiles = 4096;

}  // namespace svgf::limits
