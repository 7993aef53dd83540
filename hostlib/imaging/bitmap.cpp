// Bitmap records of the imaging kernel: geometry, storage, fill and rows.
#include <cairo.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "host/imaging_kernel.h"
#include "host/status.h"
#include "hostlib/imaging/bitmap_storage.h"
#include "hostlib/imaging/imaging_limits.h"

using svgf::imaging::FormatFor;
using svgf::imaging::LoadPixel;
using svgf::imaging::StorageLine;

namespace {

constexpr std::int32_t kRecordSize = 164;

// Rows padded to whole 32-bit words; 0 when the width is unusable.
std::int32_t BytesPerLine(std::int32_t width, std::int32_t bitsPerPixel) {
    if (width < 1 || bitsPerPixel < 1) {
        return 0;
    }
    const std::int64_t bytes = (std::int64_t{bitsPerPixel} * width + 31) / 32 * 4;
    return bytes > svgf::imaging::kMaxBitmapBytes ? 0 : static_cast<std::int32_t>(bytes);
}

// Converts one storage row of a 24-bit bitmap to B, G, R bytes. Four pixels at
// a time: four storage words become three output words.
void PackRgb(const unsigned char* in, unsigned char* out, std::int32_t pixels) {
    std::int32_t i = 0;
    for (; i + 4 <= pixels; i += 4, in += 16, out += 12) {
        const std::uint32_t p0 = LoadPixel(in), p1 = LoadPixel(in + 4);
        const std::uint32_t p2 = LoadPixel(in + 8), p3 = LoadPixel(in + 12);
        const std::uint32_t w[3] = {(p0 & 0xFFFFFFu) | (p1 << 24),
                                    ((p1 >> 8) & 0xFFFFu) | (p2 << 16),
                                    ((p2 >> 16) & 0xFFu) | (p3 << 8)};
        std::memcpy(out, w, 12);
    }
    for (; i < pixels; ++i, in += 4, out += 3) {
        const std::uint32_t p = LoadPixel(in);
        out[0] = static_cast<unsigned char>(p);
        out[1] = static_cast<unsigned char>(p >> 8);
        out[2] = static_cast<unsigned char>(p >> 16);
    }
}

// Converts one premultiplied ARGB storage row to straight B, G, R, A bytes.
void UnpremultiplyRow(const unsigned char* in, unsigned char* out, std::int32_t pixels) {
    for (std::int32_t i = 0; i < pixels; ++i, in += 4, out += 4) {
        const std::uint32_t p = LoadPixel(in);
        const std::uint32_t a = p >> 24;
        auto channel = [&](int shift) -> unsigned char {
            const std::uint32_t c = (p >> shift) & 0xFFu;
            if (a == 0) {
                return 0;
            }
            return static_cast<unsigned char>(std::min<std::uint32_t>(255, (c * 255 + a / 2) / a));
        };
        out[0] = channel(0);
        out[1] = channel(8);
        out[2] = channel(16);
        out[3] = static_cast<unsigned char>(a);
    }
}

}  // namespace

SVGF_EXPORT void ikInitBitmap(BitmapRecord* record, std::int32_t recordSize, std::int32_t width,
                              std::int32_t height, std::int32_t bitsPerPixel) {
    if (record == nullptr || recordSize < kRecordSize) {
        return;
    }
    record->size = kRecordSize;
    record->width = width;
    record->height = height;
    record->bitsPerPixel = bitsPerPixel;
    record->bytesPerLine = BytesPerLine(width, bitsPerPixel);
    // A fresh record has no storage; free a record's storage before initialising it again.
    record->storageStride = 0;
    record->storageFormat = 0;
    record->rowAccess = 0;
    record->storageSlot = 0;
}

