// The full paint of the objects a full-profile conversion makes: what the
// style step resolves for the element (in its user space), and the paint
// record each new object gets in the drawing's paint store, placed by the
// shape's transform. A classic conversion never comes here.
#pragma once

#include <cstdint>
#include <vector>

#include "convert/affine.h"
#include "host/status.h"
#include "host/vector_paint.h"
#include "svgdoc/style_record.h"

namespace svgf {

struct ConversionState;

// A fill or stroke as the style step resolved it.
struct FullSource {
    std::int32_t kind = kVkPaintNone;  // kVkPaintNone, kVkPaintColour, or a gradient below
    std::uint32_t colour = 0;
    float alpha = 1.0f;          // the colour's alpha times fill- or stroke-opacity
    std::int32_t gradient = -1;  // the gradient or pattern element, by kind
    bool hatch = false;          // the brush's hatch
    // What a gradient in objectBoundingBox units paints on a shape whose box
    // has no width or height: the reference's fallback colour when it names
    // one (kind kVkPaintColour), else nothing.
    std::int32_t fallbackKind = kVkPaintNone;
    std::uint32_t fallbackColour = 0;
    float fallbackAlpha = 1.0f;
};

struct FullStyle {
    FullSource fill;
    FullSource stroke;
    double strokeWidth = 1.0;    // user units
    std::vector<double> dashes;  // user units; empty solid, else an even count
    double dashOffset = 0.0;     // user units
    double miterLimit = 4.0;
    std::int32_t cap = kVkCapButt;
    std::int32_t join = kVkJoinMiter;
    bool evenOdd = false;
    bool strokeFirst = false;       // paint-order puts the stroke before the fill
    bool nonScalingStroke = false;  // vector-effect: non-scaling-stroke
};

// The full style of an element (its fill and stroke resolved as far as the
// document says without the shape). `current` colours are those the
// classic step resolved for currentColor.
void ResolveFullStyle(const ConversionState& state, const StyleRecord& style, FullStyle& out);

// Sets the full paint of the object `reference` refers to, from the
// state's full style, its shape transform and its current paint group.
// `type` is the object's type and `record` its record as added: a pen or
// brush of style none there keeps that part unpainted. `element` is the
// element the object is made for (its pattern tiles are listed under it).
Status SetFullPaint(ConversionState& state, std::int32_t type, const ObjectHeader& record,
                    const ObjectHeader& reference, std::int32_t element);

}  // namespace svgf
