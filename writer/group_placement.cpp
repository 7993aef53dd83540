#include "writer/group_placement.h"

#include <cmath>
#include <numbers>

#include "host/vector_kernel.h"

namespace svgf {

namespace {

struct CollectState {
    const CoordinateMapping* mapping;
    std::map<std::uint64_t, PlacementSteps>* placements;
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
        state.placements->insert_or_assign(GroupKey(record.group),
                                           PlacementStepsOf(record, *state.mapping));
        return kOk;
    } catch (...) {
        return kNoMemory;
    }
}

// Sines and cosines of right angles come out as about 1e-17 where zeros
// belong; adding 0.0 turns -0 into 0.
double Tidy(double v) {
    return (v < 1e-12 && v > -1e-12) ? 0.0 : v + 0.0;
}

bool Finite(const AffineMatrix& m) {
    return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
           std::isfinite(m.e) && std::isfinite(m.f);
}

void Numbers(SVGWriter& writer, std::initializer_list<double> values) {
    bool first = true;
    for (double v : values) {
        if (!first) {
            writer.appendChar(' ');
        }
        first = false;
        writer.appendNumber(v);
    }
    writer.append(")\" ");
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

// F A F = F R F F S F: a rotation by the negated angle (the flip turns
// counter-clockwise into clockwise) after the same scaling; the translation
// is that of the whole transform.
PlacementSteps PlacementStepsOf(const GroupPlacementObject& placement,
                                const CoordinateMapping& mapping) {
    const AffineMatrix m = PlacementTransform(placement, mapping);
    if (!Finite(m)) {
        return {};  // the kernel draws such a group unplaced
    }
    PlacementSteps steps;
    steps.tx = Tidy(m.e);
    steps.ty = Tidy(m.f);
    steps.angle = Tidy(-placement.rotation.z);
    steps.sx = placement.scale.x + 0.0;
    steps.sy = placement.scale.y + 0.0;
    return steps;
}

int BeginPlacement(SVGWriter& writer, const PlacementSteps& steps) {
    int opened = 0;
    auto open = [&](const char* step, std::initializer_list<double> values) {
        writer.startTag("g", false);
        writer.attributeName("transform");
        writer.appendChar('"');
        writer.append(step);
        writer.appendChar('(');
        Numbers(writer, values);
        writer.endStartTag();
        ++opened;
    };
    if (steps.tx != 0 || steps.ty != 0) {
        open("translate", {steps.tx, steps.ty});
    }
    if (steps.angle != 0) {
        open("rotate", {steps.angle});
    }
    if (steps.sx != 1 || steps.sy != 1) {
        open("scale", {steps.sx, steps.sy});
    }
    return opened;
}

Status CollectGroupPlacements(VectorHandle* handle, const CoordinateMapping& mapping,
                              std::map<std::uint64_t, PlacementSteps>& placements) {
    CollectState state{&mapping, &placements};
    return vkEnumerateObjects(handle, CollectOne, &state, 0);
}

}  // namespace svgf
