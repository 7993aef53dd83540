// Bitmap records of the imaging kernel: geometry, storage, fill and rows.
#include <cairo.h>
#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "host/imaging_kernel.h"
#include "host/status.h"
#include "hostlib/imaging/bitmap_storage.h"
#include "hostlib/imaging/imaging_limits.h"
#include "hostlib/imaging/row_convert.h"

using svgf::imaging::FormatFor;
using svgf::imaging::PackRgb;
using svgf::imaging::StorageLine;
using svgf::imaging::UnpremultiplyRow;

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

constexpr std::int64_t kHugePageBytes = std::int64_t{2} << 20;
// Storage from this size up is mapped directly, with transparent huge pages
// where the system offers them: a picture-sized bitmap allocated for every
// load then costs a few dozen page faults instead of thousands. From one huge
// page up: a 1024 by 768 picture (3 MB) took 770 faults, a sixth of a small
// render's time, before it was mapped.
constexpr std::int64_t kMappedFrom = kHugePageBytes;

// Zero-filled storage of `bytes`; `mapped` receives the mapping's length, or 0
// when the block came from the heap.
unsigned char* NewStorage(std::int64_t bytes, std::int32_t& mapped) {
    mapped = 0;
    const std::int64_t length = (bytes + kHugePageBytes - 1) / kHugePageBytes * kHugePageBytes;
    if (bytes >= kMappedFrom && length <= svgf::imaging::kMaxBitmapBytes) {
        void* p = ::mmap(nullptr, static_cast<std::size_t>(length), PROT_READ | PROT_WRITE,
                         MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p != MAP_FAILED) {
            ::madvise(p, static_cast<std::size_t>(length), MADV_HUGEPAGE);  // a hint only
            mapped = static_cast<std::int32_t>(length);
            return static_cast<unsigned char*>(p);
        }
    }
    return static_cast<unsigned char*>(std::calloc(1, static_cast<std::size_t>(bytes)));
}

void FreeStorage(BitmapRecord& record) {
    if (record.storage == nullptr) {
        return;
    }
    if (record.storageMapped > 0) {
        ::munmap(record.storage, static_cast<std::size_t>(record.storageMapped));
    } else {
        std::free(record.storage);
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
    record->storageMapped = 0;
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
    // 4 bytes a pixel in both formats, as Cairo lays them out; computed here
    // because Cairo gives no stride for a width beyond its surface bound.
    const std::int64_t stride = std::int64_t{4} * record->width;
    if (stride > std::numeric_limits<std::int32_t>::max()) {
        return svgf::kNoMemory;
    }
    const std::int64_t bytes = stride * record->height;
    if (bytes > svgf::imaging::kMaxStorageBytes ||
        std::int64_t{record->bytesPerLine} * record->height > svgf::imaging::kMaxBitmapBytes) {
        return svgf::kNoMemory;
    }
    std::int32_t mapped = 0;
    unsigned char* storage = NewStorage(bytes, mapped);
    if (storage == nullptr) {
        return svgf::kNoMemory;
    }
    FreeStorage(*record);
    record->storage = storage;
    record->storageMapped = mapped;
    record->storageStride = static_cast<std::int32_t>(stride);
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
    // One line pixel by pixel, then copies of it: a picture-sized fill runs at
    // memory speed.
    unsigned char* first = StorageLine(*record, 0);
    for (std::int32_t x = 0; x < record->width; ++x) {
        svgf::imaging::StorePixel(first + 4 * x, pixel);
    }
    const auto lineBytes = static_cast<std::size_t>(record->width) * 4;
    for (std::int32_t y = 1; y < record->height; ++y) {
        std::memcpy(StorageLine(*record, y), first, lineBytes);
    }
}

SVGF_EXPORT void ikFreeBitmap(BitmapRecord* record) {
    if (record == nullptr) {
        return;
    }
    FreeStorage(*record);
    record->storageSlot = 0;
    record->storageMapped = 0;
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
