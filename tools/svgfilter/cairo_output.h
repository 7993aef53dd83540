// Pictures the CLI paints itself through the vector kernel's Cairo paint
// (vkPaintCairo): PNG with a background of any colour or none (RGBA), a
// stretched picture, and PDF, PostScript and SVG through Cairo's vector
// surfaces, where shapes stay shapes and text stays text.
#pragma once

#include <string>

#include "host/vector_records.h"
#include "tools/svgfilter/css_colour.h"
#include "tools/svgfilter/output_sink.h"
#include "tools/svgfilter/size_options.h"

namespace svgf::cli {

enum class OutputFormat { kPng, kPdf, kSvg, kPs };

struct CairoJob {
    VectorHandle* drawing = nullptr;
    PictureSize size;
    bool stretch = false;
    // Painted under the picture; transparent leaves it clear.
    Rgba background{0, 0, 0, 0};
    OutputFormat format = OutputFormat::kPng;
    int pngCompression = 1;  // the zlib level of a PNG
};

// Paints the job into `sink` (opened, not yet committed). "" on success,
// otherwise what failed, in words.
std::string PaintWithCairo(const CairoJob& job, OutputSink& sink);

}  // namespace svgf::cli
