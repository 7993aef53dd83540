// Fill, stroke and font descriptions of written elements, made from the
// kernel's pens, brushes and font descriptions.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "host/vector_records.h"

namespace svgf {

struct FillStyle {
    bool present = false;           // painted; false writes fill="none"
    const char* pattern = nullptr;  // id of a hatch pattern, or null for the colour
    std::uint32_t colour = 0;       // Windows colour, red in the low byte
    std::int32_t opacity = 0;       // percent; 0 is not written
    std::int32_t rule = 0;          // 0 not written, 1 non-zero, 2 even-odd
    // Full paint only: a paint server written before (its id, or empty), and
    // the exact opacity (below 0 not written).
    std::string_view server;
    double exactOpacity = -1;
};

struct StrokeStyle {
    bool present = false;
    const char* pattern = nullptr;
    std::uint32_t colour = 0;
    std::int32_t opacity = 0;
    double width = 0;                      // user units; 0 is not written
    std::int32_t cap = 0;                  // 0 not written, 1 butt, 2 round, 3 square
    std::int32_t join = 0;                 // 0 not written, 1 miter, 2 round, 3 bevel
    std::int32_t miterLimit = 0;           // 0 is not written
    std::span<const std::int32_t> dashes;  // empty: a solid line
    std::int32_t dashOffset = 0;           // 0 is not written
    // Full paint only: the exact width, miter limit, dashes and offset take
    // the place of the rounded ones above.
    bool exact = false;
    std::string_view server;
    double exactOpacity = -1;
    double exactMiterLimit = 4;
    std::span<const double> exactDashes;
    double exactDashOffset = 0;
    bool strokeFirst = false;  // paint-order="stroke"
    bool nonScaling = false;   // vector-effect="non-scaling-stroke"
};

struct FontStyle {
    std::string family;
    bool hasFamily = false;     // false writes no font-family
    std::int32_t size = 0;      // 0 is not written
    std::int32_t style = 0;     // 0 not written, 2 italic
    std::int32_t weight = 0;    // 0 not written, 5 to 13 for the weights 100 to 900
    std::int32_t rotation = 0;  // degrees counter-clockwise; 0 is not written
    double rotationX = 0;       // the centre of the rotation: the text's anchor
    double rotationY = 0;
    bool underline = false;
};

// The stroke a pen draws, its width multiplied by `scale`; a null pen draws
// nothing (stroke="none").
StrokeStyle StrokeFromPen(const LOGPEN& pen, double scale);

// The fill of a brush: none for the null brush, a pattern reference for a
// hatched one, the brush colour otherwise.
FillStyle FillFromBrush(const LOGBRUSH& brush);

// The font of a text record, its size multiplied by `scale`; its family the
// document's whole list kept beside the record when there is one, else the
// record's face name.
FontStyle FontFromTextRecord(const TextObject& text, double scale,
                             const char* documentFamily = nullptr);

// A family list cut off inside a quoted family made valid again: the
// families before the cut one, or a single cut family without its open
// quote. Any other list stays as it is.
std::string CompleteFamilyList(std::string_view list);

// The id of the pattern that draws a hatch value, or null outside 0 to 5.
const char* HatchPatternId(std::int32_t hatch);

}  // namespace svgf
