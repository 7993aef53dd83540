// Splitting a value into items at separator characters.
#pragma once

#include <string_view>

namespace svgf {

inline constexpr std::string_view kWhiteSpaceAndComma = " \t\n\r,";

// Calls fn(item) for each non-empty run of characters outside `separators`,
// in order, stopping early when fn returns false. Returns false when stopped.
template <typename Fn>
bool ForEachItem(std::string_view text, std::string_view separators, Fn&& fn) {
    std::size_t pos = 0;
    while (true) {
        const std::size_t begin = text.find_first_not_of(separators, pos);
        if (begin == std::string_view::npos) {
            return true;
        }
        std::size_t end = text.find_first_of(separators, begin);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        if (!fn(text.substr(begin, end - begin))) {
            return false;
        }
        pos = end;
    }
}

}  // namespace svgf
