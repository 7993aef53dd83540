// The `g` elements the walk over the table is inside: one entry a level,
// entered at the group's record and left once the walk reaches the first
// record after the group's subtree, as a recursive walk would return from
// the group's children.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "convert/affine.h"
#include "convert/conversion_level.h"
#include "svgdoc/transform_list.h"

namespace svgf {

// An open group: its whole transform list composed with what encloses it,
// and how that reaches its members. Kernel groups are not nested, so a
// group's placement is its whole transform into the drawing. A matrix
// without skew is placed by the kernel (one scale, one rotation, one
// translation); a skewed one cannot be, so the group's placement stays the
// identity and the matrix goes into the outer transform that every member's
// points take.
struct GroupEntry {
    std::int32_t element = -1;                   // the g's record
    std::int32_t end = 0;                        // the first record after its subtree
    Affine transform;                            // user space of the members to that of the drawing
    std::optional<Affine::Placement> placement;  // empty when the transform skews
    Affine placed;                 // what the kernel's placement holds: transform, or identity
    ConversionLevel saved;         // the level before the group opened, restored when it ends
    std::uint32_t paintGroup = 0;  // full profile: the group's opacity layer, 0 none
};

class GroupStack {
  public:
    bool active() const { return !entries_.empty(); }
    bool empty() const { return entries_.empty(); }
    std::size_t depth() const { return entries_.size(); }
    GroupEntry& top() { return entries_.back(); }
    const GroupEntry& top() const { return entries_.back(); }

    // Enters the group of record `element`, whose subtree ends before record
    // `end`, with the transform list `list` inside what `level`'s outer
    // transform (relative to the enclosing group's placement) says; the
    // level's outer transform becomes what the group's members take beyond
    // its placement: the identity, or the whole matrix when it skews.
    void Enter(std::int32_t element, std::int32_t end, const TransformList& list,
               ConversionLevel& level);
    // Leaves every open group whose subtree ends at or before record
    // `index`, innermost first, restoring the level each one saved.
    void LeaveBefore(std::int32_t index, ConversionLevel& level);
    // Whether record `index` is the last of the innermost open group.
    bool EndsAt(std::int32_t index) const {
        return !entries_.empty() && entries_.back().end == index + 1;
    }
    void Clear() { entries_.clear(); }
    // The paint group of the innermost open group that has one, 0 none.
    std::uint32_t PaintGroup() const {
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
            if (it->paintGroup != 0) {
                return it->paintGroup;
            }
        }
        return 0;
    }

    // The innermost open group whose g is record `element` or encloses it
    // (records are in pre-order, and every open group encloses the record
    // the walk is at, so that is the innermost one at or before `element`);
    // null when none does.
    const GroupEntry* Enclosing(std::int32_t element) const;
    // The outer transform in force before the outermost group opened.
    const Affine* base() const {
        return entries_.empty() ? nullptr : &entries_.front().saved.outerTransform;
    }

  private:
    std::vector<GroupEntry> entries_;
};

}  // namespace svgf
