// Colours and pen styles from the paint and dash values of a style record.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "host/vector_records.h"
#include "svgdoc/style_record.h"

namespace svgf {

struct ResolvedPaint {
    std::uint32_t colour = 0;  // Windows colour value, red in the low byte
    bool none = false;         // nothing is to be painted with it
    std::int32_t hatch = -1;   // kHatch* of a hatched brush; -1 solid
};

// The colour of a fill or stroke. `current` is the colour that the previous
// style step resolved for the same property: "none" and "currentColor" keep
// it. Unknown names give colour 0 and none. A reference to another element
// gives colour 0 and none here: ResolvePaintReference (paint_server.h)
// resolves it against the document.
ResolvedPaint ResolvePaint(const Paint& paint, std::uint32_t current);

// The colour of a colour value (hexadecimal text, rgb( components or a
// name); nothing for a name outside the table.
std::optional<std::uint32_t> ColourOf(const ColorValue& colour);

// "#rgb" with each digit doubled, otherwise the digits after "#" as one
// hexadecimal number 0xRRGGBB (reading stops at the first other character).
std::uint32_t HexTextColour(std::string_view text);

// rgb( components: all three taken as percentages of 255 when the first one
// is a percentage (100% gives exactly 255); each truncated toward zero and
// kept to its low 8 bits (300 gives 44).
std::uint32_t ComponentColour(const ColorValue& colour);

// Pen line style: none gives kPenNone; a list of 6 entries dash-dot-dot, of
// 4 dash-dot, of 2 starting with 5 dash, of 2 starting with 2 dot (the first
// value as written, whatever its unit); anything else solid.
std::int32_t DashStyle(const DashArray& dashes, bool none);

}  // namespace svgf
