#include "svgdoc/full_profile_values.h"

#include "svgdoc/value_parsers.h"

namespace svgf {

std::string_view FullProfileValue(std::string_view name, std::string_view value) {
    // The keyword list of dominant-baseline spells this one otherwise.
    if (name == "dominant-baseline" && Trim(value) == "alphabetic") {
        return "alphbetic";
    }
    // CSS's writing modes as the keywords the readers know: a text is one
    // line, so vertical-lr draws as vertical-rl.
    if (name == "writing-mode") {
        const std::string_view keyword = Trim(value);
        if (EqualsNoCase(keyword, "horizontal-tb")) {
            return "lr-tb";
        }
        if (EqualsNoCase(keyword, "vertical-rl")) {
            return "tb-rl";
        }
        if (EqualsNoCase(keyword, "vertical-lr")) {
            return "tb";
        }
        return value;
    }
    if (name.size() != 15 || !EqualsNoCase(name, "image-rendering")) {
        return value;
    }
    const std::string_view keyword = Trim(value);
    if (EqualsNoCase(keyword, "pixelated")) {
        return "optimizeSpeed";
    }
    if (EqualsNoCase(keyword, "smooth") || EqualsNoCase(keyword, "high-quality")) {
        return "optimizeQuality";
    }
    return value;
}

}  // namespace svgf
