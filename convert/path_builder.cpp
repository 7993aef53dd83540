/*
 * Collects the points of an object and their kinds in two parallel arrays, with curves stored as
 * cubic Beziers. Callers work with y pointing down; KernelPoint flips y on the way in and
 * LastPoint flips it back. The methods that append check the point limit through Reserve first, so
 * a refused call stores nothing. For arcs, EndpointArc finds the centre and angles, ArcPoints
 * computes the points and AppendArc stores them, while Arc starts from a known centre.
 */
#include "convert/path_builder.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "convert/convert_limits.h"

namespace svgf {
namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

Point2 operator+(Point2 a, Point2 b) {
    return {a.x + b.x, a.y + b.y};
}
Point2 operator-(Point2 a, Point2 b) {
    return {a.x - b.x, a.y - b.y};
}
Point2 operator*(double k, Point2 a) {
    return {k * a.x, k * a.y};
}

// Brings an angle into 0 to 360 degrees as repeated adding or subtracting of
// 360 would (360 itself stays), without looping over huge values.
double ReduceDegrees(double a) {
    // 370 gives 10, 720 gives 360, -90 gives 270 and -360 gives 0: only angles above 360 can end
    // at 360.
    if (a > 360.0) {
        a = std::fmod(a, 360.0);
        if (a == 0.0) {
            a = 360.0;
        }
    }
    if (a < 0.0) {
        a = std::fmod(a, 360.0);
        if (a < 0.0) {
            a += 360.0;
        }
    }
    return a;
}

}  // namespace

VkPoint KernelPoint(Point2 p) {
    VkPoint k{};
    k.x = p.x;
    // Subtracting from 0.0 keeps a zero y positive, where a plain minus sign would store negative
    // zero.
    k.y = 0.0 - p.y;
    k.z = 0.0;
    return k;
}

// Only checks the limit and allocates nothing. Filling the object exactly to the limit is still
// allowed.
Status PathBuilder::Reserve(std::size_t more) {
    if (points_.size() + more > static_cast<std::size_t>(limits::kMaxObjectPoints)) {
        return kNoMemory;
    }
    return kOk;
}

void PathBuilder::ReserveHint(std::size_t points) {
    // The cap stops a large hint from allocating more than the object may ever hold. Later appends
    // are still checked one by one.
    const std::size_t capped = std::min(points, static_cast<std::size_t>(limits::kMaxObjectPoints));
    points_.reserve(capped);
    kinds_.reserve(capped);
}

Status PathBuilder::Append(Point2 p, std::uint8_t kind) {
    if (Status s = Reserve(1); s != kOk) {
        return s;
    }
    points_.push_back(KernelPoint(p));
    kinds_.push_back(kind);
    return kOk;
}

Status PathBuilder::Bezier(Point2 c1, Point2 c2, Point2 end) {
    // Room for all three points is checked at once, so a curve is never stored in part. Its start
    // is not passed in: it is the point stored last.
    if (Status s = Reserve(3); s != kOk) {
        return s;
    }
    for (Point2 p : {c1, c2, end}) {
        points_.push_back(KernelPoint(p));
        kinds_.push_back(kKindBezier);
    }
    return kOk;
}

Status PathBuilder::Quadratic(Point2 start, Point2 control, Point2 end) {
    // Raises the degree without changing the curve: with start 0, control 3 and end 6 on one axis,
    // the cubic's controls are 2 and 4. `start` must be the current point, since it is not stored
    // here.
    Point2 c1 = start + (2.0 / 3.0) * (control - start);
    Point2 c2 = control + (1.0 / 3.0) * (end - control);
    return Bezier(c1, c2, end);
}

void PathBuilder::CloseLast() {
    if (!kinds_.empty()) {
        // The flag is added to the kind of the last point, which stays a line or Bezier point; no
        // closing point is stored.
        kinds_.back() |= kKindClose;
    }
}

Point2 PathBuilder::LastPoint() const {
    if (points_.empty()) {
        return {0.0, 0.0};
    }
    return {points_.back().x, 0.0 - points_.back().y};
}

namespace {

// The arc's points: its first point, then the Bezier triples. Empty when a
// point cannot be computed in doubles (undefined angles, overflowing radii).
std::vector<Point2> ArcPoints(Point2 centre, double rx, double ry, double start, double sweep,
                              double rotation) {
    std::vector<Point2> list;
    if (!std::isfinite(start) || !std::isfinite(sweep) || !std::isfinite(rotation)) {
        return list;
    }
    const double s = ReduceDegrees(start);
    const double lo = std::min(s, s + sweep);
    const double hi = std::max(s, s + sweep);
    auto at = [&](double degrees) {
        return Point2{centre.x + rx * std::cos(degrees * kDegree),
                      centre.y - ry * std::sin(degrees * kDegree)};
    };

    list.push_back(at(lo));
    double a = lo;
    // Each piece spans at most 90 degrees, so a sweep of 200 gives 90, 90 and 20. The piece limit
    // also ends the loop for sweeps so large that adding 90 no longer changes `a`. A zero sweep
    // leaves just the first point.
    for (int piece = 0; piece < limits::kMaxArcPieces && a < hi; ++piece) {
        const double b = std::min(a + 90.0, hi);
        const Point2 p0 = at(a);
        const Point2 p1 = at(a + (b - a) / 4.0);
        const Point2 p2 = at(a + 3.0 * (b - a) / 4.0);
        const Point2 p3 = at(b);
        // The cubic through p1 and p2 at the parameters 1/4 and 3/4.
        const Point2 c2 = (1.0 / 72.0) * (192.0 * p2 + 24.0 * p0 - 80.0 * p3 - 64.0 * p1);
        // c2 must be computed first, as c1 uses it. For points evenly spaced on a line, 0, 1/4,
        // 3/4 and 1, the results are 2/3 for c2 and 1/3 for c1.
        const Point2 c1 = (1.0 / 27.0) * (64.0 * p1 - 27.0 * p0 - 9.0 * c2 - p3);
        list.push_back(c1);
        list.push_back(c2);
        list.push_back(p3);
        a = b;
    }
    // The pieces run from the smaller angle up; a negative sweep runs back.
    if (sweep < 0.0) {
        // Reversing the whole list also swaps the controls in each piece, so it still reads as a
        // first point followed by triples.
        std::reverse(list.begin(), list.end());
    }
    if (rotation != 0.0) {
        const double c = std::cos(rotation * kDegree);
        const double sn = std::sin(rotation * kDegree);
        for (Point2& p : list) {
            const Point2 d = p - centre;
            p = {centre.x + d.x * c - d.y * sn, centre.y + d.x * sn + d.y * c};
        }
    }
    // One point that is not finite empties the whole list. EndpointArc then draws a line instead,
    // and Arc appends nothing and returns kOk.
    for (const Point2& p : list) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            list.clear();
            break;
        }
    }
    return list;
}

}  // namespace

