// Colours as CSS writes them, for --background: names, #RGB, #RGBA, #RRGGBB,
// #RRGGBBAA, rgb()/rgba(), hsl()/hsla(), "transparent" and "none".
#pragma once

#include <optional>
#include <string_view>

namespace svgf::cli {

// Components from 0 to 1, not premultiplied.
struct Rgba {
    double red = 1;
    double green = 1;
    double blue = 1;
    double alpha = 1;
};

// The colour `text` names; nothing when it is not a colour. "none" and
// "transparent" are transparent black.
std::optional<Rgba> ParseCssColour(std::string_view text);

}  // namespace svgf::cli
