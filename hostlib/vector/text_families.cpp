/*
 * Keeps each distinct family list once and gives objects an index into them: objects 5 and 6 with
 * "serif", then 9 with "Arial", make entries (5,0), (6,0), (9,1). Both methods use binary search,
 * so entries must stay sorted by object.
 */
#include "hostlib/vector/text_families.h"

#include <algorithm>

namespace svgf::vk {

void TextFamilies::Set(std::int32_t object, std::string_view family) {
    // The glyphs of one text come one after the other with the same list.
    std::uint32_t index = last_;
    // The empty test comes first, as last_ is 0 before any list exists.
    if (lists_.empty() || lists_[last_] != family) {
        std::string key(family);
        auto found = indexOf_.find(key);
        if (found == indexOf_.end()) {
            lists_.push_back(key);
            found = indexOf_.emplace(std::move(key), static_cast<std::uint32_t>(lists_.size() - 1))
                        .first;
        }
        index = last_ = found->second;
    }
    const auto less = [](const auto& entry, std::int32_t id) { return entry.first < id; };
    auto at = std::lower_bound(entries_.begin(), entries_.end(), object, less);
    if (at != entries_.end() && at->first == object) {
        at->second = index;
    } else {
        entries_.insert(at, {object, index});
    }
}

const char* TextFamilies::Find(std::int32_t object) const {
    const auto less = [](const auto& entry, std::int32_t id) { return entry.first < id; };
    const auto at = std::lower_bound(entries_.begin(), entries_.end(), object, less);
    if (at == entries_.end() || at->first != object) {
        return nullptr;
    }
    // The pointer holds until a Set adds a list, which may move the strings.
    return lists_[at->second].c_str();
}

}  // namespace svgf::vk