Status PathBuilder::Arc(Point2 centre, double rx, double ry, double start, double sweep,
                        double rotation) {
    return AppendArc(ArcPoints(centre, rx, ry, start, sweep, rotation));
}

Status PathBuilder::AppendArc(const std::vector<Point2>& list) {
    if (Status st = Reserve(list.size()); st != kOk) {
        return st;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        points_.push_back(KernelPoint(list[i]));
        // The first point is a line point, joining the arc to whatever was stored before it. From
        // EndpointArc it falls on the current point, apart from rounding.
        kinds_.push_back(i == 0 ? kKindLine : kKindBezier);
    }
    return kOk;
}

Status PathBuilder::EndpointArc(Point2 from, Point2 to, double rx, double ry, double rotation,
                                bool largeArc, bool sweep) {
    if (rx == 0.0 || ry == 0.0) {
        return Line(to);
    }
    if (from.x == to.x && from.y == to.y) {
        return kOk;  // an arc between equal end points is left out
    }
    if (!std::isfinite(rotation)) {
        return Line(to);
    }
    double phi = std::fmod(rotation, 360.0);
    if (phi < 0.0) {
        phi += 360.0;
    }
    const double cosPhi = std::cos(phi * kDegree);
    const double sinPhi = std::sin(phi * kDegree);
    // Half the chord, turned into the ellipse's own axes with the chord's midpoint as origin:
    // `from` is then (x1, y1) and `to` is (-x1, -y1).
    const double hx = (from.x - to.x) / 2.0;
    const double hy = (from.y - to.y) / 2.0;
    const double x1 = cosPhi * hx + sinPhi * hy;
    const double y1 = -sinPhi * hx + cosPhi * hy;

    rx = std::fabs(rx);
    ry = std::fabs(ry);
    const double lambda = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
    // Above 1 the radii are too short to span the chord, and both grow by the same factor until
    // they just do. A level chord of 10 with radii of 3 gives 25/9, so the radii become 5.
    if (lambda > 1.0) {
        rx *= std::sqrt(lambda);
        ry *= std::sqrt(lambda);
    }
    const double rx2 = rx * rx;
    const double ry2 = ry * ry;
    const double denominator = rx2 * y1 * y1 + ry2 * x1 * x1;
    double factor = 0.0;
    if (denominator > 0.0) {
        // After the radii have been scaled up, rounding can leave this slightly below zero, and
        // the maximum keeps the square root defined. A factor of 0 puts the centre at the chord's
        // midpoint.
        factor =
            std::sqrt(std::max(0.0, (rx2 * ry2 - rx2 * y1 * y1 - ry2 * x1 * x1) / denominator));
    }
    // Two ellipses fit the end points, and the sign picks one. From (0,0) to (10,0) with radii 13
    // the factor is 2.4: the centre is (5,12) when the flags differ and (5,-12) when they agree.
    if (largeArc == sweep) {
        factor = -factor;
    }
    const double cx1 = factor * rx * y1 / ry;
    const double cy1 = -factor * ry * x1 / rx;
    const Point2 centre{cosPhi * cx1 - sinPhi * cy1 + (from.x + to.x) / 2.0,
                        sinPhi * cx1 + cosPhi * cy1 + (from.y + to.y) / 2.0};

    const double ux = (x1 - cx1) / rx;
    const double uy = (y1 - cy1) / ry;
    const double vx = (-x1 - cx1) / rx;
    const double vy = (-y1 - cy1) / ry;
    const double theta1 = std::atan2(uy, ux) / kDegree;
    double delta = std::atan2(ux * vy - uy * vx, ux * vx + uy * vy) / kDegree;
    // atan2 gives the shorter way round, so a turn is added or removed when its direction is not
    // the one `sweep` asks for. In the example above with the centre at (5,12), about 45.2 degrees
    // stays for the small arc and becomes -314.8 for the large one.
    if (!sweep && delta > 0.0) {
        delta -= 360.0;
    } else if (sweep && delta < 0.0) {
        delta += 360.0;
    }
    // ArcPoints measures angles with y pointing up, so both the start angle and the sweep change
    // sign: a start of 90 goes in as 270.
    const std::vector<Point2> list = ArcPoints(centre, rx, ry, ReduceDegrees(-theta1), -delta, phi);
    return list.empty() ? Line(to) : AppendArc(list);
}

}  // namespace svgf
