// Hard limits of the imaging kernel.
#pragma once

#include <cstdint>

namespace svgf::imaging {

// Largest memory block handed out: far beyond any record or picture, and small
// enough that adding the block header can never overflow.
inline constexpr std::int64_t kMaxBlockBytes = std::int64_t{1} << 40;

// Largest bitmap storage: row sizes and image sizes travel in 32-bit fields of
// the host's records.
inline constexpr std::int64_t kMaxBitmapBytes = 0x7FFFFFFF;

// Largest storage: 4 bytes a pixel, so a 24-bit bitmap whose record sizes fit
// their 32-bit fields may need up to a third more than kMaxBitmapBytes.
inline constexpr std::int64_t kMaxStorageBytes = (kMaxBitmapBytes + 2) / 3 * 4;

// Largest side of one Cairo surface (Cairo's own bound): a device context
// over a larger bitmap has no surface of its own and is painted in tiles.
inline constexpr int kMaxSurfaceSide = 32767;

}  // namespace svgf::imaging
