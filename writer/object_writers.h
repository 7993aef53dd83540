// Writers of the object types, used by the per-object callback. Each takes
// the record as the kernel returned it and returns 1 or a failure status;
// a shape an emitter refuses (too few points) is left out with status 1.
#pragma once

#include "host/vector_kernel.h"
#include "writer/save_context.h"

namespace svgf {

// The records of every type that the writer reads, in one buffer.
union ObjectRecord {
    ObjectHeader header;
    PointObject point;
    LineObject line;
    RectangleObject rectangle;
    PolylineObject polyline;
    PolygonObject polygon;
    EllipseObject ellipse;
    CircleObject circle;
    EllipticCurveObject curve;
    PathObject path;
    TextObject text;
    RasterObject raster;
    GroupPlacementObject placement;
};

// The stroke of a pen and the fill of a brush, or the object's full paint
// where it has one.
StrokeStyle StrokeOf(SaveContext& context, const PenRecord& pen);
FillStyle FillOf(const SaveContext& context, const BrushRecord& brush);

// Turns a point list with one kind byte per point into path operations and
// mapped points in the context's working lists.
void WalkPointKinds(SaveContext& context, const VkPoint* points, const std::uint8_t* kinds,
                    std::int32_t count);

// Type 5: a move to the first point and one cubic curve per three points
// after it.
Status WritePolyBezier(SaveContext& context, const PolylineObject& record);
// Types 9 to 12, through the kernel's curve points.
Status WriteEllipticCurve(SaveContext& context, VectorHandle* handle, const ObjectRecord& record);
// Type 13.
Status WritePathObject(SaveContext& context, const PathObject& record);
// Types 18 and 19, through the kernel's outline points.
Status WriteSpline(SaveContext& context, const PolylineObject& record);
// Type 15: embedded as base64 PNG data when the save asks for it, else as a
// PNG file (Image001.png ...) in the image folder beside the document. The
// status of storing the PNG, -14 (errno set) when the folder or the file
// cannot be written; a raster without pixels is left out with status 1.
Status WriteRasterObject(SaveContext& context, const RasterObject& record);

}  // namespace svgf
