/*
 * Checks the paint records, paint groups and group effects handed to a drawing, and keeps its own
 * copies of them. A paint goes through Set, which checks everything, has TakeSource swap the
 * caller's stops for shared ones, and packs the rest into small entries; Find puts a full record
 * together again. Tables are linked by numbers that are 1 + an index, so that 0 can mean none. The
 * order of calls matters: a group must be added before a paint, a child group or effects name it,
 * and a mask or pattern group needs its effects set before it is referred to.
 */
#include "hostlib/vector/paint_store.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <functional>

#include "hostlib/vector/vk_limits.h"
#include "hostlib/vector/vk_status.h"

namespace svgf::vk {

namespace {

// `v` may lie in a packed record: each value is copied out before it is read.
bool AllFinite(const double* v, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        double value;
        std::memcpy(&value, reinterpret_cast<const unsigned char*>(v) + i * sizeof value,
                    sizeof value);
        if (!std::isfinite(value))
            return false;
    }
    return true;
}

// NaN fails both comparisons, so it is refused along with values outside 0 to 1.
bool Unit(float v) {
    return v >= 0.0f && v <= 1.0f;
}

// Compares field by field, in step with HashOf: stops equal here also hash alike, since std::hash
// gives 0.0 and -0.0 the same value.
bool SameStop(const VkGradientStop& a, const VkGradientStop& b) {
    return a.offset == b.offset && a.colour == b.colour && a.alpha == b.alpha;
}

// Multiplying before each field is mixed in makes the hash depend on the order of the stops. Two
// different lists may still share a hash, so TakeSource compares the stops themselves before it
// shares a list.
std::size_t HashOf(const VkGradientStop* stops, std::int32_t count) {
    std::size_t h = static_cast<std::size_t>(count);
    for (std::int32_t i = 0; i < count; ++i) {
        const VkGradientStop& s = stops[i];
        h = h * 1099511628211u ^ std::hash<double>{}(s.offset);
        h = h * 1099511628211u ^ s.colour;
        h = h * 1099511628211u ^ std::hash<float>{}(s.alpha);
    }
    return h;
}

}  // namespace

