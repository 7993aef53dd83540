#include "writer/group_placement.h"

#include <cmath>
#include <initializer_list>
#include <numbers>

#include "host/vector_kernel.h"

namespace svgf {

namespace {

struct CollectState {
    const CoordinateMapping* mapping;
    std::map<std::uint64_t, AffineMatrix>* placements;
};

std::int32_t CollectOne(VectorHandle* handle, const ObjectHeader* object, void* userData) {
    if (object == nullptr || object->type != kObjGroupPlacement) {
        return kOk;
    }
    try {
        auto& state = *static_cast<CollectState*>(userData);
        GroupPlacementObject record{};
        const Status status = vkGetObjectRecord(handle, object, kObjGroupPlacement, &record);
        if (status != kOk) {
            return status;
        }
        const AffineMatrix m = PlacementTransform(record, *state.mapping);
        if (!m.isIdentity()) {
            state.placements->emplace(GroupKey(record.group), m);
        }
        return kOk;
    } catch (...) {
        return kNoMemory;
    }
}

}  // namespace

// The kernel maps a member point p to T(p) = t + R(angle) S p in its own
// axes (y up, angles counter-clockwise). The document mapping is
// M(p) = s F p + o with F the y flip, so the document transform is
// M T M^-1 (q) = F A F (q - o) + s F t + o with A = R S.
AffineMatrix PlacementTransform(const GroupPlacementObject& placement,
                                const CoordinateMapping& mapping) {
    const double sx = placement.scale.x;
    const double sy = placement.scale.y;
    const double angle = placement.rotation.z * (std::numbers::pi / 180.0);
    const double cosA = angle == 0 ? 1.0 : std::cos(angle);
    const double sinA = angle == 0 ? 0.0 : std::sin(angle);
    AffineMatrix m;
    // F A F.
    m.a = cosA * sx;
    m.c = sinA * sy;
    m.b = -sinA * sx;
    m.d = cosA * sy;
    const double s = mapping.scale;
    const double ox = mapping.lowerX < 0 ? -mapping.lowerX * s : 0.0;
    const double oy = mapping.upperY * s;
    m.e = ox - (m.a * ox + m.c * oy) + s * placement.translation.x;
    m.f = oy - (m.b * ox + m.d * oy) - s * placement.translation.y;
    return m;
}

void WriteTransform(SVGWriter& writer, const AffineMatrix& matrix) {
    // Rotations by right angles leave sines and cosines of about 1e-17
    // where there are zeros; adding 0.0 turns -0 into 0.
    auto tidy = [](double v) { return (v < 1e-12 && v > -1e-12) ? 0.0 : v + 0.0; };
    const AffineMatrix m{tidy(matrix.a), tidy(matrix.b), tidy(matrix.c),
                         tidy(matrix.d), matrix.e + 0.0, matrix.f + 0.0};
    auto numbers = [&writer](std::initializer_list<double> values) {
        bool first = true;
        for (double v : values) {
            if (!first) {
                writer.appendChar(' ');
            }
            first = false;
            writer.appendNumber(v);
        }
        writer.append(")\" ");
    };
    const bool linearIdentity = m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1;
    const bool noShift = m.e == 0 && m.f == 0;
    if (linearIdentity) {
        writer.append("\"translate(");
        numbers({m.e, m.f});
    } else if (noShift && m.b == 0 && m.c == 0) {
        writer.append("\"scale(");
        numbers({m.a, m.d});
    } else if (noShift && m.a == m.d && m.c == -m.b &&
               std::fabs(m.a * m.a + m.b * m.b - 1) < 1e-12) {
        writer.append("\"rotate(");
        numbers({std::atan2(m.b, m.a) * (180.0 / std::numbers::pi)});
    } else {
        writer.append("\"matrix(");
        numbers({m.a, m.b, m.c, m.d, m.e, m.f});
    }
}

Status CollectGroupPlacements(VectorHandle* handle, const CoordinateMapping& mapping,
                              std::map<std::uint64_t, AffineMatrix>& placements) {
    CollectState state{&mapping, &placements};
    return vkEnumerateObjects(handle, CollectOne, &state, 0);
}

}  // namespace svgf
