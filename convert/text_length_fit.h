// textLength over the several objects of one element: the text objects its
// characters were laid out in are fitted together to the length, as browsers
// fit the element's characters.
#pragma once

#include <cstddef>
#include <vector>

#include "convert/conversion_state.h"

namespace svgf {

// One text object of the element being fitted, in the order laid out.
struct FittedObject {
    ObjectHeader reference{};
    std::size_t before = 0;  // the element's characters laid out before it
    std::size_t count = 0;   // its own characters
};

// Fits objects laid out on one horizontal line of the text space to
// `length`: lengthAdjust spacing adds the same space after every character
// but the last (each object moved by what the characters before it added),
// spacingAndGlyphs stretches the whole line about its start. `characters`
// counts the element's characters (those stepped over between objects
// too). Objects without a full placement are left as they are.
Status FitObjectsToLength(ConversionState& state, const std::vector<FittedObject>& objects,
                          std::size_t characters, double length, bool glyphs);

// The extra space after each character that fits `characters` characters
// advancing `advance` to `length`; 0 when there is nothing to spread.
double SpacingToFit(double length, double advance, std::size_t characters);

}  // namespace svgf
