// Records the host hands to the filter's exports, and the exports themselves.
// Offsets are the host's 32-bit layout; only the fields the filter touches
// are named, the rest is reserved space.
#pragma once

// The tables of fields below keep their offset comments aligned by hand.
// clang-format off

#include "bitmap_record.h"


// C sees the records by their names.
typedef struct FileInfoRecord FileInfoRecord;
typedef struct InfoRequest InfoRequest;
typedef struct DrawingCache DrawingCache;
typedef struct HostFileRecord HostFileRecord;
typedef struct LoadRequest LoadRequest;
typedef struct SaveRequest SaveRequest;

#pragma pack(push, 1)

// Filled by fltInfo on success.
struct FileInfoRecord {
    uint8_t reserved0[4];
    int32_t format;                 // 4: 247
    uint8_t reserved8[16];
    int32_t width;                  // 24: pixels
    int32_t height;                 // 28: pixels
    int32_t bitsPerPixel;           // 32: 24
    uint8_t reserved36[4];
    int32_t imageBytes;             // 40: bytes per row times height
    uint8_t reserved44[20];
    int32_t field64;                // 64: 1
    int32_t field68;                // 68: 1
    uint8_t reserved72[8];
    int32_t valueA;                 // 80: InfoRequest value A
    int32_t valueB;                 // 84: InfoRequest value B
};

// Passed to fltInfo.
struct InfoRequest {
    uint8_t reserved0[4];
    int32_t file;                   // 4: open file handle of the imaging kernel
    FileInfoRecord* info;           // 8
    HostFileRecord* hostFile;       // 12: may be null; receives the DrawingCache
    uint8_t reserved16[16];
    int32_t width;                  // 32: below 1 selects 640
    int32_t height;                 // 36: below 1 selects 480
    int32_t sizeMode;               // 40: 1 takes the size as it is
    VectorHandle* handle;           // 44: null, or a drawing owned by the host
    uint8_t reserved48[460];
    int32_t valueA;                 // 508
    int32_t valueB;                 // 512
};

// The filter's record attached to the host's file record by fltInfo.
struct DrawingCache {
    VectorHandle* handle;           // the drawing built from the file
    int32_t owned;                  // 1 when the filter allocated the handle
};

// A host record; the filter uses only its DrawingCache slot.
struct HostFileRecord {
    uint8_t reserved0[1156];
    DrawingCache* cache;            // 1156
};

// The host's line callback: context, destination bitmap, line buffer, flags,
// line index (0 first), the constant 1, user data. 1 goes on.
typedef int32_t (*LineCallback)(void* context, BitmapRecord* destination, void* line,
                                      int32_t flags, int32_t index, int32_t one,
                                      void* userData);

// Passed to fltLoad.
struct LoadRequest {
    const char* fileName;           // 0
    BitmapRecord* destination;      // 4: null builds the drawing without painting
    uint8_t reserved8[4];
    LineCallback callback;          // 12
    void* userData;                 // 16
    uint8_t reserved20[60];
    int32_t paintWidth;             // 80
    int32_t paintHeight;            // 84
    void* callbackContext;          // 88
    HostFileRecord* hostFile;       // 92: may hold a DrawingCache
    uint8_t reserved96[24];
    int32_t handleFlag;             // 120: 1 sets VectorHandle offset 517 before painting
    VectorHandle* handle;           // 124: the drawing of mode 1
    uint8_t reserved128[1612];
    int32_t mode;                   // 1740: 0 paint, 1 load into the given handle
    uint8_t reserved1744[20];
    int32_t valueC;                 // 1764: to destination offset 72
    int32_t valueD;                 // 1768: to destination offset 76
};

// Passed to fltSave.
struct SaveRequest {
    const char* fileName;           // 0: output file name
    uint8_t reserved4[8];
    int32_t imageMode;              // 12: 289 embeds images
    uint8_t reserved16[1718];
    int32_t saveFlag;               // 1734: must be 1
    uint8_t reserved1738[148];
    VectorHandle* handle;           // 1886: the drawing to write
};

#pragma pack(pop)

SVGF_OFFSET(FileInfoRecord, format, 4);
SVGF_OFFSET(FileInfoRecord, width, 24);
SVGF_OFFSET(FileInfoRecord, height, 28);
SVGF_OFFSET(FileInfoRecord, bitsPerPixel, 32);
SVGF_OFFSET(FileInfoRecord, imageBytes, 40);
SVGF_OFFSET(FileInfoRecord, field64, 64);
SVGF_OFFSET(FileInfoRecord, field68, 68);
SVGF_OFFSET(FileInfoRecord, valueA, 80);
SVGF_OFFSET(FileInfoRecord, valueB, 84);
SVGF_OFFSET(InfoRequest, file, 4);
SVGF_OFFSET(InfoRequest, info, 8);
SVGF_OFFSET(InfoRequest, hostFile, 12);
SVGF_OFFSET(InfoRequest, width, 32);
SVGF_OFFSET(InfoRequest, height, 36);
SVGF_OFFSET(InfoRequest, sizeMode, 40);
SVGF_OFFSET(InfoRequest, handle, 44);
SVGF_OFFSET(InfoRequest, valueA, 508);
SVGF_OFFSET(InfoRequest, valueB, 512);
SVGF_SIZE(DrawingCache, 8);
SVGF_OFFSET(HostFileRecord, cache, 1156);
SVGF_OFFSET(LoadRequest, destination, 4);
SVGF_OFFSET(LoadRequest, callback, 12);
SVGF_OFFSET(LoadRequest, userData, 16);
SVGF_OFFSET(LoadRequest, paintWidth, 80);
SVGF_OFFSET(LoadRequest, paintHeight, 84);
SVGF_OFFSET(LoadRequest, callbackContext, 88);
SVGF_OFFSET(LoadRequest, hostFile, 92);
SVGF_OFFSET(LoadRequest, handleFlag, 120);
SVGF_OFFSET(LoadRequest, handle, 124);
SVGF_OFFSET(LoadRequest, mode, 1740);
SVGF_OFFSET(LoadRequest, valueC, 1764);
SVGF_OFFSET(LoadRequest, valueD, 1768);
SVGF_OFFSET(SaveRequest, imageMode, 12);
SVGF_OFFSET(SaveRequest, saveFlag, 1734);
SVGF_OFFSET(SaveRequest, handle, 1886);

// The filter's exports.
SVGF_EXPORT int DllMain(void* instance, uint32_t reason, void* reserved);
SVGF_EXPORT int32_t fltInfo(InfoRequest* request);
SVGF_EXPORT int32_t fltLoad(LoadRequest* request);
SVGF_EXPORT int32_t fltSave(SaveRequest* request);
SVGF_EXPORT int32_t fltFreeData(DrawingCache* cache, int32_t flag);
// clang-format on