// Checks a source and points its stops at the store's copy of them.
Status PaintStore::TakeSource(VkPaintSource& s, SharedStops& shared) {
    if (s.kind < kVkPaintNone || s.kind > kVkPaintPattern || !Unit(s.alpha) ||
        s.spread < kVkSpreadPad || s.spread > kVkSpreadRepeat)
        return Fail(kMissing);
    if (s.kind == kVkPaintPattern) {
        // A tile of some area, whose content is a group kept for tiles.
        double tile[4];
        // Copied out of the packed record, as in AllFinite; only the first four geometry values
        // describe the tile.
        std::memcpy(tile,
                    reinterpret_cast<const unsigned char*>(&s) + offsetof(VkPaintSource, geometry),
                    sizeof tile);
        // For a pattern, the colour field holds the identifier of the group that draws the tile,
        // not a colour. SetEffects must already have given that group the pattern role.
        const StoredEffects* e = Effects(s.colour);
        if (!AllFinite(s.geometry, 6) || !AllFinite(s.matrix, 6) || !(tile[2] > 0) ||
            !(tile[3] > 0) || !e || e->record.role != kVkGroupPattern)
            return Fail(kMissing);
        // Cleared so that no pointer of the caller's stays in the kept record.
        s.stopCount = 0;
        s.stops = nullptr;
        return kOk;
    }
    // The remaining kinds have no stops. A count of 0 is also what lets Pack treat the source as
    // plain.
    if (s.kind != kVkPaintLinear && s.kind != kVkPaintRadial) {
        s.stopCount = 0;
        s.stops = nullptr;
        return kOk;
    }
    // A gradient with no stops is accepted; Paints later reports that it draws nothing.
    if (!AllFinite(s.geometry, 6) || !AllFinite(s.matrix, 6) || s.stopCount < 0 ||
        s.stopCount > kMaxGradientStops || (s.stopCount > 0 && !s.stops))
        return Fail(kMissing);
    // Copies of the packed record's fields, which cannot bind to references.
    const VkGradientStop* const given = s.stops;
    const std::int32_t count = s.stopCount;
    // Offsets may repeat but not go back: 0, 0.5, 0.5, 1 passes, while 0.5, 0.4 fails. Starting
    // from 0 also refuses negative offsets, and the negated test below refuses NaN.
    double previous = 0;
    for (std::int32_t i = 0; i < count; ++i) {
        const VkGradientStop& stop = given[i];
        if (!(stop.offset >= previous && stop.offset <= 1.0) || !Unit(stop.alpha))
            return Fail(kMissing);
        previous = stop.offset;
    }
    if (count == 0) {
        s.stops = nullptr;
        return kOk;
    }
    // Looks for a list with the same stops among those kept under this hash, so that equal
    // gradients share one copy.
    const std::size_t hash = HashOf(given, count);
    const auto [first, last] = stopLists_.equal_range(hash);
    for (auto it = first; it != last; ++it) {
        const std::vector<VkGradientStop>& kept = *it->second;
        if (kept.size() == static_cast<std::size_t>(count) &&
            std::equal(kept.begin(), kept.end(), given, SameStop)) {
            // The kept vector is const and held by a shared pointer, so its buffer stays put while
            // `shared` or the table refers to it.
            shared = it->second;
            s.stops = kept.data();
            return kOk;
        }
    }
    // The table takes a reference of its own, so the list stays available to later paints even
    // after the paint that brought it is replaced. Moving the shared pointer does not move the
    // stops it points to.
    auto copy = std::make_shared<const std::vector<VkGradientStop>>(given, given + count);
    stopLists_.emplace(hash, copy);
    shared = std::move(copy);
    s.stops = shared->data();
    return kOk;
}

namespace {

// Besides the named inputs, a primitive may read only the results of earlier ones, which rules out
// cycles. As primitive numbers, index 2 may use 0 and 1 but not 2 itself, and index 0 may use
// none.
bool ValidInput(std::int32_t in, std::size_t index) {
    return (in >= kVkFxInNothing && in <= kVkFxInPrevious) ||
           (in >= 0 && static_cast<std::size_t>(in) < index);
}

}  // namespace

