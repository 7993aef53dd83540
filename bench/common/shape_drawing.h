// A deterministic SVG drawing of shapes for the benchmarks: groups of 40
// rectangles, circles, ellipses, lines, polylines, polygons and paths (and,
// when asked, a little text), with the attributes drawing programs write.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace svgf::bench {

struct ShapeDrawingOptions {
    std::uint32_t seed = 4711;
    std::size_t shapes = 0;       // stop after this many shapes, when not 0
    std::size_t targetBytes = 0;  // otherwise stop once the text is this long
    bool withText = false;        // text elements with a tspan among the shapes
    bool withDoctype = false;     // the SVG 1.1 DOCTYPE and a version attribute
};

std::string MakeShapeDrawing(const ShapeDrawingOptions& options);

}  // namespace svgf::bench
