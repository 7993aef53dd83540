// The line a textPath sets its text along: the outline of the path or
// basic shape it names (or of its own path data), flattened into straight
// pieces in the text's user space.
#pragma once

#include <cstdint>
#include <vector>

#include "convert/affine.h"
#include "convert/conversion_state.h"
#include "host/vector_full_text.h"
#include "svgdoc/path_data.h"

namespace svgf {

struct TextPathLine {
    std::vector<VkTextPathPoint> points;
    double length = 0.0;        // walked, the gaps between figures left out
    double authorLength = 0.0;  // the path's pathLength, 0 when not given
};

// The outline of element `element` (a path, rect, circle, ellipse, line,
// polyline or polygon) under its own transform. False for an element of
// another kind or none; the line is empty for a shape with nothing to walk.
// -1 in `status` when memory or the point bound runs out.
// With `ownTransform` false, the outline in the element's own user space.
bool LineOfElement(const ConversionState& state, std::int32_t element, TextPathLine& line,
                   Status& status, bool ownTransform = true);

// The pathLength an element's author gave (a path's, or a basic shape's in
// the full profile), 0 when none.
double AuthorPathLength(const ParseContext& context, std::int32_t element);

// The outline of path data under `m`.
Status LineOfPathData(const PathData& data, const Affine& m, TextPathLine& line);

}  // namespace svgf
