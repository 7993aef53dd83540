// Fills and strokes that refer to another element ("url(#id)").
//
// What such a paint gives:
// - one of the six hatch pattern names that saved files use ("brushHorz",
//   "brushVert", "brushDiagForward", "brushDiagBack", "brushCross",
//   "brushDiagCross"): a hatched brush of that hatch in black, the colour of
//   the hatch lines those patterns draw; a stroke gets no line;
// - a linearGradient or radialGradient: a solid colour, the mean of the
//   gradient's colours along its length (below), for strokes and fills of
//   every shape kind;
// - anything else, or nothing: no line or no fill, colour 0.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "convert/paint.h"
#include "svgdoc/parse_context.h"

namespace svgf {

// The mean colours of the gradients met during one conversion, by record:
// each is computed once, however many elements refer to it.
using GradientMeans = std::unordered_map<std::int32_t, std::optional<std::uint32_t>>;

// The paint of a reference to element `id` (as stored: without "#"); the
// mean colours come from `means`, and go there when computed, when given.
ResolvedPaint ResolvePaintReference(const ParseContext& context, std::string_view id, bool isStroke,
                                    GradientMeans* means = nullptr);

// The paint a full-profile reference stands for when it names no paint
// server (a gradient, a pattern with content, or a hatch name): the fallback
// written after it ("url(#a) red", "url(#a) none", "url(#a) currentColor"),
// as browsers paint it. Nothing when it names one, or writes no fallback
// (it then paints nothing).
std::optional<Paint> ReferenceFallback(const ParseContext& context, const Paint& paint);

// The paint written after a reference's id ("url(#g) red"), whatever the id
// names; nothing when none is written or it does not read.
std::optional<Paint> FallbackPaintOf(const Paint& paint);

// The hatch (kHatch*) that a pattern name stands for, or -1.
std::int32_t HatchOfPatternName(std::string_view name);

// The mean colour of gradient record `gradient`: its stops, or those of the
// gradient its xlink:href leads to when it has none, with offsets clamped to
// 0..1 and never decreasing; the colour is the first stop's before the first
// offset, the last stop's after the last one and blended linearly between,
// so each stop weighs half of the intervals beside it plus the ends beyond
// the outer stops. Stop opacity does not change it. Nothing for a record
// that is not a gradient or a gradient without stops.
std::optional<std::uint32_t> GradientMeanColour(const ParseContext& context, std::int32_t gradient);

}  // namespace svgf
