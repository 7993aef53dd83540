// Where the objects of a drawing end up: points through the placement of
// their group, as the kernel paints them (kernel coordinates, y up).
#pragma once

#include <cmath>
#include <numbers>
#include <vector>

#include "convert/convert_fixture.h"

namespace svgf::test {

struct PlacedPoint {
    double x = 0;
    double y = 0;
};

// The point (x, y) of `object` moved by the placement of its group:
// scale, then rotation (counter-clockwise), then translation.
inline PlacedPoint Placed(const Drawn& drawn, const HeldObject& object, double x, double y) {
    const std::uint32_t group = +object.header().group.value;
    for (const HeldObject& o : drawn.objects) {
        if (o.type() != kObjGroupPlacement) {
            continue;
        }
        const auto p = o.As<GroupPlacementObject>();
        if (+p.group.value != group || group == 0) {
            continue;
        }
        const double sx = x * p.scale.x;
        const double sy = y * p.scale.y;
        const double a = p.rotation.z * std::numbers::pi / 180.0;
        return {sx * std::cos(a) - sy * std::sin(a) + p.translation.x,
                sx * std::sin(a) + sy * std::cos(a) + p.translation.y};
    }
    return {x, y};
}

inline PlacedPoint Placed(const Drawn& drawn, const HeldObject& object, const VkPoint& p) {
    return Placed(drawn, object, +p.x, +p.y);
}

// The drawn objects (not hidden, not clip outlines, not placements).
inline std::vector<const HeldObject*> DrawnShapes(const Drawn& drawn) {
    std::vector<const HeldObject*> out;
    for (const HeldObject* o : drawn.Shapes()) {
        if (o->type() != kObjGroupPlacement && (o->header().flags & kFlagHidden) == 0) {
            out.push_back(o);
        }
    }
    return out;
}

}  // namespace svgf::test
