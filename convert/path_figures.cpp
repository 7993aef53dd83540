/*
 * Walks the parsed segments once and turns each into appends on a PathBuilder in absolute SVG
 * coordinates. The current point, the last control point and the kind of the previous segment
 * carry over from one segment to the next; they resolve relative coordinates and the smooth curve
 * forms. The figure's start lives in the caller's variable, so a close segment, and the caller
 * after the walk, can draw back to it.
 */
#include "convert/path_figures.h"

namespace svgf {
namespace {

// What the previous segment was, for the smooth forms: S reflects only a
// cubic's second control point and T only a quadratic's control point;
// after anything else the first control point is the current point.
enum class Previous { kOther, kCubic, kQuadratic };

Point2 operator+(Point2 a, Point2 b) {
    return {a.x + b.x, a.y + b.y};
}

// Mirrors a control point through the point where two curves join: (2, 3) about (5, 5) gives (8,
// 7).
Point2 Reflect(Point2 control, Point2 about) {
    return {2.0 * about.x - control.x, 2.0 * about.y - control.y};
}

}  // namespace

Status BuildPathFigures(const PathData& data, PathBuilder& path, Point2& figureStart) {
    Point2 current;
    Point2 lastControl;
    figureStart = Point2{};
    Previous previous = Previous::kOther;
    // Most segments give one point; curves give more and grow the buffers.
    path.ReserveHint(path.points().size() + data.segments.size());

    for (const PathSegment& seg : data.segments) {
        // Taken once per segment, so the control points of a relative curve are all measured from
        // the segment's start, not from each other.
        const Point2 offset = seg.relative != 0 ? current : Point2{};
        Status s = kOk;
        Previous now = Previous::kOther;
        switch (seg.type) {
            case PathSegmentType::kMove: {
                const Point2 p = offset + Point2{seg.x, seg.y};
                s = path.Move(p);
                current = lastControl = figureStart = p;
                break;
            }
            case PathSegmentType::kClose:
                s = path.CloseLine(figureStart);
                // The next figure starts where this one did.
                current = lastControl = figureStart;
                break;
            case PathSegmentType::kLine: {
                Point2 p = offset + Point2{seg.x, seg.y};
                // An absent coordinate keeps the current one: from (10, 20), a relative x of 5
                // with y absent gives (15, 20).
                if (seg.xAbsent() != 0) {
                    p.x = current.x;
                }
                if (seg.yAbsent() != 0) {
                    p.y = current.y;
                }
                s = path.Line(p);
                current = lastControl = p;
                break;
            }
            case PathSegmentType::kCubic: {
                Point2 c1 = offset + Point2{seg.x1(), seg.y1()};
                if (seg.smooth() != 0) {
                    c1 = previous == Previous::kCubic ? Reflect(lastControl, current) : current;
                }
                const Point2 c2 = offset + Point2{seg.x2(), seg.y2()};
                const Point2 end = offset + Point2{seg.x, seg.y};
                s = path.Bezier(c1, c2, end);
                current = end;
                lastControl = c2;
                now = Previous::kCubic;
                break;
            }
            case PathSegmentType::kQuadratic: {
                Point2 control = offset + Point2{seg.x1(), seg.y1()};
                if (seg.smooth() != 0) {
                    control =
                        previous == Previous::kQuadratic ? Reflect(lastControl, current) : current;
                }
                const Point2 end = offset + Point2{seg.x, seg.y};
                // `current` must still be the segment's start here; it moves to the end only
                // afterwards.
                s = path.Quadratic(current, control, end);
                current = end;
                // This is the control point actually used, reflected or not, so a run of smooth
                // quadratics reflects each from the one before.
                lastControl = control;
                now = Previous::kQuadratic;
                break;
            }
            case PathSegmentType::kArc: {
                const Point2 end = offset + Point2{seg.x, seg.y};
                s = path.EndpointArc(current, end, seg.rx(), seg.ry(), seg.rotation(),
                                     seg.largeArc() != 0, seg.sweep() != 0);
                current = lastControl = end;
                break;
            }
        }
        if (s != kOk) {
            return s;
        }
        previous = now;
    }
    return kOk;
}

}  // namespace svgf
