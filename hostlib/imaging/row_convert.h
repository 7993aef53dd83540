// Conversion of storage rows (one 32-bit word per pixel) to the record's rows.
#pragma once

#include <cstdint>

namespace svgf::imaging {

// 0xXXRRGGBB words to B, G, R bytes: `pixels` words in, 3 * `pixels` bytes out.
void PackRgb(const unsigned char* in, unsigned char* out, std::int32_t pixels);

// Premultiplied 0xAARRGGBB words to straight B, G, R, A bytes.
void UnpremultiplyRow(const unsigned char* in, unsigned char* out, std::int32_t pixels);

}  // namespace svgf::imaging
