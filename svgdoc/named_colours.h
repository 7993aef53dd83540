// The colour names that fills and strokes may use: the 140 colour keywords
// and the 28 system colour names.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace svgf {

// A Windows colour value (red in the low byte) from its three components.
constexpr std::uint32_t MakeColour(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
    return (red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16);
}

// The colour that `name` stands for, letter case ignored; nothing for a name
// outside the table. The system colours are read from the platform once per
// process, at the first lookup, and kept; later changes are not seen.
std::optional<std::uint32_t> LookupNamedColour(std::string_view name);

// Whether `name` is one of the 140 colour keywords, letter case ignored (a
// look without the table of LookupNamedColour).
bool IsColourKeyword(std::string_view name);

}  // namespace svgf
