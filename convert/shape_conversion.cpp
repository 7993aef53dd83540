/*
 * Turns rectangles, circles, ellipses, lines, polygons and polylines into kernel objects. A
 * converter first takes lengths to user units, then stores the combined transform in the state,
 * then fills a record from the state's pen (and brush) and adds it under the element's index.
 * Where the transformed shape still fits a kernel object of its own kind, that object is used;
 * otherwise an outline is built in user units and handed to AddPathObject, which transforms it.
 * The state's pen, brush, fill mode, font size and viewport must be set beforehand. Polygons and
 * polylines share the state's point buffer, which the next such shape overwrites.
 */
#include "convert/shape_conversion.h"

#include <algorithm>
#include <cmath>

#include "convert/convert_limits.h"
#include "convert/path_builder.h"
#include "convert/shape_records.h"
#include "convert/transform_steps.h"
#include "convert/user_units.h"

namespace svgf {
namespace {

// Control-point distance of a quarter ellipse drawn as one cubic Bezier, as a
// fraction of the radius.
constexpr double kQuarterArcControl = 0.5522847498307936;

// A length in user units, converted on a copy: the table keeps it as written.
double UserLength(const ConversionState& state, LengthValue length, bool vertical, bool alongAxis) {
    // With `alongAxis` a percentage refers to the viewport's width, or to its height when
    // `vertical`; without it, to the viewport's diagonal.
    ToUserUnits(length, vertical, alongAxis, state.fontSize, state.viewportWidth,
                state.viewportHeight);
    return length.value;
}

// The shape's transform, kept in the state for its full paint.
Affine TransformOf(ConversionState& state, const TransformList& list) {
    state.shapeTransform = ShapeTransform(state.outerTransform, list);
    return state.shapeTransform;
}

// Fills the state's point buffer with the list's points after `m`, flipped;
// -1 for a list too long for an object.
Status FillPointBuffer(ConversionState& state, const PolyBody& body, const Affine& m) {
    const std::size_t count = body.points.size();
    // Tested before the buffer is touched, so a refused list leaves the buffer as it was.
    if (count > static_cast<std::size_t>(limits::kMaxObjectPoints)) {
        return kNoMemory;
    }
    // The buffer grows here but does not shrink: after a list of 10 points, one of 4 leaves old
    // points in entries 4 to 9. A record must therefore take its count from the body, not from the
    // buffer's size. Growing may also move the storage, which ends earlier pointers into it.
    if (state.pointBuffer.size() < count) {
        state.pointBuffer.assign(count, VkPoint{});
    }
    for (std::size_t i = 0; i < count; ++i) {
        const auto [x, y] = m.Apply(body.points[i].x, body.points[i].y);
        state.pointBuffer[i] = KernelPoint({x, y});
    }
    return kOk;
}

// Adds the points now in the state's buffer as a polygon, so FillPointBuffer must have run for the
// same body. `pen` replaces the one StartShapeRecord copied from the state: ConvertPolygon passes
// a scaled pen, ConvertPolyline one that draws no line.
Status AddPolygon(ConversionState& state, std::int32_t index, const PolyBody& body,
                  const PenRecord& pen) {
    PolygonObject record;
    if (Status s = StartShapeRecord(state, record, kObjPolygon); s != kOk) {
        return s;
    }
    record.pen = pen;
    record.brush = state.brush;
    record.points = state.pointBuffer.data();
    record.count = body.pointCount();
    record.fillMode = state.fillMode;
    return AddObject(state, kObjPolygon, record.header, index);
}

// An ellipse about `c` as a closed path of four cubic Beziers, starting at
// its rightmost point and running the way SVG draws it.
Status EllipseOutline(PathBuilder& path, Point2 c, double rx, double ry) {
    // With rx 10 and ry 5 about the origin, kx is about 5.52 and ky about 2.76, so the first
    // quarter runs from (10, 0) by (10, 2.76) and (5.52, 5) to (0, 5).
    const double kx = rx * kQuarterArcControl;
    const double ky = ry * kQuarterArcControl;
    Status s = path.Move({c.x + rx, c.y});
    if (s == kOk)
        s = path.Bezier({c.x + rx, c.y + ky}, {c.x + kx, c.y + ry}, {c.x, c.y + ry});
    if (s == kOk)
        s = path.Bezier({c.x - kx, c.y + ry}, {c.x - rx, c.y + ky}, {c.x - rx, c.y});
    if (s == kOk)
        s = path.Bezier({c.x - rx, c.y - ky}, {c.x - kx, c.y - ry}, {c.x, c.y - ry});
    if (s == kOk)
        s = path.Bezier({c.x + kx, c.y - ry}, {c.x + rx, c.y - ky}, {c.x + rx, c.y});
    // The fourth curve already ends on the starting point, so the figure closes without another
    // line.
    if (s == kOk)
        path.CloseLast();
    return s;
}

// An ellipse under `m` as the kernel's ellipse object when it stays
// axis-aligned (no rotation but by quarter turns, no skew), else as its
// transformed outline.
Status AddEllipse(ConversionState& state, std::int32_t index, const StyleRecord& style,
                  Point2 centre, double rx, double ry, const Affine& m) {
    double erx = 0.0;
    double ery = 0.0;
    bool aligned = true;
    if (m.IsAxisAligned()) {
        // A mirroring matrix has a negative a or d, but a radius must stay positive: a = -2 takes
        // rx 10 to 20.
        erx = rx * std::fabs(m.a);
        ery = ry * std::fabs(m.d);
    } else if (m.a == 0.0 && m.d == 0.0) {
        // Here x comes from y alone and y from x alone, so the radii change places. With b = 1 and
        // c = -1, rx 10 and ry 5 become 5 and 10.
        erx = ry * std::fabs(m.c);
        ery = rx * std::fabs(m.b);
    } else {
        aligned = false;
    }
    if (!aligned) {
        // The outline stays in user units, centre included, because AddPathObject applies `m`;
        // mapping the centre here as well would move it twice.
        PathBuilder path;
        if (Status s = EllipseOutline(path, centre, rx, ry); s != kOk) {
            return s;
        }
        return AddPathObject(state, index, path, m, style.strokeWidth.value, 0);
    }
    const auto [cx, cy] = m.Apply(centre.x, centre.y);
    EllipseObject record;
    if (Status s = StartShapeRecord(state, record, kObjEllipse); s != kOk) {
        return s;
    }
    // The state's pen width is already a whole number (a stroke of 2.7 gives 2), so the style's
    // own number is passed for scaling.
    record.pen = ScaledPen(record.pen, style.strokeWidth.value, m);
    record.brush = state.brush;
    record.centre = KernelPoint({cx, cy});
    record.rx = erx;
    record.ry = ery;
    return AddObject(state, kObjEllipse, record.header, index);
}

}  // namespace

// Transforms the points of `path` in place, so a builder serves for one call; a second would apply
// `m` again. The record points into the builder's storage, which must stay unchanged until the
// object is added.
Status AddPathObject(ConversionState& state, std::int32_t index, PathBuilder& path, const Affine& m,
                     double strokeWidth, std::int32_t extraFlags) {
    PathObject record;
    if (Status s = StartShapeRecord(state, record, kObjPath); s != kOk) {
        return s;
    }
    record.pen = ScaledPen(record.pen, strokeWidth, m);
    record.brush = state.brush;
    // Added with |= so that the hidden flag StartShapeRecord may have set survives.
    record.header.flags |= extraFlags;
    ApplyToKernelPoints(m, path.points());
    // An empty container's data() need not be null, so null is stored explicitly to go with a
    // count of 0.
    record.points = path.points().empty() ? nullptr : path.points().data();
    record.kinds = path.kinds().empty() ? nullptr : path.kinds().data();
    record.count = path.count();
    return AddObject(state, kObjPath, record.header, index);
}

// Takes one of three forms: a rectangle object for square corners under an axis-aligned transform,
// a path of four lines for square corners under any other, and a path with arcs as soon as either
// radius is not 0, whatever the transform. Percentages of x and y refer to the viewport's width
// and height in both profiles; only sizes and radii depend on the profile.
Status ConvertRect(ConversionState& state, std::int32_t index, const RectBody& body) {
    const double x = UserLength(state, body.x, false, true);
    const double y = UserLength(state, body.y, true, true);
    // The classic profile takes percentages of sizes and radii of the
    // viewport's diagonal; the full profile of its width or height.
    const bool alongAxis = state.context.full();
    const double w = UserLength(state, body.width, false, alongAxis);
    const double h = UserLength(state, body.height, true, alongAxis);
    const double rx = UserLength(state, body.rx, false, alongAxis);
    const double ry = UserLength(state, body.ry, true, alongAxis);
    const Affine m = TransformOf(state, body.transform);
    const double strokeWidth = body.style->strokeWidth.value;

    PathBuilder path;
    if (rx == 0.0 && ry == 0.0) {
        if (m.IsAxisAligned()) {
            // Without a turn or skew two opposite corners fix the whole rectangle. With x 5, width
            // 10 and x mirrored, they land at -5 and -15, which min and max below put in order.
            const auto [x1, y1] = m.Apply(x, y);
            const auto [x2, y2] = m.Apply(x + w, y + h);
            RectangleObject record;
            if (Status s = StartShapeRecord(state, record, kObjRectangle); s != kOk) {
                return s;
            }
            record.pen = ScaledPen(record.pen, strokeWidth, m);
            record.brush = state.brush;
            // A mirroring transform swaps the corners; the object keeps its
            // lower corner first.
            record.corner1 = KernelPoint({std::min(x1, x2), std::min(y1, y2)});
            record.corner2 = KernelPoint({std::max(x1, x2), std::max(y1, y2)});
            return AddObject(state, kObjRectangle, record.header, index);
        }
        // Turned or skewed: the outline of the four corners.
        Status s = path.Move({x, y});
        if (s == kOk)
            s = path.Line({x + w, y});
        if (s == kOk)
            s = path.Line({x + w, y + h});
        if (s == kOk)
            s = path.Line({x, y + h});
        if (s == kOk)
            s = path.CloseLine({x, y});
        if (s != kOk) {
            return s;
        }
        return AddPathObject(state, index, path, m, strokeWidth, 0);
    }

    // Runs clockwise on the screen from the top side's left end. Arc angles count anticlockwise
    // with 90 at the top, hence the sweeps of -90. With x and y 0, width 100, rx 10 and ry 5, the
    // top side goes from (10, 0) to (90, 0), and the first arc, about (90, 5), from there to (100,
    // 5). Each later line starts where the arc before it ended.
    Status s = path.Move({x + rx, y});
    if (s == kOk)
        s = path.Line({x + w - rx, y});
    if (s == kOk)
        s = path.Arc({x + w - rx, y + ry}, rx, ry, 90, -90, 0);
    if (s == kOk)
        s = path.Line({x + w, y + h - ry});
    if (s == kOk)
        s = path.Arc({x + w - rx, y + h - ry}, rx, ry, 0, -90, 0);
    if (s == kOk)
        s = path.Line({x + rx, y + h});
    if (s == kOk)
        s = path.Arc({x + rx, y + h - ry}, rx, ry, 270, -90, 0);
    if (s == kOk)
        s = path.Line({x, y + ry});
    if (s == kOk)
        s = path.Arc({x + rx, y + ry}, rx, ry, 180, -90, 0);
    if (s != kOk) {
        return s;
    }
    // The last arc ends at (x + rx, y), where the path began.
    path.CloseLast();
    return AddPathObject(state, index, path, m, strokeWidth, 0);
}

Status ConvertCircle(ConversionState& state, std::int32_t index, const CircleBody& body) {
    const Point2 centre{UserLength(state, body.cx, false, true),
                        UserLength(state, body.cy, true, true)};
    // A percentage radius refers to the viewport's diagonal in both profiles, unlike the radii of
    // an ellipse.
    const double r = UserLength(state, body.r, false, false);
    const Affine m = TransformOf(state, body.transform);
    // A circle stays a circle under a uniform scale with any rotation, mirrored
    // or not: orthogonal columns of equal length.
    const bool similar = (m.a == m.d && m.b == -m.c) || (m.a == -m.d && m.b == m.c);
    // The comparison above is exact, so a rotation whose entries differ by a rounding error comes
    // here too; its outline is still the same circle, drawn as four curves.
    if (!similar) {
        PathBuilder path;
        if (Status s = EllipseOutline(path, centre, r, r); s != kOk) {
            return s;
        }
        return AddPathObject(state, index, path, m, body.style->strokeWidth.value, 0);
    }
    const auto [cx, cy] = m.Apply(centre.x, centre.y);
    CircleObject record;
    if (Status s = StartShapeRecord(state, record, kObjCircle); s != kOk) {
        return s;
    }
    record.pen = ScaledPen(record.pen, body.style->strokeWidth.value, m);
    record.brush = state.brush;
    record.centre = KernelPoint({cx, cy});
    // The columns are equally long, so one factor serves for every direction: a = 3, b = 4, c =
    // -4, d = 3 has columns of length 5 and takes a radius of 10 to 50.
    record.radius = r * m.LineScale();
    return AddObject(state, kObjCircle, record.header, index);
}

Status ConvertEllipse(ConversionState& state, std::int32_t index, const EllipseBody& body) {
    const Point2 centre{UserLength(state, body.cx, false, true),
                        UserLength(state, body.cy, true, true)};
    // Percentages of the radii follow the profile as in ConvertRect: along the axes in the full
    // one, of the diagonal in the classic one.
    const double rx = UserLength(state, body.rx, false, state.context.full());
    const double ry = UserLength(state, body.ry, true, state.context.full());
    return AddEllipse(state, index, *body.style, centre, rx, ry,
                      TransformOf(state, body.transform));
}

// Two mapped end points describe a line under any affine transform, so no outline path is needed,
// and with nothing to fill only the pen is set.
Status ConvertLine(ConversionState& state, std::int32_t index, const LineBody& body) {
    const double lineX1 = UserLength(state, body.x1, false, true);
    const double lineX2 = UserLength(state, body.x2, false, true);
    const double lineY1 = UserLength(state, body.y1, true, true);
    const double lineY2 = UserLength(state, body.y2, true, true);
    const Affine m = TransformOf(state, body.transform);
    LineObject record;
    if (Status s = StartShapeRecord(state, record, kObjLine); s != kOk) {
        return s;
    }
    record.pen = ScaledPen(record.pen, body.style->strokeWidth.value, m);
    const auto [x1, y1] = m.Apply(lineX1, lineY1);
    const auto [x2, y2] = m.Apply(lineX2, lineY2);
    record.from = KernelPoint({x1, y1});
    record.to = KernelPoint({x2, y2});
    return AddObject(state, kObjLine, record.header, index);
}

Status ConvertPolygon(ConversionState& state, std::int32_t index, const PolyBody& body) {
    const Affine m = TransformOf(state, body.transform);
    if (Status s = FillPointBuffer(state, body, m); s != kOk) {
        return s;
    }
    // An empty list succeeds without an object, though its transform has been stored in the state
    // by now.
    if (body.points.empty()) {
        return kOk;
    }
    return AddPolygon(state, index, body, ScaledPen(state.pen, body.style->strokeWidth.value, m));
}

Status ConvertPolyline(ConversionState& state, std::int32_t index, const PolyBody& body) {
    const Affine m = TransformOf(state, body.transform);
    if (Status s = FillPointBuffer(state, body, m); s != kOk) {
        return s;
    }
    LOGBRUSH brush{};
    // The kernel's own view of the brush decides whether the fill is solid.
    vkBrushAsLogBrush(&state.brush, &brush);
    // Fewer than 3 points enclose no area, and a brush that is not solid gets no fill object,
    // leaving the line alone.
    if (brush.lbStyle == static_cast<std::uint32_t>(kBrushSolid) && body.points.size() >= 3) {
        // Changed on a copy, since the polyline below still needs the state's pen with its line
        // style.
        PenRecord noLine = state.pen;
        noLine.style = kPenNone;
        if (Status s = AddPolygon(state, index, body, noLine); s != kOk) {
            return s;
        }
    }
    if (body.points.empty()) {
        return kOk;
    }
    PolylineObject record;
    if (Status s = StartShapeRecord(state, record, kObjPolyline); s != kOk) {
        return s;
    }
    record.pen = ScaledPen(record.pen, body.style->strokeWidth.value, m);
    // The same buffer serves the fill and the line, so nothing may refill it between the two; both
    // objects carry the same index.
    record.points = state.pointBuffer.data();
    record.count = body.pointCount();
    return AddObject(state, kObjPolyline, record.header, index);
}

}  // namespace svgf
