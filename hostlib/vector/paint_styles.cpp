/*
 * Works out how an object is filled and stroked, in device pixels, from its stored full paint or
 * else from its classic pen and brush. StyleOf finds the pen and brush in a shape's record,
 * StrokeScale gives the scale for widths and dashes, and ShapeSpecs chooses between the two
 * origins; TextSpecs does that for text. Specs made from a full paint point to its sources instead
 * of copying them, so the paint must outlive them.
 */
#include "hostlib/vector/paint_styles.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "base/pen_dashes.h"

namespace svgf::vk {

bool Paints(const VkPaintSource& s) {
    if (s.alpha <= 0)
        return false;
    if (s.kind == kVkPaintColour || s.kind == kVkPaintHatch)
        return true;
    if (s.kind == kVkPaintPattern)
        return true;
    // The store accepts a gradient without stops, but there is nothing to draw from it.
    return (s.kind == kVkPaintLinear || s.kind == kVkPaintRadial) && s.stopCount > 0;
}

// The spec points into `p`, which must outlive it. A hatch is not set up here; ShapeSpecs takes it
// from the classic brush.
FillSpec FillFromStore(const VkObjectPaint& p) {
    FillSpec f;
    f.evenOdd = p.evenOdd != 0;
    f.on = Paints(p.fill);
    f.source = &p.fill;
    return f;
}

StrokeSpec StrokeFromStore(const StoredPaint& stored, double scale) {
    const VkObjectPaint& p = stored.record;
    StrokeSpec s;
    s.width = p.strokeWidth * scale;
    // Unlike a classic pen, a full paint has no least width: 0.2 at scale 2 stays 0.4, and a width
    // of 0 turns the stroke off.
    s.on = Paints(p.stroke) && s.width > 0 && std::isfinite(s.width);
    s.source = &p.stroke;
    s.cap = p.cap == kVkCapButt     ? CAIRO_LINE_CAP_BUTT
            : p.cap == kVkCapSquare ? CAIRO_LINE_CAP_SQUARE
                                    : CAIRO_LINE_CAP_ROUND;
    s.join = p.join == kVkJoinMiter   ? CAIRO_LINE_JOIN_MITER
             : p.join == kVkJoinBevel ? CAIRO_LINE_JOIN_BEVEL
                                      : CAIRO_LINE_JOIN_ROUND;
    s.miterLimit = p.miterLimit;
    // The length of one run of the pattern after scaling. Cairo puts a context into an error state
    // when all dashes are 0, so a period of 0, or one that overflows, leaves the stroke solid.
    // Dashes 4 and 2 at scale 0.5 have period 3 and become 2 and 1.
    double period = 0;
    for (double d : stored.dashes)
        period += d * scale;
    if (!stored.dashes.empty() && period > 0 && std::isfinite(period)) {
        for (double d : stored.dashes)
            s.dashes.push_back(d * scale);
        s.dashOffset = p.dashOffset * scale;
    }
    return s;
}

FillSpec FillFrom(const BrushRecord& b, bool evenOdd) {
    FillSpec f;
    f.evenOdd = evenOdd;
    if (b.style == kBrushNone)
        return f;
    f.on = true;
    f.colour = FromColour(b.colour);
    // A hatch outside the six known ones fills solid.
    f.hatched = b.style == kBrushHatched && b.hatch >= 0 && b.hatch <= kHatchDiagonalCross;
    // Copied whatever its value; `hatched` tells whether it counts.
    f.hatch = b.hatch;
    return f;
}

StrokeSpec StrokeFrom(const PenRecord& p, double scale) {
    StrokeSpec s;
    if (p.style == kPenNone)
        return s;
    s.on = true;
    s.colour = FromColour(p.colour);
    // Never thinner than one device pixel.
    const std::int32_t width = p.width;  // a copy: the record is packed
    // A negative width counts as 0. Width 3 at scale 0.5 gives 1.5, while width 1 is raised from
    // 0.5 to 1.
    s.width = std::max(1.0, std::max(0, width) * scale);
    const std::span<const std::int32_t> pattern = PenDashes(p.style);
    // Lengths that add up to 6 have period 1.5 at scale 0.25, so that line is drawn solid.
    double period = 0;
    for (const std::int32_t d : pattern)
        period += d * scale;
    // A pattern finer than two device pixels would not show; it is drawn solid.
    if (!pattern.empty() && std::isfinite(period) && period >= 2.0) {
        for (const std::int32_t d : pattern)
            s.dashes.push_back(d * scale);
    }
    return s;
}

// The pointers set in `s` lead into the record's own bytes, so `r` must outlive them. Fields a
// type lacks are left alone, so `s` should come in with its defaults.
bool StyleOf(const RecordBuffer& r, ShapeStyle& s) {
    switch (r.header().type) {
        case kObjLine:
            s.pen = &r.as<LineObject>().pen;
            return true;
        case kObjRectangle:
            s.pen = &r.as<RectangleObject>().pen;
            s.brush = &r.as<RectangleObject>().brush;
            return true;
        // These types get no brush, so ShapeSpecs gives them no fill even when a full paint has
        // one.
        case kObjPolyline:
        case kObjPolyBezier:
        case kObjSpline:
        case kObjClosedSpline:
            s.pen = &r.as<PolylineObject>().pen;
            return true;
        case kObjPolygon:
            s.pen = &r.as<PolygonObject>().pen;
            s.brush = &r.as<PolygonObject>().brush;
            s.evenOdd = r.as<PolygonObject>().fillMode == 1;
            return true;
        case kObjEllipse:
        case kObjCircle:
        case kObjChord:
        case kObjPie:  // pen at 60 and brush at 124 in all four
            s.pen = &r.as<EllipticCurveObject>().pen;
            s.brush = &r.as<EllipticCurveObject>().brush;
            return true;
        case kObjArc:
        case kObjArcClockwise:
            s.pen = &r.as<EllipticCurveObject>().pen;
            return true;
        case kObjPath:
            s.pen = &r.as<PathObject>().pen;
            s.brush = &r.as<PathObject>().brush;
            // A path keeps its fill rule in the header flags, a polygon in its fill mode.
            s.evenOdd = (r.header().flags & kFlagEvenOdd) != 0;
            return true;
        default:
            return false;
    }
}

double StrokeScale(const std::optional<StoredPaint>& stored, const Affine& m, const Affine& group) {
    const double scale = m.LengthScale();
    if (!stored || (stored->record.flags & kVkPaintNonScalingStroke) == 0)
        return scale;
    // `m` includes the group's placement, so dividing takes it out: a scale of 6 under a group of
    // 2 leaves 3. A group scale that is 0 or not finite cannot be divided out, and the full scale
    // is used.
    const double placed = group.LengthScale();
    return placed > 0 && std::isfinite(placed) ? scale / placed : scale;
}

void ShapeSpecs(const std::optional<StoredPaint>& stored, const ShapeStyle& style, double scale,
                FillSpec& fill, StrokeSpec& stroke) {
    // A missing pen or brush means the shape has no stroke or no fill, whatever the full paint
    // says.
    if (stored) {
        fill = style.brush ? FillFromStore(stored->record) : FillSpec{};
        // The full paint only says that there is a hatch. Its pattern and colour come from the
        // classic brush, and the fill rule from the full paint.
        if (style.brush && stored->record.fill.kind == kVkPaintHatch) {
            fill = FillFrom(*style.brush, stored->record.evenOdd != 0);
        }
        stroke = style.pen ? StrokeFromStore(*stored, scale) : StrokeSpec{};
        return;
    }
    stroke = style.pen ? StrokeFrom(*style.pen, scale) : StrokeSpec{};
    fill = style.brush ? FillFrom(*style.brush, style.evenOdd) : FillSpec{};
}

void TextSpecs(const std::optional<StoredPaint>& stored, const TextObject& r, double scale,
               FillSpec& fill, StrokeSpec& stroke) {
    if (stored) {
        fill = FillFromStore(stored->record);
        // Text fills by the nonzero rule, whatever rule the record gives.
        fill.evenOdd = false;
        stroke = StrokeFromStore(*stored, scale);
        return;
    }
    fill = FillFrom(r.brush, false);
    // Without a full paint, the pen outlines the text only when this flag bit is set.
    stroke = (r.textFlags & 0x20) ? StrokeFrom(r.pen, scale) : StrokeSpec{};
}

}  // namespace svgf::vk