SVGF_EXPORT std::int32_t ikAllocBitmapStorage(BitmapRecord* record, std::int32_t /*flag*/) {
    if (record == nullptr) {
        return svgf::kMissing;
    }
    const cairo_format_t format = FormatFor(record->bitsPerPixel);
    if (format == CAIRO_FORMAT_INVALID || record->width < 1 || record->height < 1 ||
        record->bytesPerLine < 1) {
        return svgf::kMissing;
    }
    const int stride = cairo_format_stride_for_width(format, record->width);
    if (stride <= 0) {
        return svgf::kNoMemory;
    }
    const std::int64_t bytes = std::int64_t{stride} * record->height;
    if (bytes > svgf::imaging::kMaxBitmapBytes ||
        std::int64_t{record->bytesPerLine} * record->height > svgf::imaging::kMaxBitmapBytes) {
        return svgf::kNoMemory;
    }
    auto* storage = static_cast<unsigned char*>(std::calloc(1, static_cast<std::size_t>(bytes)));
    if (storage == nullptr) {
        return svgf::kNoMemory;
    }
    std::free(record->storage);
    record->storage = storage;
    record->storageStride = stride;
    record->storageFormat = record->bitsPerPixel;
    return svgf::kOk;
}

SVGF_EXPORT void ikFillBitmap(BitmapRecord* record, std::uint32_t colour) {
    if (record == nullptr || record->storage == nullptr) {
        return;
    }
    // Windows colour 0x00BBGGRR to an opaque Cairo pixel 0xFFRRGGBB.
    const std::uint32_t pixel =
        0xFF000000u | ((colour & 0xFFu) << 16) | (colour & 0xFF00u) | ((colour >> 16) & 0xFFu);
    for (std::int32_t y = 0; y < record->height; ++y) {
        unsigned char* line = StorageLine(*record, y);
        for (std::int32_t x = 0; x < record->width; ++x) {
            svgf::imaging::StorePixel(line + 4 * x, pixel);
        }
    }
}

SVGF_EXPORT void ikFreeBitmap(BitmapRecord* record) {
    if (record == nullptr) {
        return;
    }
    std::free(record->storage);
    record->storageSlot = 0;
    record->storageStride = 0;
    record->storageFormat = 0;
    record->rowAccess = 0;
}

SVGF_EXPORT void ikBeginRowAccess(BitmapRecord* record) {
    if (record != nullptr) {
        ++record->rowAccess;
    }
}

SVGF_EXPORT void ikEndRowAccess(BitmapRecord* record) {
    if (record != nullptr && record->rowAccess > 0) {
        --record->rowAccess;
    }
}

SVGF_EXPORT std::int32_t ikGetRow(BitmapRecord* record, void* buffer, std::int32_t row,
                                  std::int32_t byteCount) {
    if (record == nullptr || buffer == nullptr || record->storage == nullptr || byteCount < 0) {
        return svgf::kMissing;
    }
    if (row < 0 || row >= record->height) {
        return svgf::kMissing;
    }
    const unsigned char* in = StorageLine(*record, record->height - 1 - row);
    auto* out = static_cast<unsigned char*>(buffer);
    const std::int32_t count = std::min(byteCount, record->bytesPerLine);
    const std::int32_t pixelBytes = record->storageFormat == 32 ? 4 : 3;
    // Whole pixels that fit; a partial pixel and the row padding follow.
    const std::int32_t pixels = std::min(record->width, count / pixelBytes);
    if (pixelBytes == 4) {
        UnpremultiplyRow(in, out, pixels);
    } else {
        PackRgb(in, out, pixels);
    }
    std::int32_t done = pixels * pixelBytes;
    if (done < count && pixels < record->width) {
        unsigned char pixel[4];
        if (pixelBytes == 4) {
            UnpremultiplyRow(in + 4 * pixels, pixel, 1);
        } else {
            PackRgb(in + 4 * pixels, pixel, 1);
        }
        const std::int32_t part = std::min(count - done, pixelBytes);
        std::memcpy(out + done, pixel, static_cast<std::size_t>(part));
        done += part;
    }
    std::memset(out + done, 0, static_cast<std::size_t>(count - done));
    return svgf::kOk;
}
