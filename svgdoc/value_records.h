// Value records that attribute and style-property readers produce.
#pragma once

#include <cstdint>

namespace svgf {

// A number, optionally written with a trailing "%".
struct NumberValue {
    double value = 0;
    bool isPercent = false;  // the number was followed by "%"
};

// Unit suffix of a length, with the codes the rest of the filter relies on.
enum class LengthUnit : std::uint8_t {
    kIn = 0,
    kEm = 1,
    kEx = 2,
    kPx = 3,
    kPc = 4,
    kPt = 5,
    kCm = 6,
    kMm = 7,
    kNone = 8,  // no unit, or "%" (then isPercent is set)
};

// A length as written; conversion into user units happens later, in place,
// and keeps the unit it was written with.
struct LengthValue {
    double value = 0;
    LengthUnit unit = LengthUnit::kNone;
    bool isPercent = false;
};

struct ViewBox {
    double minX = 0;
    double minY = 0;
    double width = 0;
    double height = 0;
};

// align indexes kAlignKeywords ("none", "xMinYMin", ... "xMaxYMax");
// meetOrSlice indexes kMeetOrSliceKeywords ("meet", "slice").
struct AspectRatio {
    std::uint8_t align = 5;  // "xMidYMid"
    std::uint8_t meetOrSlice = 0;
};

}  // namespace svgf
