// The boxes that transform-origin's percentages and keywords refer to, as
// far as the document's own numbers give them: an element's fill box (its
// geometry in user units) and the view box of its nearest viewport.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include "svgdoc/element_bodies.h"

namespace svgf {

struct ParseContext;

// x, y, width and height.
using ReferenceBox = std::array<double, 4>;

namespace box_detail {

// A length that is a plain number of user units (or pixels).
inline std::optional<double> Plain(const LengthValue& length) {
    if (length.isPercent || (length.unit != LengthUnit::kNone && length.unit != LengthUnit::kPx)) {
        return std::nullopt;
    }
    return length.value;
}

inline std::optional<ReferenceBox> Box(const LengthValue& x, const LengthValue& y,
                                       const LengthValue& width, const LengthValue& height) {
    const auto a = Plain(x), b = Plain(y), w = Plain(width), h = Plain(height);
    if (!a || !b || !w || !h) {
        return std::nullopt;
    }
    return ReferenceBox{*a, *b, *w, *h};
}

}  // namespace box_detail

// The fill box of an element whose geometry is plain numbers; nothing for
// other elements (a path's box would take its outline) or other lengths.
template <class Body>
std::optional<ReferenceBox> FillBoxOf(const Body& body) {
    using namespace box_detail;
    if constexpr (std::is_same_v<Body, RectBody> || std::is_same_v<Body, ImageBody> ||
                  std::is_same_v<Body, UseBody>) {
        return Box(body.x, body.y, body.width, body.height);
    } else if constexpr (std::is_same_v<Body, CircleBody>) {
        const auto cx = Plain(body.cx), cy = Plain(body.cy), r = Plain(body.r);
        if (!cx || !cy || !r) {
            return std::nullopt;
        }
        return ReferenceBox{*cx - *r, *cy - *r, 2 * *r, 2 * *r};
    } else if constexpr (std::is_same_v<Body, EllipseBody>) {
        const auto cx = Plain(body.cx), cy = Plain(body.cy), rx = Plain(body.rx),
                   ry = Plain(body.ry);
        if (!cx || !cy || !rx || !ry) {
            return std::nullopt;
        }
        return ReferenceBox{*cx - *rx, *cy - *ry, 2 * *rx, 2 * *ry};
    } else if constexpr (std::is_same_v<Body, LineBody>) {
        const auto x1 = Plain(body.x1), y1 = Plain(body.y1), x2 = Plain(body.x2),
                   y2 = Plain(body.y2);
        if (!x1 || !y1 || !x2 || !y2) {
            return std::nullopt;
        }
        return ReferenceBox{std::min(*x1, *x2), std::min(*y1, *y2), std::abs(*x2 - *x1),
                            std::abs(*y2 - *y1)};
    } else if constexpr (std::is_same_v<Body, PolyBody>) {
        if (body.points.empty()) {
            return std::nullopt;
        }
        double x0 = body.points[0].x, y0 = body.points[0].y, x1 = x0, y1 = y0;
        for (const auto& p : body.points) {
            x0 = std::min(x0, p.x);
            y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x);
            y1 = std::max(y1, p.y);
        }
        return ReferenceBox{x0, y0, x1 - x0, y1 - y0};
    } else {
        return std::nullopt;
    }
}

// The view box of the nearest viewport of record `index` (its viewBox, else
// its plain width and height from the origin); nothing when neither is known.
std::optional<ReferenceBox> NearestViewBox(const ParseContext& context, std::int32_t index);

}  // namespace svgf
