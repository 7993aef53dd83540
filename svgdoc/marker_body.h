// The body of the marker element (kind 25).
#pragma once

#include <cstdint>

#include "svgdoc/element_bodies.h"

namespace svgf {

inline constexpr std::uint8_t kOrientAuto = 0;
inline constexpr std::uint8_t kOrientAngle = 1;
// "auto-start-reverse" (full profile): "auto", turned half round at the start.
inline constexpr std::uint8_t kOrientAutoStartReverse = 2;
// These two numbers are also positions in the parser's keyword list, which stores the index it
// finds; change both together.
inline constexpr std::uint8_t kMarkerUnitsStrokeWidth = 0;
inline constexpr std::uint8_t kMarkerUnitsUserSpace = 1;

struct MarkerBody {
    std::uint8_t xmlSpace = 0;
    std::uint8_t externalResourcesRequired = 0;
    std::uint8_t xmlLang = 0;
    std::uint8_t orientMode = kOrientAngle;  // kOrient*: "auto", the angle in `orient`, ...
    std::uint8_t markerUnits = kMarkerUnitsStrokeWidth;  // 0 "strokeWidth", 1 "userSpaceOnUse"
    AspectRatio preserveAspectRatio;
    LengthValue refX = kZeroPx;
    LengthValue refY = kZeroPx;
    LengthValue markerWidth{3, LengthUnit::kPx, false};
    LengthValue markerHeight{3, LengthUnit::kPx, false};
    AngleValue orient;
    ViewBox viewBox;
    StyleRecord style;
    RareText xmlBase;
};

}  // namespace svgf
