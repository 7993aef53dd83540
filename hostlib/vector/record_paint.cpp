/*
 * Keeps an object's full paint either as given or, when flagged as the record's own, as a mark
 * with its even-odd rule. Reading a marked shape makes the paint again from its record's pen and
 * brush. Identifier 1 is store index 0.
 */
#include "hostlib/vector/record_paint.h"

#include "base/record_paint.h"
#include "hostlib/vector/paint_styles.h"
#include "hostlib/vector/records.h"
#include "hostlib/vector/vk_status.h"

namespace svgf::vk {

namespace {

// The types whose pen and brush StyleOf reads.
bool IsShape(std::int32_t type) {
    switch (type) {
        case kObjLine:
        case kObjRectangle:
        case kObjPolyline:
        case kObjPolyBezier:
        case kObjSpline:
        case kObjClosedSpline:
        case kObjPolygon:
        case kObjEllipse:
        case kObjCircle:
        case kObjChord:
        case kObjPie:
        case kObjArc:
        case kObjArcClockwise:
        case kObjPath:
            return true;
        default:
            return false;
    }
}

}  // namespace

Status SetObjectPaint(Drawing& d, const StoredObject& o, const VkObjectPaint& paint) {
    const std::int32_t index = o.header().id - 1;
    if ((paint.flags & kVkPaintOfRecord) == 0)
        return d.Paint().Set(index, paint);
    // The mark is made last in this chain, so a wrong size or a type without pen and brush fails
    // before the store changes.
    if (paint.size != static_cast<std::int32_t>(sizeof(VkObjectPaint)) ||
        !IsShape(o.header().type) || !d.Paint().MarkAsRecord(index, paint.evenOdd != 0))
        return Fail(kMissing);
    return kOk;
}

std::optional<StoredPaint> PaintOf(const Drawing& d, const StoredObject& o, const RecordBuffer& r) {
    const std::int32_t index = o.header().id - 1;
    if (const std::optional<bool> evenOdd = d.Paint().AsRecord(index)) {
        ShapeStyle style;
        StoredPaint said;
        // A pen and brush that give no paint read as none; there is no falling back on Find.
        if (StyleOf(r, style) && PaintOfPenAndBrush(style.pen, style.brush, *evenOdd, said.record))
            return said;
        return std::nullopt;
    }
    return d.Paint().Find(index);
}

std::optional<StoredPaint> PaintOf(const Drawing& d, const StoredObject& o) {
    // Unpacking is left to marked shapes; the store alone answers for the others.
    if (!d.Paint().AsRecord(o.header().id - 1))
        return d.Paint().Find(o.header().id - 1);
    RecordBuffer r;
    d.Unpack(o, r);
    return PaintOf(d, o, r);
}

}  // namespace svgf::vk