// Builds the new effects aside and puts them in place last, so a refused record leaves the group's
// earlier effects untouched.
Status PaintStore::SetEffects(std::uint32_t id, const VkGroupEffects& e) {
    if (e.size != static_cast<std::int32_t>(sizeof(VkGroupEffects)) || !Group(id) ||
        e.role < kVkGroupDrawn || e.role > kVkGroupPattern || e.blendMode < 0 || e.blendMode > 15 ||
        (e.maskGroup != 0 && e.maskGroup == id) || e.maskMode < kVkMaskLuminance ||
        e.maskMode > kVkMaskAlpha || !AllFinite(e.maskRegion, 4) || !AllFinite(e.matrix, 6) ||
        !AllFinite(e.filterRegion, 4) || e.primitiveCount < 0 ||
        e.primitiveCount > kMaxFilterPrimitives || (e.primitiveCount > 0 && !e.primitives))
        return Fail(kMissing);
    // The mask group must already have effects with the referenced role, so its own SetEffects
    // call has to come first.
    if (e.maskGroup != 0) {
        const StoredEffects* mask = Effects(e.maskGroup);
        if (!mask || mask->record.role != kVkGroupReferenced)
            return Fail(kMissing);
    }
    auto stored = std::make_unique<StoredEffects>();
    stored->record = e;
    stored->primitives.assign(e.primitives, e.primitives + e.primitiveCount);
    // One list of values per primitive, at the same index; an empty list stands for a primitive
    // without values.
    stored->values.resize(stored->primitives.size());
    for (std::size_t i = 0; i < stored->primitives.size(); ++i) {
        VkFilterPrimitive& p = stored->primitives[i];
        if (p.type < kVkFxBlend || p.type > kVkFxTurbulence || !ValidInput(p.in1, i) ||
            !ValidInput(p.in2, i) || !AllFinite(p.subregion, 4) || !AllFinite(p.params, 12) ||
            p.valueCount < 0 || p.valueCount > kMaxFilterValues || (p.valueCount > 0 && !p.values))
            return Fail(kMissing);
        std::vector<double>& values = stored->values[i];
        values.assign(p.values, p.values + p.valueCount);
        if (!AllFinite(values.data(), values.size()))
            return Fail(kMissing);
        // A merge's values name the inputs it joins, so each has to pass the same test as in1 and
        // in2.
        if (p.type == kVkFxMerge) {
            for (double v : values) {
                if (!ValidInput(static_cast<std::int32_t>(v), i))
                    return Fail(kMissing);
            }
        }
        // From here on the primitive points to the store's copy rather than to the caller's array.
        p.values = values.empty() ? nullptr : values.data();
    }
    stored->record.primitives = stored->primitives.empty() ? nullptr : stored->primitives.data();
    // effects_ grows only when effects are set, so it can be shorter than groups_; Effects checks
    // for that.
    if (effects_.size() < groups_.size())
        effects_.resize(groups_.size());
    // This destroys the group's previous effects, so pointers to them from Effects end here. Those
    // of other groups stay valid even when effects_ grows, because each entry is allocated on its
    // own.
    effects_[id - 1] = std::move(stored);
    return kOk;
}

namespace {

// Tests bits rather than values, so a -0.0 counts as something to keep and comes back from the
// store unchanged.
bool AllZeroBits(const void* p, std::size_t n) {
    const auto* bytes = static_cast<const unsigned char*>(p);
    return std::all_of(bytes, bytes + n, [](unsigned char c) { return c == 0; });
}

// Makes room for `n` more entries, growing the vector as push_back does.
template <typename T>
void Room(std::vector<T>& v, std::size_t n) {
    // Doubling avoids a reallocation on every call: with size and capacity both 8 and n = 2, it
    // reserves 16 rather than 10.
    if (v.capacity() - v.size() < n)
        v.reserve(std::max(v.size() + n, 2 * v.capacity()));
}

// Stores `value` and returns 1 + its index. The slot freed last is used first: if that is 3, the
// value goes to entries[2] and 3 is returned.
template <typename T>
std::uint32_t Take(std::vector<T>& entries, std::vector<std::uint32_t>& free, T value) {
    if (!free.empty()) {
        const std::uint32_t slot = free.back();
        free.pop_back();
        entries[slot - 1] = std::move(value);
        return slot;
    }
    entries.push_back(std::move(value));
    return static_cast<std::uint32_t>(entries.size());
}

}  // namespace

// Splits a source into the small part that every paint has and, only if needed, a whole copy in
// rich_. The copy is stored together with the shared pointer that keeps its stops alive.
PaintStore::PackedSource PaintStore::Pack(const VkPaintSource& s, SharedStops stops) {
    PackedSource packed;
    packed.kind = s.kind;
    packed.colour = s.colour;
    packed.alpha = s.alpha;
    // Copies of the packed record's fields, which cannot bind to references.
    const std::int32_t spread = s.spread;
    const std::int32_t count = s.stopCount;
    // Plain means that Unpack's zeroed record would give the same spread, stops, geometry and
    // matrix. A pattern is never plain, as TakeSource demands tile sizes above 0.
    const bool plain = spread == 0 && count == 0 && AllZeroBits(&s.geometry, sizeof s.geometry) &&
                       AllZeroBits(&s.matrix, sizeof s.matrix);
    if (!plain)
        packed.rich = Take(rich_, freeRich_, RichSource{s, std::move(stops)});
    return packed;
}

