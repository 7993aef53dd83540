#include "hostlib/vector/records.h"

#include <cstring>

#include "hostlib/vector/vk_limits.h"
#include "hostlib/vector/vk_status.h"

namespace svgf::vk {

std::size_t RecordSize(std::int32_t type) {
    switch (type) {
        case kObjPoint:
            return sizeof(PointObject);
        case kObjLine:
            return sizeof(LineObject);
        case kObjRectangle:
            return sizeof(RectangleObject);
        case kObjPolyline:
        case kObjPolyBezier:
        case kObjSpline:
        case kObjClosedSpline:
            return sizeof(PolylineObject);
        case kObjPolygon:
            return sizeof(PolygonObject);
        case kObjEllipse:
            return sizeof(EllipseObject);
        case kObjCircle:
            return sizeof(CircleObject);
        case kObjArc:
        case kObjArcClockwise:
        case kObjChord:
        case kObjPie:
            return sizeof(EllipticCurveObject);
        case kObjPath:
            return sizeof(PathObject);
        case kObjText:
            return sizeof(TextObject);
        case kObjRaster:
            return sizeof(RasterObject);
        case kObjMarker:
            return sizeof(MarkerObject);
        case kObjGroupPlacement:
            return sizeof(GroupPlacementObject);
        default:
            return 0;
    }
}

bool IsUndrawnType(std::int32_t type) {
    return type == kObjMarker || type == kObjGroupPlacement;
}

PointArrays PointArraysOf(const void* record) {
    const auto* h = static_cast<const ObjectHeader*>(record);
    PointArrays a;
    switch (h->type) {
        case kObjPolyline:
        case kObjPolyBezier:
        case kObjSpline:
        case kObjClosedSpline: {
            const auto* r = static_cast<const PolylineObject*>(record);
            a.points = &r->points;
            a.count = &r->count;
            break;
        }
        case kObjPolygon: {
            const auto* r = static_cast<const PolygonObject*>(record);
            a.points = &r->points;
            a.count = &r->count;
            break;
        }
        case kObjPath: {
            const auto* r = static_cast<const PathObject*>(record);
            a.points = &r->points;
            a.count = &r->count;
            a.kinds = &r->kinds;
            break;
        }
        default:
            break;
    }
    return a;
}

Status CheckRecord(std::int32_t type, const void* record) {
    if (!record)
        return Fail(kMissing);
    const auto* h = static_cast<const ObjectHeader*>(record);
    const std::size_t size = RecordSize(type);
    if (size == 0 || h->type != type || h->size < 0 || static_cast<std::size_t>(h->size) != size) {
        return Fail(kMissing);
    }
    const PointArrays a = PointArraysOf(record);
    if (a.count) {
        if (*a.count < 0 || *a.count > kMaxObjectPoints)
            return Fail(kMissing);
        if (*a.count > 0 && (!*a.points || (a.kinds && !*a.kinds)))
            return Fail(kMissing);
    }
    if (type == kObjText) {
        const auto* t = static_cast<const TextObject*>(record);
        if (!t->text || strnlen(t->text, kMaxTextBytes + 1) > kMaxTextBytes)
            return Fail(kMissing);
    }
    return kOk;
}

}  // namespace svgf::vk

namespace svgf::vk {
static_assert(sizeof(TextObject) <= kMaxRecordBytes &&
                  sizeof(GroupPlacementObject) <= kMaxRecordBytes &&
                  sizeof(EllipticCurveObject) <= kMaxRecordBytes &&
                  sizeof(RectangleObject) <= kMaxRecordBytes &&
                  sizeof(EllipseObject) <= kMaxRecordBytes &&
                  sizeof(PathObject) <= kMaxRecordBytes &&
                  sizeof(PolygonObject) <= kMaxRecordBytes &&
                  sizeof(RasterObject) <= kMaxRecordBytes,
              "kMaxRecordBytes holds every record");
}  // namespace svgf::vk
