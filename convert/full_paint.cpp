#include "convert/full_paint.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstring>
#include <string_view>

#include "base/guard.h"
#include "base/record_paint.h"
#include "convert/conversion_state.h"
#include "convert/gradient_paint.h"
#include "convert/paint.h"
#include "convert/paint_server.h"
#include "convert/pattern_paint.h"
#include "convert/text_path_line.h"
#include "convert/user_units.h"
#include "svgdoc/style_property_table.h"
#include "svgdoc/value_parsers.h"

namespace svgf {
namespace {

float Unit(double v) {
    return std::isnan(v) ? 1.0f : static_cast<float>(std::clamp(v, 0.0, 1.0));
}

// A length of a stroke property in user units; percentages are of the
// viewport's diagonal over the square root of 2.
double StrokeLength(const ConversionState& state, const LengthValue& length) {
    return UserUnitValue(length, false, false, state.fontSize, state.viewportWidth,
                         state.viewportHeight, 96.0);
}

FullSource SourceOf(const ConversionState& state, const StyleRecord& style, const Paint& paint,
                    std::uint32_t resolvedColour, bool isStroke, float opacity) {
    FullSource s;
    s.alpha = Unit(opacity);
    if (paint.kind == kPaintNone) {
        return s;
    }
    if (paint.kind == kPaintContextFill || paint.kind == kPaintContextStroke) {
        if (!state.contextPaint) {
            return s;
        }
        FullSource context = paint.kind == kPaintContextFill ? state.contextPaint->fullFill
                                                             : state.contextPaint->fullStroke;
        context.alpha = Unit(static_cast<double>(context.alpha) * s.alpha);
        if (isStroke) {
            context.hatch = false;
        }
        return context;
    }
    if (paint.kind == kPaintReference) {
        if (const std::optional<Paint> fallback = ReferenceFallback(state.context, paint)) {
            return SourceOf(state, style, *fallback, resolvedColour, isStroke, opacity);
        }
        const std::string_view id = PaintReferenceId(paint.color.text.view());
        if (const std::int32_t hatch = HatchOfPatternName(id); hatch >= 0) {
            if (!isStroke) {
                s.kind = kVkPaintColour;
                s.colour = 0;
                s.hatch = true;
            }
            return s;
        }
        const std::int32_t gradient = GradientElement(state.context, id);
        if (gradient >= 0) {
            s.kind = GradientKind(state.context, gradient);
            s.gradient = gradient;
            if (const std::optional<Paint> fallback = FallbackPaintOf(paint);
                fallback &&
                (fallback->kind == kPaintColor || fallback->kind == kPaintCurrentColor)) {
                const bool current = fallback->kind == kPaintCurrentColor;
                const std::optional<std::uint32_t> colour =
                    ColourOf(current ? style.color : fallback->color);
                s.fallbackKind = kVkPaintColour;
                s.fallbackColour = colour.value_or(0);
                s.fallbackAlpha = Unit(static_cast<double>(s.alpha) *
                                       (current ? style.color.alpha : fallback->color.alpha));
            }
        } else if (const std::int32_t pattern = PatternElement(state.context, id); pattern >= 0) {
            s.kind = kVkPaintPattern;
            s.gradient = pattern;
        }
        return s;
    }
    // The colour's own alpha: of `color` for currentColor.
    const float colourAlpha =
        paint.kind == kPaintCurrentColor ? style.color.alpha : paint.color.alpha;
    s.alpha = Unit(static_cast<double>(s.alpha) * colourAlpha);
    s.kind = kVkPaintColour;
    s.colour = resolvedColour;
    return s;
}

}  // namespace

void ResolveFullStyle(const ConversionState& state, const StyleRecord& style, FullStyle& out) {
    out.fill = SourceOf(state, style, style.fill, state.fillColour, false, style.fillOpacity);
    out.stroke =
        SourceOf(state, style, style.stroke, state.strokeColour, true, style.strokeOpacity);
    // Its unit converted, a percentage of the viewport's diagonal.
    const LengthValue width{style.strokeWidth.value, style.strokeWidthUnit,
                            style.strokeWidth.isPercent};
    out.strokeWidth = StrokeLength(state, width);
    if (!(out.strokeWidth > 0) || !std::isfinite(out.strokeWidth)) {
        out.strokeWidth = 0;
    }
    out.miterLimit = std::isfinite(style.strokeMiterlimit) && style.strokeMiterlimit >= 1
                         ? style.strokeMiterlimit
                         : 4.0;
    out.cap = style.strokeLinecap == StrokeLinecap::kRound    ? kVkCapRound
              : style.strokeLinecap == StrokeLinecap::kSquare ? kVkCapSquare
                                                              : kVkCapButt;
    out.join = style.strokeLinejoin == StrokeLinejoin::kRound   ? kVkJoinRound
               : style.strokeLinejoin == StrokeLinejoin::kBevel ? kVkJoinBevel
                                                                : kVkJoinMiter;
    out.evenOdd = style.fillRule == FillRule::kEvenodd;
    const EffectStyle& effects = EffectsOf(style);
    int fillAt = 0, strokeAt = 0;
    for (int n = 0; n < 3; ++n) {
        const int part = PaintOrderPart(effects.paintOrder, n);
        fillAt = part == 0 ? n : fillAt;
        strokeAt = part == 1 ? n : strokeAt;
    }
    out.strokeFirst = strokeAt < fillAt;
    // Not inherited: only where the element sets it.
    static const std::size_t kVectorEffect = StylePropertyIndex("vector-effect");
    out.nonScalingStroke = effects.vectorEffect == VectorEffect::kNonScalingStroke &&
                           kVectorEffect < style.own.size() && style.own.test(kVectorEffect);
    // A list with a negative entry, or with nothing but zeros, draws solid;
    // an odd count is repeated to make it even.
    out.dashes.clear();
    out.dashOffset = 0;
    if (style.strokeDasharray.mode == 1) {
        double sum = 0;
        bool negative = false;
        for (const LengthValue& entry : style.strokeDasharray.entries) {
            const double v = StrokeLength(state, entry);
            negative = negative || !(v >= 0) || !std::isfinite(v);
            sum += v;
            out.dashes.push_back(v);
        }
        if (negative || !(sum > 0) || !std::isfinite(sum)) {
            out.dashes.clear();
        } else if (out.dashes.size() % 2 == 1) {
            const std::size_t n = out.dashes.size();
            for (std::size_t i = 0; i < n; ++i) {
                out.dashes.push_back(out.dashes[i]);
            }
        }
        if (!out.dashes.empty()) {
            const double offset = StrokeLength(state, style.strokeDashoffset);
            out.dashOffset = std::isfinite(offset) ? offset : 0.0;
        }
    }
}

namespace {

// Dashes of an element with a pathLength are measured in its units: the
// factor from them to user units (1 without one, or for nothing to walk).
double DashScale(const ConversionState& state, std::int32_t element) {
    const double author = AuthorPathLength(state.context, element);
    if (!(author > 0.0)) {
        return 1.0;
    }
    TextPathLine line;
    Status status = kOk;
    if (!LineOfElement(state, element, line, status, false) || status != kOk ||
        !(line.length > 0.0)) {
        return 1.0;
    }
    const double factor = line.length / author;
    return std::isfinite(factor) ? factor : 1.0;
}

// The pen and brush of a record as added (null where the type has none).
void PenAndBrush(std::int32_t type, const ObjectHeader& header, const PenRecord*& pen,
                 const BrushRecord*& brush) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&header);
    pen = nullptr;
    brush = nullptr;
    switch (type) {
        case kObjLine:
            pen = reinterpret_cast<const PenRecord*>(bytes + offsetof(LineObject, pen));
            break;
        case kObjRectangle:
            pen = reinterpret_cast<const PenRecord*>(bytes + offsetof(RectangleObject, pen));
            brush = reinterpret_cast<const BrushRecord*>(bytes + offsetof(RectangleObject, brush));
            break;
        case kObjPolyline:
        case kObjPolyBezier:
            pen = reinterpret_cast<const PenRecord*>(bytes + offsetof(PolylineObject, pen));
            break;
        case kObjPolygon:
            pen = reinterpret_cast<const PenRecord*>(bytes + offsetof(PolygonObject, pen));
            brush = reinterpret_cast<const BrushRecord*>(bytes + offsetof(PolygonObject, brush));
            break;
        case kObjEllipse:
        case kObjCircle:
            pen = reinterpret_cast<const PenRecord*>(bytes + offsetof(EllipseObject, pen));
            brush = reinterpret_cast<const BrushRecord*>(bytes + offsetof(EllipseObject, brush));
            break;
        case kObjPath:
            pen = reinterpret_cast<const PenRecord*>(bytes + offsetof(PathObject, pen));
            brush = reinterpret_cast<const BrushRecord*>(bytes + offsetof(PathObject, brush));
            break;
        case kObjText:
            pen = reinterpret_cast<const PenRecord*>(bytes + offsetof(TextObject, pen));
            brush = reinterpret_cast<const BrushRecord*>(bytes + offsetof(TextObject, brush));
            break;
        default:
            break;
    }
}

