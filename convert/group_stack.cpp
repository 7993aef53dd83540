#include "convert/group_stack.h"

namespace svgf {

void GroupStack::Push(std::int32_t element, std::int32_t remaining, const TransformList& list,
                      Affine& outer) {
    GroupEntry entry;
    entry.element = element;
    entry.savedOuter = outer;
    const Affine own = Affine::FromList(list);
    const Affine enclosing = entries_.empty() ? outer : entries_.back().placed * outer;
    entry.transform = enclosing.IsIdentity() ? own : enclosing * own;
    entry.placement = entry.transform.Decompose();
    if (entry.placement) {
        entry.placed = entry.transform;
        outer = Affine{};
    } else {
        outer = entry.transform;
    }
    entry.remaining = remaining;
    entries_.push_back(entry);
    active_ = true;
}

void GroupStack::Pop(Affine& outer) {
    if (!entries_.empty()) {
        outer = entries_.back().savedOuter;
        entries_.pop_back();
    }
    // The record that closed the group counts against the enclosing group;
    // an enclosing group that was complete already closes with it.
    while (!entries_.empty()) {
        if (entries_.back().remaining != 0) {
            --entries_.back().remaining;
            return;
        }
        outer = entries_.back().savedOuter;
        entries_.pop_back();
    }
    active_ = false;
}

bool GroupStack::CountRecord(Affine& outer) {
    if (!active_) {
        return false;
    }
    if (!entries_.empty() && entries_.back().remaining != 0) {
        --entries_.back().remaining;
        return false;
    }
    Pop(outer);
    return true;
}

const GroupEntry* GroupStack::Enclosing(std::int32_t element) const {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        if (it->element <= element) {
            return &*it;
        }
    }
    return nullptr;
}

void GroupStack::Clear() {
    entries_.clear();
    active_ = false;
}

}  // namespace svgf
