// Operations of the file-format library QIFIL14N: PNG encoding and decoding,
// JPEG decoding. Each declaration carries its ordinal. The arguments named a to
// d are the host's constants (0, 1, 0, 0 ...); they change nothing here.
#pragma once

#include "bitmap_record.h"

SVGF_CONSTANT(int32_t, kFfFormatPng, 75);

// Decodes a PNG (any colour type, bit depth or interlacing) or a JPEG file,
// chosen by its signature, into `record`, which is initialised and receives its
// own storage (free it with ikFreeBitmap): 32 bits per pixel when the picture
// has alpha, else 24. Status 1; otherwise -14 (cannot open), -7 (cannot read),
// -40 (corrupt, truncated, empty or another format), -1 (too large, no
// memory), -13 (a null argument), and the record holds no storage. The last
// argument of ffLoadMemory, when above 0, is the most pixels the picture may
// have: a larger one gives -1 before any storage is allocated (a host's 0
// leaves the library's own bound).
SVGF_EXPORT int32_t ffLoadFile(const char* path, BitmapRecord* record, int32_t recordSize,
                               int32_t a, int32_t b, int32_t c,
                               int32_t d);  // 101
SVGF_EXPORT int32_t ffLoadMemory(const void* buffer, BitmapRecord* record, int32_t recordSize,
                                 int32_t a, int32_t b, int32_t byteCount, int32_t c,
                                 int32_t d);  // 118
// Encodes `record` as PNG (format 75; any other gives -40): RGB for 24-bit
// bitmaps, RGBA for 32-bit ones. The file is created or replaced.
SVGF_EXPORT int32_t ffSaveFile(const char* path, const BitmapRecord* record, int32_t format,
                               int32_t bits, int32_t a,
                               int32_t b);  // 103
// Never writes past `capacity`: -41 when the PNG does not fit. `written`
// receives the PNG's byte count, 0 on failure.
SVGF_EXPORT int32_t ffSaveMemory(void* buffer, int32_t capacity, int32_t* written,
                                 const BitmapRecord* record, int32_t format, int32_t a, int32_t b,
                                 int32_t c,
                                 int32_t d);  // 195