VkPaintSource PaintStore::Unpack(const PackedSource& s) const {
    if (s.rich != 0)
        return rich_[s.rich - 1].source;
    // The zeroed fields are just those that Pack found to be zero.
    VkPaintSource source{};
    source.kind = s.kind;
    source.colour = s.colour;
    source.alpha = s.alpha;
    return source;
}

// Empties the entries but leaves them in their vectors, so the numbers held by other paints stay
// right. The pushes onto the free lists need no allocation, because Set has made room for them.
void PaintStore::Release(const PackedPaint& p) {
    for (std::uint32_t rich : {p.fill.rich, p.stroke.rich}) {
        if (rich != 0) {
            rich_[rich - 1] = RichSource{};
            freeRich_.push_back(rich);
        }
    }
    if (p.dashes != 0) {
        // Swapping with a temporary gives the buffer back, which clear() would not do.
        std::vector<double>().swap(dashes_[p.dashes - 1]);
        freeDashes_.push_back(p.dashes);
    }
}

// Runs every check before it touches the object's slot, so a refused paint leaves the previous one
// in place.
Status PaintStore::Set(std::int32_t index, const VkObjectPaint& paint) {
    if (paint.size != static_cast<std::int32_t>(sizeof(VkObjectPaint)) || index < 0)
        return Fail(kMissing);
    // A working copy, since TakeSource rewrites the sources it checks.
    VkObjectPaint r = paint;
    const double lengths[] = {r.strokeWidth, r.miterLimit, r.dashOffset};
    if (!AllFinite(lengths, 3) || r.strokeWidth < 0 || r.miterLimit < 1 || r.cap < kVkCapButt ||
        r.cap > kVkCapSquare || r.join < kVkJoinMiter || r.join > kVkJoinBevel ||
        (r.flags & ~(kVkPaintStrokeFirst | kVkPaintNonScalingStroke)) != 0 ||
        (r.group != 0 && !Group(r.group)))
        return Fail(kMissing);
    // The count must be even, so that each dash has its gap.
    if (r.dashCount < 0 || r.dashCount % 2 != 0 || r.dashCount > kMaxDashEntries ||
        (r.dashCount > 0 && !r.dashes))
        return Fail(kMissing);
    std::vector<double> dashes(r.dashes, r.dashes + r.dashCount);
    // Zero lengths are allowed, even all of them; StrokeFromStore draws such a list solid.
    for (double d : dashes) {
        if (!std::isfinite(d) || d < 0)
            return Fail(kMissing);
    }
    SharedStops fillStops;
    SharedStops strokeStops;
    SVGF_TRY(TakeSource(r.fill, fillStops));
    SVGF_TRY(TakeSource(r.stroke, strokeStops));
    // Room first, so that nothing below can fail half-way.
    const auto at = static_cast<std::size_t>(index);
    if (at >= slots_.size())
        slots_.resize(at + 1, 0);
    // The most one call can need: two rich entries and one dash list for the new paint, and as
    // many places on the free lists for those of the old one. The new entries are taken before the
    // old are released, so a repaint cannot reuse its own.
    Room(packed_, 1);
    Room(rich_, 2);
    Room(dashes_, 1);
    Room(freeRich_, 2);
    Room(freeDashes_, 1);
    PackedPaint p;
    p.fill = Pack(r.fill, std::move(fillStops));
    p.stroke = Pack(r.stroke, std::move(strokeStops));
    p.strokeWidth = r.strokeWidth;
    p.miterLimit = r.miterLimit;
    p.dashOffset = r.dashOffset;
    // A dash count of 0 keeps no list; the lists' buffers do not move when
    // dashes_ grows.
    if (!dashes.empty())
        p.dashes = Take(dashes_, freeDashes_, std::move(dashes));
    p.group = r.group;
    // The range checks above come before this narrowing of cap and join.
    p.cap = static_cast<std::int8_t>(r.cap);
    p.join = static_cast<std::int8_t>(r.join);
    p.evenOdd = r.evenOdd != 0 ? 1 : 0;
    p.flags = static_cast<std::int8_t>(r.flags);
    // A paint set again keeps its place in packed_, and the old entries are released first because
    // the assignment overwrites their numbers. An empty or marked slot gets a new place instead,
    // so a record can replace a mark.
    if (slots_[at] != 0 && slots_[at] < kMarkEvenOdd) {
        Release(packed_[slots_[at] - 1]);
        packed_[slots_[at] - 1] = p;
    } else {
        packed_.push_back(p);
        slots_[at] = static_cast<std::uint32_t>(packed_.size());
    }
    return kOk;
}

