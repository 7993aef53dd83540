// Bodies of mask, filter and the filter primitives, which only the full
// profile reads (the classic one leaves them out as unknown elements).
// Field conventions as in element_bodies.h.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "svgdoc/paint_server_bodies.h"

namespace svgf {

// mask (49): its region and the units of the region and of its content.
struct MaskBody {
    LengthValue x = PercentPx(-10);
    LengthValue y = PercentPx(-10);
    LengthValue width = PercentPx(120);
    LengthValue height = PercentPx(120);
    SharedStyle style;
    std::uint8_t maskUnits = kObjectBoundingBox;
    std::uint8_t maskContentUnits = kUserSpaceOnUse;
};

// filter (50): the filter region, the units of the region and of the
// primitives' values, and the filter whose primitives it takes when it has
// none of its own.
struct FilterBody {
    LengthValue x = PercentPx(-10);
    LengthValue y = PercentPx(-10);
    LengthValue width = PercentPx(120);
    LengthValue height = PercentPx(120);
    SharedStyle style;
    std::string href;  // without "#"
    std::uint8_t filterUnits = kObjectBoundingBox;
    std::uint8_t primitiveUnits = kUserSpaceOnUse;
    // Which of the four region attributes were given (bit 0 x ... 3 height),
    // so that those a referenced filter gives fill the rest.
    std::uint8_t given = 0;
};

// The filter primitives, and the elements that only live inside them.
enum class FilterPrimitiveType : std::uint8_t {
    kBlend,
    kColorMatrix,
    kComponentTransfer,
    kComposite,
    kConvolveMatrix,
    kDiffuseLighting,
    kDisplacementMap,
    kDropShadow,
    kFlood,
    kGaussianBlur,
    kImage,
    kMerge,
    kMorphology,
    kOffset,
    kSpecularLighting,
    kTile,
    kTurbulence,
    // Children of the primitives.
    kFuncR,
    kFuncG,
    kFuncB,
    kFuncA,
    kDistantLight,
    kPointLight,
    kSpotLight,
    kMergeNode,
};

// A primitive or a primitive's child (51): its attributes stay as written
// (trimmed) and are read by the conversion, which knows what each one means
// for each primitive; flood-color, lighting-color and the colour space come
// through the style.
struct FilterPrimitiveBody {
    FilterPrimitiveType type = FilterPrimitiveType::kBlend;
    std::vector<std::pair<std::string, std::string>> attributes;
    SharedStyle style;

    // The value of attribute `name`, or null when it is not given.
    const std::string* Find(std::string_view name) const {
        for (const auto& [key, value] : attributes) {
            if (key == name) {
                return &value;
            }
        }
        return nullptr;
    }
};

}  // namespace svgf
