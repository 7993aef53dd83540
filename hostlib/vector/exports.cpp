// The exported operations of the vector kernel. Each checks its arguments,
// finds the drawing behind the handle and keeps every exception inside.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "host/vector_clips.h"
#include "host/vector_effects.h"
#include "host/vector_full_text.h"
#include "host/vector_kernel.h"
#include "host/vector_paint.h"
#include "host/vector_text_features.h"
#include "host/vector_text_store.h"
#include "hostlib/vector/drawing.h"
#include "hostlib/vector/lists.h"
#include "hostlib/vector/painter.h"
#include "hostlib/vector/path_sinks.h"
#include "hostlib/vector/point_sets.h"
#include "hostlib/vector/record_paint.h"
#include "hostlib/vector/records.h"
#include "hostlib/vector/vk_limits.h"
#include "hostlib/vector/vk_status.h"

using namespace svgf;
using namespace svgf::vk;

namespace {

// Marks a handle whose slot at 960 holds a drawing of this kernel.
constexpr std::uint32_t kDrawingTag = 0x5644524Bu;

// Gives null both for a null handle and for one whose tag is not this kernel's, so callers need a
// single null test before they touch the drawing.
Drawing* DrawingOf(VectorHandle* handle) {
    // The tag is compared before the drawing field is read. Without it, whatever an uninitialised
    // or released handle holds in that slot would be cast to a Drawing and used.
    if (!handle || handle->kernelTag != kDrawingTag)
        return nullptr;
    return static_cast<Drawing*>(handle->drawing);
}

// Deletes the handle's drawing, if it has one, and marks the handle as having none. The handle
// itself must not be null, since its fields are written without a test; both callers check that
// first.
void Detach(VectorHandle* handle) {
    // Deleting null does nothing, so a handle that has no drawing passes through here unharmed.
    delete DrawingOf(handle);
    // Clearing the tag keeps DrawingOf from handing out the deleted drawing, and makes a second
    // release a no-op.
    handle->kernelTag = 0;
    handle->drawingSlot = 0;
}

// Tests both coordinates, so a NaN or an infinity in either one rejects the point.
bool Finite(const VkPoint& p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// Rounds a length to whole pixels but keeps any positive length visible: 0.2 gives 1, 2.5 gives 3,
// and zero, negative or NaN lengths give 0.
std::int32_t WholePixels(double v) {
    // Written as a negation so that NaN, for which every comparison is false, also ends here
    // instead of reaching the cast.
    if (!(v > 0))
        return 0;
    const double r = std::max(1.0, std::round(v));
    // Converting a double outside the range of the integer type is undefined, so large values and
    // infinity stop at the largest 32-bit integer.
    return r >= std::numeric_limits<std::int32_t>::max() ? std::numeric_limits<std::int32_t>::max()
                                                         : static_cast<std::int32_t>(r);
}

// The common path of vkAddObject and vkAddObjectToGroup. A null `group` means that the caller
// named none; the record and the reference go to the drawing's Add as they came.
Status AddTo(VectorHandle* handle, const KernelId* group, std::int32_t type, const void* record,
             ObjectHeader* reference) {
    // Drawing::Add runs inside the guard, so an exception thrown while the object is stored
    // becomes a status and does not cross into the host.
    return Guarded([&] {
        Drawing* d = DrawingOf(handle);
        if (!d)
            return Fail(kMissing);
        return d->Add(group, type, record, reference);
    });
}

}  // namespace

// Returns nothing, so a host learns of a failed start only from later calls, which find no drawing
// behind the handle.
SVGF_EXPORT void vkInitDrawing(VectorHandle* handle) {
    if (!handle)
        return;
    GuardedVoid([&] {
        // A handle initialised before gets a fresh drawing; the old one is released.
        Detach(handle);
        // The drawing is constructed before either field is set. If this throws, the handle stays
        // as Detach left it, with no tag and no stale pointer.
        auto* d = new Drawing();
        handle->drawing = d;
        // From here on DrawingOf accepts the handle, so the tag is set after the pointer it
        // vouches for.
        handle->kernelTag = kDrawingTag;
    });
}

// May be called more than once: the first call clears the tag, and later ones return at the test
// below.
SVGF_EXPORT void vkReleaseDrawing(VectorHandle* handle) {
    if (!handle || !DrawingOf(handle))
        return;
    GuardedVoid([&] { Detach(handle); });
}

// Mode 2 writes the natural size. Mode 3 reads `width` and `height` as the space on offer and
// shrinks them to the drawing's aspect: extents of 200 by 100 in 300 by 300 give a scale of
// min(1.5, 3) = 1.5, hence 300 by 150. If the extents are flat or the space is not positive, mode
// 3 leaves both values alone.
SVGF_EXPORT std::int32_t vkSizeQuery(VectorHandle* handle, std::int32_t mode, std::int32_t* width,
                                     std::int32_t* height) {
    return Guarded([&] {
        Drawing* d = DrawingOf(handle);
        if (!d || !width || !height)
            return Fail(kMissing);
        // Other modes count as success and leave both values untouched.
        if (mode != 2 && mode != 3)
            return kOk;
        VkPoint lower, upper;
        d->Extents(lower, upper);
        // The corners may come in either order, since vkSetExtents does not sort them, so sizes
        // are absolute differences.
        const double ew = std::fabs(upper.x - lower.x), eh = std::fabs(upper.y - lower.y);
        // Extents of 120.4 by 0, for example, come out as 120 by 1.
        if (mode == 2) {
            // The natural size. Extents with a size in either direction give
            // at least one pixel a side, however thin the other (0, or a
            // width that rounds to 0 such as 1e-400); none at all give 0 by
            // 0, which hosts read as a drawing without a size.
            const bool sized = ew > 0 || eh > 0;
            *width = sized ? std::max(1, WholePixels(ew)) : 0;
            *height = sized ? std::max(1, WholePixels(eh)) : 0;
        } else if (ew > 0 && eh > 0 && *width > 0 && *height > 0) {
            // The largest size of the drawing's aspect within the requested one.
            const double s = std::min(*width / ew, *height / eh);
            *width = std::min(*width, WholePixels(ew * s));
            *height = std::min(*height, WholePixels(eh * s));
        }
        return kOk;
    });
}

// Paints into the rectangle stored in the handle, so the host must set `paintArea` before the
// call; vkPaintCairo takes its size as arguments instead.
SVGF_EXPORT std::int32_t vkPaint(IkDeviceContext* context, VectorHandle* handle,
                                 std::int32_t /*flag*/) {
    return Guarded([&] {
        Drawing* d = DrawingOf(handle);
        if (!d || !context)
            return Fail(kMissing);
        // A copy, so the rectangle stays the same for the whole paint whatever happens to the
        // handle.
        const PaintRect area = handle->paintArea;
        return PaintDrawing(*d, area, *context);
    });
}

// The area starts at 0, 0 in the context's coordinates and ignores the handle's `paintArea`. A
// width or height below 1 is refused before any painting.
SVGF_EXPORT std::int32_t vkPaintCairo(struct _cairo* cr, VectorHandle* handle, std::int32_t width,
                                      std::int32_t height) {
    return Guarded([&] {
        Drawing* d = DrawingOf(handle);
        if (!d || !cr || width < 1 || height < 1)
            return Fail(kMissing);
        return PaintOnContext(*d, PaintRect{0, 0, width, height}, cr);
    });
}

// Only reports whether the handle has a drawing; the drawing is not touched.
SVGF_EXPORT std::int32_t vkRefreshView(VectorHandle* handle, std::int32_t /*flag*/) {
    return DrawingOf(handle) ? kOk : Fail(kMissing);
}

// Answers just as vkRefreshView does and changes no extents or view.
SVGF_EXPORT std::int32_t vkFitView(VectorHandle* handle, std::int32_t /*flag*/) {
    return DrawingOf(handle) ? kOk : Fail(kMissing);
}

// Takes two corners, or two nulls to go back to extents taken from what is drawn. Every refusal
// comes before SetExtents, so a bad call leaves the current extents in place.
SVGF_EXPORT std::int32_t vkSetExtents(VectorHandle* handle, const VkPoint* lower,
                                      const VkPoint* upper) {
    return Guarded([&] {
        Drawing* d = DrawingOf(handle);
        if (!d)
            return Fail(kMissing);
        // This case must come before the test for a single null below, which would otherwise
        // refuse it.
        if (!lower && !upper) {
            d->SetExtentsToDrawn();
            return kOk;
        }
        // One corner without the other is an error, not a request for a default. A NaN or an
        // infinity is kept out because sizes are later computed from these corners.
        if (!lower || !upper || !Finite(*lower) || !Finite(*upper))
            return Fail(kMissing);
        d->SetExtents(*lower, *upper);
        return kOk;
    });
}

// Gives the corners as the drawing reports them, so a caller that wants sizes should not assume
// that `lower` holds the smaller values.
SVGF_EXPORT std::int32_t vkGetExtents(VectorHandle* handle, VkPoint* lower, VkPoint* upper) {
    return Guarded([&] {
        Drawing* d = DrawingOf(handle);
        if (!d || !lower || !upper)
            return Fail(kMissing);
        d->Extents(*lower, *upper);
        return kOk;
    });
}

// `point` is read as two consecutive 32-bit integers. With no return value, a missing drawing or
// point is passed over silently.
SVGF_EXPORT void vkSetOrigin(VectorHandle* handle, const std::int32_t* point) {
    Drawing* d = DrawingOf(handle);
    if (d && point)
        d->SetOrigin(point[0], point[1]);
}

// The record carries its own size, which must equal the size of LayerRecord here. A caller built
// with another layout is refused before its other fields are read at wrong offsets.
SVGF_EXPORT std::int32_t vkAddLayer(VectorHandle* handle, const LayerRecord* layer, KernelId* id,
                                    std::int32_t /*flag*/) {
    return Guarded([&] {
        Drawing* d = DrawingOf(handle);
        if (!d || !layer || layer->size != static_cast<std::int32_t>(sizeof(LayerRecord))) {
            return Fail(kMissing);
        }
        return d->AddLayer(*layer, id);
    });
}

SVGF_EXPORT std::int32_t vkSelectLayer(VectorHandle* handle, const KernelId* id) {
    Drawing* d = DrawingOf(handle);
    if (!d || !id)
        return Fail(kMissing);
    return d->SelectLayer(*id);
}

// Nothing but the size field of the record is used: the drawing's AddGroup receives only `id`, so
// other values set in the record do not affect the group.
SVGF_EXPORT std::int32_t vkAddGroup(VectorHandle* handle, const GroupRecord* group, KernelId* id,
                                    std::int32_t /*flag*/) {
    return Guarded([&] {
        Drawing* d = DrawingOf(handle);
        if (!d || !group || group->size != static_cast<std::int32_t>(sizeof(GroupRecord))) {
            return Fail(kMissing);
        }
        return d->AddGroup(id);
    });
}

// Resets the header fields listed below and nothing else. The object's type and the data after the
// header stay as they are, so the caller has to fill them in before adding the record.
SVGF_EXPORT std::int32_t vkInitObjectRecord(ObjectHeader* record) {
    if (!record)
        return Fail(kMissing);
    record->id = 0;
    record->group = {0, 0};
    record->kernel20 = 0;
    record->flags = 0;
    // The one default that is not zero, so clearing the record's memory does not replace this
    // call.
    record->clip = -1;
    return kOk;
}

// Adds the object without naming a group, which AddTo expresses as a null group.
SVGF_EXPORT std::int32_t vkAddObject(VectorHandle* handle, std::int32_t /*zero*/, std::int32_t type,
                                     const void* record, ObjectHeader* reference) {
    return AddTo(handle, nullptr, type, record, reference);
}

SVGF_EXPORT std::int32_t vkAddObjectToGroup(VectorHandle* handle, const KernelId* group,
                                            std::int32_t /*zero*/, std::int32_t type,
                                            const void* record, ObjectHeader* reference) {
    // A null must stop here: AddTo would take it for "no group" and add the object as vkAddObject
    // does, hiding the caller's mistake.
    if (!group)
        return Fail(kMissing);
    return AddTo(handle, group, type, record, reference);
}

// Only the id in `reference` is used. The box is that of the stored object, so changes the caller
// made to its own copy of the record have no effect on the answer.
SVGF_EXPORT std::int32_t vkExtentQuery(VectorHandle* handle, const ObjectHeader* reference,
                                       VkPoint* first, VkPoint* second, std::int32_t /*flag*/) {
    return Guarded([&] {
        Drawing* d = DrawingOf(handle);
        if (!d || !reference || !first || !second)
            return Fail(kMissing);
        const StoredObject* o = d->Find(reference->id);
        if (!o)
            return Fail(kMissing);
        const Box b = d->ObjectBox(*o);
        *first = VkPoint{};
        *second = VkPoint{};
        // An object with an empty box still succeeds and reports both points as 0, 0, so the
        // corners of an empty box never reach the host.
        if (!b.Empty()) {
            first->x = b.x0;
            first->y = b.y0;
            second->x = b.x1;
            second->y = b.y1;
        }
        return kOk;
    });
}

// Fills the same record type that vkSetClipState takes, so a host can read the state, change it
// and later put the old one back.
SVGF_EXPORT std::int32_t vkGetClipState(VectorHandle* handle, ClipStateRecord* clip) {
    Drawing* d = DrawingOf(handle);
    if (!d || !clip)
        return Fail(kMissing);
    *clip = d->ReadClipState();
    return kOk;
}

// Has no result to return, so a missing drawing or record and a failure inside the drawing all
// pass silently.
SVGF_EXPORT void vkSetClipState(VectorHandle* handle, const ClipStateRecord* clip) {
    Drawing* d = DrawingOf(handle);
    if (d && clip)
        GuardedVoid([&] { d->SetClipState(*clip); });
}

// The list functions work on a record the caller owns and need no drawing or handle.
SVGF_EXPORT void vkCreateList(ListRecord* list, std::int32_t itemSize, std::int32_t growth,
                              std::uint32_t tag) {
    if (list)
        CreateList(*list, itemSize, growth, tag);
}

// The item size is given again on each append and handed on together with the item.
SVGF_EXPORT std::int32_t vkAppendToList(ListRecord* list, const void* item, std::int32_t itemSize) {
    if (!list)
        return Fail(kMissing);
    return AppendToList(*list, item, itemSize);
}

SVGF_EXPORT void vkFreeList(ListRecord* list) {
    if (list)
        FreeList(*list);
}

// Keeps the low four bits of the pen's style, which hold the dash style in a LOGPEN: 0x12 becomes
// 2.
SVGF_EXPORT void vkPenAsLogPen(const PenRecord* pen, LOGPEN* out) {
    if (!pen || !out)
        return;
    // Caps and joins are round: their style bits stay 0.
    out->lopnStyle = static_cast<std::uint32_t>(pen->style) & 0xF;
    out->widthX = pen->width;
    // A LOGPEN takes its width from the x value alone; y is set so that the caller does not
    // receive leftover memory.
    out->widthY = 0;
    out->lopnColor = pen->colour;
}

SVGF_EXPORT void vkBrushAsLogBrush(const BrushRecord* brush, LOGBRUSH* out) {
    if (!brush || !out)
        return;
    out->lbStyle = static_cast<std::uint32_t>(brush->style);
    out->lbColor = brush->colour;
    out->lbHatch = brush->hatch;
}

// Visits the objects in stored order. The callback returns kOk to go on; any other status ends the
// walk and becomes this function's result, so a host can use its own value to stop early.
SVGF_EXPORT std::int32_t vkEnumerateObjects(VectorHandle* handle, VkEnumCallback callback,
                                            void* userData, std::int32_t /*flag*/) {
    return Guarded([&] {
        Drawing* d = DrawingOf(handle);
        if (!d || !callback)
            return Fail(kMissing);
        // Objects added by the callback itself are not visited.
        const std::size_t count = d->Objects().size();
        // The object is looked up by index on every round, with no iterator kept, because the
        // callback may add objects and make the container move its elements.
        for (std::size_t i = 0; i < count; ++i) {
            const Status s = callback(handle, &d->Objects()[i].header(), userData);
            if (s != kOk)
                return s;
        }
        return kOk;
    });
}

// `type` states which record the caller's buffer was made for, and the buffer must hold
// RecordSize(type) bytes.
SVGF_EXPORT std::int32_t vkGetObjectRecord(VectorHandle* handle, const ObjectHeader* object,
                                           std::int32_t type, void* buffer) {
    return Guarded([&] {
        Drawing* d = DrawingOf(handle);
        if (!d || !object || !buffer)
            return Fail(kMissing);
        const StoredObject* o = d->Find(object->id);
        // A mismatched type is refused because the number of bytes copied depends on it: a larger
        // record would run past the end of a buffer meant for a smaller one.
        if (!o || o->header().type != type)
            return Fail(kMissing);
        // The record is unpacked into a local buffer first, so the caller's buffer is written only
        // once everything before the copy has succeeded.
        RecordBuffer r;
        d->UnpackForHost(*o, r);
        std::memcpy(buffer, r.bytes, RecordSize(type));
        return kOk;
    });
}

// Converts a record supplied by the caller, which need not be stored in the drawing; the handle is
// only checked. The result is a new point set for the caller to give back through vkFreePoints, or
// null when the record is bad or has no outline.
SVGF_EXPORT VkPointSet* vkCurveAsPoints(VectorHandle* handle, const void* record) {
    if (!DrawingOf(handle) || !record)
        return nullptr;
    VkPointSet* result = nullptr;
    GuardedVoid([&] {
        const auto* h = static_cast<const ObjectHeader*>(record);
        // The type comes from the record itself, so it is checked before BuildOutline relies on it
        // to read the rest.
        if (CheckRecord(h->type, record) != kOk)
            return;
        Outline outline;
        if (!BuildOutline(record, PointForm::Host, outline))
            return;
        result = NewPointSet(outline);
    });
    return result;
}

// Does the work of vkCurveAsPoints without a drawing, filling a set the caller provides and
// telling the reason for a failure by its status.
SVGF_EXPORT std::int32_t vkOutlineAsPoints(const void* record, VkPointSet* out) {
    if (!record || !out)
        return Fail(kMissing);
    return Guarded([&] {
        const auto* h = static_cast<const ObjectHeader*>(record);
        // A refused record ends the call with the status of the check, before `out` is touched.
        SVGF_TRY(CheckRecord(h->type, record));
        Outline outline;
        if (!BuildOutline(record, PointForm::Host, outline))
            return Fail(kMissing);
        FillPointSet(outline, *out);
        return kOk;
    });
}

SVGF_EXPORT void vkFreePoints(VkPointSet* points) {
    ReleasePointSet(points);
}

// Ends in the same call as vkFreePoints, so what is freed is settled inside ReleasePointSet and
// not by which of the two the host picks.
SVGF_EXPORT void vkFreePointArrays(VkPointSet* points) {
    ReleasePointSet(points);
}

// The object is named by its id alone and must already be in the drawing, so paint is set after
// the object is added.
SVGF_EXPORT std::int32_t vkSetObjectPaint(VectorHandle* handle, const ObjectHeader* object,
                                          const VkObjectPaint* paint) {
    return Guarded([&] {
        Drawing* d = DrawingOf(handle);
        if (!d || !object || !paint)
            return Fail(kMissing);
        const StoredObject* o = d->Find(object->id);
        if (!o)
            return Fail(kMissing);
        return SetObjectPaint(*d, *o, *paint);
    });
}

// Has three outcomes: failure for a missing argument or object, 0 for an object without such
// paint, and kOk with `out` filled.
SVGF_EXPORT std::int32_t vkGetObjectPaint(VectorHandle* handle, const ObjectHeader* object,
                                          VkObjectPaint* out) {
    return Guarded([&] {
        Drawing* d = DrawingOf(handle);
        if (!d || !object || !out)
            return Fail(kMissing);
        const StoredObject* o = d->Find(object->id);
        if (!o)
            return Fail(kMissing);
        const std::optional<StoredPaint> p = PaintOf(*d, *o);
        // `out` is left unwritten here, so callers must test for kOk before reading it.
        if (!p)
            return 0;
        *out = p->record;
        return kOk;
    });
}

// The group goes into the drawing's paint store, and the id received there is the one the group
// functions below take.
SVGF_EXPORT std::int32_t vkAddPaintGroup(VectorHandle* handle, const VkGroupPaint* group,
                                         std::uint32_t* id) {
    return Guarded([&] {
        Drawing* d = DrawingOf(handle);
        if (!d || !group)
            return Fail(kMissing);
        return d->Paint().AddGroup(*group, id);
    });
}

SVGF_EXPORT std::int32_t vkSetGroupEffects(VectorHandle* handle, std::uint32_t id,
                                           const VkGroupEffects* effects) {
    return Guarded([&] {
        Drawing* d = DrawingOf(handle);
        if (!d || !effects)
            return Fail(kMissing);
        return d->Paint().SetEffects(id, *effects);
    });
}

// Tells an unknown group, which fails, from a known group without effects, which gives 0 and
// leaves `out` alone.
SVGF_EXPORT std::int32_t vkGetGroupEffects(VectorHandle* handle, std::uint32_t id,
                                           VkGroupEffects* out) {
    return Guarded([&] {
        Drawing* d = DrawingOf(handle);
        // The group is looked up first because Effects returns null in the second case, and a null
        // alone would not show which case it is.
        if (!d || !out || !d->Paint().Group(id))
            return Fail(kMissing);
        const StoredEffects* e = d->Paint().Effects(id);
        if (!e)
            return Status{0};
        *out = e->record;
        return kOk;
    });
}

// Unlike the effects, the group's paint is the group's own record, so there is no 0 result: either
// the id is known or the call fails.
SVGF_EXPORT std::int32_t vkGetPaintGroup(VectorHandle* handle, std::uint32_t id,
                                         VkGroupPaint* out) {
    Drawing* d = DrawingOf(handle);
    if (!d || !out)
        return Fail(kMissing);
    const VkGroupPaint* g = d->Paint().Group(id);
    if (!g)
        return Fail(kMissing);
    *out = *g;
    return kOk;
}

// Extensions beyond the tabled ordinals (host/vector_text_store.h).

SVGF_EXPORT std::int32_t vkSetTextFamily(VectorHandle* handle, const ObjectHeader* object,
                                         const char* family, std::int32_t length) {
    // Works on text objects only. `length` gives the extent of the name, so it needs no
    // terminating zero; a length of 0 is accepted, but `family` must still not be null.
    return Guarded([&] {
        Drawing* d = DrawingOf(handle);
        if (!d || !object || !family || length < 0)
            return Fail(kMissing);
        const StoredObject* o = d->Find(object->id);
        if (!o || o->header().type != kObjText)
            return Fail(kMissing);
        d->Families().Set(object->id, std::string_view(family, static_cast<std::size_t>(length)));
        return kOk;
    });
}

// Returns the pointer the family store gives, not a copy made for the host, so the host must not
// free it.
SVGF_EXPORT const char* vkTextFamily(VectorHandle* handle, const ObjectHeader* object) {
    Drawing* d = DrawingOf(handle);
    if (!d || !object)
        return nullptr;
    return d->Families().Find(object->id);
}

// Unlike a family, a language may be null when `length` is 0, which stores an empty tag. Tags
// longer than kMaxLanguageTag are refused whole, not cut.
SVGF_EXPORT std::int32_t vkSetTextLanguage(VectorHandle* handle, const ObjectHeader* object,
                                           const char* language, std::int32_t length) {
    return Guarded([&] {
        Drawing* d = DrawingOf(handle);
        if (!d || !object || (!language && length != 0) || length < 0 || length > kMaxLanguageTag)
            return Fail(kMissing);
        const StoredObject* o = d->Find(object->id);
        if (!o || o->header().type != kObjText)
            return Fail(kMissing);
        // With length 0 an empty view is built without looking at `language`, which may be null
        // then.
        d->SetTextLanguage(
            object->id, length == 0 ? std::string_view()
                                    : std::string_view(language, static_cast<std::size_t>(length)));
        return kOk;
    });
}

SVGF_EXPORT const char* vkTextLanguage(VectorHandle* handle, const ObjectHeader* object) {
    Drawing* d = DrawingOf(handle);
    if (!d || !object)
        return nullptr;
    return d->TextLanguage(object->id);
}

// Both sides must be positive and finite, so a later reader can divide by them.
SVGF_EXPORT std::int32_t vkSetDocumentSize(VectorHandle* handle, double width, double height) {
    Drawing* d = DrawingOf(handle);
    // The negated comparisons reject NaN; infinity passes them, which is why isfinite is tested as
    // well.
    if (!d || !(width > 0.0) || !(height > 0.0) || !std::isfinite(width) || !std::isfinite(height))
        return Fail(kMissing);
    d->SetDocumentSize(width, height);
    return kOk;
}

// Any nonzero value turns the setting on, so -1 works as well as 1.
SVGF_EXPORT std::int32_t vkSetUnitView(VectorHandle* handle, std::int32_t on) {
    Drawing* d = DrawingOf(handle);
    if (!d)
        return Fail(kMissing);
    d->SetUnitView(on != 0);
    return kOk;
}

// Until vkSetDocumentSize has succeeded this fails with kMissing, where the text getters return 0
// for a value not set.
SVGF_EXPORT std::int32_t vkGetDocumentSize(VectorHandle* handle, double* width, double* height) {
    Drawing* d = DrawingOf(handle);
    if (!d || !width || !height || !d->DocumentSize())
        return Fail(kMissing);
    *width = d->DocumentSize()->first;
    *height = d->DocumentSize()->second;
    return kOk;
}

// Extensions beyond the tabled ordinals (host/vector_full_text.h).

SVGF_EXPORT std::int32_t vkSetFullText(VectorHandle* handle, const ObjectHeader* object,
                                       const VkFullText* text) {
    return Guarded([&] {
        Drawing* d = DrawingOf(handle);
        if (!d || !object || !text || text->size != static_cast<std::int32_t>(sizeof(VkFullText)))
            return Fail(kMissing);
        const StoredObject* o = d->Find(object->id);
        if (!o || o->header().type != kObjText)
            return Fail(kMissing);
        // Every number is checked before anything is stored, as a single NaN or infinity would
        // spread through any position computed from it.
        bool finite = std::isfinite(text->x) && std::isfinite(text->y) &&
                      std::isfinite(text->rotate) && std::isfinite(text->fontSize) &&
                      std::isfinite(text->letterSpacing) && std::isfinite(text->wordSpacing) &&
                      std::isfinite(text->baselineShift);
        for (int i = 0; i < 6; ++i)
            finite = finite && std::isfinite(text->matrix[i]);
        // The size must be above zero, and the anchor one of 0, 1 or 2. A refusal here leaves any
        // full text stored earlier unchanged.
        if (!finite || !(text->fontSize > 0.0) || text->anchor < 0 || text->anchor > 2)
            return Fail(kMissing);
        // vkSetTextPath and vkSetTextFeatures accept an object only after this has been done for
        // it, and vkTextAdvance gives 0 until then.
        d->SetFullText(object->id, *text);
        return kOk;
    });
}

// Call vkSetFullText for the object first. A `count` of 0 is allowed, with `points` null or not,
// and is passed on as "no points" through the last argument of SetTextPath.
SVGF_EXPORT std::int32_t vkSetTextPath(VectorHandle* handle, const ObjectHeader* object,
                                       double offset, const VkTextPathPoint* points,
                                       std::int32_t count) {
    return Guarded([&] {
        Drawing* d = DrawingOf(handle);
        if (!d || !object || count < 0 || count > kMaxTextPathPoints || (count > 0 && !points))
            return Fail(kMissing);
        const StoredObject* o = d->Find(object->id);
        if (!o || o->header().type != kObjText || !d->FullText(object->id))
            return Fail(kMissing);
        // The path is built and checked on its own before it is moved into the drawing, so refused
        // points do not disturb a path stored earlier.
        TextPath path;
        if (!path.Set(offset, points, count))
            return Fail(kMissing);
        d->SetTextPath(object->id, std::move(path), count > 0);
        return kOk;
    });
}

// `count` receives the full number of points even when fewer fit: a path of 5 points with a
// capacity of 3 writes 3 and reports 5. Calling with capacity 0 and null `points` therefore tells
// how large an array to bring.
SVGF_EXPORT std::int32_t vkGetTextPath(VectorHandle* handle, const ObjectHeader* object,
                                       double* offset, VkTextPathPoint* points,
                                       std::int32_t capacity, std::int32_t* count) {
    return Guarded([&] {
        Drawing* d = DrawingOf(handle);
        if (!d || !object || !offset || !count || capacity < 0 || (capacity > 0 && !points) ||
            !d->Find(object->id))
            return Fail(kMissing);
        const TextPath* path = d->TextPathOf(object->id);
        if (!path)
            return 0;
        *offset = path->offset();
        *count = static_cast<std::int32_t>(path->size());
        // Stops at the shorter of path and array, so neither is read or written past its end.
        for (std::size_t i = 0; i < path->size() && i < static_cast<std::size_t>(capacity); ++i)
            points[i] = path->Point(i);
        return kOk;
    });
}

// Returns 0, with `out` unwritten, for an object that exists but has no full text; an unknown
// object fails.
SVGF_EXPORT std::int32_t vkGetFullText(VectorHandle* handle, const ObjectHeader* object,
                                       VkFullText* out) {
    Drawing* d = DrawingOf(handle);
    if (!d || !object || !out || !d->Find(object->id))
        return Fail(kMissing);
    const VkFullText* text = d->FullText(object->id);
    if (!text)
        return 0;
    *out = *text;
    return kOk;
}

// Needs the object's full text to be set first. The size and the axis count are checked before the
// axes are read, since the count bounds the loop over the record's fixed array.
SVGF_EXPORT std::int32_t vkSetTextFeatures(VectorHandle* handle, const ObjectHeader* object,
                                           const VkTextFeatures* features) {
    return Guarded([&] {
        Drawing* d = DrawingOf(handle);
        if (!d || !object || !features ||
            features->size != static_cast<std::int32_t>(sizeof(VkTextFeatures)) ||
            features->axisCount < 0 || features->axisCount > kVkMaxTextAxes)
            return Fail(kMissing);
        const StoredObject* o = d->Find(object->id);
        if (!o || o->header().type != kObjText || !d->FullText(object->id))
            return Fail(kMissing);
        // Only the first `axisCount` axes are looked at; entries after them may hold anything.
        for (std::int32_t i = 0; i < features->axisCount; ++i) {
            const float value = features->axes[i].value;
            if (!std::isfinite(value))
                return Fail(kMissing);
        }
        // Zero is accepted and counts as no stretch being asked for, as the call below shows.
        const float stretch = features->stretch;
        if (!std::isfinite(stretch) || stretch < 0.0f)
            return Fail(kMissing);
        // The last argument tells whether the record asks for anything. With flags 0, no axes and
        // stretch 0 it is false; a stretch of 75 alone makes it true.
        d->SetTextFeatures(object->id, *features,
                           features->flags != 0 || features->axisCount > 0 || stretch > 0.0f);
        return kOk;
    });
}

SVGF_EXPORT std::int32_t vkGetTextFeatures(VectorHandle* handle, const ObjectHeader* object,
                                           VkTextFeatures* out) {
    Drawing* d = DrawingOf(handle);
    if (!d || !object || !out || !d->Find(object->id))
        return Fail(kMissing);
    const VkTextFeatures* features = d->TextFeatures(object->id);
    if (!features)
        return 0;
    *out = *features;
    return kOk;
}

// Lays the stored text out through the drawing and reports the advance of that layout.
SVGF_EXPORT std::int32_t vkTextAdvance(VectorHandle* handle, const ObjectHeader* object,
                                       double* advance) {
    return Guarded([&] {
        Drawing* d = DrawingOf(handle);
        if (!d || !object || !advance)
            return Fail(kMissing);
        const StoredObject* o = d->Find(object->id);
        if (!o || o->header().type != kObjText)
            return Fail(kMissing);
        // Text without full text gives 0 and leaves `advance` alone, before any layout is made.
        if (!d->FullText(object->id))
            return 0;
        *advance = d->Layout(*o).advance;
        return kOk;
    });
}

// Extensions beyond the tabled ordinals (host/vector_clips.h).

SVGF_EXPORT std::int32_t vkIntersectClip(VectorHandle* handle, std::int32_t region) {
    // Hosts count regions from 1 and use 0 for none, while the drawing counts from 0 and uses -1.
    // Region 3 becomes index 2 here, and 0 becomes -1.
    return Guarded([&] {
        Drawing* d = DrawingOf(handle);
        if (!d)
            return Fail(kMissing);
        return d->IntersectActiveClip(region - 1);
    });
}

// Ties a clip outline to the region it lies within. The outline is named by its object id, which
// must exist before it is turned into an index.
SVGF_EXPORT std::int32_t vkClipOutlineWithin(VectorHandle* handle, const ObjectHeader* outline,
                                             std::int32_t region) {
    return Guarded([&] {
        Drawing* d = DrawingOf(handle);
        if (!d || !outline || !d->Find(outline->id))
            return Fail(kMissing);
        // Object ids also start at 1, so both values drop by one: outline 5 within region 0
        // becomes index 4 within -1.
        return d->SetOutlineWithin(outline->id - 1, region - 1);
    });
}

// Adds the one back on the way out, so a stored -1 reaches the host as 0 and not as a negative
// region.
SVGF_EXPORT std::int32_t vkObjectClipRegion(VectorHandle* handle, const ObjectHeader* object,
                                            std::int32_t* region) {
    return Guarded([&] {
        Drawing* d = DrawingOf(handle);
        if (!d || !object || !region)
            return Fail(kMissing);
        const StoredObject* o = d->Find(object->id);
        if (!o)
            return Fail(kMissing);
        *region = o->clipRegion + 1;
        return kOk;
    });
}

// `within` and `count` are required, but either array may be null if the host does not want it.
// `count` is the full number of outlines, so a first call with capacity 0 gives the size needed.
// Region 0 is refused because it names no region to describe.
SVGF_EXPORT std::int32_t vkGetClipRegion(VectorHandle* handle, std::int32_t region,
                                         std::int32_t* within, std::int32_t* outlines,
                                         std::int32_t* outlineWithin, std::int32_t capacity,
                                         std::int32_t* count) {
    return Guarded([&] {
        Drawing* d = DrawingOf(handle);
        if (!d || !within || !count || capacity < 0 || region < 1 ||
            static_cast<std::size_t>(region) > d->Regions().size())
            return Fail(kMissing);
        const ClipRegion& r = d->Regions()[static_cast<std::size_t>(region) - 1];
        *within = r.within + 1;
        *count = static_cast<std::int32_t>(r.outlines.size());
        // Both arrays share one capacity: with 4 outlines and room for 2, each array given
        // receives 2 entries.
        const auto n = std::min<std::size_t>(static_cast<std::size_t>(capacity), r.outlines.size());
        for (std::size_t i = 0; i < n; ++i) {
            if (outlines)
                outlines[i] = r.outlines[i] + 1;
            if (outlineWithin)
                outlineWithin[i] = d->OutlineWithin(r.outlines[i]) + 1;
        }
        return kOk;
    });
}

namespace {

// Collects figures under a map into an outline.
struct OutlineSink {
    // Both members are references, so a sink must not outlive the map and the outline it was made
    // with.
    const Affine& map;
    Outline& out;
    void Move(Pt p) { out.Move(map.Apply(p)); }
    void Line(Pt p) { out.Line(map.Apply(p)); }
    // Mapping the control points is enough, because an affine map of a Bezier curve is the curve
    // of the mapped points; nothing has to be flattened.
    void Curve(Pt a, Pt b, Pt c) { out.Curve(map.Apply(a), map.Apply(b), map.Apply(c)); }
    void Close() { out.Close(); }
};

}  // namespace

// Returns a text object's glyph shapes in drawing coordinates as a new point set, which the host
// gives back through vkFreePoints. Anything but text, and text with no shapes such as blanks,
// gives null.
SVGF_EXPORT VkPointSet* vkTextAsPoints(VectorHandle* handle, const ObjectHeader* object) {
    Drawing* d = DrawingOf(handle);
    if (!d || !object)
        return nullptr;
    VkPointSet* result = nullptr;
    GuardedVoid([&] {
        const StoredObject* o = d->Find(object->id);
        if (!o || o->header().type != kObjText)
            return;
        // Layout hands out a const reference to the layout, but the glyph outline is added to that
        // layout in place, so the const is cast away.
        auto& layout = const_cast<TextLayout&>(d->Layout(*o));
        // Must run before `refOutline` is tested or read, since this call is what prepares it.
        MakeGlyphOutline(layout);
        if (layout.refOutline.empty())
            return;
        // Joins the scaling by `refScale` and the layout's own placement into one map, so each
        // point is transformed once. The order matters: scaling and moving do not give the same
        // result when swapped.
        const Affine map = layout.toDrawing.Then(Affine::Scaling(layout.refScale, layout.refScale));
        Outline outline;
        OutlineSink sink{map, outline};
        MapCairoPath(layout.refOutline, sink);
        // A path can be present and still yield no points; the host then gets null instead of an
        // empty set it would have to free.
        if (outline.points.empty())
            return;
        result = NewPointSet(outline);
    });
    return result;
}
