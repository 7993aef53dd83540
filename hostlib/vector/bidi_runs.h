// The Unicode bidirectional algorithm over one line of text (fribidi):
// embedding levels, and the order in which runs of one level are shown.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace svgf::vk {

// Whether the UTF-8 text holds a character at or above U+0590 (where the
// right-to-left scripts start): text without one is all left to right.
bool MayHoldRightToLeft(const std::string& utf8);

// The embedding level of each byte of valid UTF-8 text (the bytes of one
// character share its level), the paragraph right to left when `rtl`. With
// `override` every character takes the paragraph's level.
std::vector<std::uint8_t> BidiLevels(const std::string& utf8, bool rtl, bool override);

// Indices of runs (given their levels, in logical order) in the order they
// are shown from left to right: from the highest level down to the lowest
// odd one, each stretch of runs at that level or above is reversed.
std::vector<std::size_t> VisualOrder(const std::vector<std::uint8_t>& levels);

}  // namespace svgf::vk
