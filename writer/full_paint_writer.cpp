/*
 * Turns an object's paint record into gradient definitions and style overrides, and keeps the open
 * paint group elements in step with the object being written. PrepareFullPaint has to run first
 * for each object: it resets the paint and server ids held in the context, switches groups and
 * then writes the gradients. ApplyFullFill and ApplyFullStroke read that state afterwards and
 * change the styles passed to them, or leave them alone when no paint was stored. EnterPaintGroup
 * compares the context's stack of open groups with the chain the object needs and closes and opens
 * only the difference.
 */
#include "writer/full_paint_writer.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "writer/effects_writer.h"
#include "writer/object_callback.h"

namespace svgf {

namespace {

// Indexed by the spread value, so the order must follow the kVkSpread constants.
constexpr const char* kSpreads[] = {"pad", "reflect", "repeat"};

// The gradient space into the document's: the source's matrix, then the
// document's mapping (y flipped, scaled, x shifted as the mapping does).
std::array<double, 6> DocumentMatrix(const CoordinateMapping& m, const VkPaintSource& s) {
    const double a = m.scale, d = -m.scale;
    // With scale 2, lowerX -10 and upperY 100, the shifts are e = 20 and f = 200, so the point
    // 5,30 lands at 30,140. A lowerX of zero or more adds no shift.
    const double e = m.lowerX < 0 ? -m.lowerX * m.scale : 0.0, f = m.upperY * m.scale;
    double g[6];  // a copy: the packed record's doubles may sit at any address
    std::memcpy(g, &s.matrix, sizeof g);
    // Adding 0.0 turns a negative zero into 0, so that no "-0" is written.
    return {a * g[0] + 0.0, d * g[1] + 0.0,     a * g[2] + 0.0,
            d * g[3] + 0.0, a * g[4] + e + 0.0, d * g[5] + f + 0.0};
}

// Writes one gradient and returns its id for use as a paint server. The coordinates stay in the
// gradient's own space; gradientTransform carries them into the document's.
std::string WriteGradient(SaveContext& context, const VkPaintSource& s) {
    SVGWriter& w = *context.writer;
    // The counter lives in the context, so a fill and a stroke gradient of the same object get
    // different ids.
    std::string id = "fullPaint" + std::to_string(++context.gradientCount);
    const bool radial = s.kind == kVkPaintRadial;
    w.beginDefs();
    w.startTag(radial ? "radialGradient" : "linearGradient", false);
    w.attributeName("id");
    w.stringValue(id);
    w.attributeName("gradientUnits");
    w.stringValue("userSpaceOnUse");
    const char* names[] = {"x1", "y1", "x2", "y2"};
    const char* radialNames[] = {"cx", "cy", "r", "fx", "fy"};
    double geometry[6];
    std::memcpy(geometry, &s.geometry, sizeof geometry);
    // A linear gradient uses the first four numbers, a radial one the first five, with the sixth
    // as its focal radius.
    for (int i = 0; i < (radial ? 5 : 4); ++i) {
        w.attributeName(radial ? radialNames[i] : names[i]);
        w.plainNumberValue(geometry[i]);
    }
    if (radial && geometry[5] > 0) {
        w.attributeName("fr");
        w.plainNumberValue(geometry[5]);
    }
    // Pad is the SVG default and needs no attribute. The upper bound also keeps an unknown value
    // from indexing past kSpreads.
    if (s.spread > kVkSpreadPad && s.spread <= kVkSpreadRepeat) {
        w.attributeName("spreadMethod");
        w.stringValue(kSpreads[s.spread]);
    }
    const std::array<double, 6> m = DocumentMatrix(context.mapping, s);
    w.attributeName("gradientTransform");
    w.matrixValue(m);
    w.endStartTag();
    for (std::int32_t i = 0; i < s.stopCount; ++i) {
        const VkGradientStop& stop = s.stops[i];
        w.emptyTag("stop", false);
        w.attributeName("offset");
        w.plainNumberValue(stop.offset);
        w.attributeName("stop-color");
        w.colourValue(stop.colour);
        // The source's alpha goes into the stops: fill-opacity stays 1.
        const double alpha = static_cast<double>(stop.alpha) * s.alpha;
        // A stop alpha of 0.5 under a source alpha of 0.5 gives 0.25. At 1 the attribute is left
        // out, as that is the default.
        if (alpha < 1) {
            w.attributeName("stop-opacity");
            w.plainNumberValue(alpha);
        }
        w.endEmptyTag();
    }
    w.endTag(radial ? "radialGradient" : "linearGradient");
    w.endDefs();
    return id;
}

// A gradient without stops does not count as one: no server is written for it, and the fill or
// stroke is then switched off.
bool IsGradient(const VkPaintSource& s) {
    return (s.kind == kVkPaintLinear || s.kind == kVkPaintRadial) && s.stopCount > 0;
}

// The id of the pattern the writer makes of a tile's group (it is written
// where its content stands, which may be after the elements using it).
std::string TileId(const VkPaintSource& s) {
    // For a pattern source the colour field holds the tile's number, so 7 gives "tile7".
    return "tile" + std::to_string(s.colour);
}

}  // namespace

Status PrepareFullPaint(SaveContext& context, VectorHandle* handle, const ObjectHeader& object) {
    // Cleared before the lookup, so that an object without full paint, or a failed call, cannot
    // inherit the previous object's paint.
    context.paint.reset();
    context.fillServer.clear();
    context.strokeServer.clear();
    VkObjectPaint paint{};
    const Status s = vkGetObjectPaint(handle, &object, &paint);
    if (s != kOk) {
        // A status of 0 means the object has no full paint, which is a success with the context's
        // paint left empty.
        return s == 0 ? kOk : s;
    }
    context.paint = paint;
    // Groups change before the gradients are written, so that the defs land inside the object's
    // group, next to the element.
    EnterPaintGroup(context, handle, paint.group);
    if (IsGradient(paint.fill)) {
        context.fillServer = WriteGradient(context, paint.fill);
    } else if (paint.fill.kind == kVkPaintPattern) {
        context.fillServer = TileId(paint.fill);
    }
    if (IsGradient(paint.stroke) && paint.strokeWidth > 0) {
        context.strokeServer = WriteGradient(context, paint.stroke);
    } else if (paint.stroke.kind == kVkPaintPattern && paint.strokeWidth > 0) {
        context.strokeServer = TileId(paint.stroke);
    }
    return kOk;
}

// Can switch a present fill off but never an absent one on.
void ApplyFullFill(const SaveContext& context, FillStyle& fill) {
    if (!context.paint || !fill.present) {
        return;
    }
    const VkPaintSource& s = context.paint->fill;
    // A hatch keeps the classic pattern and colour and takes only the opacity from the full paint.
    if (s.kind == kVkPaintHatch) {
        fill.exactOpacity = s.alpha;
        return;
    }
    fill.present = s.kind == kVkPaintColour || !context.fillServer.empty();
    fill.pattern = nullptr;
    fill.colour = s.colour;
    fill.server = context.fillServer;
    // A gradient's stops hold the alpha; a colour and a tile take an opacity.
    fill.exactOpacity = IsGradient(s) ? 1.0 : s.alpha;
}

// The context is not const here because its dash list is rebuilt for each stroke.
void ApplyFullStroke(SaveContext& context, StrokeStyle& stroke) {
    if (!context.paint || !stroke.present) {
        return;
    }
    const VkObjectPaint& p = *context.paint;
    const VkPaintSource& s = p.stroke;
    stroke.present =
        p.strokeWidth > 0 && (s.kind == kVkPaintColour || !context.strokeServer.empty());
    stroke.exact = true;
    stroke.pattern = nullptr;
    stroke.colour = s.colour;
    stroke.server = context.strokeServer;
    stroke.exactOpacity = IsGradient(s) ? 1.0 : s.alpha;
    // A non-scaling stroke's lengths are pixels of the root.
    const bool nonScaling = (p.flags & kVkPaintNonScalingStroke) != 0;
    // With a rootScale of 2, a mapped width of 3 becomes 6; the dashes and their offset are
    // multiplied alike.
    const double unit = nonScaling ? context.rootScale : 1.0;
    stroke.nonScaling = nonScaling;
    stroke.width = context.mapping.length(p.strokeWidth) * unit;
    // The paint record counts caps and joins from one lower than StrokeStyle does, so 0 becomes 1.
    stroke.cap = p.cap + 1;
    stroke.join = p.join + 1;
    stroke.exactMiterLimit = p.miterLimit;
    stroke.exactDashes = {};
    stroke.exactDashOffset = context.mapping.length(p.dashOffset) * unit;
    context.dashes.clear();
    for (std::int32_t i = 0; i < p.dashCount; ++i) {
        context.dashes.push_back(context.mapping.length(p.dashes[i]) * unit);
    }
    stroke.exactDashes = context.dashes;
    stroke.strokeFirst = (p.flags & kVkPaintStrokeFirst) != 0;
}

void EnterPaintGroup(SaveContext& context, VectorHandle* handle, std::uint32_t group) {
    std::vector<std::uint32_t> chain;
    VkGroupPaint g{};
    // Walks from the innermost group out through its parents, stopping at 0 or at the first failed
    // lookup. Group 0 gives an empty chain, which closes everything open.
    for (std::uint32_t at = group; at != 0 && vkGetPaintGroup(handle, at, &g) == kOk;
         at = g.parent) {
        chain.push_back(at);
    }
    std::reverse(chain.begin(), chain.end());
    std::vector<std::uint32_t>& open = context.paintGroups;
    std::size_t keep = 0;
    // With 1, 2, 5 open and 1, 3 wanted, only 1 is kept: 5 and then 2 are closed, and 3 is opened.
    while (keep < open.size() && keep < chain.size() && open[keep] == chain[keep]) {
        ++keep;
    }
    // Same groups as before, so any placement groups stay open too.
    if (keep == open.size() && keep == chain.size()) {
        return;
    }
    // Placement groups open inside the paint groups: they close first.
    LeaveGroup(context);
    // Closes from the innermost outwards, as nested elements require.
    for (; open.size() > keep; open.pop_back()) {
        ClosePaintGroupElement(context, handle, open.back());
    }
    for (std::size_t i = keep; i < chain.size(); ++i) {
        OpenPaintGroupElement(context, handle, chain[i]);
        open.push_back(chain[i]);
    }
}

}  // namespace svgf
