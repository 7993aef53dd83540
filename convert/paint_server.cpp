/*
 * Reduces a paint that refers to another element to what one pen or brush can hold: a hatch or a
 * single colour. ResolvePaintReference tries the hatch names, then looks the id up and takes the
 * mean colour of a gradient, through the caller's map when there is one. ReferenceFallback makes
 * similar tests, and also looks for a pattern with content, to decide whether the paint written
 * after the reference applies; FallbackPaintOf then reads that paint.
 */
#include "convert/paint_server.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "convert/pattern_paint.h"
#include "svgdoc/css_values.h"
#include "svgdoc/named_colours.h"
#include "svgdoc/paint_server_bodies.h"
#include "svgdoc/value_parsers.h"

namespace svgf {
namespace {

// A name's position here is the hatch number that HatchOfPatternName returns, so the order must
// follow the kHatch* values.
constexpr std::array<std::string_view, 6> kHatchNames = {
    "brushHorz", "brushVert", "brushDiagForward", "brushDiagBack", "brushCross", "brushDiagCross"};

// Gradients that lead to gradients through xlink:href, followed at most this
// many times (a chain that loops ends here too).
constexpr int kMaxHrefSteps = 32;

// Accepts an index outside the records, including the -1 that GradientMeanColour sets when a chain
// ends, so callers can pass a lookup result straight in.
bool IsGradient(const ParseContext& context, std::int32_t index) {
    if (index < 0 || index >= static_cast<std::int32_t>(context.elements.size())) {
        return false;
    }
    const ElementKind kind = context.elements[static_cast<std::size_t>(index)].kind;
    return kind == ElementKind::kLinearGradient || kind == ElementKind::kRadialGradient;
}

// The result points into the gradient's own body and is not a copy; it is null when the record has
// neither gradient body.
const std::string* HrefOf(const ParseContext& context, std::int32_t gradient) {
    if (const auto* linear = context.FindBody<LinearGradientBody>(gradient)) {
        return &linear->href;
    }
    if (const auto* radial = context.FindBody<RadialGradientBody>(gradient)) {
        return &radial->href;
    }
    return nullptr;
}

// Indexes the records with `gradient` unchecked, so IsGradient must have accepted it first. The
// stops come in child order, which GradientMeanColour relies on when it makes the offsets
// non-decreasing.
std::vector<std::int32_t> StopsOf(const ParseContext& context, std::int32_t gradient) {
    std::vector<std::int32_t> stops;
    for (std::int32_t child : context.elements[static_cast<std::size_t>(gradient)].childIndices) {
        if (child >= 0 && child < static_cast<std::int32_t>(context.elements.size()) &&
            context.elements[static_cast<std::size_t>(child)].kind == ElementKind::kStop) {
            stops.push_back(child);
        }
    }
    return stops;
}

// A stop's colour; black for one that names no colour this filter knows.
std::uint32_t StopColour(const StyleRecord& style) {
    // A currentColor stop takes the `color` of its own style, not that of the shape being painted.
    const ColorValue& value =
        style.stopColor.kind == kStopCurrentColor ? style.color : style.stopColor.color;
    return ColourOf(value).value_or(0);
}

double StopOffset(const LengthValue& offset) {
    const double t = offset.isPercent ? offset.value / 100.0 : offset.value;
    // NaN is caught first because clamp would let it through, and it would then spread into the
    // weights. 50% gives 0.5, and 1.7 gives 1.
    return std::isnan(t) ? 0.0 : std::clamp(t, 0.0, 1.0);
}

struct Stop {
    double offset;
    std::uint32_t colour;
};

std::uint32_t Channel(std::uint32_t colour, int shift) {
    return (colour >> shift) & 0xFF;
}

}  // namespace

std::int32_t HatchOfPatternName(std::string_view name) {
    for (std::size_t i = 0; i < kHatchNames.size(); ++i) {
        if (kHatchNames[i] == name) {
            return static_cast<std::int32_t>(i);
        }
    }
    return -1;
}

std::optional<std::uint32_t> GradientMeanColour(const ParseContext& context,
                                                std::int32_t gradient) {
    std::vector<std::int32_t> stopIndices;
    // Step 0 looks at the gradient itself, so up to 32 links are followed after it. A gradient
    // without stops that refers to itself uses up the steps and leaves the list empty.
    for (int step = 0; step <= kMaxHrefSteps && IsGradient(context, gradient); ++step) {
        stopIndices = StopsOf(context, gradient);
        if (!stopIndices.empty()) {
            break;
        }
        const std::string* href = HrefOf(context, gradient);
        gradient = href != nullptr && !href->empty() ? FindElementById(context, *href) : -1;
    }
    if (stopIndices.empty()) {
        return std::nullopt;
    }
    std::vector<Stop> stops;
    double previous = 0.0;
    for (std::int32_t index : stopIndices) {
        const StopBody& body = context.BodyOf<StopBody>(index);
        // The running maximum turns offsets 0.5, 0.2, 0.8 into 0.5, 0.5, 0.8, so no interval below
        // is negative and no stop gets a negative weight.
        previous = std::max(previous, StopOffset(body.offset));
        stops.push_back({previous, StopColour(StyleOf(body.style))});
    }
    std::vector<double> weights(stops.size(), 0.0);
    // The weights add up to 1. Stops at 0.2 and 0.6 start with the ends, 0.2 and 0.4, and each
    // gains half of the 0.4 between them, giving 0.4 and 0.6. With a single stop both lines add to
    // the same weight, which makes it 1.
    weights.front() += stops.front().offset;
    weights.back() += 1.0 - stops.back().offset;
    for (std::size_t i = 0; i + 1 < stops.size(); ++i) {
        const double half = (stops[i + 1].offset - stops[i].offset) / 2;
        weights[i] += half;
        weights[i + 1] += half;
    }
    std::array<double, 3> sum{};
    for (std::size_t i = 0; i < stops.size(); ++i) {
        for (int c = 0; c < 3; ++c) {
            // Red is the low byte, so the shifts 0, 8 and 16 fill the sums in the red, green, blue
            // order that MakeColour takes.
            sum[c] += weights[i] * Channel(stops[i].colour, 8 * c);
        }
    }
    const auto round = [](double v) {
        // lround takes halves away from zero: black and white with equal weights give 127.5 per
        // channel, so 128.
        return static_cast<std::uint32_t>(std::clamp(std::lround(v), 0L, 255L));
    };
    return MakeColour(round(sum[0]), round(sum[1]), round(sum[2]));
}

std::optional<Paint> ReferenceFallback(const ParseContext& constContext, const Paint& paint) {
    if (paint.kind != kPaintReference || !constContext.full()) {
        return std::nullopt;
    }
    const std::string_view text = paint.color.text.view();
    const std::string_view fallback = PaintReferenceFallback(text);
    if (fallback.empty()) {
        return std::nullopt;
    }
    // Bodies are reached through the context's pools; nothing is changed.
    auto& context = const_cast<ParseContext&>(constContext);
    const std::string_view id = PaintReferenceId(text);
    // A reference that ResolvePaintReference can paint as a hatch or gradient has no use for its
    // fallback. Returning nothing here tells the caller to stay with the reference.
    if (HatchOfPatternName(id) >= 0 || IsGradient(context, FindElementById(context, id))) {
        return std::nullopt;
    }
    // A pattern without content is no paint server to browsers: its
    // fallback paints.
    if (const std::int32_t pattern = PatternElement(context, id); pattern >= 0) {
        PatternGeometry g;
        if (ResolvePattern(context, pattern, g) && g.content >= 0) {
            return std::nullopt;
        }
    }
    return FallbackPaintOf(paint);
}

std::optional<Paint> FallbackPaintOf(const Paint& paint) {
    if (paint.kind != kPaintReference) {
        return std::nullopt;
    }
    const std::string_view fallback = PaintReferenceFallback(paint.color.text.view());
    if (fallback.empty()) {
        return std::nullopt;
    }
    Paint out;
    // "none" and "currentColor" are kinds of paint, not colour values, so they are taken out
    // before ReadCssColor sees the text.
    if (EqualsNoCase(fallback, "none")) {
        out.kind = kPaintNone;
        return out;
    }
    if (EqualsNoCase(fallback, "currentColor")) {
        out.kind = kPaintCurrentColor;
        return out;
    }
    if (ReadCssColor(fallback, out.color) != kOk) {
        return std::nullopt;
    }
    out.kind = kPaintColor;
    return out;
}

ResolvedPaint ResolvePaintReference(const ParseContext& context, std::string_view id, bool isStroke,
                                    GradientMeans* means) {
    id = Trim(id);
    // The names are tested before the document is searched, so an element whose id is "brushCross"
    // is never looked up: the name alone gives hatch 4.
    if (const std::int32_t hatch = HatchOfPatternName(id); hatch >= 0) {
        if (isStroke) {
            return {0, true};
        }
        return {0, false, hatch};
    }
    const std::int32_t element = FindElementById(context, id);
    if (IsGradient(context, element)) {
        std::optional<std::uint32_t> mean;
        // The map is keyed by record index, so it must belong to the same document as `context`. A
        // gradient without stops is stored too, as an empty value, and is not worked out again on
        // the next reference.
        if (means == nullptr) {
            mean = GradientMeanColour(context, element);
        } else if (const auto known = means->find(element); known != means->end()) {
            mean = known->second;
        } else {
            mean = GradientMeanColour(context, element);
            means->emplace(element, mean);
        }
        if (mean) {
            return {*mean, false};
        }
    }
    return {0, true};
}

}  // namespace svgf
