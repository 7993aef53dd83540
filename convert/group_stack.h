// The stack of open `g` elements during a conversion, with the counting rule
// that closes them: every record after a `g` counts one against the
// innermost open group, and a finished inner group counts one against its
// parent when it is popped.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "convert/affine.h"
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
    std::int32_t remaining = 0;                  // records still to be counted against this group
    Affine transform;                            // user space of the members to that of the drawing
    std::optional<Affine::Placement> placement;  // empty when the transform skews
    Affine placed;      // what the kernel's placement holds: transform, or identity
    Affine savedOuter;  // the outer transform before the group opened, restored when it ends
    std::uint32_t paintGroup = 0;  // full profile: the group's opacity layer, 0 none
};

class GroupStack {
  public:
    bool active() const { return active_; }
    bool empty() const { return entries_.empty(); }
    GroupEntry& top() { return entries_.back(); }
    const GroupEntry& top() const { return entries_.back(); }

    // Opens a group of `remaining` records with the transform list `list`
    // inside what `outer` (the conversion's outer transform, relative to the
    // enclosing group's placement) says; `outer` becomes what the group's
    // members take beyond its placement: the identity, or the whole matrix
    // when it skews.
    void Push(std::int32_t element, std::int32_t remaining, const TransformList& list,
              Affine& outer);
    // Closes the innermost group, restoring `outer`; the enclosing one counts
    // it as one record, and an enclosing group that was complete already
    // closes with it.
    void Pop(Affine& outer);
    // Step taken before each record: counts the record against the open
    // group, or pops it when it is complete. True when it popped.
    bool CountRecord(Affine& outer);
    void Clear();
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
    const Affine* base() const { return entries_.empty() ? nullptr : &entries_.front().savedOuter; }

  private:
    std::vector<GroupEntry> entries_;
    bool active_ = false;
};

}  // namespace svgf
