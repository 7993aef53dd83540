/*
 * Gives a bitmap record its storage within size limits, premultiplies its pixels in place, and
 * copies its rows into one contiguous buffer. The steps share nothing but the record, and the
 * latter two need its storage to exist already.
 */
#include <new>

#include "host/imaging_kernel.h"
#include "hostlib/fileformat/codecs.h"
#include "hostlib/fileformat/fileformat_limits.h"
#include "hostlib/imaging/bitmap_storage.h"

namespace svgf::fileformat {

Status PrepareBitmap(BitmapRecord& record, std::int64_t width, std::int64_t height,
                     std::int32_t bitsPerPixel, std::int64_t maxPixels) {
    if (width < 1 || height < 1) {
        return kBadPicture;
    }
    // Each side is checked before the product is formed, so huge sides are turned away without
    // being multiplied.
    if (width > kMaxPicturePixels || height > kMaxPicturePixels ||
        width * height > kMaxPicturePixels || width * height > maxPixels) {
        return kNoMemory;
    }
    ikInitBitmap(&record, 164, static_cast<std::int32_t>(width), static_cast<std::int32_t>(height),
                 bitsPerPixel);
    return ikAllocBitmapStorage(&record, 1);
}

// Expects 32-bit pixels with alpha in the top byte. It must run once per picture, as a second pass
// would darken translucent pixels again: at alpha 128, a channel of 200 becomes 100, then 50.
void PremultiplyAlpha(BitmapRecord& record) {
    for (std::int32_t y = 0; y < record.height; ++y) {
        unsigned char* line = imaging::StorageLine(record, y);
        for (std::int32_t x = 0; x < record.width; ++x) {
            const std::uint32_t p = imaging::LoadPixel(line + 4 * x);
            const std::uint32_t a = p >> 24;
            if (a == 255) {
                continue;
            }
            auto mul = [a](std::uint32_t c) { return (c * a + 127) / 255; };
            imaging::StorePixel(line + 4 * x, (a << 24) | (mul((p >> 16) & 0xFF) << 16) |
                                                  (mul((p >> 8) & 0xFF) << 8) | mul(p & 0xFF));
        }
    }
}

Status PackedRows(const BitmapRecord& record, std::vector<unsigned char>& out) {
    // Sizes below 1 are refused here, before the casts to std::size_t could turn a negative one
    // into a huge buffer.
    if (record.storage == nullptr || record.width < 1 || record.height < 1 ||
        record.bytesPerLine < 1) {
        return kMissing;
    }
    out.resize(static_cast<std::size_t>(record.bytesPerLine) *
               static_cast<std::size_t>(record.height));
    auto& source = const_cast<BitmapRecord&>(record);  // get-row only reads the storage
    for (std::int32_t y = 0; y < record.height; ++y) {
        // Rows are requested in reverse: with a height of 3, the first output row comes from row 2
        // and the last from row 0.
        SVGF_TRY(ikGetRow(&source,
                          out.data() + static_cast<std::size_t>(y) *
                                           static_cast<std::size_t>(record.bytesPerLine),
                          record.height - 1 - y, record.bytesPerLine));
    }
    return kOk;
}

}  // namespace svgf::fileformat
