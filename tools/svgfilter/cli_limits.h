// Bounds of what the command line takes and makes.
#pragma once

#include <cstdint>

namespace svgf::cli {

// A document read from standard input is held whole; as large as an image
// file the filter reads.
inline constexpr std::int64_t kMaxStdinBytes = std::int64_t{256} << 20;
// libpng refuses wider or taller pictures by default (its user limit).
inline constexpr std::int64_t kMaxPngSide = 1000000;
// The host's bitmap: rows of whole 32-bit words, below 2^31 bytes in all.
inline constexpr std::int64_t kMaxBitmapBytes = (std::int64_t{1} << 31) - 1;
// Cairo's image surfaces and its fixed-point coordinates end here; pictures
// painted by the CLI itself (a background, --stretch, PDF, PS, SVG) stay within.
inline constexpr std::int64_t kMaxCairoSide = 32767;
// --zoom and --dpi stay in a range where sizes remain sensible numbers.
inline constexpr double kMaxZoom = 10000;
inline constexpr double kMaxDpi = 100000;

}  // namespace svgf::cli
