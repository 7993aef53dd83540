// The step that turns an open SVG file into the objects of a drawing.
#pragma once

#include <cstdint>

#include "convert/natural_size.h"
#include "host/filter_extensions.h"
#include "host/status.h"
#include "host/vector_records.h"

namespace svgf {

// Parses the file behind the imaging kernel's handle `file` (positioned at the
// XML text) and, when that succeeds, converts it into objects of `handle`,
// with the handle's offset-949 field set to 8194 during the conversion and put
// back afterwards. The status of the parse, or of the conversion when it ran.
// `fileName`, when given, is the document's name: the files its images name
// are looked for in its folder. With options, the load is tolerant when they
// ask for it, and its problems and its failure go to their callback. With
// `natural`, it receives the size the root's width and height give the
// picture, when the conversion ran (none otherwise).
Status LoadIntoDrawing(std::int32_t file, VectorHandle* handle, const char* fileName = nullptr,
                       const SvgLoadOptions* options = nullptr, NaturalSize* natural = nullptr);

}  // namespace svgf