std::int32_t Field(const void* p, std::size_t offset) {
    std::int32_t v;
    std::memcpy(&v, static_cast<const unsigned char*>(p) + offset, sizeof v);
    return v;
}

// The object's box in the user space of its shape, from its extent in the
// drawing (exact for shapes whose transform keeps axes, a bound otherwise).
bool UserBox(ConversionState& state, const ObjectHeader& reference, const Affine& toDrawing,
             double box[4]) {
    VkPoint lower{}, upper{};
    if (vkExtentQuery(state.handle, &reference, &lower, &upper, 0) != kOk) {
        return false;
    }
    const double det = toDrawing.Determinant();
    if (!(std::fabs(det) > 0) || !std::isfinite(det)) {
        return false;
    }
    const Affine& m = toDrawing;
    const Affine inverse{m.d / det,
                         -m.b / det,
                         -m.c / det,
                         m.a / det,
                         (m.c * m.f - m.d * m.e) / det,
                         (m.b * m.e - m.a * m.f) / det};
    double x0 = HUGE_VAL, y0 = HUGE_VAL, x1 = -HUGE_VAL, y1 = -HUGE_VAL;
    for (const auto& [x, y] : {std::array<double, 2>{lower.x, lower.y},
                               {upper.x, lower.y},
                               {lower.x, upper.y},
                               {upper.x, upper.y}}) {
        // Drawing units have y up.
        const auto [u, v] = inverse.Apply(x, -y);
        x0 = std::min(x0, u), x1 = std::max(x1, u);
        y0 = std::min(y0, v), y1 = std::max(y1, v);
    }
    box[0] = x0, box[1] = y0, box[2] = x1 - x0, box[3] = y1 - y0;
    return std::isfinite(box[0]) && std::isfinite(box[1]) && std::isfinite(box[2]) &&
           std::isfinite(box[3]);
}

