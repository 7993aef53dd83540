// The full profile's placement of a text object: the whole matrix it is
// drawn under, its spacing, baseline shift and decorations, kept beside the
// object's classic record.
#pragma once

#include <string_view>

#include "convert/affine.h"
#include "convert/conversion_state.h"
#include "svgdoc/style_record.h"

namespace svgf {

struct FullTextPlacement {
    Affine transform;  // text space to user space
    double x = 0.0;    // the anchor in text space
    double y = 0.0;
    double rotate = 0.0;  // degrees clockwise about the anchor
    double fontSize = 0.0;
    double extraSpacing = 0.0;  // added to the style's letter spacing
    double extraShift = 0.0;    // the baseline moved down by this (dy along a line)
    bool vertical = false;      // the text's line runs top to bottom
    // The language of the element the characters belong to; empty for none.
    std::string_view language{};
};

// Keeps the placement of the text object `reference` with the style's
// spacing, baseline shift, anchor and decoration. 1 when kept or when there
// is nothing to draw (no size).
Status SetFullText(ConversionState& state, const StyleRecord& style,
                   const FullTextPlacement& placement, const ObjectHeader& reference);

// The advance of the text object in its text space, -1 when the drawing
// cannot tell it.
double FullTextAdvance(ConversionState& state, const ObjectHeader& reference);

}  // namespace svgf
