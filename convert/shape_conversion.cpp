#include "convert/shape_conversion.h"

#include "convert/convert_limits.h"
#include "convert/path_builder.h"
#include "convert/shape_records.h"
#include "convert/transform_steps.h"
#include "convert/user_units.h"

namespace svgf {
namespace {

void Convert(const ConversionState& state, LengthValue& length, bool vertical, bool alongAxis) {
    ToUserUnits(length, vertical, alongAxis, state.fontSize, state.viewportWidth,
                state.viewportHeight);
}

// Fills the state's point buffer with the list's points after the transform
// steps, flipped; -1 for a list too long for an object.
Status FillPointBuffer(ConversionState& state, const PolyBody& body) {
    const std::size_t count = body.points.size();
    if (count > static_cast<std::size_t>(limits::kMaxObjectPoints)) {
        return kNoMemory;
    }
    if (state.pointBuffer.size() < count) {
        state.pointBuffer.assign(count, VkPoint{});
    }
    for (std::size_t i = 0; i < count; ++i) {
        const IntPoint p = ApplyTransformStepsTruncating(body.transform, body.points[i]);
        state.pointBuffer[i] = KernelPoint({static_cast<double>(p.x), static_cast<double>(p.y)});
    }
    return kOk;
}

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

}  // namespace

Status AddPathObject(ConversionState& state, std::int32_t index, PathBuilder& path,
                     const TransformList& transform, std::int32_t extraFlags) {
    PathObject record;
    if (Status s = StartShapeRecord(state, record, kObjPath); s != kOk) {
        return s;
    }
    record.brush = state.brush;
    record.header.flags |= extraFlags;
    ApplyTransformSteps(transform, path.points());
    record.points = path.points().empty() ? nullptr : path.points().data();
    record.kinds = path.kinds().empty() ? nullptr : path.kinds().data();
    record.count = path.count();
    return AddObject(state, kObjPath, record.header, index);
}

Status ConvertRect(ConversionState& state, std::int32_t index, RectBody& body) {
    Convert(state, body.x, false, true);
    Convert(state, body.y, true, true);
    Convert(state, body.width, false, false);
    Convert(state, body.height, true, false);
    Convert(state, body.rx, false, false);
    Convert(state, body.ry, true, false);
    const double x = body.x.value;
    const double y = body.y.value;
    const double w = body.width.value;
    const double h = body.height.value;
    const double rx = body.rx.value;
    const double ry = body.ry.value;

    if (rx == 0.0 && ry == 0.0) {
        RectangleObject record;
        if (Status s = StartShapeRecord(state, record, kObjRectangle); s != kOk) {
            return s;
        }
        record.brush = state.brush;
        record.corner1 = KernelPoint({x, y});
        record.corner2 = KernelPoint({x + w, y + h});
        ApplyTransformSteps(body.transform, record.corner1);
        ApplyTransformSteps(body.transform, record.corner2);
        return AddObject(state, kObjRectangle, record.header, index);
    }

    PathBuilder path;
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
    path.CloseLast();
    return AddPathObject(state, index, path, body.transform, 0);
}

Status ConvertCircle(ConversionState& state, std::int32_t index, CircleBody& body) {
    Convert(state, body.cx, false, true);
    Convert(state, body.cy, true, true);
    Convert(state, body.r, false, false);
    CircleObject record;
    if (Status s = StartShapeRecord(state, record, kObjCircle); s != kOk) {
        return s;
    }
    record.brush = state.brush;
    record.centre = KernelPoint({body.cx.value, body.cy.value});
    ApplyTransformSteps(body.transform, record.centre);
    record.radius = body.r.value;
    return AddObject(state, kObjCircle, record.header, index);
}

Status ConvertEllipse(ConversionState& state, std::int32_t index, EllipseBody& body) {
    Convert(state, body.cx, false, true);
    Convert(state, body.cy, true, true);
    Convert(state, body.rx, false, false);
    Convert(state, body.ry, true, false);
    EllipseObject record;
    if (Status s = StartShapeRecord(state, record, kObjEllipse); s != kOk) {
        return s;
    }
    record.brush = state.brush;
    record.centre = KernelPoint({body.cx.value, body.cy.value});
    ApplyTransformSteps(body.transform, record.centre);
    record.rx = body.rx.value;
    record.ry = body.ry.value;
    return AddObject(state, kObjEllipse, record.header, index);
}

Status ConvertLine(ConversionState& state, std::int32_t index, LineBody& body) {
    Convert(state, body.x1, false, true);
    Convert(state, body.x2, false, true);
    Convert(state, body.y1, true, true);
    Convert(state, body.y2, true, true);
    LineObject record;
    if (Status s = StartShapeRecord(state, record, kObjLine); s != kOk) {
        return s;
    }
    record.from = KernelPoint({body.x1.value, body.y1.value});
    record.to = KernelPoint({body.x2.value, body.y2.value});
    ApplyTransformSteps(body.transform, record.from);
    ApplyTransformSteps(body.transform, record.to);
    return AddObject(state, kObjLine, record.header, index);
}

Status ConvertPolygon(ConversionState& state, std::int32_t index, const PolyBody& body) {
    if (Status s = FillPointBuffer(state, body); s != kOk) {
        return s;
    }
    if (body.points.empty()) {
        return kOk;
    }
    return AddPolygon(state, index, body, state.pen);
}

Status ConvertPolyline(ConversionState& state, std::int32_t index, const PolyBody& body) {
    if (Status s = FillPointBuffer(state, body); s != kOk) {
        return s;
    }
    LOGBRUSH brush{};
    vkBrushAsLogBrush(&state.brush, &brush);
    if (brush.lbStyle == static_cast<std::uint32_t>(kBrushSolid) && body.points.size() >= 3) {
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
    record.points = state.pointBuffer.data();
    record.count = body.pointCount();
    return AddObject(state, kObjPolyline, record.header, index);
}

}  // namespace svgf
