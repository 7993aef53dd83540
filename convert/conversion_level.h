// What one nesting level of a conversion holds: saved by value when the walk
// enters an element that opens a level (a `g`, an instance's content) and
// restored by value when it leaves it.
#pragma once

#include <cstdint>

#include "convert/affine.h"

namespace svgf {

struct ConversionLevel {
    // Applied in SVG user space to the points of every shape, after the
    // shape's own transform, where the kernel's group placement (one scale,
    // one rotation, one translation) cannot hold what encloses the shape: a
    // skewed group, or an instance placed inside a rotated one. Identity
    // otherwise. A `g` that opens folds the outer transform in force into
    // its own matrix (its kernel placement holds both, and the outer
    // transform is the identity for its members, or the whole matrix when it
    // skews); the level in force before the group returns when it ends. The
    // root viewport sets it to a stretch of y for preserveAspectRatio="none".
    Affine outerTransform;
    // The viewport that percentages are of, in user units (-1 before the
    // root's): the root's, or that of the nested viewport whose content is
    // drawn.
    std::int32_t viewportWidth = -1;
    std::int32_t viewportHeight = -1;
};

}  // namespace svgf
