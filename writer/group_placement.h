// Group placements: the transform that the kernel applies to the members of
// a group, written as the transforms of `g` elements around them.
#pragma once

#include <cstdint>
#include <map>

#include "host/status.h"
#include "host/vector_records.h"
#include "writer/coordinate_mapping.h"

namespace svgf {

// x' = a x + c y + e, y' = b x + d y + f, as SVG's matrix(a b c d e f).
struct AffineMatrix {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
    bool isIdentity() const { return a == 1 && b == 0 && c == 0 && d == 1 && e == 0 && f == 0; }
};

// A placement in document coordinates as three steps, applied to a member
// scale first, then rotation, then translation: SVG's
// translate(tx ty) rotate(angle) scale(sx sy).
struct PlacementSteps {
    double tx = 0, ty = 0;
    double angle = 0;  // degrees, clockwise on the page as SVG turns
    double sx = 1, sy = 1;
    bool isIdentity() const { return tx == 0 && ty == 0 && angle == 0 && sx == 1 && sy == 1; }
};

inline std::uint64_t GroupKey(const KernelId& id) {
    return static_cast<std::uint64_t>(id.reserved) << 32 | id.value;
}

// The placement in document coordinates: members written through `mapping`
// and then transformed by the result land where the kernel draws them.
AffineMatrix PlacementTransform(const GroupPlacementObject& placement,
                                const CoordinateMapping& mapping);
PlacementSteps PlacementStepsOf(const GroupPlacementObject& placement,
                                const CoordinateMapping& mapping);

// Writes one `g` start tag per step that is not the identity, outermost
// first (translate, rotate, scale), so that a reader which takes one step
// per `g` still composes them; returns the number of tags opened.
int BeginPlacement(SVGWriter& writer, const PlacementSteps& steps);

// Group key to the placement of its members, for every placed group of the
// drawing; as in the kernel, the last placement of a group counts. The
// status of the kernel's enumeration.
Status CollectGroupPlacements(VectorHandle* handle, const CoordinateMapping& mapping,
                              std::map<std::uint64_t, PlacementSteps>& placements);

}  // namespace svgf
