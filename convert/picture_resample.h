// A part of a decoded picture resampled into a bitmap of its own.
#pragma once

#include <cstdint>

#include "host/bitmap_record.h"
#include "host/status.h"

namespace svgf {

// The region [u0, u1) by [v0, v1) of `source` (in its pixels, v from the
// top; it may reach past the picture, whose edge pixels then repeat) as a
// new bitmap of `width` by `height` pixels with the source's bits per pixel,
// sampled at each target pixel's centre, by the nearest pixel or
// bilinearly. `out` is initialised here; on failure it holds no storage.
Status ResampleRegion(const BitmapRecord& source, double u0, double v0, double u1, double v1,
                      std::int32_t width, std::int32_t height, bool nearest, BitmapRecord& out);

}  // namespace svgf
