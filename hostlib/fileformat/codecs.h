// The decoders and the encoder behind the file-format library's operations.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/bitmap_record.h"
#include "host/status.h"

namespace svgf::fileformat {

// Decode a whole PNG or JPEG data stream into `record` (initialised here, with
// its own storage: 32 bits per pixel when the picture has alpha, else 24). On
// failure the record holds no storage. A picture of more than `maxPixels`
// pixels (at most kMaxPicturePixels) is refused with -1 before its storage
// is allocated.
Status DecodePng(const unsigned char* data, std::size_t size, BitmapRecord& record,
                 std::int64_t maxPixels);
Status DecodeJpeg(const unsigned char* data, std::size_t size, BitmapRecord& record,
                  std::int64_t maxPixels);
// GIF (its first frame, on a transparent canvas of the screen's size) and
// WebP (a still picture) into a 32-bit bitmap, within the same bound.
Status DecodeGif(const unsigned char* data, std::size_t size, BitmapRecord& record,
                 std::int64_t maxPixels);
Status DecodeWebp(const unsigned char* data, std::size_t size, BitmapRecord& record,
                  std::int64_t maxPixels);

// Storage words of straight alpha (A, R, G, B from the high byte) to the
// premultiplied words that 32-bit storage holds.
void PremultiplyAlpha(BitmapRecord& record);

// Initialises `record` for a decoded picture and allocates its storage,
// refusing pictures beyond the limits and beyond `maxPixels`.
Status PrepareBitmap(BitmapRecord& record, std::int64_t width, std::int64_t height,
                     std::int32_t bitsPerPixel, std::int64_t maxPixels);

// The pixels of `record` as top-down rows of `bytesPerLine` bytes, as B, G, R
// (B, G, R, A with straight alpha for 32-bit bitmaps).
Status PackedRows(const BitmapRecord& record, std::vector<unsigned char>& out);

}  // namespace svgf::fileformat
