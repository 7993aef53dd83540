/*
 * Turns a path or basic shape into the run of straight pieces that text is set along.
 * LineOfElement finds the element's body, converts its lengths on a copy, draws the outline into a
 * PathBuilder and hands that to Flatten; path data reaches the same Flatten through
 * LineOfPathData. Flatten cuts curves into pieces and passes each point to Append, which maps it
 * and adds to the walked length. Points are added to whatever the caller's line already holds, so
 * a new outline needs an empty TextPathLine.
 */
#include "convert/text_path_line.h"

#include <algorithm>
#include <cmath>

#include "convert/convert_limits.h"
#include "convert/path_builder.h"
#include "convert/path_figures.h"
#include "convert/user_units.h"
#include "svgdoc/element_bodies.h"

namespace svgf {
namespace {

// Straight pieces one cubic Bezier is cut into: enough that the
// direction a glyph turns to changes by well under a degree between two,
// bounded for a huge curve.
constexpr int kMinCurvePieces = 8;
constexpr int kMaxCurvePieces = 256;

// Maps the point before measuring, so the length is in the target space of `m`. A move, or the
// first point of an empty line, adds no length: move (0,0), line (3,4), move (10,10) under the
// identity gives 5.
Status Append(TextPathLine& line, Point2 p, bool move, const Affine& m) {
    // Tested before anything changes, so a full line keeps points and length that agree.
    if (line.points.size() >= static_cast<std::size_t>(limits::kMaxTextPathPoints)) {
        return kNoMemory;
    }
    const auto [x, y] = m.Apply(p.x, p.y);
    if (!move && !line.points.empty()) {
        // The reference into the vector is finished with before push_back below, which may
        // reallocate and invalidate it.
        const VkTextPathPoint& last = line.points.back();
        // sqrt rather than hypot: this runs for every piece of the line, and
        // coordinates large enough to overflow the squares make no line anyway.
        const double dx = x - last.x;
        const double dy = y - last.y;
        line.length += std::sqrt(dx * dx + dy * dy);
    }
    line.points.push_back({x, y, move ? 1 : 0, 0});
    return kOk;
}

// The figures of a builder (kernel points, y up) as straight pieces under
// `m` in SVG coordinates.
Status Flatten(const PathBuilder& builder, const Affine& m, TextPathLine& line) {
    auto& path = const_cast<PathBuilder&>(builder);
    const std::vector<VkPoint>& points = path.points();
    const std::vector<std::uint8_t>& kinds = path.kinds();
    // The builder's y points up while `m` expects SVG's y down, so the sign is turned before
    // mapping.
    const auto at = [&](std::size_t i) { return Point2{points[i].x, -points[i].y}; };
    // Kept unmapped, because Append applies `m` itself.
    Point2 current;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // The close bit can be set on top of a kind, so it is masked off before the kinds are
        // compared.
        const std::uint8_t kind = kinds[i] & ~kKindClose;
        Status s = kOk;
        // A Bezier takes three entries, two controls and the end. The bound keeps at(i + 2) inside
        // the vector.
        if (kind == kKindBezier && i + 2 < points.size()) {
            const Point2 c1 = at(i);
            const Point2 c2 = at(i + 1);
            const Point2 end = at(i + 2);
            // Pieces by the length of the control polygon in the text's
            // user space.
            const auto [ax, ay] = m.ApplyLinear(c1.x - current.x, c1.y - current.y);
            const auto [bx, by] = m.ApplyLinear(c2.x - c1.x, c2.y - c1.y);
            const auto [cx, cy] = m.ApplyLinear(end.x - c2.x, end.y - c2.y);
            const double reach = std::sqrt(ax * ax + ay * ay) + std::sqrt(bx * bx + by * by) +
                                 std::sqrt(cx * cx + cy * cy);
            // One piece for every two units of reach, within the bounds: a reach of 100 gives 50
            // pieces, 10 gives 5 raised to 8, and 1000 gives 500 cut to 256. Infinity and NaN are
            // sorted out first because converting them to int is undefined.
            const int pieces = std::isfinite(reach)
                                   ? std::clamp(static_cast<int>(std::ceil(reach / 2.0)),
                                                kMinCurvePieces, kMaxCurvePieces)
                                   : kMinCurvePieces;
            // Starts at 1 because t = 0 is `current`, the point the previous step ended on. The
            // last round has t = 1, which lands on `end`.
            for (int k = 1; k <= pieces && s == kOk; ++k) {
                const double t = static_cast<double>(k) / pieces;
                const double u = 1.0 - t;
                const double w0 = u * u * u;
                const double w1 = 3 * u * u * t;
                const double w2 = 3 * u * t * t;
                const double w3 = t * t * t;
                s = Append(line,
                           {w0 * current.x + w1 * c1.x + w2 * c2.x + w3 * end.x,
                            w0 * current.y + w1 * c1.y + w2 * c2.y + w3 * end.y},
                           false, m);
            }
            current = end;
            // Together with the loop's own increment this steps over all three entries.
            i += 2;
        } else {
            current = at(i);
            s = Append(line, current, kind == kKindMove || line.points.empty(), m);
        }
        if (s != kOk) {
            return s;
        }
    }
    return kOk;
}

// Overwrites `length`, so callers pass fields of a copied body. Percentages resolve against the
// viewport's width, or its height when `vertical`.
void ToUser(const ConversionState& state, LengthValue& length, bool vertical) {
    ToUserUnits(length, vertical, true, state.fontSize, state.viewportWidth, state.viewportHeight);
}

// A closed figure of the shape's outline, as SVG walks basic shapes: a
// rectangle from its top edge's start, an ellipse from its rightmost
// point, both turning the way positive angles do (clockwise on screen).
Status RectFigure(PathBuilder& path, double x, double y, double w, double h, double rx, double ry) {
    if (rx <= 0.0 || ry <= 0.0) {
        Status s = path.Move({x, y});
        for (const Point2 p : {Point2{x + w, y}, Point2{x + w, y + h}, Point2{x, y + h}}) {
            if (s == kOk) {
                s = path.Line(p);
            }
        }
        return s == kOk ? path.CloseLine({x, y}) : s;
    }
    Status s = path.Move({x + rx, y});
    // Both lambdas share `s`: after the first failure the remaining calls do nothing and that
    // status is returned.
    const auto edge = [&](Point2 to) {
        if (s == kOk) {
            s = path.Line(to);
        }
    };
    const auto corner = [&](Point2 from, Point2 to) {
        if (s == kOk) {
            s = path.EndpointArc(from, to, rx, ry, 0.0, false, true);
        }
    };
    // For a 100 by 50 rectangle at the origin with radii 10, the walk goes (10,0), (90,0),
    // (100,10), (100,40), (90,50), (10,50), (0,40), (0,10) and back to (10,0). The last arc ends
    // on the start, so no closing line is needed.
    edge({x + w - rx, y});
    corner({x + w - rx, y}, {x + w, y + ry});
    edge({x + w, y + h - ry});
    corner({x + w, y + h - ry}, {x + w - rx, y + h});
    edge({x + rx, y + h});
    corner({x + rx, y + h}, {x, y + h - ry});
    edge({x, y + ry});
    corner({x, y + ry}, {x + rx, y});
    return s;
}

// Drawn as two half arcs, since an arc whose ends coincide does not determine an ellipse. A radius
// that is not positive adds no figure and still returns kOk.
Status EllipseFigure(PathBuilder& path, double cx, double cy, double rx, double ry) {
    if (rx <= 0.0 || ry <= 0.0) {
        return kOk;
    }
    Status s = path.Move({cx + rx, cy});
    if (s == kOk) {
        s = path.EndpointArc({cx + rx, cy}, {cx - rx, cy}, rx, ry, 0.0, false, true);
    }
    if (s == kOk) {
        s = path.EndpointArc({cx - rx, cy}, {cx + rx, cy}, rx, ry, 0.0, false, true);
    }
    return s;
}

Status PolyFigure(PathBuilder& path, const std::vector<ListPoint>& points, bool closed) {
    Status s = kOk;
    for (std::size_t i = 0; i < points.size() && s == kOk; ++i) {
        const Point2 p{points[i].x, points[i].y};
        s = i == 0 ? path.Move(p) : path.Line(p);
    }
    if (s == kOk && closed && !points.empty()) {
        s = path.CloseLine({points[0].x, points[0].y});
    }
    return s;
}

}  // namespace

