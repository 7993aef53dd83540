#include "convert/style_step.h"

#include <optional>

#include "base/numeric.h"
#include "convert/paint.h"
#include "convert/paint_server.h"
#include "convert/pattern_paint.h"
#include "convert/user_units.h"
#include "svgdoc/value_parsers.h"

namespace svgf {
namespace {

// The initial value of `color`: black.
constexpr std::uint32_t kInitialColour = 0;

// The object made for the first `path` child of the clipPath that `id`
// names, or -1.
std::int32_t ClipObjectFor(const ConversionState& state, std::string_view id) {
    const ParseContext& context = state.context;
    const std::int32_t clip = FindElementById(context, id);
    if (clip < 0 || clip >= static_cast<std::int32_t>(context.elements.size())) {
        return -1;
    }
    const ElementRecord& record = context.elements[static_cast<std::size_t>(clip)];
    if (record.hasChildren == 0) {
        return -1;
    }
    for (std::int32_t child : record.childIndices) {
        if (child >= 0 && child < static_cast<std::int32_t>(context.elements.size()) &&
            context.elements[static_cast<std::size_t>(child)].kind == ElementKind::kPath) {
            return state.objectList.Find(child);
        }
    }
    return -1;
}

// A fill or stroke: its colour, or what the element it refers to gives.
// "currentColor" is the element's `color`, which it inherits from the nearest
// ancestor that sets it (so a marker placed with color="green" is green);
// black, the initial `color`, when no element sets one or the one set names
// no colour.
ResolvedPaint Resolve(ConversionState& state, const StyleRecord& style, const Paint& paint,
                      std::uint32_t current, bool isStroke) {
    if (paint.kind == kPaintContextFill || paint.kind == kPaintContextStroke) {
        if (!state.contextPaint) {
            return {current, true};
        }
        const ResolvedPaint& p =
            paint.kind == kPaintContextFill ? state.contextPaint->fill : state.contextPaint->stroke;
        return isStroke ? ResolvedPaint{p.colour, p.none} : p;
    }
    if (paint.kind == kPaintReference) {
        if (!state.context.full()) {
            return ResolvePaintReference(state.context, paint.color.text, isStroke,
                                         &state.gradientMeans);
        }
        if (const std::optional<Paint> fallback = ReferenceFallback(state.context, paint)) {
            return Resolve(state, style, *fallback, current, isStroke);
        }
        const std::string_view id = PaintReferenceId(paint.color.text.view());
        // The full profile paints a pattern's tile from the paint store; the
        // record keeps a black pen or brush so that the part is painted.
        if (HatchOfPatternName(id) < 0 && PatternElement(state.context, id) >= 0) {
            return {0, false};
        }
        return ResolvePaintReference(state.context, id, isStroke, &state.gradientMeans);
    }
    // A colour with no opacity at all ("transparent", "#0000") paints
    // nothing; the records cannot hold a partial one.
    if (paint.kind == kPaintColor && paint.color.alpha <= 0.0f) {
        return {current, true};
    }
    if (paint.kind == kPaintCurrentColor) {
        const ColorValue& colour = style.color;
        const bool colourGiven = colour.form == ColorForm::kComponents || !colour.text.empty();
        const std::optional<std::uint32_t> given =
            colourGiven ? ColourOf(colour) : std::optional<std::uint32_t>{};
        return {given.value_or(kInitialColour), false};
    }
    return ResolvePaint(paint, current);
}

}  // namespace

double StrokeWidthInUserUnits(const ConversionState& state, const StyleRecord& style) {
    if (!state.context.full()) {
        return style.strokeWidth.value;
    }
    LengthValue width{style.strokeWidth.value, style.strokeWidthUnit, style.strokeWidth.isPercent};
    ToUserUnits(width, false, false, state.fontSize, state.viewportWidth, state.viewportHeight);
    return width.value;
}

std::int32_t PenWidth(double strokeWidth) {
    if (strokeWidth != 0.0 && strokeWidth < 1.0) {
        return 1;
    }
    return TruncateToInt32(strokeWidth);
}

Status ApplyStyle(ConversionState& state, const StyleRecord& style) {
    if (style.fontSize.value > 0.0) {
        // Converted in a copy: the record may be shared with other elements
        // (and a second conversion of the same length would scale it again).
        LengthValue fontSize = style.fontSize;
        ToUserUnits(fontSize, true, false, 0, 0, 0);
        state.fontSize = TruncateToInt32(fontSize.value);
    }

    const ResolvedPaint stroke = Resolve(state, style, style.stroke, state.strokeColour, true);
    state.strokeColour = stroke.colour;
    state.pen.colour = stroke.colour;
    state.pen.style = DashStyle(style.strokeDasharray, stroke.none);
    state.pen.width = PenWidth(StrokeWidthInUserUnits(state, style));
    if (state.pen.width <= 0) {
        state.pen.style = kPenNone;
    }

    const ResolvedPaint fill = Resolve(state, style, style.fill, state.fillColour, false);
    state.fillColour = fill.colour;
    state.brush.colour = fill.colour;
    state.brush.style = fill.none ? kBrushNone : (fill.hatch >= 0 ? kBrushHatched : kBrushSolid);
    state.brush.hatch = fill.hatch >= 0 ? fill.hatch : kHatchHorizontal;
    state.fillMode = style.fillRule == FillRule::kEvenodd ? 1 : 2;

    state.visible = !(style.display == Display::kNone || style.visibility == Visibility::kHidden);

    state.clipId = -1;
    if (style.clipPath.mode == 1) {
        state.clipId = ClipObjectFor(state, style.clipPath.id);
    }
    if (state.context.full()) {
        ResolveFullStyle(state, style, state.fullStyle);
    }
    return kOk;
}

}  // namespace svgf
