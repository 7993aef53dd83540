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
// failure the record holds no storage.
Status DecodePng(const unsigned char* data, std::size_t size, BitmapRecord& record);
Status DecodeJpeg(const unsigned char* data, std::size_t size, BitmapRecord& record);
// GIF (its first frame, on a transparent canvas of the screen's size) and
// WebP (a still picture) into a 32-bit bitmap.
Status DecodeGif(const unsigned char* data, std::size_t size, BitmapRecord& record);
Status DecodeWebp(const unsigned char* data, std::size_t size, BitmapRecord& record);

// Storage words of straight alpha (A, R, G, B from the high byte) to the
// premultiplied words that 32-bit storage holds.
void PremultiplyAlpha(BitmapRecord& record);

// Initialises `record` for a decoded picture and allocates its storage,
// refusing pictures beyond the limits.
Status PrepareBitmap(BitmapRecord& record, std::int64_t width, std::int64_t height,
                     std::int32_t bitsPerPixel);

// The pixels of `record` as top-down rows of `bytesPerLine` bytes, as B, G, R
// (B, G, R, A with straight alpha for 32-bit bitmaps).
Status PackedRows(const BitmapRecord& record, std::vector<unsigned char>& out);

}  // namespace svgf::fileformat