// Pixels of the root's viewport per drawing unit (the root's user unit):
// the viewBox's fit into the root's size, 1 without either.
double RootScale(const ConversionState& state) {
    const SvgBody* root = state.context.FindBody<SvgBody>(0);
    if (root == nullptr || !state.natural.known() || !(root->viewBox.width > 0) ||
        !(root->viewBox.height > 0)) {
        return 1.0;
    }
    const double sx = state.natural.width / root->viewBox.width;
    const double sy = state.natural.height / root->viewBox.height;
    const double s =
        root->preserveAspectRatio.meetOrSlice == 1 ? std::max(sx, sy) : std::min(sx, sy);
    return s > 0 && std::isfinite(s) ? s : 1.0;
}

// Gradient `gradient` as the state resolved it the first time it was met.
const GradientGeometry& Resolved(ConversionState& state, std::int32_t gradient) {
    const std::array<std::int32_t, 4> key{gradient, state.fontSize, state.viewportWidth,
                                          state.viewportHeight};
    const auto known = state.gradients.find(key);
    if (known != state.gradients.end()) {
        return known->second;
    }
    GradientGeometry g;
    if (!ResolveGradient(state.context, gradient, state.fontSize, state.viewportWidth,
                         state.viewportHeight, g)) {
        g.stops.clear();
    }
    return state.gradients.emplace(key, std::move(g)).first->second;
}

