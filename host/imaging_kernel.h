// Operations of the imaging kernel QIKRN14N: memory, files and bitmaps.
// Each declaration carries the ordinal the host binds it by; binding by name
// stands in for it. Statuses: 1 success, anything else a failure.
#pragma once

#include "bitmap_record.h"

// A painting surface over a bitmap's storage (opaque to the filter).
typedef struct IkDeviceContext IkDeviceContext;

// File open flags and permissions as the host's C runtime spells them. An open
// that creates a file for writing also truncates it.
SVGF_CONSTANT(int32_t, kIkOpenReadOnly, 0x0000);
SVGF_CONSTANT(int32_t, kIkOpenWriteOnly, 0x0001);
SVGF_CONSTANT(int32_t, kIkOpenReadWrite, 0x0002);
SVGF_CONSTANT(int32_t, kIkOpenCreate, 0x0100);
SVGF_CONSTANT(int32_t, kIkOpenTruncate, 0x0200);
SVGF_CONSTANT(int32_t, kIkOpenBinary, 0x8000);
SVGF_CONSTANT(int32_t, kIkPermissionRead, 0x0100);
SVGF_CONSTANT(int32_t, kIkPermissionWrite, 0x0080);

// Memory. Blocks are zero-filled. Null for a zero, negative or too large size.
SVGF_EXPORT void* ikAllocate(int64_t bytes);  // 282
SVGF_EXPORT void ikFree(void* block);         // 283
// Null with the old block intact on failure.
SVGF_EXPORT void* ikReallocate(void* block, int64_t bytes);  // 284

// Files. A negative handle on failure.
SVGF_EXPORT int32_t ikOpen(const char* path, int32_t flags,
                           int32_t permission);  // 189
SVGF_EXPORT void ikClose(int32_t handle);        // 188
// Bytes read; 0 at the end of the file or on failure.
SVGF_EXPORT int32_t ikRead(int32_t handle, void* buffer, int32_t count);  // 190
// Origin 0 start, 1 current, 2 end. The new position, -1 on failure.
SVGF_EXPORT int64_t ikSeek(int32_t handle, int64_t offset,
                           int32_t origin);  // 191
// Bytes written; -1 on failure.
SVGF_EXPORT int32_t ikWrite(int32_t handle, const void* buffer,
                            int32_t count);  // 192

// Bitmaps. Initialising sets size 164, width, height, bits per pixel (24, or
// 32 with alpha) and bytes per line (rows padded to whole 32-bit words), and
// forgets any storage: free a record's storage before initialising it again.
SVGF_EXPORT void ikInitBitmap(BitmapRecord* record, int32_t recordSize, int32_t width,
                              int32_t height, int32_t bitsPerPixel);  // 134
// Zero-filled storage (black, or transparent at 32 bits). 1; -13 for a null
// record, a size below 1 or unsupported bits; -1 when too large or out of memory.
SVGF_EXPORT int32_t ikAllocBitmapStorage(BitmapRecord* record, int32_t flag);  // 101
// A Cairo surface and context over the storage (see device_context.h); the
// bitmap must outlive it. Null without storage or on failure.
SVGF_EXPORT IkDeviceContext* ikGetDeviceContext(BitmapRecord* record);  // 117
SVGF_EXPORT void ikReleaseDeviceContext(IkDeviceContext* context);      // 120
// Colour as a Windows colour value (red in the low byte).
SVGF_EXPORT void ikFillBitmap(BitmapRecord* record, uint32_t colour);  // 123
SVGF_EXPORT void ikFreeBitmap(BitmapRecord* record);                   // 125
SVGF_EXPORT void ikBeginRowAccess(BitmapRecord* record);               // 100
// Copies row `row` (0 = bottom) as B, G, R bytes (B, G, R, A with straight
// alpha at 32 bits), at most `byteCount` bytes and never more than bytes per
// line; padding bytes are zero. 1, or -13 for a row outside the bitmap, a
// missing buffer or a bitmap without storage.
SVGF_EXPORT int32_t ikGetRow(BitmapRecord* record, void* buffer, int32_t row,
                             int32_t byteCount);        // 129
SVGF_EXPORT void ikEndRowAccess(BitmapRecord* record);  // 141
