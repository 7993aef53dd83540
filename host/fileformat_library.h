// Operations of the file-format library QIFIL14N: PNG encoding and decoding,
// JPEG decoding. Each declaration carries its ordinal.
#pragma once

#include "host/bitmap_record.h"

inline constexpr std::int32_t kFfFormatPng = 75;

// Decodes a PNG or JPEG file (chosen by its signature) into `record`, which
// receives its own storage. Status 1, or a failure status.
SVGF_EXPORT std::int32_t ffLoadFile(const char* path, BitmapRecord* record,
                                    std::int32_t recordSize, std::int32_t a, std::int32_t b,
                                    std::int32_t c, std::int32_t d);     // 101
SVGF_EXPORT std::int32_t ffLoadMemory(const void* buffer, BitmapRecord* record,
                                      std::int32_t recordSize, std::int32_t a, std::int32_t b,
                                      std::int32_t byteCount, std::int32_t c,
                                      std::int32_t d);                   // 118
// Encodes `record` as PNG (format 75).
SVGF_EXPORT std::int32_t ffSaveFile(const char* path, const BitmapRecord* record,
                                    std::int32_t format, std::int32_t bits, std::int32_t a,
                                    std::int32_t b);                     // 103
// Never writes past `capacity`; a failure status when the PNG does not fit.
SVGF_EXPORT std::int32_t ffSaveMemory(void* buffer, std::int32_t capacity, std::int32_t* written,
                                      const BitmapRecord* record, std::int32_t format,
                                      std::int32_t a, std::int32_t b, std::int32_t c,
                                      std::int32_t d);                   // 195
