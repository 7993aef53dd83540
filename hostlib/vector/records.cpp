/*
 * Knows the layout of each object record and decides whether one handed in can be accepted.
 * CheckRecord starts with the type and size, using RecordSize, because the later reads at fixed
 * offsets lie inside the record only once the size has matched. It then asks PointArraysOf where
 * the count and pointers lie and tests them, and last the text. Fields found by offset go through
 * Load and Store, which copy bytes and so work at unaligned addresses.
 */
#include "hostlib/vector/records.h"

#include <cstring>

#include "hostlib/vector/vk_limits.h"
#include "hostlib/vector/vk_status.h"

namespace svgf::vk {

// Types that share a layout return the same size, so the size alone does not tell them apart.
// CheckRecord takes the 0 of an unknown type as a refusal.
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

namespace {
// There is no bounds check: the caller must know that the record extends past `at` by the size of
// T.
template <class T>
T Load(const void* record, std::size_t at) {
    T v;
    std::memcpy(&v, static_cast<const std::uint8_t*>(record) + at, sizeof v);
    return v;
}
template <class T>
void Store(void* record, std::size_t at, T v) {
    std::memcpy(static_cast<std::uint8_t*>(record) + at, &v, sizeof v);
}
}  // namespace

std::int32_t PointArrays::Count(const void* record) const {
    return Load<std::int32_t>(record, countAt);
}
VkPoint* PointArrays::Points(const void* record) const {
    return Load<VkPoint*>(record, pointsAt);
}
// An offset of 0 can stand for "no kinds" because the record begins with its header, so no array
// pointer can lie there.
std::uint8_t* PointArrays::Kinds(const void* record) const {
    return kindsAt ? Load<std::uint8_t*>(record, kindsAt) : nullptr;
}
void PointArrays::SetPoints(void* record, VkPoint* points) const {
    Store(record, pointsAt, points);
}
void PointArrays::SetKinds(void* record, std::uint8_t* kinds) const {
    if (kindsAt)
        Store(record, kindsAt, kinds);
}

// Goes by the type stored in the record itself. For a type without points the offsets stay 0, so
// test `present` before using the accessors; Count would otherwise read the start of the header.
PointArrays PointArraysOf(const void* record) {
    PointArrays a;
    switch (Load<std::int32_t>(record, offsetof(ObjectHeader, type))) {
        case kObjPolyline:
        case kObjPolyBezier:
        case kObjSpline:
        case kObjClosedSpline:
            a = {true, offsetof(PolylineObject, points), offsetof(PolylineObject, count), 0};
            break;
        case kObjPolygon:
            a = {true, offsetof(PolygonObject, points), offsetof(PolygonObject, count), 0};
            break;
        case kObjPath:
            a = {true, offsetof(PathObject, points), offsetof(PathObject, count),
                 offsetof(PathObject, kinds)};
            break;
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
    // The sign is tested before the cast, so that a negative size is not compared as a huge
    // unsigned one.
    if (size == 0 || h->type != type || h->size < 0 || static_cast<std::size_t>(h->size) != size) {
        return Fail(kMissing);
    }
    const PointArrays a = PointArraysOf(record);
    if (a.present) {
        const std::int32_t n = a.Count(record);
        if (n < 0 || n > kMaxObjectPoints)
            return Fail(kMissing);
        // An empty array may come with null pointers; from one point on, the points must be there,
        // and for a path the kinds as well.
        if (n > 0 && (!a.Points(record) || (a.kindsAt && !a.Kinds(record))))
            return Fail(kMissing);
    }
    if (type == kObjText) {
        const auto* t = static_cast<const TextObject*>(record);
        // The scan stops one byte past the limit, so an unterminated text is not read further. A
        // text of exactly kMaxTextBytes passes; one byte more fails.
        if (!t->text || strnlen(t->text, kMaxTextBytes + 1) > kMaxTextBytes)
            return Fail(kMissing);
    }
    return kOk;
}

}  // namespace svgf::vk

namespace svgf::vk {
// Stops the build when one of these records outgrows the constant, so that a buffer of that size
// cannot silently become too small.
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
