// Objects written as `path` elements: poly-Beziers, elliptic curves, paths
// and splines.
#include <memory>

#include "writer/object_writers.h"

namespace svgf {

namespace {

struct FreePoints {
    void operator()(VkPointSet* points) const { vkFreePoints(points); }
};

}  // namespace

void WalkPointKinds(SaveContext& context, const VkPoint* points, const std::uint8_t* kinds,
                    std::int32_t count) {
    std::vector<OutputPoint>& out = context.points;
    std::vector<PathOp>& ops = context.operations;
    out.clear();
    ops.clear();
    if (points == nullptr || kinds == nullptr || count <= 0) {
        return;
    }
    const auto n = static_cast<std::size_t>(count);
    out.reserve(n);
    ops.reserve(n + n / 2);
    std::size_t i = 0;
    while (i < n) {
        std::uint8_t kind = kinds[i];
        switch (kind & 6) {
            case kKindMove:
                ops.push_back(PathOp::kMove);
                out.push_back(context.mapping.map(points[i]));
                ++i;
                break;
            case kKindBezier:
                // A curve takes this point and the next two; an incomplete
                // one at the end of the list is dropped.
                if (n - i < 3) {
                    return;
                }
                ops.push_back(PathOp::kCubic);
                for (std::size_t k = 0; k < 3; ++k) {
                    out.push_back(context.mapping.map(points[i + k]));
                }
                // The closing mark sits on the curve's end point.
                kind = static_cast<std::uint8_t>(kind | kinds[i + 1] | kinds[i + 2]);
                i += 3;
                break;
            default:
                // Straight segments, and kinds that name no segment at all,
                // which the kernel never makes: a straight line keeps the point.
                ops.push_back(PathOp::kLine);
                out.push_back(context.mapping.map(points[i]));
                ++i;
                break;
        }
        if ((kind & kKindClose) != 0) {
            ops.push_back(PathOp::kClose);
        }
    }
}

namespace {

// Writes the walked lists; an empty walk leaves the object out.
Status WriteWalkedPath(SaveContext& context, const FillStyle& fill, const StrokeStyle& stroke) {
    context.writer->writePath(nullptr, context.points, context.operations, &fill, &stroke);
    return kOk;
}

}  // namespace

Status WritePolyBezier(SaveContext& context, const PolylineObject& record) {
    std::vector<OutputPoint>& out = context.points;
    std::vector<PathOp>& ops = context.operations;
    out.clear();
    ops.clear();
    // A move to the first point and a cubic curve for every full three points
    // after it; a curve short of points is left out, and so is an object
    // without a single whole curve.
    if (record.points != nullptr && record.count >= 4) {
        const auto curves = static_cast<std::size_t>(record.count - 1) / 3;
        out.reserve(1 + curves * 3);
        out.push_back(context.mapping.map(record.points[0]));
        ops.push_back(PathOp::kMove);
        for (std::size_t c = 0; c < curves; ++c) {
            ops.push_back(PathOp::kCubic);
            for (std::size_t k = 1; k <= 3; ++k) {
                out.push_back(context.mapping.map(record.points[c * 3 + k]));
            }
        }
    }
    if (ops.empty()) {
        return kOk;
    }
    const FillStyle none;
    return WriteWalkedPath(context, none, StrokeOf(context, record.pen));
}

Status WriteEllipticCurve(SaveContext& context, VectorHandle* handle, const ObjectRecord& record) {
    const std::unique_ptr<VkPointSet, FreePoints> points(vkCurveAsPoints(handle, &record));
    // Without the kernel's points there is no outline to write: the centre
    // and angles of the record are not a point list.
    if (points == nullptr) {
        return kOk;
    }
    WalkPointKinds(context, points->points, points->kinds, points->count);
    const EllipticCurveObject& curve = record.curve;
    const bool closed = curve.header.type == kObjChord || curve.header.type == kObjPie;
    const FillStyle fill = closed ? FillOf(context, curve.brush) : FillStyle{};
    return WriteWalkedPath(context, fill, StrokeOf(context, curve.pen));
}

Status WritePathObject(SaveContext& context, const PathObject& record) {
    WalkPointKinds(context, record.points, record.kinds, record.count);
    FillStyle fill = FillOf(context, record.brush);
    if ((record.header.flags & kFlagEvenOdd) != 0) {
        fill.rule = 2;
    }
    return WriteWalkedPath(context, fill, StrokeOf(context, record.pen));
}

Status WriteSpline(SaveContext& context, const PolylineObject& record) {
    VkPointSet outline{};
    const Status status = vkOutlineAsPoints(&record, &outline);
    struct Release {
        VkPointSet* set;
        ~Release() { vkFreePointArrays(set); }
    } release{&outline};
    SVGF_TRY(status);
    WalkPointKinds(context, outline.points, outline.kinds, outline.count);
    const FillStyle none;
    return WriteWalkedPath(context, none, StrokeOf(context, record.pen));
}

}  // namespace svgf
