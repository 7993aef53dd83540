/*
 * Turns drawing records into outlines (points with one kind byte each) and measures the box those
 * outlines cover under an affine map. BuildOutline picks a case by the record's type, reads point
 * arrays through PointsOf, and appends move, line and Bezier pieces, with ellipses, arcs and
 * splines converted to cubics by the helpers above it. OutlineBox and PathBox send such points
 * through WalkFigures into a BoxSink, which maps them and collects the extremes. The outline stays
 * in drawing units; the map is applied only while measuring.
 */
#include "hostlib/vector/geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "hostlib/vector/records.h"
#include "hostlib/vector/vk_limits.h"

namespace svgf::vk {

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;
// Control distance of a Bezier quarter circle.
constexpr double kQuarterKappa = 0.5522847498307936;

Pt P(const VkPoint& p) {
    return {p.x, p.y};
}

// Appends an elliptic arc from angle `start`, sweeping `sweep` degrees
// (counter-clockwise when positive), as Bezier pieces of at most 90 degrees.
// The arc's first point is added with `firstKind`.
void AppendArc(Outline& out, Pt c, double rx, double ry, double start, double sweep,
               std::uint8_t firstKind) {
    // The 1e-9 keeps rounding noise just above a multiple of 90 from costing an extra piece. A
    // sweep of 270 gives 3 pieces of 90 degrees.
    const int pieces =
        std::clamp(static_cast<int>(std::ceil(std::fabs(sweep) / 90.0 - 1e-9)), 1, kMaxArcPieces);
    const double step = sweep / pieces * kDegree;
    // Takes the sign of the step, so a clockwise sweep also reverses the tangent handles below.
    // For a 90 degree step it is about 0.5523, the same value as kQuarterKappa.
    const double k = 4.0 / 3.0 * std::tan(step / 4.0);
    double a = start * kDegree;
    auto at = [&](double t) { return Pt{c.x + rx * std::cos(t), c.y + ry * std::sin(t)}; };
    out.Push(at(a), firstKind);
    for (int i = 0; i < pieces; ++i) {
        const double b = a + step;
        const Pt p0 = at(a), p3 = at(b);
        const Pt c1{p0.x - k * rx * std::sin(a), p0.y + k * ry * std::cos(a)};
        const Pt c2{p3.x + k * rx * std::sin(b), p3.y - k * ry * std::cos(b)};
        out.Curve(c1, c2, p3);
        a = b;
    }
}

// Four quarter curves starting at the rightmost point. A negative `ry` flips `ky` as well, so the
// walk keeps its start but turns the other way.
void AppendEllipse(Outline& out, Pt c, double rx, double ry) {
    const double kx = kQuarterKappa * rx, ky = kQuarterKappa * ry;
    out.Move({c.x + rx, c.y});
    out.Curve({c.x + rx, c.y + ky}, {c.x + kx, c.y + ry}, {c.x, c.y + ry});
    out.Curve({c.x - kx, c.y + ry}, {c.x - rx, c.y + ky}, {c.x - rx, c.y});
    out.Curve({c.x - rx, c.y - ky}, {c.x - kx, c.y - ry}, {c.x, c.y - ry});
    out.Curve({c.x + kx, c.y - ry}, {c.x + rx, c.y - ky}, {c.x + rx, c.y});
    out.Close();
}

// Sweep in degrees of an elliptic curve, in (0, 360] counter-clockwise for
// types 9, 11 and 12 and in [-360, 0) for the clockwise arc (type 10). Equal
// angles give a whole turn.
double CurveSweep(const EllipticCurveObject& e) {
    // fmod keeps the sign of the difference, so the result lies in (-360, 360) and one added turn
    // is enough. From 350 to 10 it gives -340, then 20.
    double d = std::fmod(e.endAngle - e.startAngle, 360.0);
    // Infinite or NaN angles give 0, a value no valid pair of angles produces; BuildOutline relies
    // on that to skip the arc.
    if (!std::isfinite(d))
        return 0.0;
    // The difference is negated before it is brought into (0, 360], then the sign is put back:
    // from 10 to 350 gives -340, then 20, and returns -20.
    if (e.header.type == kObjArcClockwise) {
        d = -d;
        if (d <= 0.0)
            d += 360.0;
        return -d;
    }
    if (d <= 0.0)
        d += 360.0;
    return d;
}

// Uniform cubic B-spline segment over four control points, as a Bezier.
void SplineSegment(Outline& out, Pt a, Pt b, Pt c, Pt d, bool first) {
    const Pt p0{(a.x + 4 * b.x + c.x) / 6, (a.y + 4 * b.y + c.y) / 6};
    const Pt p1{(2 * b.x + c.x) / 3, (2 * b.y + c.y) / 3};
    const Pt p2{(b.x + 2 * c.x) / 3, (b.y + 2 * c.y) / 3};
    const Pt p3{(b.x + 4 * c.x + d.x) / 6, (b.y + 4 * c.y + d.y) / 6};
    // Each segment ends where the next one begins, since (b + 4c + d) / 6 is the next call's p0.
    // Only the first segment therefore needs a move; another would split the figure.
    if (first)
        out.Move(p0);
    out.Curve(p1, p2, p3);
}

void AppendSpline(Outline& out, const PointSpan& pts, bool closed) {
    const std::int32_t n = pts.size();
    if (n <= 0)
        return;
    if (n == 1) {
        out.Move(pts[0]);
        return;
    }
    // Indices wrap round, so n points give n segments and the last one ends at the first one's
    // start. Close then adds no visible edge.
    if (closed) {
        for (std::int32_t i = 0; i < n; ++i) {
            SplineSegment(out, pts[i], pts[(i + 1) % n], pts[(i + 2) % n], pts[(i + 3) % n],
                          i == 0);
        }
        out.Close();
        return;
    }
    // The end points are taken three times so that the curve starts and ends
    // on them.
    auto ctl = [&](std::int64_t i) {
        return pts[static_cast<std::int32_t>(std::clamp<std::int64_t>(i - 2, 0, n - 1))];
    };
    // Two extra entries at each end, which ctl clamps to the first or last point, give n + 1
    // segments. With n = 2 the control list is 0, 0, 0, 1, 1, 1 and there are three segments.
    const std::int64_t total = static_cast<std::int64_t>(n) + 4;
    for (std::int64_t i = 0; i + 3 < total; ++i) {
        SplineSegment(out, ctl(i), ctl(i + 1), ctl(i + 2), ctl(i + 3), i == 0);
    }
}

// Roots in (0, 1) of the derivative of a cubic Bezier coordinate.
template <class Fn>
void CubicExtremes(double p0, double p1, double p2, double p3, Fn&& at) {
    // Coefficients of a third of the derivative, a t² + b t + c; the factor does not move the
    // roots. For 0, 1, 1, 0 they are 0, -2 and 1, so the linear branch reports t = 0.5.
    const double a = -p0 + 3 * p1 - 3 * p2 + p3;
    const double b = 2 * (p0 - 2 * p1 + p2);
    const double c = p1 - p0;
    // The ends 0 and 1 are left out because BoxSink adds the end points itself.
    auto take = [&](double t) {
        if (t > 0.0 && t < 1.0)
            at(t);
    };
    if (std::fabs(a) < 1e-12) {
        if (std::fabs(b) > 1e-12)
            take(-c / b);
        return;
    }
    const double disc = b * b - 4 * a * c;
    if (disc < 0)
        return;
    const double s = std::sqrt(disc);
    take((-b + s) / (2 * a));
    take((-b - s) / (2 * a));
}

// Receives the segments from WalkFigures. `last` holds the current point before mapping, so Curve
// can map all four control points together; `map` is a reference and must outlive the sink.
struct BoxSink {
    const Affine& map;
    Box box;
    Pt last;

