// The drawing's paint store: the full paint of the objects that have one,
// and the paint groups. Records are checked and copied in; their pointers
// point to the store's own copies.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "host/status.h"
#include "host/vector_effects.h"
#include "host/vector_paint.h"

namespace svgf::vk {

// The stops of a gradient, shared by every object painted with the same
// stops: a gradient of many stops filling many shapes is kept once.
using SharedStops = std::shared_ptr<const std::vector<VkGradientStop>>;

struct StoredPaint {
    VkObjectPaint record{};
    SharedStops fillStops;
    SharedStops strokeStops;
    std::vector<double> dashes;
};

// A paint group's effects with their own copies of what the record points to.
struct StoredEffects {
    VkGroupEffects record{};
    std::vector<VkFilterPrimitive> primitives;
    std::vector<std::vector<double>> values;  // by primitive
};

class PaintStore {
  public:
    // Checks and keeps `paint` for the object at `index`.
    Status Set(std::int32_t index, const VkObjectPaint& paint);
    // The object's paint, null when it has none.
    const StoredPaint* Find(std::int32_t index) const {
        if (paints_.empty())
            return nullptr;
        const auto it = paints_.find(index);
        return it == paints_.end() ? nullptr : &it->second;
    }
    bool Empty() const { return paints_.empty() && groups_.empty(); }

    Status AddGroup(const VkGroupPaint& group, std::uint32_t* id);
    // Group by identifier, null when there is none.
    const VkGroupPaint* Group(std::uint32_t id) const {
        return id == 0 || id > groups_.size() ? nullptr : &groups_[id - 1];
    }
    std::size_t GroupCount() const { return groups_.size(); }

    // Checks and keeps the effects of group `id`.
    Status SetEffects(std::uint32_t id, const VkGroupEffects& effects);
    // The group's effects, null when it has none.
    const StoredEffects* Effects(std::uint32_t id) const {
        return id == 0 || id > effects_.size() || !effects_[id - 1] ? nullptr
                                                                    : effects_[id - 1].get();
    }

  private:
    // Checks a source and points its stops at the store's copy of them.
    Status TakeSource(VkPaintSource& s, SharedStops& stops);

    std::unordered_map<std::int32_t, StoredPaint> paints_;  // by object index
    // Every stop list kept, by a hash of its stops.
    std::unordered_multimap<std::size_t, SharedStops> stopLists_;
    std::vector<VkGroupPaint> groups_;                     // by identifier - 1
    std::vector<std::uint8_t> depths_;                     // nesting of each group, 1 outermost
    std::vector<std::unique_ptr<StoredEffects>> effects_;  // by identifier - 1; null none
};

}  // namespace svgf::vk