bool PaintStore::MarkAsRecord(std::int32_t index, bool evenOdd) {
    if (index < 0)
        return false;
    const auto at = static_cast<std::size_t>(index);
    const std::uint32_t mark = evenOdd ? kMarkEvenOdd : kMarkNonZero;
    // Objects are mostly marked in the order they are added.
    if (at == slots_.size()) {
        slots_.push_back(mark);
        return true;
    }
    // Objects skipped over get 0, no paint: with 3 slots and index 5, slots 3 and 4 are filled
    // with 0.
    if (at > slots_.size())
        slots_.resize(at + 1, 0);
    // A kept record is not turned into a mark, but one mark may replace another.
    if (slots_[at] != 0 && slots_[at] < kMarkEvenOdd)
        return false;
    slots_[at] = mark;
    return true;
}

// Rebuilds the record from its packed parts. A marked object gives none here; AsRecord answers for
// it.
std::optional<StoredPaint> PaintStore::Find(std::int32_t index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= slots_.size() ||
        slots_[static_cast<std::size_t>(index)] == 0 ||
        slots_[static_cast<std::size_t>(index)] >= kMarkEvenOdd)
        return std::nullopt;
    const PackedPaint& p = packed_[slots_[static_cast<std::size_t>(index)] - 1];
    StoredPaint out;
    VkObjectPaint& r = out.record;
    r.size = sizeof(VkObjectPaint);
    r.fill = Unpack(p.fill);
    r.stroke = Unpack(p.stroke);
    r.strokeWidth = p.strokeWidth;
    r.miterLimit = p.miterLimit;
    r.dashOffset = p.dashOffset;
    r.cap = p.cap;
    r.join = p.join;
    r.flags = p.flags;
    // Without a dash list the record keeps its initial count and pointer, which mean a solid line.
    if (p.dashes != 0) {
        const std::vector<double>& dashes = dashes_[p.dashes - 1];
        out.dashes = dashes;
        r.dashCount = static_cast<std::int32_t>(dashes.size());
        r.dashes = dashes.data();
    }
    r.evenOdd = p.evenOdd;
    r.group = p.group;
    return out;
}

// The parent must already be in the store, so a parent's identifier is lower than its children's
// and nesting cannot form a cycle.
Status PaintStore::AddGroup(const VkGroupPaint& group, std::uint32_t* id) {
    if (group.size != static_cast<std::int32_t>(sizeof(VkGroupPaint)) || !Unit(group.opacity) ||
        (group.parent != 0 && !Group(group.parent)))
        return Fail(kMissing);
    // An outermost group has depth 1, and its child has depth 2.
    const std::uint8_t depth =
        group.parent == 0 ? 1 : static_cast<std::uint8_t>(depths_[group.parent - 1] + 1);
    // A limit reached is reported as kNoMemory, a bad record as kMissing.
    if (depth > kMaxPaintGroupDepth || groups_.size() >= 0x7FFFFFFEu)
        return Fail(kNoMemory);
    groups_.push_back(group);
    depths_.push_back(depth);
    // The caller may pass null for `id`; the group is kept all the same. The first group gets 1,
    // which leaves 0 to mean none.
    if (id)
        *id = static_cast<std::uint32_t>(groups_.size());
    return kOk;
}

}  // namespace svgf::vk
