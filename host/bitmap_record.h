// The imaging kernel's 164-byte bitmap record.
#pragma once

#include "host_api.h"

// C sees the records by their names.
typedef struct BitmapRecord BitmapRecord;

#pragma pack(push, 1)

// Pixels are B, G, R (and A for 32-bit images) bytes. Rows are numbered
// bottom-up: row 0 is the bottom line of the picture. The record keeps the
// same 164-byte layout on every build: the kernel's storage pointer sits in an
// 8-byte slot near the end.
//
// The storage itself is `height` rows of `storageStride` bytes, top-down (its
// first row is the picture's top line), one native-endian 32-bit word per
// pixel: 0xXXRRGGBB for 24-bit bitmaps, premultiplied 0xAARRGGBB for 32-bit
// ones (Cairo's RGB24 and ARGB32 formats). ikGetRow converts to the record's
// rows; painting goes through ikGetDeviceContext.
struct BitmapRecord {
    int32_t size;            // 0: 164
    int32_t reserved4[2];    // 4
    int32_t width;           // 12: pixels
    int32_t height;          // 16: rows
    int32_t bitsPerPixel;    // 20: 24, or 32 for decoded images with alpha
    int32_t bytesPerLine;    // 24: rows padded to a multiple of 4 bytes
    int32_t storageStride;   // 28: kernel: bytes per row of the storage
    int32_t storageFormat;   // 32: kernel: 24 or 32 once storage exists, else 0
    int32_t rowAccess;       // 36: kernel: open row accesses
    int32_t storageMapped;   // 40: kernel: bytes mapped for large storage, else 0
    int32_t reserved44[2];   // 44
    int32_t host52;          // 52: the host's; copied, never interpreted
    int32_t reserved56[4];   // 56
    int32_t host72;          // 72: the host's
    int32_t host76;          // 76: the host's
    int32_t reserved80[18];  // 80
    union {                  // 152: kernel: pixel storage, null until allocated
        unsigned char* storage;
        uint64_t storageSlot;
    };
    int32_t reserved160;  // 160
};

#pragma pack(pop)

SVGF_ASSERT(sizeof(BitmapRecord) == 164);
SVGF_ASSERT(offsetof(BitmapRecord, width) == 12 && offsetof(BitmapRecord, height) == 16);
SVGF_ASSERT(offsetof(BitmapRecord, bytesPerLine) == 24 && offsetof(BitmapRecord, host52) == 52);
SVGF_ASSERT(offsetof(BitmapRecord, host72) == 72 && offsetof(BitmapRecord, host76) == 76);
SVGF_ASSERT(offsetof(BitmapRecord, storage) == 152);
