/*
 * Works out the root picture's size from its optional lengths, filling in one missing length from
 * the viewBox ratio.
 */
#include "convert/natural_size.h"

#include <cmath>

namespace svgf {

namespace {

bool Positive(double v) {
    return std::isfinite(v) && v > 0.0;
}

}  // namespace

NaturalSize RootNaturalSize(std::optional<double> width, std::optional<double> height,
                            const ViewBox& box) {
    if ((width && !Positive(*width)) || (height && !Positive(*height))) {
        return {};
    }
    const bool hasAspect = Positive(box.width) && Positive(box.height);
    NaturalSize size;
    if (width && height) {
        size = {*width, *height};
    } else if (width && hasAspect) {
        // A width of 200 with a 100 by 50 box gives 200 * 50 / 100 = 100.
        size = {*width, *width * box.height / box.width};
    } else if (height && hasAspect) {
        size = {*height * box.width / box.height, *height};
    }
    // Extreme ratios can overflow or shrink to 0, so the result is checked too.
    if (!size.known() || !std::isfinite(size.width) || !std::isfinite(size.height)) {
        return {};
    }
    return size;
}

}  // namespace svgf
