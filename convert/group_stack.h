// The stack of open `g` elements during a conversion, with the counting rule
// that closes them: every record after a `g` counts one against the
// innermost open group, and a finished inner group counts one against its
// parent when it is popped.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "svgdoc/transform_list.h"

namespace svgf {

// The placement a group receives: each part from the group's own first
// transform step when it is of that type, otherwise inherited from the
// enclosing group.
struct GroupEntry {
    std::int32_t remaining = 0;                  // records still to be counted against this group
    std::optional<std::array<double, 2>> scale;  // sx, sy
    std::optional<double> rotate;                // angle in degrees
    std::optional<std::array<double, 2>> translate;  // tx, ty
};

class GroupStack {
  public:
    bool active() const { return active_; }
    bool empty() const { return entries_.empty(); }
    GroupEntry& top() { return entries_.back(); }
    const GroupEntry& top() const { return entries_.back(); }

    // Opens a group of `remaining` records; `first` is the first step of the
    // group's transform list, or null.
    void Push(std::int32_t remaining, const TransformNode* first);
    // Closes the innermost group; the enclosing one counts it as one record,
    // and an enclosing group that was complete already closes with it.
    void Pop();
    // Step taken before each record: counts the record against the open
    // group, or pops it when it is complete. True when it popped.
    bool CountRecord();
    void Clear();

  private:
    std::vector<GroupEntry> entries_;
    bool active_ = false;
};

}  // namespace svgf
