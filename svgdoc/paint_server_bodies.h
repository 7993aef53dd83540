// Bodies of the paint servers (linearGradient, radialGradient, stop,
// pattern) and of clipPath. Field conventions as in element_bodies.h.
#pragma once

#include <cstdint>
#include <string>

#include "svgdoc/element_bodies.h"

namespace svgf {

// A percentage written with the px unit code: what the geometry of paint
// servers holds until an attribute gives it.
constexpr LengthValue PercentPx(double value) {
    return LengthValue{value, LengthUnit::kPx, true};
}

// Keyword lists of gradientUnits, patternUnits, patternContentUnits and
// clipPathUnits: "userSpaceOnUse", "objectBoundingBox".
inline constexpr std::uint8_t kUserSpaceOnUse = 0;
inline constexpr std::uint8_t kObjectBoundingBox = 1;

// linearGradient (27).
struct LinearGradientBody {
    LengthValue x1 = PercentPx(0);
    LengthValue y1 = PercentPx(0);
    LengthValue x2 = PercentPx(100);
    LengthValue y2 = PercentPx(0);
    std::uint8_t externalResourcesRequired = 0;
    SharedStyle style;
    TransformList gradientTransform;
    std::uint8_t spreadMethod = 0;  // "pad", "reflect", "repeat"
    RareText xmlBase;
    std::string href;  // without a leading "#"
    std::uint8_t gradientUnits = kObjectBoundingBox;
    LinkAttributes link;
};

// radialGradient (28). The focus keeps 50% when only the centre is given.
struct RadialGradientBody {
    LengthValue cx = PercentPx(50);
    LengthValue cy = PercentPx(50);
    LengthValue fx = PercentPx(50);
    LengthValue fy = PercentPx(50);
    LengthValue r{50, LengthUnit::kNone, true};
    LengthValue fr = PercentPx(0);  // the focal circle's radius (full profile)
    std::uint8_t externalResourcesRequired = 0;
    SharedStyle style;
    TransformList gradientTransform;
    std::uint8_t spreadMethod = 0;  // "pad", "reflect", "repeat"
    RareText xmlBase;
    std::string href;  // without a leading "#"
    std::uint8_t gradientUnits = kObjectBoundingBox;
    LinkAttributes link;
};

// stop (29); its colour and opacity are style.stopColor and
// style.stopOpacity.
struct StopBody {
    LengthValue offset;  // "50%" is 50 with isPercent, "0.5" is 0.5
    SharedStyle style;
    RareText xmlBase;
};

// PatternBody::given: the attributes the element writes itself, which its
// href chain does not replace (a value equal to the default still counts).
inline constexpr std::uint16_t kPatternGivenViewBox = 1u << 0;
inline constexpr std::uint16_t kPatternGivenAspectRatio = 1u << 1;
inline constexpr std::uint16_t kPatternGivenUnits = 1u << 2;
inline constexpr std::uint16_t kPatternGivenContentUnits = 1u << 3;
inline constexpr std::uint16_t kPatternGivenTransform = 1u << 4;
inline constexpr std::uint16_t kPatternGivenX = 1u << 5;
inline constexpr std::uint16_t kPatternGivenY = 1u << 6;
inline constexpr std::uint16_t kPatternGivenWidth = 1u << 7;
inline constexpr std::uint16_t kPatternGivenHeight = 1u << 8;

// pattern (30).
struct PatternBody {
    std::uint8_t xmlSpace = 0;
    LengthValue x = PercentPx(0);
    LengthValue y = PercentPx(0);
    LengthValue width;
    LengthValue height;
    std::uint8_t externalResourcesRequired = 0;
    std::uint8_t xmlLang = 0;
    ViewBox viewBox;
    SharedStyle style;
    ConditionalAttributes conditions;
    TransformList patternTransform;
    RareText xmlBase;
    std::string href;  // without a leading "#"
    std::uint8_t patternUnits = kUserSpaceOnUse;
    LinkAttributes link;
    std::uint8_t patternContentUnits = kUserSpaceOnUse;
    AspectRatio preserveAspectRatio;
    std::uint16_t given = 0;  // kPatternGiven* bits
};

// clipPath (31). Neither it nor its descendants are drawn where they stand.
struct ClipPathBody {
    std::uint8_t xmlSpace = 0;
    std::uint8_t externalResourcesRequired = 0;
    std::uint8_t xmlLang = 0;
    ConditionalAttributes conditions;
    TransformList transform;
    SharedStyle style;
    RareText xmlBase;
    std::uint8_t clipPathUnits = kUserSpaceOnUse;
};

}  // namespace svgf
