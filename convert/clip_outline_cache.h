// The clip outlines already built during one conversion, by the object
// identifier of the clip shape they were made from, so that every further
// element clipped by the same shape re-adds the outline without reading the
// shape back from the kernel.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "host/vector_records.h"

namespace svgf {

// A closed outline in the clip shape's own coordinates (kernel y axis, z 0).
struct ClipOutline {
    std::vector<VkPoint> points;
    std::vector<std::uint8_t> kinds;  // kKind* bytes; the last one closes the figure
};

class ClipOutlineCache {
  public:
    // The outline made from object `object`, or null.
    const ClipOutline* Find(std::int32_t object) const {
        const auto it = outlines_.find(object);
        return it == outlines_.end() ? nullptr : &it->second;
    }
    const ClipOutline& Add(std::int32_t object, ClipOutline outline) {
        return outlines_.insert_or_assign(object, std::move(outline)).first->second;
    }
    std::int32_t count() const { return static_cast<std::int32_t>(outlines_.size()); }

    // The object made for clip shape `element` before the walk reached it,
    // or -1.
    std::int32_t AheadObject(std::int32_t element) const {
        const auto it = ahead_.find(element);
        return it == ahead_.end() ? -1 : it->second;
    }
    void SetAheadObject(std::int32_t element, std::int32_t object) { ahead_[element] = object; }

  private:
    std::unordered_map<std::int32_t, ClipOutline> outlines_;
    std::unordered_map<std::int32_t, std::int32_t> ahead_;  // element index to object
};

}  // namespace svgf
