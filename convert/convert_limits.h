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

}  // namespace svgf::limits
