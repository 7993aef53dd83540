// The imaging kernel's device context: a Cairo image surface over a bitmap's
// storage. Shared with the vector kernel, which paints through it.
#pragma once

#include <cairo.h>

#include "host/bitmap_record.h"

// Storage is top-down (storage row 0 is the picture's top line, bitmap row
// height - 1) in Cairo's native formats: CAIRO_FORMAT_RGB24 for 24-bit
// bitmaps, CAIRO_FORMAT_ARGB32 (premultiplied) for 32-bit ones. Get-row
// converts to the record's bottom-up B, G, R (A) rows.
struct IkDeviceContext {
    BitmapRecord* bitmap;      // the bitmap painted into
    cairo_surface_t* surface;  // over the bitmap's storage; null beyond kMaxSurfaceSide
    cairo_t* cr;               // a context on `surface` (null with it)
    unsigned char* data;       // the storage: `height` rows of `stride` bytes
    int width;
    int height;
    int stride;
    cairo_format_t format;
};
