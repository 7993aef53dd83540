// What the fuzz targets do as a host: drawings owned by the host, a load into
// one, a painting through fltInfo and fltLoad.
#pragma once

#include <cstdint>
#include <string>

#include "base/owned_drawing.h"
#include "host/filter_records.h"
#include "host/status.h"

namespace svgf::fuzz {

// A drawing block made and released as a host does it; the fuzz run stops
// when it cannot be had.
OwnedDrawing NewFuzzDrawing();

// fltLoad in mode 1: the file into the drawing.
Status LoadInto(const std::string& path, VectorHandle* handle);

// fltSave of the drawing into `path`.
Status Save(VectorHandle* handle, const std::string& path);

// fltInfo at the given size, fltLoad painting what it attached, fltFreeData.
// The status of the first step that failed, else 1.
Status InfoAndPaint(const std::string& path, std::int32_t width, std::int32_t height);

}  // namespace svgf::fuzz