// One source of the paint record; its stops point into the state's
// resolved gradient (a gradient filling many shapes is resolved once).
Status MakeSource(ConversionState& state, const FullSource& from, const ObjectHeader& reference,
                  const Affine& toDrawing, std::int32_t element, VkPaintSource& out) {
    out = VkPaintSource{};
    out.kind = kVkPaintNone;
    out.alpha = from.alpha;
    if (from.kind == kVkPaintColour) {
        out.kind = kVkPaintColour;
        out.colour = from.colour;
        return kOk;
    }
    if (from.kind == kVkPaintPattern) {
        double box[4];
        const bool hasBox = UserBox(state, reference, toDrawing, box);
        const Status s =
            PatternSource(state, from.gradient, element, toDrawing, hasBox ? box : nullptr, out);
        out.alpha = from.alpha;
        return s;
    }
    if (from.kind != kVkPaintLinear && from.kind != kVkPaintRadial) {
        return kOk;
    }
    const GradientGeometry& g = Resolved(state, from.gradient);
    if (g.stops.empty()) {
        return kOk;
    }
    Affine space = toDrawing;
    if (g.boundingBox) {
        double box[4];
        // A box without width or height gives the gradient no space to span:
        // the fallback colour paints, if the reference names one.
        if (!UserBox(state, reference, toDrawing, box) || !(box[2] > 0) || !(box[3] > 0)) {
            if (from.fallbackKind == kVkPaintColour) {
                out.kind = kVkPaintColour;
                out.colour = from.fallbackColour;
                out.alpha = from.fallbackAlpha;
            }
            return kOk;
        }
        space = space * Affine{box[2], 0, 0, box[3], box[0], box[1]};
    }
    space = space * g.transform;
    // Drawing units have y up: the flip of the shape's points.
    const Affine flipped = Affine::Scale(1, -1) * space;
    out.kind = g.radial ? kVkPaintRadial : kVkPaintLinear;
    out.spread = g.spread;
    // Copied in: the packed record's doubles may sit at any address.
    const double matrix[6] = {flipped.a, flipped.b, flipped.c, flipped.d, flipped.e, flipped.f};
    std::memcpy(&out.geometry, g.geometry, sizeof out.geometry);
    std::memcpy(&out.matrix, matrix, sizeof out.matrix);
    // One stop paints its colour everywhere.
    out.stopCount = static_cast<std::int32_t>(g.stops.size());
    out.stops = g.stops.data();
    return kOk;
}

// Whether a part painted with `source` paints the solid colour `colour`
// at full alpha, as a pen or brush of that colour does.
bool SolidAs(const FullSource& source, std::uint32_t colour) {
    return source.kind == kVkPaintColour && source.alpha == 1.0f && source.colour == colour &&
           !source.hatch;
}

// Whether the paint SetFullPaint makes below for a shape is the one its pen
// and brush say (base/record_paint.h), told without making it: the look
// most shapes take, so that they skip the making. A paint this does not
// recognise is still compared whole once made.
bool PlainlyOfRecord(const ConversionState& state, const PenRecord* pen, const BrushRecord* brush,
                     std::uint32_t group) {
    const FullStyle& style = state.fullStyle;
    if (group != 0 || state.paintParts != 3 || style.cap != kVkCapButt ||
        style.join != kVkJoinMiter || style.miterLimit != 4.0 || style.dashOffset != 0.0 ||
        style.strokeFirst || style.nonScalingStroke) {
        return false;
    }
    // Copies of the packed records' fields.
    const std::int32_t penStyle =
        pen != nullptr ? Field(pen, offsetof(PenRecord, style)) : kPenNone;
    if (penStyle != kPenNone) {
        const std::int32_t width = Field(pen, offsetof(PenRecord, width));
        const auto colour = static_cast<std::uint32_t>(Field(pen, offsetof(PenRecord, colour)));
        if (penStyle != kPenSolid || width <= 0 || !(style.strokeWidth > 0) ||
            !style.dashes.empty() || !SolidAs(style.stroke, colour) ||
            style.strokeWidth * state.shapeTransform.LineScale() != width) {
            return false;
        }
    }
    const std::int32_t brushStyle =
        brush != nullptr ? Field(brush, offsetof(BrushRecord, style)) : kBrushNone;
    if (brushStyle != kBrushNone) {
        const auto colour = static_cast<std::uint32_t>(Field(brush, offsetof(BrushRecord, colour)));
        if (brushStyle != kBrushSolid || !SolidAs(style.fill, colour)) {
            return false;
        }
    }
    return true;
}

