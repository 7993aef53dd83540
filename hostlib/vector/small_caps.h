// Small capitals made where a face has none of its own: lower-case letters
// become capitals drawn at a reduced size, as browsers synthesise them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace svgf::vk {

// The size of a synthesised small capital, of the text's size.
inline constexpr double kSmallCapScale = 0.7;

// The share of `size` (the text's em) a synthesised small capital is drawn
// at: 0.7 of it rounded to a whole unit, as browsers size the face they make
// for small capitals; 0.7 itself where that would round to nothing.
double SmallCapScale(double size);

// Turns the lower-case letters of `utf8` (valid UTF-8) into capitals in
// place and marks each of their bytes in `reduced` (resized to the text's
// size). Only letters whose capital is as long in UTF-8 change: Basic Latin,
// Latin-1, Latin Extended-A, Greek and Cyrillic; others stay as written.
// False when no letter changed.
bool ToSmallCapitals(std::string& utf8, std::vector<std::uint8_t>& reduced);

}  // namespace svgf::vk
