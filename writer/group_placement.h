// Group placements: the transform that the kernel applies to the members of
// a group, written as a transform of a `g` element around them.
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

inline std::uint64_t GroupKey(const KernelId& id) {
    return static_cast<std::uint64_t>(id.reserved) << 32 | id.value;
}

// The placement in document coordinates: members written through `mapping`
// and then transformed by the result land where the kernel draws them.
AffineMatrix PlacementTransform(const GroupPlacementObject& placement,
                                const CoordinateMapping& mapping);

// The transform as an attribute value: a single translate, scale or rotate
// when it is one (what a reader's group placement takes best), a matrix
// otherwise.
void WriteTransform(SVGWriter& writer, const AffineMatrix& m);

// Group key to the transform of its members, for every placement of the
// drawing whose transform is not the identity (the first one of a group
// counts). The status of the kernel's enumeration.
Status CollectGroupPlacements(VectorHandle* handle, const CoordinateMapping& mapping,
                              std::map<std::uint64_t, AffineMatrix>& placements);

}  // namespace svgf