    void Move(Pt p) { Add(p); }
    void Line(Pt p) { Add(p); }
    // The closing edge joins two points already in the box, so it cannot widen it.
    void Close() {}
    void Curve(Pt c1, Pt c2, Pt e) {
        // Extremes are sought after mapping, because a rotation or shear changes which points of
        // the curve lie farthest out. An affine map of a Bezier is the Bezier of the mapped
        // control points.
        const Pt q0 = map.Apply(last), q1 = map.Apply(c1), q2 = map.Apply(c2), q3 = map.Apply(e);
        auto eval = [&](double t) {
            const double u = 1 - t;
            const double w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
            box.Add(Pt{w0 * q0.x + w1 * q1.x + w2 * q2.x + w3 * q3.x,
                       w0 * q0.y + w1 * q1.y + w2 * q2.y + w3 * q3.y});
        };
        CubicExtremes(q0.x, q1.x, q2.x, q3.x, eval);
        CubicExtremes(q0.y, q1.y, q2.y, q3.y, eval);
        box.Add(q3);
        last = e;
    }
    void Add(Pt p) {
        box.Add(map.Apply(p));
        last = p;
    }
};

}  // namespace

void Box::Add(Pt p) {
    // A point with one bad coordinate is dropped whole, so NaN or infinity never reaches the
    // limits.
    if (!std::isfinite(p.x) || !std::isfinite(p.y))
        return;
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
}