// The full paint of the object from the state's full style; `dashes` holds
// the dash list the paint points to.
Status MakePaint(ConversionState& state, const PenRecord* pen, const BrushRecord* brush,
                 std::uint32_t group, bool evenOdd, const ObjectHeader& reference,
                 std::int32_t element, VkObjectPaint& paint, std::vector<double>& dashes) {
    const FullStyle& style = state.fullStyle;
    paint = VkObjectPaint{};
    paint.size = sizeof(VkObjectPaint);
    paint.group = group;
    paint.evenOdd = evenOdd ? 1 : 0;
    paint.cap = style.cap;
    paint.join = style.join;
    paint.flags = (style.strokeFirst ? kVkPaintStrokeFirst : 0) |
                  (style.nonScalingStroke ? kVkPaintNonScalingStroke : 0);
    paint.miterLimit = style.miterLimit;
    const Affine& m = state.shapeTransform;
    // A non-scaling stroke keeps its width on the screen: user units of the
    // root's viewport, whatever the transforms and viewBoxes within.
    const double scale = style.nonScalingStroke ? 1.0 / RootScale(state) : m.LineScale();
    dashes.clear();
    const bool stroked = pen != nullptr && Field(pen, offsetof(PenRecord, style)) != kPenNone &&
                         (state.paintParts & 2) != 0;
    if (stroked && style.strokeWidth > 0) {
        if (Status s = MakeSource(state, style.stroke, reference, m, element, paint.stroke);
            s != kOk) {
            return s;
        }
        paint.strokeWidth = style.strokeWidth * scale;
        const double along = style.dashes.empty() ? 1.0 : DashScale(state, element);
        for (double d : style.dashes) {
            dashes.push_back(d * along * scale);
        }
        paint.dashOffset = style.dashOffset * along * scale;
        paint.dashCount = static_cast<std::int32_t>(dashes.size());
        paint.dashes = dashes.empty() ? nullptr : dashes.data();
    }
    const bool filled = brush != nullptr &&
                        Field(brush, offsetof(BrushRecord, style)) != kBrushNone &&
                        (state.paintParts & 1) != 0;
    if (filled) {
        if (Status s = MakeSource(state, style.fill, reference, m, element, paint.fill); s != kOk) {
            return s;
        }
        if (style.fill.hatch) {
            paint.fill.kind = kVkPaintHatch;
        }
    }
    if (!std::isfinite(paint.strokeWidth) || !std::isfinite(paint.dashOffset)) {
        paint.strokeWidth = 0;
        paint.dashCount = 0;
        paint.dashOffset = 0;
    }
    return kOk;
}

}  // namespace

Status SetFullPaint(ConversionState& state, std::int32_t type, const ObjectHeader& record,
                    const ObjectHeader& reference, std::int32_t element) {
    const PenRecord* pen = nullptr;
    const BrushRecord* brush = nullptr;
    PenAndBrush(type, record, pen, brush);
    const std::uint32_t group =
        state.elementGroup != 0 ? state.elementGroup : state.CurrentPaintGroup();
    bool evenOdd = state.fullStyle.evenOdd;
    if (type == kObjPolygon) {
        evenOdd = Field(&record, offsetof(PolygonObject, fillMode)) == 1;
    }
    // A shape painted as its pen and brush say (most are: shapes only, and
    // every shape has a pen) is told so, and the kernel keeps no record for
    // it. The look below tells most such shapes without making their paint;
    // a paint made is compared whole.
    const bool shape = pen != nullptr && type != kObjText;
    // With the flag the kernel reads the size and the fill rule beside it.
    VkObjectPaint& mark = state.ofRecordPaint;
    mark.evenOdd = evenOdd ? 1 : 0;
    std::vector<double> dashes;
    VkObjectPaint paint;
    bool ofRecord = false;
    if (shape && PlainlyOfRecord(state, pen, brush, group)) {
        ofRecord = true;
#ifndef NDEBUG
        // What the look stands for: the paint made is the one said.
        VkObjectPaint said;
        const bool says = PaintOfPenAndBrush(pen, brush, evenOdd, said);
        assert(says);
        if (says && MakePaint(state, pen, brush, group, evenOdd, reference, element, paint,
                              dashes) == kOk) {
            assert(std::memcmp(&said, &paint, sizeof said) == 0);
        }
#endif
    } else {
        if (Status s =
                MakePaint(state, pen, brush, group, evenOdd, reference, element, paint, dashes);
            s != kOk) {
            return s;
        }
        VkObjectPaint said;
        ofRecord = shape && PaintOfPenAndBrush(pen, brush, evenOdd, said) &&
                   std::memcmp(&said, &paint, sizeof said) == 0;
    }
    const Status s = vkSetObjectPaint(state.handle, &reference, ofRecord ? &mark : &paint);
    // A paint the kernel refuses (a value beyond its range) leaves the
    // object with its classic paint.
    return IsNoMemory(s) ? s : kOk;
}

}  // namespace svgf
