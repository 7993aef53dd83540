// Hard limits of the file-format library.
#pragma once

#include <cstdint>

namespace svgf::fileformat {

// Largest picture file read whole into memory.
inline constexpr std::int64_t kMaxPictureFileBytes = std::int64_t{1} << 30;

// Largest decoded picture: bounds the memory a small, highly compressed file
// embedded in a document can make the decoder take.
inline constexpr std::int64_t kMaxPicturePixels = 100'000'000;

}  // namespace svgf::fileformat