void Box::Add(const Box& b) {
    if (b.Empty())
        return;
    Add(Pt{b.x0, b.y0});
    Add(Pt{b.x1, b.y1});
}

// A negative `d` shrinks the box and may push its sides past each other, after which Empty() is
// true.
void Box::Grow(double d) {
    if (Empty())
        return;
    x0 -= d;
    y0 -= d;
    x1 += d;
    y1 += d;
}

// The product of this matrix and `in`. Translation(10, 0).Then(Scaling(2, 2)) takes x = 3 to 16:
// scaled to 6, then shifted.
Affine Affine::Then(const Affine& in) const {
    return {xx * in.xx + xy * in.yx, yx * in.xx + yy * in.yx,      xx * in.xy + xy * in.yy,
            yx * in.xy + yy * in.yy, xx * in.tx + xy * in.ty + tx, yx * in.tx + yy * in.ty + ty};
}

double Affine::LengthScale() const {
    // The absolute value lets mirroring maps, whose determinant is negative, work too. Scaling(4,
    // 1) gives 2.
    return std::sqrt(std::fabs(xx * yy - xy * yx));
}

bool Affine::IsIdentity() const {
    // An exact comparison without tolerance: Rotation(360) fails it because its computed sine is
    // not quite zero.
    return xx == 1 && yx == 0 && xy == 0 && yy == 1 && tx == 0 && ty == 0;
}

Affine Affine::Rotation(double degrees) {
    const double c = std::cos(degrees * kDegree), s = std::sin(degrees * kDegree);
    return {c, s, -s, c, 0, 0};
}

void Outline::Curve(Pt c1, Pt c2, Pt end) {
    Push(c1, kKindBezier);
    Push(c2, kKindBezier);
    Push(end, kKindBezier);
}

void Outline::Close() {
    // The flag is added to the last point's kind, so the segment type survives; after Curve that
    // is the third Bezier point, where WalkFigures looks for it.
    if (!kinds.empty())
        kinds.back() |= kKindClose;
}

PointSpan PointsOf(const void* record, PointForm form) {
    const PointArrays a = PointArraysOf(record);
    if (!a.present)
        return {};
    return PointSpan(a.Points(record), a.Count(record), form);
}

