// A filter as the kernel paints it: the `filter` property of an element
// (a reference to a filter element, or CSS filter functions) turned into a
// region and a chain of primitives with their values resolved.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "host/vector_effects.h"

namespace svgf {

struct ConversionState;

// The primitives of a filter with the numbers they point to.
struct FilterChain {
    std::vector<VkFilterPrimitive> primitives;
    std::vector<std::vector<double>> values;  // by primitive
    // By primitive: the element an feImage draws, -1 for none; and the
    // feImage element itself when it names a picture (a file or a data
    // URI) instead, -1 otherwise.
    std::vector<std::int32_t> imageElements;
    std::vector<std::int32_t> imagePictures;
    double region[4] = {0, 0, 0, 0};
    bool regionBoxUnits = false;
    bool primitiveBoxUnits = false;
};

// The chains of the filters that `value` lists (references to filter
// elements and CSS filter functions), in the order they apply, each to the
// result of the one before; none when the element is drawn unfiltered, as
// browsers do for a lone reference to nothing or to something that is not
// a filter, and for a list they cannot read. A chain without primitives (an
// empty filter, a primitive in error) draws nothing.
std::vector<FilterChain> BuildFilterChains(const ConversionState& state, std::string_view value);

// Sets the filter fields of `effects` to `chain`, whose vectors they then
// point into.
void AttachFilter(FilterChain& chain, VkGroupEffects& effects);

}  // namespace svgf
