// Internal helpers over a bitmap record's storage, shared by the kernel's
// bitmap operations and the file-format library.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <cstring>

#include "host/bitmap_record.h"

namespace svgf::imaging {

// The Cairo format of a bitmap with `bitsPerPixel`, or CAIRO_FORMAT_INVALID.
inline cairo_format_t FormatFor(std::int32_t bitsPerPixel) {
    switch (bitsPerPixel) {
        case 24:
            return CAIRO_FORMAT_RGB24;
        case 32:
            return CAIRO_FORMAT_ARGB32;
        default:
            return CAIRO_FORMAT_INVALID;
    }
}

// The start of storage row `line` (0 = the picture's top line).
inline unsigned char* StorageLine(const BitmapRecord& record, std::int32_t line) {
    return record.storage + static_cast<std::ptrdiff_t>(line) * record.storageStride;
}

// Reads the 32-bit storage pixel at `p` (native byte order, as Cairo keeps it).
inline std::uint32_t LoadPixel(const unsigned char* p) {
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

inline void StorePixel(unsigned char* p, std::uint32_t v) {
    std::memcpy(p, &v, 4);
}

}  // namespace svgf::imaging
