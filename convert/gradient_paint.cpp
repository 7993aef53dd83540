/*
 * Turns a gradient element into the geometry, transform, spread and stops the paint needs.
 * ResolveGradient works in two passes: it first walks the href chain, gathering into a Chain what
 * the gradients give, nearest first, and then converts the gathered values to numbers and builds
 * the stop list. The kind of the starting element decides how the six geometry slots are read
 * throughout. GradientElement serves as the link step of the walk, its -1 ending the chain.
 */
#include "convert/gradient_paint.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "convert/convert_limits.h"
#include "convert/paint.h"
#include "convert/user_units.h"
#include "svgdoc/paint_server_bodies.h"

namespace svgf {
namespace {

// Unit and percent flag count as well as the number, so a plain 50 differs from 50% and is taken
// as given.
bool SameLength(const LengthValue& a, const LengthValue& b) {
    return a.value == b.value && a.unit == b.unit && a.isPercent == b.isPercent;
}

// The attributes a gradient may take from the gradients its href leads to,
// each empty until one of the chain gives it (a value left at the default
// counts as not given).
struct Chain {
    // The nearest gradient wins: a filled slot is not overwritten further down the chain.
    std::optional<std::uint8_t> units;
    std::optional<std::uint8_t> spread;
    std::optional<Affine> transform;
    std::optional<LengthValue> g[6];  // x1 y1 x2 y2, or cx cy r fx fy fr
    std::vector<std::int32_t> stops;
};

// The fallback must match what the body holds for an absent attribute, unit included, or the
// absent value would fill the slot and block the rest of the chain.
void Take(std::optional<LengthValue>& slot, const LengthValue& value, const LengthValue& fallback) {
    if (!slot && !SameLength(value, fallback)) {
        slot = value;
    }
}

template <typename Body>
void TakeCommon(Chain& chain, const Body& body) {
    if (!chain.units && body.gradientUnits != kObjectBoundingBox) {
        chain.units = body.gradientUnits;
    }
    if (!chain.spread && body.spreadMethod != 0) {
        chain.spread = body.spreadMethod;
    }
    // A transform found here replaces those further along the chain; they are not multiplied
    // together.
    if (!chain.transform && !body.gradientTransform.empty()) {
        chain.transform = Affine::FromList(body.gradientTransform);
    }
}

// Keeps child order, which the offset rule in ResolveGradient depends on. The gradient index must
// already be in range, as it is not checked here.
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

double Coordinate(const std::optional<LengthValue>& given, const LengthValue& fallback,
                  bool boundingBox, bool vertical, bool alongAxis, std::int32_t fontSize,
                  std::int32_t vw, std::int32_t vh) {
    const LengthValue& v = given ? *given : fallback;
    if (boundingBox) {
        return v.isPercent ? v.value / 100.0 : v.value;
    }
    return UserUnitValue(v, vertical, alongAxis, fontSize, vw, vh, 96.0);
}

// NaN is caught first because clamp would pass it through; it becomes fully opaque.
float Unit(double v) {
    return std::isnan(v) ? 1.0f : static_cast<float>(std::clamp(v, 0.0, 1.0));
}

}  // namespace

std::int32_t GradientElement(const ParseContext& context, std::string_view id) {
    const std::int32_t index = FindElementById(context, id);
    if (index < 0 || index >= static_cast<std::int32_t>(context.elements.size())) {
        return -1;
    }
    const ElementKind kind = context.elements[static_cast<std::size_t>(index)].kind;
    return kind == ElementKind::kLinearGradient || kind == ElementKind::kRadialGradient ? index
                                                                                        : -1;
}

// The caller must pass a valid index, such as a non-negative result of GradientElement.
std::int32_t GradientKind(const ParseContext& context, std::int32_t gradient) {
    return context.elements[static_cast<std::size_t>(gradient)].kind == ElementKind::kRadialGradient
               ? kVkPaintRadial
               : kVkPaintLinear;
}

bool ResolveGradient(const ParseContext& context, std::int32_t gradient, std::int32_t fontSize,
                     std::int32_t vw, std::int32_t vh, GradientGeometry& out) {
    if (gradient < 0 || gradient >= static_cast<std::int32_t>(context.elements.size())) {
        return false;
    }
    const bool radial =
        context.elements[static_cast<std::size_t>(gradient)].kind == ElementKind::kRadialGradient;
    Chain chain;
    std::vector<std::int32_t> seen;
    // The start counts as one entry in seen, so up to kMaxGradientHrefSteps links are followed
    // beyond it.
    for (std::int32_t at = gradient; at >= 0 && seen.size() <= limits::kMaxGradientHrefSteps;) {
        if (std::find(seen.begin(), seen.end(), at) != seen.end()) {
            break;  // a loop
        }
        seen.push_back(at);
        const std::string* href = nullptr;
        if (const auto* linear = context.FindBody<LinearGradientBody>(at)) {
            TakeCommon(chain, *linear);
            // A linear gradient in a radial one's chain still gives units, spread, transform and
            // stops, but not coordinates, since the same slot means x2 in one and r in the other.
            if (!radial) {
                Take(chain.g[0], linear->x1, PercentPx(0));
                Take(chain.g[1], linear->y1, PercentPx(0));
                Take(chain.g[2], linear->x2, PercentPx(100));
                Take(chain.g[3], linear->y2, PercentPx(0));
            }
            href = &linear->href;
        } else if (const auto* r = context.FindBody<RadialGradientBody>(at)) {
            TakeCommon(chain, *r);
            if (radial) {
                Take(chain.g[0], r->cx, PercentPx(50));
                Take(chain.g[1], r->cy, PercentPx(50));
                Take(chain.g[2], r->r, LengthValue{50, LengthUnit::kNone, true});
                Take(chain.g[3], r->fx, PercentPx(50));
                Take(chain.g[4], r->fy, PercentPx(50));
                Take(chain.g[5], r->fr, PercentPx(0));
            }
            href = &r->href;
        } else {
            break;
        }
        // Stops are taken as a whole from one gradient, never merged: with none here and three in
        // the next, the three are used.
        if (chain.stops.empty()) {
            chain.stops = StopsOf(context, at);
        }
        at = href->empty() ? -1 : GradientElement(context, *href);
    }

    // Clears results and stops left from an earlier use of out.
    out = GradientGeometry{};
    out.radial = radial;
    out.boundingBox = !chain.units || *chain.units == kObjectBoundingBox;
    out.spread = chain.spread ? std::clamp<std::int32_t>(*chain.spread, 0, 2) : kVkSpreadPad;
    out.transform = chain.transform.value_or(Affine{});
    const bool bb = out.boundingBox;
    auto at = [&](int i, const LengthValue& fallback, bool vertical, bool alongAxis) {
        return Coordinate(chain.g[i], fallback, bb, vertical, alongAxis, fontSize, vw, vh);
    };
    if (radial) {
        out.geometry[0] = at(0, PercentPx(50), false, true);
        out.geometry[1] = at(1, PercentPx(50), true, true);
        out.geometry[2] = at(2, LengthValue{50, LengthUnit::kNone, true}, false, false);
        // The focus is the centre unless given.
        out.geometry[3] = chain.g[3] ? at(3, PercentPx(50), false, true) : out.geometry[0];
        out.geometry[4] = chain.g[4] ? at(4, PercentPx(50), true, true) : out.geometry[1];
        // A negative fr becomes 0, and so does NaN, because max keeps its first argument when the
        // comparison fails.
        out.geometry[5] = std::max(0.0, at(5, PercentPx(0), false, false));
    } else {
        out.geometry[0] = at(0, PercentPx(0), false, true);
        out.geometry[1] = at(1, PercentPx(0), true, true);
        out.geometry[2] = at(2, PercentPx(100), false, true);
        out.geometry[3] = at(3, PercentPx(0), true, true);
    }
    // For a linear gradient the last two slots are still 0 from the reset and pass.
    for (double g : out.geometry) {
        if (!std::isfinite(g)) {
            return false;
        }
    }
    // Offsets clamped to 0..1 and never decreasing.
    double previous = 0.0;
    for (std::int32_t index : chain.stops) {
        if (out.stops.size() >= limits::kMaxGradientStops) {
            break;
        }
        const StopBody& body = context.BodyOf<StopBody>(index);
        const StyleRecord& style = StyleOf(body.style);
        const double t = body.offset.isPercent ? body.offset.value / 100.0 : body.offset.value;
        // Offsets 0.2, 0.6, 0.4 come out as 0.2, 0.6, 0.6. A NaN offset counts as 0 and so lands
        // on the previous stop.
        previous = std::max(previous, std::isnan(t) ? 0.0 : std::clamp(t, 0.0, 1.0));
        const ColorValue& value =
            style.stopColor.kind == kStopCurrentColor ? style.color : style.stopColor.color;
        VkGradientStop stop{};
        stop.offset = previous;
        stop.colour = ColourOf(value).value_or(0);
        // Opacity and colour alpha multiply: 0.5 and 0.5 give 0.25.
        stop.alpha = Unit(static_cast<double>(style.stopOpacity) * value.alpha);
        out.stops.push_back(stop);
    }
    // The stop list may be empty even on success, so callers must allow for that.
    return true;
}

}  // namespace svgf
