#include "hostlib/vector/drawing.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "host/imaging_kernel.h"
#include "hostlib/vector/records.h"
#include "hostlib/vector/vk_limits.h"
#include "hostlib/vector/vk_status.h"

namespace svgf::vk {

namespace {

bool Finite(const Affine& m) {
    return std::isfinite(m.xx) && std::isfinite(m.yx) && std::isfinite(m.xy) &&
           std::isfinite(m.yy) && std::isfinite(m.tx) && std::isfinite(m.ty);
}

// Scale, then rotation (counter-clockwise, y up), then translation.
Affine PlacementTransform(const GroupPlacementObject& p) {
    const Affine m = Affine::Translation(p.translation.x, p.translation.y)
                         .Then(Affine::Rotation(p.rotation.z))
                         .Then(Affine::Scaling(p.scale.x, p.scale.y));
    // A placement with an infinite or NaN coefficient falls back to the identity, so it leaves its
    // group unmoved and does not spread NaN into every box computed from it.
    return Finite(m) ? m : Affine{};
}

// Whether every point has zero bits in z and tail, so that x and y say all.
bool FitsCompact(const VkPoint* points, std::size_t n) {
    // Points are 28 bytes apart, so a z can sit at an address that is no multiple of 8 (44 for the
    // second point); memcpy reads it without an alignment requirement. Comparing bits, not values,
    // keeps a z of -0.0 in the full form, so widening later restores exactly what was given.
    const auto* b = reinterpret_cast<const std::uint8_t*>(points);
    for (std::size_t i = 0; i < n; ++i, b += sizeof(VkPoint)) {
        std::uint64_t z;
        std::uint32_t tail;
        std::memcpy(&z, b + offsetof(VkPoint, z), sizeof z);
        std::memcpy(&tail, b + offsetof(VkPoint, tail), sizeof tail);
        if (z != 0 || tail != 0)
            return false;
    }
    return true;
}

constexpr std::size_t kCompactPointBytes = 2 * sizeof(double);
static_assert(offsetof(VkPoint, x) == 0 && offsetof(VkPoint, y) == sizeof(double) &&
                  offsetof(VkPoint, z) == kCompactPointBytes,
              "a compact point is the first 16 bytes of a VkPoint");

// Makes room for one more element, doubling as push_back would.
template <class T>
void GrowForOneMore(std::vector<T>& v) {
    // Reserving here lets the later push_back succeed without allocating. Capacity goes 0, 16, 32,
    // 64, so repeated adds do not copy the vector each time.
    if (v.size() == v.capacity())
        v.reserve(std::max<std::size_t>(16, v.capacity() * 2));
}

}  // namespace

Drawing::Drawing() {
    clipState_.size = sizeof(ClipStateRecord);
}

// The body runs before any member is destroyed, so the arena still holds the packed records read
// here. Rasters added without storage are not in ownedRasters_.
Drawing::~Drawing() {
    RecordBuffer r;
    for (std::int32_t index : ownedRasters_) {
        Unpack(objects_[static_cast<std::size_t>(index)], r);
        BitmapRecord bitmap = r.as<RasterObject>().bitmap;
        ikFreeBitmap(&bitmap);
    }
}

void* Drawing::Keep(const void* bytes, std::size_t size) {
    void* p = arena_.Allocate(size);
    std::memcpy(p, bytes, size);
    return p;
}

// The record's size is not stored but follows from its type, so head.type must never change after
// Add. Pointers in the result lead into the arena, except a raster's bitmap storage, which is the
// one handed to Add.
void Drawing::Unpack(const StoredObject& o, RecordBuffer& out) const {
    const std::size_t size = RecordSize(o.head.type);
    std::memcpy(out.bytes, &o.head, sizeof(ObjectHeader));
    vk::Unpack(o.packed, size - sizeof(ObjectHeader), out.bytes + sizeof(ObjectHeader));
    out.form = o.form;
}

void Drawing::UnpackForHost(const StoredObject& o, RecordBuffer& out) {
    Unpack(o, out);
    if (out.form != PointForm::Compact)
        return;
    const PointArrays a = PointArraysOf(out.bytes);
    const std::int32_t n = a.Count(out.bytes);
    // One lookup either finds the array widened earlier or claims the slot for a new one, so
    // repeated requests return the same pointer until the next successful Add.
    auto [it, made] = hostPoints_.try_emplace(o.head.id);
    if (made) {
        try {
            // make_unique zero-fills the array, which supplies the z and tail values the compact
            // form left out; only x and y are copied below.
            it->second = std::make_unique<VkPoint[]>(static_cast<std::size_t>(n));
        } catch (...) {
            // An empty slot left behind would pass for a finished array, and the next call would
            // hand out a null pointer.
            hostPoints_.erase(it);
            throw;
        }
        const auto* from = reinterpret_cast<const std::uint8_t*>(a.Points(out.bytes));
        auto* to = reinterpret_cast<std::uint8_t*>(it->second.get());
        for (std::int32_t i = 0; i < n; ++i) {
            std::memcpy(to + static_cast<std::size_t>(i) * sizeof(VkPoint),
                        from + static_cast<std::size_t>(i) * kCompactPointBytes,
                        kCompactPointBytes);
        }
    }
    a.SetPoints(out.bytes, it->second.get());
    out.form = PointForm::Host;
}

Status Drawing::Add(const KernelId* group, std::int32_t type, const void* record,
                    ObjectHeader* reference) {
    SVGF_TRY(CheckRecord(type, record));
    if (objects_.size() >= static_cast<std::size_t>(kMaxObjects))
        return Fail(kNoMemory);
    std::uint32_t groupValue = 0;
    if (group) {
        if (group->value == 0 || group->value > groupCount_)
            return Fail(kMissing);
        groupValue = group->value;
    }
    // Room first, so that nothing fails once the bitmap storage is ours. A
    // storage the drawing holds already is shared, not taken again.
    // A storage new to the drawing is entered first and taken out again if
    // the object cannot be stored.
    struct Entered {
        std::unordered_map<const unsigned char*, HeldStorage>& held;
        const unsigned char* storage = nullptr;
        ~Entered() {
            if (storage)
                held.erase(storage);
        }
    } entered{heldStorage_};
    bool newStorage = false;
    if (type == kObjRaster) {
        // A copy: the packed record's fields cannot bind to references.
        BitmapRecord bitmap;
        std::memcpy(&bitmap, &static_cast<const RasterObject*>(record)->bitmap, sizeof bitmap);
        const unsigned char* storage = bitmap.storage;
        if (storage) {
            const HeldStorage geometry{bitmap.width, bitmap.height, bitmap.storageStride,
                                       bitmap.storageFormat};
            const auto held = heldStorage_.find(storage);
            if (held == heldStorage_.end()) {
                GrowForOneMore(ownedRasters_);
                heldStorage_.emplace(storage, geometry);
                entered.storage = storage;
                newStorage = true;
            } else if (held->second.width != geometry.width ||
                       held->second.height != geometry.height ||
                       held->second.stride != geometry.stride ||
                       held->second.format != geometry.format) {
                return Fail(kMissing);  // not the picture the storage holds
            }
        }
    }

    // The record with its pointers turned to the drawing's copies.
    const std::size_t size = RecordSize(type);
    RecordBuffer copy;
    std::memcpy(copy.bytes, record, size);
    PointForm form = PointForm::Host;
    const PointArrays a = PointArraysOf(copy.bytes);
    if (a.present) {
        const std::int32_t n = a.Count(copy.bytes);
        VkPoint* points = nullptr;
        std::uint8_t* kinds = nullptr;
        if (n > 0) {
            const auto count = static_cast<std::size_t>(n);
            const VkPoint* from = a.Points(copy.bytes);
            if (FitsCompact(from, count)) {
                auto* to = static_cast<std::uint8_t*>(arena_.Allocate(kCompactPointBytes * count));
                const auto* b = reinterpret_cast<const std::uint8_t*>(from);
                for (std::size_t i = 0; i < count; ++i) {
                    std::memcpy(to + i * kCompactPointBytes, b + i * sizeof(VkPoint),
                                kCompactPointBytes);
                }
                // The record's pointer field holds the compact array; readers
                // know it from the stored object's form.
                points = reinterpret_cast<VkPoint*>(to);
                form = PointForm::Compact;
            } else {
                points = static_cast<VkPoint*>(Keep(from, sizeof(VkPoint) * count));
            }
            if (a.kindsAt)
                kinds = static_cast<std::uint8_t*>(Keep(a.Kinds(copy.bytes), count));
        }
        a.SetPoints(copy.bytes, points);
        a.SetKinds(copy.bytes, kinds);
    }
    if (type == kObjText) {
        auto& t = *reinterpret_cast<TextObject*>(copy.bytes);
        t.text = static_cast<char*>(Keep(t.text, std::strlen(t.text) + 1));
    }

    auto& h = *reinterpret_cast<ObjectHeader*>(copy.bytes);
    const auto index = static_cast<std::int32_t>(objects_.size());
    h.id = index + 1;
    h.group = {groupValue, 0};
    h.kernel20 = static_cast<std::int32_t>(currentLayer_);
    StoredObject o;
    o.head = h;
    o.form = form;
    const std::uint8_t* body = copy.bytes + sizeof(ObjectHeader);
    const std::size_t bodySize = size - sizeof(ObjectHeader);
    // Packed once into the scratch, then copied at its size: one walk over
    // the record instead of one to size it and one to pack it.
    if (packScratch_.size() < MaxPackedSize(bodySize)) {
        packScratch_.resize(MaxPackedSize(bodySize));
    }
    const std::size_t packedSize = Pack(body, bodySize, packScratch_.data());
    auto* packed = static_cast<std::uint8_t*>(arena_.Allocate(packedSize));
    std::memcpy(packed, packScratch_.data(), packedSize);
    o.packed = packed;
    // Stored first: what follows refers to the stored object, and cannot fail.
    objects_.push_back(o);
    // The drawing has changed: widened arrays handed out before are released.
    hostPoints_.clear();
    if (newStorage) {
        ownedRasters_.push_back(index);
        entered.storage = nullptr;  // kept
    }
    if (type == kObjGroupPlacement) {
        const auto& p = copy.as<GroupPlacementObject>();
        if (p.group.value > 0 && p.group.value <= groupCount_) {
            groupTransforms_[p.group.value - 1] = PlacementTransform(p);
        }
    }
    TrackClip(index, objects_.back(), copy.bytes);
    if (reference)
        *reference = h;
    return kOk;
}

// Clip regions. Flag-0x10 objects with geometry are collected as outlines;
// any other object drops the outlines collected so far, so outlines must come
// right before the mode-2 write that makes them the active region, together
// with the outlines of a region already active (one outline and one mode-2
// write per shape of a clip path give their union). The empty flag-0x10
// object ends the region. After a mode-5 write (a region started), every
// outline collected counts at mode 2; without one, only the last, so that a
// viewport frame (a flag-0x10 path too) added just before a clipped
// element's outline takes no part in its clip.
void Drawing::TrackClip(std::int32_t index, StoredObject& o, const void* record) {
    const ObjectHeader& h = o.header();
    if (h.flags & kFlagClip) {
        Outline outline;
        if (!BuildOutline(record, o.form, outline))
            return;  // no geometry: no part in clipping
        if (!outline.points.empty()) {
            pendingOutlines_.push_back(index);
        } else {
            pendingOutlines_.clear();
            activeRegion_ = -1;
            regionStarted_ = false;
        }
        return;
    }
    pendingOutlines_.clear();
    o.clipRegion = activeRegion_;
    activeShared_ = activeShared_ || activeRegion_ >= 0;
}

ClipStateRecord Drawing::ReadClipState() {
    ClipStateRecord clip = clipState_;
    clip.region = activeRegion_ + 1;
    activeShared_ = activeShared_ || activeRegion_ >= 0;
    return clip;
}

void Drawing::SetClipState(const ClipStateRecord& clip) {
    const std::int32_t size = clipState_.size;
    clipState_ = clip;
    clipState_.size = size;
    if (clip.mode == 5) {
        pendingOutlines_.clear();
        activeRegion_ = -1;
        regionStarted_ = true;
    } else if (clip.mode == 2 && !pendingOutlines_.empty()) {
        const auto first = regionStarted_ ? pendingOutlines_.begin() : pendingOutlines_.end() - 1;
        if (activeRegion_ >= 0 && !activeShared_) {
            // Nothing knows the active region yet: it grows in place, so
            // that a clip of many outlines costs no copy per outline.
            auto& outlines = regions_[static_cast<std::size_t>(activeRegion_)].outlines;
            outlines.insert(outlines.end(), first, pendingOutlines_.end());
        } else {
            ClipRegion region;
            if (activeRegion_ >= 0)
                region = regions_[static_cast<std::size_t>(activeRegion_)];
            region.outlines.insert(region.outlines.end(), first, pendingOutlines_.end());
            regions_.push_back(std::move(region));
            activeRegion_ = static_cast<std::int32_t>(regions_.size()) - 1;
            activeShared_ = false;
        }
        pendingOutlines_.clear();
    } else if (clip.mode == 3) {
        // A region made before clips what follows again, without its
        // outlines being added anew.
        pendingOutlines_.clear();
        const std::int32_t region = clip.region - 1;
        activeRegion_ =
            region >= 0 && region < static_cast<std::int32_t>(regions_.size()) ? region : -1;
        activeShared_ = true;
    }
}

Status Drawing::IntersectActiveClip(std::int32_t region) {
    if (activeRegion_ < 0 || region < 0 || region >= activeRegion_)
        return Fail(kMissing);
    const ClipRegion& active = regions_[static_cast<std::size_t>(activeRegion_)];
    if (active.within >= 0)
        return Fail(kMissing);
    ClipRegion copy{active.outlines, region};
    regions_.push_back(std::move(copy));
    activeRegion_ = static_cast<std::int32_t>(regions_.size()) - 1;
    activeShared_ = false;
    return kOk;
}

Status Drawing::SetOutlineWithin(std::int32_t index, std::int32_t region) {
    if (index < 0 || static_cast<std::size_t>(index) >= objects_.size() || region < 0 ||
        region >= static_cast<std::int32_t>(regions_.size()))
        return Fail(kMissing);
    if (!(objects_[static_cast<std::size_t>(index)].header().flags & kFlagClip))
        return Fail(kMissing);
    // The region must be complete before the outline: every outline of it is older.
    for (std::int32_t outline : regions_[static_cast<std::size_t>(region)].outlines)
        if (outline >= index)
            return Fail(kMissing);
    outlineWithin_[index] = region;
    return kOk;
}

Status Drawing::AddGroup(KernelId* id) {
    if (groupCount_ >= 0x7FFFFFFFu)
        return Fail(kNoMemory);
    // Each group gets an empty slot, so the vector's size matches groupCount_ and identifier g is
    // found at g - 1. The slot comes first: if it throws, the count is still right.
    groupTransforms_.emplace_back();
    ++groupCount_;
    if (id)
        *id = {groupCount_, 0};
    return kOk;
}

Status Drawing::AddLayer(const LayerRecord& layer, KernelId* id) {
    if (layers_.size() >= 0x7FFFFFFFu)
        return Fail(kNoMemory);
    // A name may fill its field without a terminating zero, so the length is bounded by the field.
    // Equal names still make separate layers, and adding one does not select it.
    layers_.emplace_back(layer.name, strnlen(layer.name, sizeof(layer.name)));
    if (id)
        *id = {static_cast<std::uint32_t>(layers_.size()), 0};
    return kOk;
}

// Affects only objects added afterwards. Until the first selection objects carry layer 0, and 0
// cannot be selected again.
Status Drawing::SelectLayer(const KernelId& id) {
    if (id.value == 0 || id.value > layers_.size())
        return Fail(kMissing);
    currentLayer_ = id.value;
    return kOk;
}

const StoredObject* Drawing::Find(std::int32_t id) const {
    if (id <= 0 || static_cast<std::size_t>(id) > objects_.size())
        return nullptr;
    return &objects_[static_cast<std::size_t>(id) - 1];
}

bool Drawing::IsDrawn(const StoredObject& o) {
    const ObjectHeader& h = o.header();
    return !(h.flags & (kFlagHidden | kFlagClip)) && !IsUndrawnType(h.type);
}

Affine Drawing::GroupTransform(const ObjectHeader& h) const {
    const std::uint32_t g = h.group.value;
    // Objects outside any group and groups not yet placed both get the identity.
    if (g == 0 || g > groupTransforms_.size() || !groupTransforms_[g - 1])
        return {};
    return *groupTransforms_[g - 1];
}

bool Drawing::NeedsLayout(const StoredObject& o) const {
    return o.head.type == kObjText && !LayoutIfMade(o);
}

const TextLayout* Drawing::LayoutIfMade(const StoredObject& o) const {
    const auto it = layouts_.find(o.head.id);
    return it == layouts_.end() ? nullptr : it->second.get();
}

const TextLayout& Drawing::Layout(const StoredObject& o) {
    if (const TextLayout* made = LayoutIfMade(o))
        return *made;
    RecordBuffer r;
    Unpack(o, r);
    const auto& t = r.as<TextObject>();
    auto layout =
        LayOutText(fonts_, t, std::string(t.text), FullText(o.head.id), families_.Find(o.head.id),
                   TextPathOf(o.head.id), TextLanguage(o.head.id), TextFeatures(o.head.id));
    const TextLayout& result = *layout;
    layouts_.emplace(o.head.id, std::move(layout));
    return result;
}

Box Drawing::ObjectBox(const StoredObject& o) {
    RecordBuffer r;
    Unpack(o, r);
    return ObjectBox(o, r);
}

Box Drawing::ObjectBox(const StoredObject& o, const RecordBuffer& rec) {
    const Affine g = GroupTransform(o.header());
    Box box;
    switch (o.header().type) {
        case kObjText: {
            const Box& b = Layout(o).box;
            // All four corners are needed once the group is rotated. A unit square turned 45
            // degrees is about 1.41 wide, yet its corners (0,0) and (1,1) both land on x = 0 and
            // alone would give a box of no width.
            for (Pt p : {Pt{b.x0, b.y0}, Pt{b.x1, b.y0}, Pt{b.x0, b.y1}, Pt{b.x1, b.y1}}) {
                box.Add(g.Apply(p));
            }
            return box;
        }
        case kObjRaster: {
            const auto& r = rec.as<RasterObject>();
            box.Add(g.Apply({r.corner1.x, r.corner1.y}));
            box.Add(g.Apply({r.corner2.x, r.corner2.y}));
            box.Add(g.Apply({r.corner1.x, r.corner2.y}));
            box.Add(g.Apply({r.corner2.x, r.corner1.y}));
            return box;
        }
        case kObjPath:
            return PathBox(PointsOf(rec.bytes, rec.form), rec.as<PathObject>().kinds, g);
        case kObjPolygon:
        case kObjPolyline:
            return PathBox(PointsOf(rec.bytes, rec.form), nullptr, g);
        default: {
            // A type without geometry leaves the box empty, so it adds nothing to the drawing's
            // extent.
            Outline outline;
            if (BuildOutline(rec.bytes, rec.form, outline))
                box = OutlineBox(outline, g);
            return box;
        }
    }
}

// Not const because measuring a text may lay it out. One buffer serves all objects, since each
// Unpack overwrites the whole record.
Box Drawing::DrawnBox() {
    Box box;
    RecordBuffer r;
    for (const StoredObject& o : objects_) {
        if (IsDrawn(o)) {
            Unpack(o, r);
            box.Add(ObjectBox(o, r));
        }
    }
    return box;
}

void Drawing::SetExtents(const VkPoint& lower, const VkPoint& upper) {
    extents_ = std::make_pair(lower, upper);
    // A window needs an area: extents of no width or height only set a scale.
    extentsClip_ = upper.x != lower.x && upper.y != lower.y;
    unitView_ = false;
}

void Drawing::SetExtentsToDrawn() {
    const Box b = DrawnBox();
    VkPoint lo{}, hi{};
    if (!b.Empty()) {
        lo.x = b.x0;
        lo.y = b.y0;
        hi.x = b.x1;
        hi.y = b.y1;
    }
    extents_ = std::make_pair(lo, hi);
    extentsClip_ = false;
    unitView_ = false;
}

void Drawing::Extents(VkPoint& lower, VkPoint& upper) {
    // The computed box is not stored, so until extents are set each call walks all objects again
    // and follows what was added since.
    if (!extents_) {
        const Box b = DrawnBox();
        lower = upper = VkPoint{};
        if (!b.Empty()) {
            lower.x = b.x0;
            lower.y = b.y0;
            upper.x = b.x1;
            upper.y = b.y1;
        }
        return;
    }
    lower = extents_->first;
    upper = extents_->second;
}

}  // namespace svgf::vk
