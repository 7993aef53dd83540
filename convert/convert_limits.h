// Hard limits of the conversion, each with the reason it exists.
#pragma once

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

// Work that drawing content again may do in one conversion: every record
// drawn inside a `use` or a marker and every object that makes count one.
// Nested `use` elements multiply (ten of ten of ten ...), so a small file
// could otherwise ask for billions of objects; beyond this the conversion
// ends with -1. A million is about half a million objects (a scatter plot
// of that many markers), made in under half a second.
inline constexpr std::int64_t kMaxInstancedObjects = 1'000'000;
// Instances nested in instances (a `use` of content holding a `use`, a
// marker on a marker's content) and groups inside them: content deeper than
// this is not drawn, so that a long chain of references cannot exhaust the
// stack.
inline constexpr int kMaxInstanceNesting = 256;

// Documents shown as images: how deep they may nest, and how many one load
// may open in all (each may show others, so the count bounds the work a
// small file can ask for).
inline constexpr std::int32_t kMaxImageDocumentDepth = 8;
inline constexpr std::int32_t kMaxImageDocuments = 64;
// Pixels of the picture that a document shown as an image is painted into,
// and of a sliced picture's visible part.
inline constexpr std::int64_t kMaxImagePaintPixels = std::int64_t{16} << 20;

}  // namespace svgf::limits
