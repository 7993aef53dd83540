// The drawing's paint store: the full paint of the objects that have one,
// and the paint groups. Records are checked and copied in; their pointers
// point to the store's own copies.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "host/status.h"
#include "host/vector_effects.h"
#include "host/vector_paint.h"

namespace svgf::vk {

// The stops of a gradient, shared by every object painted with the same
// stops: a gradient of many stops filling many shapes is kept once.
using SharedStops = std::shared_ptr<const std::vector<VkGradientStop>>;

// One object's full paint as the store hands it out: a copy of the record,
// whose stop and dash pointers point to the store's own copies (valid until
// the paint is set again or the drawing goes), and those dashes.
struct StoredPaint {
    VkObjectPaint record{};
    std::span<const double> dashes;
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
    // Keeps for the object at `index` a paint that its own record says in
    // full (record_paint.h), with its fill rule: a mark, no record. False,
    // and nothing changed, when the object's paint is kept as a record
    // already (a paint set again is rare: it keeps its record's place).
    bool MarkAsRecord(std::int32_t index, bool evenOdd);
    // The object's paint kept as a record, none when it has none or a mark.
    std::optional<StoredPaint> Find(std::int32_t index) const;
    // The fill rule of the object's mark (true even-odd), none without one.
    std::optional<bool> AsRecord(std::int32_t index) const {
        if (index < 0 || static_cast<std::size_t>(index) >= slots_.size())
            return std::nullopt;
        const std::uint32_t slot = slots_[static_cast<std::size_t>(index)];
        if (slot < kMarkEvenOdd)
            return std::nullopt;
        return slot == kMarkEvenOdd;
    }
    bool Empty() const { return packed_.empty() && groups_.empty(); }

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
    // A source with more than a kind, a colour and an alpha (a gradient, or
    // a spread or geometry given with a colour), kept whole.
    struct RichSource {
        VkPaintSource source{};
        SharedStops stops;
    };
    // Fill or stroke as kept: `rich` is 0 when kind, colour and alpha say it
    // all, otherwise 1 + its index in rich_.
    struct PackedSource {
        std::int32_t kind = kVkPaintNone;
        std::uint32_t colour = 0;
        float alpha = 0;
        std::uint32_t rich = 0;
    };
    // A full drawing holds one paint per object, so what most paints are
    // (plain colours, no dashes) takes 72 bytes rather than a whole record.
    struct PackedPaint {
        PackedSource fill;
        PackedSource stroke;
        double strokeWidth = 0;
        double miterLimit = 0;
        double dashOffset = 0;
        std::uint32_t dashes = 0;  // 1 + index in dashes_, 0 solid
        std::uint32_t group = 0;
        std::int8_t cap = 0;
        std::int8_t join = 0;
        std::int8_t evenOdd = 0;
        std::int8_t flags = 0;
    };

    // Checks a source and points its stops at the store's copy of them.
    Status TakeSource(VkPaintSource& s, SharedStops& stops);
    // Packs a checked source, keeping a rich entry when it needs one.
    PackedSource Pack(const VkPaintSource& s, SharedStops stops);
    VkPaintSource Unpack(const PackedSource& s) const;
    // Gives back the entries of a paint that is replaced.
    void Release(const PackedPaint& p);

    // Slots at or above these mark a paint the object's record says (the
    // store never holds that many records).
    static constexpr std::uint32_t kMarkEvenOdd = 0xFFFFFFFEu;
    static constexpr std::uint32_t kMarkNonZero = 0xFFFFFFFFu;

    // By object index: 1 + index in packed_, a mark, or 0 none.
    std::vector<std::uint32_t> slots_;
    std::vector<PackedPaint> packed_;
    std::vector<RichSource> rich_;
    std::vector<std::vector<double>> dashes_;
    // Entries of replaced paints, taken again before the vectors grow.
    std::vector<std::uint32_t> freeRich_;
    std::vector<std::uint32_t> freeDashes_;
    // Every stop list kept, by a hash of its stops.
    std::unordered_multimap<std::size_t, SharedStops> stopLists_;
    std::vector<VkGroupPaint> groups_;                     // by identifier - 1
    std::vector<std::uint8_t> depths_;                     // nesting of each group, 1 outermost
    std::vector<std::unique_ptr<StoredEffects>> effects_;  // by identifier - 1; null none
};

}  // namespace svgf::vk
