#include "convert/group_stack.h"

namespace svgf {

void GroupStack::Push(std::int32_t remaining, const TransformNode* first) {
    GroupEntry entry;
    if (!entries_.empty()) {
        entry = entries_.back();
    }
    if (first != nullptr) {
        switch (first->type) {
            case TransformType::kRotate:
                entry.rotate = first->values[0];
                break;
            case TransformType::kScale:
                entry.scale = std::array<double, 2>{first->values[0], first->values[1]};
                break;
            case TransformType::kTranslate:
                entry.translate = std::array<double, 2>{first->values[0], first->values[1]};
                break;
            default:
                break;
        }
    }
    entry.remaining = remaining;
    entries_.push_back(entry);
    active_ = true;
}

void GroupStack::Pop() {
    if (!entries_.empty()) {
        entries_.pop_back();
    }
    // The record that closed the group counts against the enclosing group;
    // an enclosing group that was complete already closes with it.
    while (!entries_.empty()) {
        if (entries_.back().remaining != 0) {
            --entries_.back().remaining;
            return;
        }
        entries_.pop_back();
    }
    active_ = false;
}

bool GroupStack::CountRecord() {
    if (!active_) {
        return false;
    }
    if (!entries_.empty() && entries_.back().remaining != 0) {
        --entries_.back().remaining;
        return false;
    }
    Pop();
    return true;
}

void GroupStack::Clear() {
    entries_.clear();
    active_ = false;
}

}  // namespace svgf
