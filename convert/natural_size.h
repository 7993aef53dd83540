// The size in pixels that the root `svg` element gives its picture.
#pragma once

#include <optional>

#include "svgdoc/value_records.h"

namespace svgf {

// Pixels at the screen resolution; 0 by 0 when the root gives no size, and
// the picture's size is then the drawing's extents.
struct NaturalSize {
    double width = 0.0;
    double height = 0.0;

    bool known() const { return width > 0.0 && height > 0.0; }
};

// From the root's width and height in user units (none for a percentage,
// which is what an absent one is) and its viewBox: both when both are
// lengths; one length with the other following the viewBox's aspect ratio
// when the other is a percentage; otherwise none, and none when a length is
// 0 or less. This is the size other renderers and browsers give such a root.
NaturalSize RootNaturalSize(std::optional<double> width, std::optional<double> height,
                            const ViewBox& box);

}  // namespace svgf
