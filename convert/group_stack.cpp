/*
 * Keeps the groups open around the walk: entering one composes its matrix and changes the level
 * its members see, and leaving it puts the saved level back.
 */
#include "convert/group_stack.h"

namespace svgf {

void GroupStack::Enter(std::int32_t element, std::int32_t end, const TransformList& list,
                       ConversionLevel& level) {
    GroupEntry entry;
    entry.element = element;
    entry.end = end;
    entry.saved = level;
    const Affine& outer = level.outerTransform;
    const Affine own = Affine::FromList(list);
    // The level's outer transform is relative to the enclosing placement, so that is multiplied
    // back in: inside a placed translate(10,0), a translate(5,0) group gets 15, not 5.
    const Affine enclosing = entries_.empty() ? outer : entries_.back().placed * outer;
    entry.transform = enclosing.IsIdentity() ? own : enclosing * own;
    entry.placement = entry.transform.Decompose();
    if (entry.placement) {
        entry.placed = entry.transform;
        level.outerTransform = Affine{};
    } else {
        level.outerTransform = entry.transform;
    }
    entries_.push_back(entry);
}

void GroupStack::LeaveBefore(std::int32_t index, ConversionLevel& level) {
    while (!entries_.empty() && entries_.back().end <= index) {
        // When several groups end together, the outermost one closed sets the final level.
        level = entries_.back().saved;
        entries_.pop_back();
    }
}

const GroupEntry* GroupStack::Enclosing(std::int32_t element) const {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        if (it->element <= element) {
            return &*it;
        }
    }
    return nullptr;
}

}  // namespace svgf