bool BuildOutline(const void* record, PointForm form, Outline& out, bool svgOrder) {
    // Drawing units grow upwards: a mirrored vertical radius walks the
    // lower half first.
    const double down = svgOrder ? -1.0 : 1.0;
    const auto& h = *static_cast<const ObjectHeader*>(record);
    switch (h.type) {
        case kObjPoint: {
            out.Move(P(static_cast<const PointObject*>(record)->point));
            return true;
        }
        case kObjLine: {
            const auto& r = *static_cast<const LineObject*>(record);
            out.Move(P(r.from));
            out.Line(P(r.to));
            return true;
        }
        case kObjRectangle: {
            const auto& r = *static_cast<const RectangleObject*>(record);
            out.Move({r.corner1.x, r.corner1.y});
            out.Line({r.corner2.x, r.corner1.y});
            out.Line({r.corner2.x, r.corner2.y});
            out.Line({r.corner1.x, r.corner2.y});
            out.Close();
            return true;
        }
        case kObjPolyline:
        case kObjPolygon: {
            const PointSpan pts = PointsOf(record, form);
            for (std::int32_t i = 0; i < pts.size(); ++i) {
                if (i == 0) {
                    out.Move(pts[i]);
                } else {
                    out.Line(pts[i]);
                }
            }
            if (h.type == kObjPolygon)
                out.Close();
            return true;
        }
        case kObjPolyBezier: {
            const PointSpan pts = PointsOf(record, form);
            const std::int32_t n = pts.size();
            if (n <= 0)
                return true;
            out.Move(pts[0]);
            std::int32_t i = 1;
            // With n = 6, points 1 to 3 form a curve and points 4 and 5 become lines. Pushed as
            // Bezier kinds, those two would be dropped by WalkFigures.
            for (; i + 2 < n; i += 3) {
                out.Curve(pts[i], pts[i + 1], pts[i + 2]);
            }
            for (; i < n; ++i)
                out.Line(pts[i]);  // an incomplete last curve
            return true;
        }
        case kObjEllipse: {
            const auto& r = *static_cast<const EllipseObject*>(record);
            AppendEllipse(out, P(r.centre), r.rx, down * r.ry);
            return true;
        }
        case kObjCircle: {
            const auto& r = *static_cast<const CircleObject*>(record);
            AppendEllipse(out, P(r.centre), r.radius, down * r.radius);
            return true;
        }
        case kObjArc:
        case kObjArcClockwise:
        case kObjChord:
        case kObjPie: {
            const auto& r = *static_cast<const EllipticCurveObject*>(record);
            const double sweep = CurveSweep(r);
            if (sweep == 0.0)
                return true;
            AppendArc(out, P(r.centre), r.rx, r.ry, r.startAngle, sweep, kKindMove);
            // The arc begins on the rim, so a pie adds one line to the centre and the close
            // supplies the second radius. A chord needs only the close.
            if (h.type == kObjPie)
                out.Line(P(r.centre));
            if (h.type == kObjChord || h.type == kObjPie)
                out.Close();
            return true;
        }
        case kObjPath: {
            const auto& r = *static_cast<const PathObject*>(record);
            const PointSpan pts = PointsOf(record, form);
            out.points.reserve(static_cast<std::size_t>(pts.size()));
            out.kinds.reserve(static_cast<std::size_t>(pts.size()));
            for (std::int32_t i = 0; i < pts.size(); ++i) {
                // Stored kinds are copied unchanged, close bits included. Without them the points
                // form one open polyline, as WalkFigures also assumes for null kinds.
                out.Push(pts[i], r.kinds ? r.kinds[i]
                                         : static_cast<std::uint8_t>(i ? kKindLine : kKindMove));
            }
            return true;
        }
        case kObjSpline:
        case kObjClosedSpline:
            AppendSpline(out, PointsOf(record, form), h.type == kObjClosedSpline);
            return true;
        default:
            return false;
    }
}

Box OutlineBox(const Outline& o, const Affine& map) {
    BoxSink sink{map, {}, {}};
    WalkFigures([&](std::int32_t i) { return o.points[static_cast<std::size_t>(i)]; },
                o.kinds.data(), static_cast<std::int32_t>(o.points.size()), sink);
    return sink.box;
}

// Walks the points in place without building an Outline first. The result stays empty when there
// are no finite points.
Box PathBox(const PointSpan& points, const std::uint8_t* kinds, const Affine& map) {
    BoxSink sink{map, {}, {}};
    WalkFigures([&](std::int32_t i) { return points[i]; }, kinds, points.size(), sink);
    return sink.box;
}

}  // namespace svgf::vk
