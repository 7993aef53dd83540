// The clip outlines already built during one conversion, by the object
// identifier of the clip shape they were made from, so that every further
// element clipped by the same shape re-adds the outline without reading the
// shape back from the kernel. It also keeps a drawing of its own in which
// clip shapes the walk has not reached yet, and copies of elements clipped
// in their bounding box, are converted one at a time to be measured; it is
// emptied after each, and nothing in it is painted.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "base/owned_drawing.h"
#include "host/vector_records.h"

namespace svgf {

// A closed outline in the clip shape's own coordinates (kernel y axis, z 0).
struct ClipOutline {
    std::vector<VkPoint> points;
    std::vector<std::uint8_t> kinds;  // kKind* bytes; the last one closes the figure
};

class ClipOutlineCache {
  public:
    // The outline made from object `object` of the drawing, or null.
    const ClipOutline* Find(std::int32_t object) const { return Lookup(outlines_, object); }
    const ClipOutline& Add(std::int32_t object, ClipOutline outline) {
        return outlines_.insert_or_assign(object, std::move(outline)).first->second;
    }
    std::int32_t count() const { return static_cast<std::int32_t>(outlines_.size()); }

    // The outline of clip shape `element` converted ahead into the scratch
    // drawing, or null.
    const ClipOutline* FindAhead(std::int32_t element) const { return Lookup(ahead_, element); }
    const ClipOutline& AddAhead(std::int32_t element, ClipOutline outline) {
        return ahead_.insert_or_assign(element, std::move(outline)).first->second;
    }

    // The scratch drawing, made at the first call; null when it cannot be.
    VectorHandle* Scratch();
    // Empties the scratch drawing.
    void ClearScratch();

    // A clip region of the drawing by what made it: the clipPath's record,
    // the transform its outlines were placed by, the box they were laid
    // onto (all zero without one) and the region it lies within (0 none).
    using RegionKey = std::array<double, 13>;
    // The kernel's number of the region made for `key`, or 0.
    std::int32_t FindRegion(const RegionKey& key) const {
        const auto it = regions_.find(key);
        return it == regions_.end() ? 0 : it->second;
    }
    void AddRegion(const RegionKey& key, std::int32_t region) { regions_[key] = region; }

  private:
    using Outlines = std::unordered_map<std::int32_t, ClipOutline>;
    static const ClipOutline* Lookup(const Outlines& map, std::int32_t key) {
        const auto it = map.find(key);
        return it == map.end() ? nullptr : &it->second;
    }

    Outlines outlines_;  // by object of the drawing
    Outlines ahead_;     // by element index
    std::map<RegionKey, std::int32_t> regions_;
    OwnedDrawing scratch_;
};

}  // namespace svgf
