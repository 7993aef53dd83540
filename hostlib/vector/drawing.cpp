#include "hostlib/vector/drawing.h"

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
    return Finite(m) ? m : Affine{};
}

}  // namespace

Drawing::Drawing() {
    clipState_.size = sizeof(ClipStateRecord);
}

Drawing::~Drawing() {
    for (StoredObject& o : objects_) {
        if (o.ownsBitmap) {
            auto& r = *reinterpret_cast<RasterObject*>(o.record.data());
            ikFreeBitmap(&r.bitmap);
        }
    }
}

Status Drawing::Add(const KernelId* group, std::int32_t type, const void* record,
                    ObjectHeader* reference) {
    VK_TRY(CheckRecord(type, record));
    if (objects_.size() >= static_cast<std::size_t>(kMaxObjects))
        return Fail(kNoMemory);
    std::uint32_t groupValue = 0;
    if (group) {
        if (group->value == 0 || group->value > groupCount_)
            return Fail(kMissing);
        groupValue = group->value;
    }

    StoredObject o;
    const auto* bytes = static_cast<const std::uint8_t*>(record);
    o.record.assign(bytes, bytes + RecordSize(type));
    const PointArrays a = PointArraysOf(o.record.data());
    if (a.count) {
        const std::int32_t n = *a.count;
        if (n > 0) {
            o.points.assign(*a.points, *a.points + n);
            if (a.kinds)
                o.kinds.assign(*a.kinds, *a.kinds + n);
        }
        *const_cast<VkPoint**>(a.points) = n > 0 ? o.points.data() : nullptr;
        if (a.kinds)
            *const_cast<std::uint8_t**>(a.kinds) = n > 0 ? o.kinds.data() : nullptr;
    }
    if (type == kObjText) {
        auto& t = *reinterpret_cast<TextObject*>(o.record.data());
        const std::size_t len = std::strlen(t.text);
        o.text.assign(t.text, t.text + len + 1);
        t.text = o.text.data();
    }
    if (type == kObjRaster) {
        o.ownsBitmap = reinterpret_cast<const RasterObject*>(o.record.data())->bitmap.storage;
    }

    ObjectHeader& h = o.header();
    h.id = static_cast<std::int32_t>(objects_.size()) + 1;
    h.group = {groupValue, 0};
    h.kernel20 = static_cast<std::int32_t>(currentLayer_);
    if (type == kObjGroupPlacement) {
        const auto& p = o.as<GroupPlacementObject>();
        if (p.group.value > 0 && p.group.value <= groupCount_) {
            groupTransforms_[p.group.value - 1] = PlacementTransform(p);
        }
    }
    const auto index = static_cast<std::int32_t>(objects_.size());
    TrackClip(index, o);
    if (reference)
        *reference = h;
    objects_.push_back(std::move(o));
    return kOk;
}

// Clip regions: mode 5 starts collecting, flag-0x10 objects with geometry are
// collected as outlines, mode 2 makes the collected outlines (together with
// those of a region already active) the active region, and the empty flag-0x10
// object ends it. Outlines must come right before the mode-2 write: any other
// object drops outlines collected so far, so that a lone flag-0x10 frame is
// never taken for an outline.
void Drawing::TrackClip(std::int32_t index, StoredObject& o) {
    const ObjectHeader& h = o.header();
    if (h.flags & kFlagClip) {
        Outline outline;
        if (!BuildOutline(o.record.data(), outline))
            return;  // no geometry: no part in clipping
        if (!outline.points.empty()) {
            pendingOutlines_.push_back(index);
        } else {
            pendingOutlines_.clear();
            activeRegion_ = -1;
        }
        return;
    }
    pendingOutlines_.clear();
    o.clipRegion = activeRegion_;
}

void Drawing::SetClipState(const ClipStateRecord& clip) {
    const std::int32_t size = clipState_.size;
    clipState_ = clip;
    clipState_.size = size;
    if (clip.mode == 5) {
        pendingOutlines_.clear();
        activeRegion_ = -1;
    } else if (clip.mode == 2 && !pendingOutlines_.empty()) {
        ClipRegion region;
        if (activeRegion_ >= 0)
            region = regions_[static_cast<std::size_t>(activeRegion_)];
        region.outlines.insert(region.outlines.end(), pendingOutlines_.begin(),
                               pendingOutlines_.end());
        pendingOutlines_.clear();
        regions_.push_back(std::move(region));
        activeRegion_ = static_cast<std::int32_t>(regions_.size()) - 1;
    }
}

Status Drawing::AddGroup(KernelId* id) {
    if (groupCount_ >= 0x7FFFFFFFu)
        return Fail(kNoMemory);
    groupTransforms_.emplace_back();
    ++groupCount_;
    if (id)
        *id = {groupCount_, 0};
    return kOk;
}

Status Drawing::AddLayer(const LayerRecord& layer, KernelId* id) {
    if (layers_.size() >= 0x7FFFFFFFu)
        return Fail(kNoMemory);
    layers_.emplace_back(layer.name, strnlen(layer.name, sizeof(layer.name)));
    if (id)
        *id = {static_cast<std::uint32_t>(layers_.size()), 0};
    return kOk;
}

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
    if (g == 0 || g > groupTransforms_.size() || !groupTransforms_[g - 1])
        return {};
    return *groupTransforms_[g - 1];
}

const TextLayout& Drawing::Layout(const StoredObject& o) {
    auto& obj = const_cast<StoredObject&>(o);
    if (!obj.layout) {
        obj.layout = LayOutText(fonts_, obj.as<TextObject>(),
                                std::string(obj.text.data(), obj.text.size() - 1));
    }
    return *obj.layout;
}

Box Drawing::ObjectBox(const StoredObject& o) {
    const Affine g = GroupTransform(o.header());
    Box box;
    switch (o.header().type) {
        case kObjText: {
            const Box& b = Layout(o).box;
            for (Pt p : {Pt{b.x0, b.y0}, Pt{b.x1, b.y0}, Pt{b.x0, b.y1}, Pt{b.x1, b.y1}}) {
                box.Add(g.Apply(p));
            }
            return box;
        }
        case kObjRaster: {
            const auto& r = o.as<RasterObject>();
            box.Add(g.Apply({r.corner1.x, r.corner1.y}));
            box.Add(g.Apply({r.corner2.x, r.corner2.y}));
            box.Add(g.Apply({r.corner1.x, r.corner2.y}));
            box.Add(g.Apply({r.corner2.x, r.corner1.y}));
            return box;
        }
        case kObjPath:
        case kObjPolygon:
        case kObjPolyline:
            return PathBox(o.points.data(), o.kinds.empty() ? nullptr : o.kinds.data(),
                           static_cast<std::int32_t>(o.points.size()), g);
        default: {
            Outline outline;
            if (BuildOutline(o.record.data(), outline))
                box = OutlineBox(outline, g);
            return box;
        }
    }
}

Box Drawing::DrawnBox() {
    Box box;
    for (const StoredObject& o : objects_) {
        if (IsDrawn(o))
            box.Add(ObjectBox(o));
    }
    return box;
}

void Drawing::SetExtents(const VkPoint& lower, const VkPoint& upper) {
    extents_ = std::make_pair(lower, upper);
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
}

void Drawing::Extents(VkPoint& lower, VkPoint& upper) {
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