Status LineOfPathData(const PathData& data, const Affine& m, TextPathLine& line) {
    PathBuilder builder;
    Point2 figureStart;
    if (Status s = BuildPathFigures(data, builder, figureStart); s != kOk) {
        return s;
    }
    return Flatten(builder, m, line);
}

// A path's value counts only when positive and not a percentage; a basic shape's is returned as
// stored.
double AuthorPathLength(const ParseContext& context, std::int32_t element) {
    if (const PathBody* path = context.FindBody<PathBody>(element)) {
        return path->pathLength.value > 0.0 && !path->pathLength.isPercent ? path->pathLength.value
                                                                           : 0.0;
    }
    const auto given = context.shapePathLengths.find(element);
    return given != context.shapePathLengths.end() ? given->second : 0.0;
}

// True says only that the element has an outline kind; building it may still have failed, so
// callers check `status` as well.
bool LineOfElement(const ConversionState& state, std::int32_t element, TextPathLine& line,
                   Status& status, bool ownTransform) {
    const ParseContext& context = state.context;
    status = kOk;
    PathBuilder builder;
    const TransformList* transform = nullptr;
    line.authorLength = AuthorPathLength(context, element);
    if (const PathBody* path = context.FindBody<PathBody>(element)) {
        status = LineOfPathData(path->d,
                                ownTransform ? Affine::FromList(path->transform) : Affine{}, line);
        return true;
    }
    if (const RectBody* rect = context.FindBody<RectBody>(element)) {
        RectBody r = *rect;
        ToUser(state, r.x, false);
        ToUser(state, r.y, true);
        ToUser(state, r.width, false);
        ToUser(state, r.height, true);
        ToUser(state, r.rx, false);
        ToUser(state, r.ry, true);
        // A radius that is not positive takes the other's value, then each is capped at half its
        // side. With width 40, height 20, rx 15 and ry 0, rx stays 15 and ry becomes 10.
        const double rx = std::min(r.rx.value > 0 ? r.rx.value : r.ry.value, r.width.value / 2);
        const double ry = std::min(r.ry.value > 0 ? r.ry.value : r.rx.value, r.height.value / 2);
        if (r.width.value > 0.0 && r.height.value > 0.0) {
            status =
                RectFigure(builder, r.x.value, r.y.value, r.width.value, r.height.value, rx, ry);
        }
        transform = &rect->transform;
    } else if (const CircleBody* circle = context.FindBody<CircleBody>(element)) {
        CircleBody c = *circle;
        ToUser(state, c.cx, false);
        ToUser(state, c.cy, true);
        // A radius belongs to neither axis, so a percentage uses the diagonal: in a 300 by 400
        // viewport 10% is 500 / sqrt(2) / 10, about 35.4.
        ToUserUnits(c.r, false, false, state.fontSize, state.viewportWidth, state.viewportHeight);
        status = EllipseFigure(builder, c.cx.value, c.cy.value, c.r.value, c.r.value);
        transform = &circle->transform;
    } else if (const EllipseBody* ellipse = context.FindBody<EllipseBody>(element)) {
        EllipseBody e = *ellipse;
        ToUser(state, e.cx, false);
        ToUser(state, e.cy, true);
        ToUser(state, e.rx, false);
        ToUser(state, e.ry, true);
        status = EllipseFigure(builder, e.cx.value, e.cy.value, e.rx.value, e.ry.value);
        transform = &ellipse->transform;
    } else if (const LineBody* segment = context.FindBody<LineBody>(element)) {
        LineBody l = *segment;
        ToUser(state, l.x1, false);
        ToUser(state, l.y1, true);
        ToUser(state, l.x2, false);
        ToUser(state, l.y2, true);
        status = builder.Move({l.x1.value, l.y1.value});
        if (status == kOk) {
            status = builder.Line({l.x2.value, l.y2.value});
        }
        transform = &segment->transform;
    } else if (const PolyBody* poly = context.FindBody<PolyBody>(element)) {
        // Polylines and polygons share PolyBody, so the element's kind decides whether the figure
        // is closed.
        const bool closed =
            context.elements[static_cast<std::size_t>(element)].kind == ElementKind::kPolygon;
        status = PolyFigure(builder, poly->points, closed);
        transform = &poly->transform;
    } else {
        return false;
    }
    if (status == kOk) {
        // `transform` is set by each branch that gets here; the path branch and the unknown kind
        // have already returned.
        status = Flatten(builder, ownTransform ? Affine::FromList(*transform) : Affine{}, line);
    }
    return true;
}

}  // namespace svgf
