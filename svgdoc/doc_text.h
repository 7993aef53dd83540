// Small text helpers of the element parsers beside those of value_parsers.h.
#pragma once

#include <string_view>

namespace svgf::text {

inline constexpr std::string_view kSpaces = " \t\n\r";

// Calls f(item) for each item of `s` split at any of `separators`; runs of
// separators give no empty items. Stops at the first status other than 1 and
// returns it; 1 when every item was taken.
template <class F>
auto ForEachItem(std::string_view s, std::string_view separators, F&& f) -> decltype(f(s)) {
    std::size_t i = 0;
    while (true) {
        i = s.find_first_not_of(separators, i);
        if (i == std::string_view::npos) {
            return 1;
        }
        std::size_t end = s.find_first_of(separators, i);
        if (end == std::string_view::npos) {
            end = s.size();
        }
        if (const auto status = f(s.substr(i, end - i)); status != 1) {
            return status;
        }
        i = end;
    }
}

}  // namespace svgf::text
