// PNG encoding of a bitmap record.
#pragma once

#include <cstddef>

#include "host/bitmap_record.h"
#include "host/status.h"

namespace svgf::fileformat {

// Encodes into `buffer`, never past `capacity`; kNoRoom when it does not fit.
Status EncodePngToMemory(const BitmapRecord& record, void* buffer, std::size_t capacity,
                         std::size_t& written);
// Creates or replaces the file at `path`.
Status EncodePngToFile(const BitmapRecord& record, const char* path);

}  // namespace svgf::fileformat
