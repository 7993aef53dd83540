// The family lists a drawing keeps beside its text objects: each distinct
// list once, and per object the index of its list. Objects are added in
// increasing identifier order, so the entries stay sorted and small (eight
// bytes an object that has one).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace svgf::vk {

class TextFamilies {
  public:
    void Set(std::int32_t object, std::string_view family);
    // The list of `object`, null when it has none.
    const char* Find(std::int32_t object) const;

  private:
    std::vector<std::pair<std::int32_t, std::uint32_t>> entries_;  // object, list index
    std::vector<std::string> lists_;
    std::unordered_map<std::string, std::uint32_t> indexOf_;
    std::uint32_t last_ = 0;  // the list set last
};

}  // namespace svgf::vk
