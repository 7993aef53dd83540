/*
 * Turns moves, lines, cubic curves and closes into figures of straight segments, appended to a
 * shared Figures whose points lie in one array, each figure holding its start index and count. A
 * move only records a position; the first segment after it opens the figure there, so a move
 * followed by another move leaves nothing behind. Coordinates that are not finite clear the
 * output's valid flag and drop that call.
 */
#include "hostlib/raster/figures.h"

#include <algorithm>
#include <cmath>

#include "hostlib/raster/raster_limits.h"

namespace svgf::raster {

// Clamps v in place. The finite test comes first because std::clamp would let a NaN through.
bool HoldCoordinate(double& v) {
    if (!std::isfinite(v))
        return false;
    v = std::clamp(v, -kMaxCoordinate, kMaxCoordinate);
    return true;
}

Flattener::Flattener(Figures& out, double tolerance, const Rect& focus)
    : out_(out), tolerance_(std::max(tolerance, 1e-3)), focus_(focus) {}

void Flattener::Begin(Point p) {
    Figure f;
    f.start = static_cast<std::uint32_t>(out_.points.size());
    out_.figures.push_back(f);
    out_.degenerate.push_back(false);
    out_.points.push_back(p);
    out_.figures.back().count = 1;
    open_ = true;
    segment_ = false;
}

// Needs an open figure. The segment is noted before the test for a repeated point, so that a
// zero-length line still lets EndFigure mark a dot.
void Flattener::Add(Point p) {
    Figure& f = out_.figures.back();
    const Point& last = out_.points.back();
    segment_ = true;
    if (last.x == p.x && last.y == p.y)
        return;
    out_.points.push_back(p);
    ++f.count;
}

void Flattener::EndFigure(bool closed) {
    if (!open_)
        return;
    Figure& f = out_.figures.back();
    f.closed = closed;
    // A segment that went nowhere is a dot for round and square caps.
    out_.degenerate.back() = f.count == 1 && segment_;
    open_ = false;
}

void Flattener::MoveTo(Point p) {
    if (!HoldCoordinate(p.x) || !HoldCoordinate(p.y)) {
        out_.valid = false;
        return;
    }
    EndFigure(false);
    start_ = current_ = p;
    moved_ = true;
}

void Flattener::LineTo(Point p) {
    if (!HoldCoordinate(p.x) || !HoldCoordinate(p.y)) {
        out_.valid = false;
        return;
    }
    if (!moved_) {
        MoveTo(p);
        return;
    }
    if (!open_)
        Begin(current_);
    Add(p);
    current_ = p;
}

// A curve stays within the hull of its control points, so four points strictly on one side of the
// box keep both the piece and its chord out of it.
bool Flattener::Beyond(const Point* q) const {
    if (focus_.Empty())
        return false;
    auto all = [&](auto pred) { return pred(q[0]) && pred(q[1]) && pred(q[2]) && pred(q[3]); };
    return all([&](Point p) { return p.x < focus_.x0; }) ||
           all([&](Point p) { return p.x > focus_.x1; }) ||
           all([&](Point p) { return p.y < focus_.y0; }) ||
           all([&](Point p) { return p.y > focus_.y1; });
}

void Flattener::CurveTo(Point a, Point b, Point c) {
    if (!HoldCoordinate(a.x) || !HoldCoordinate(a.y) || !HoldCoordinate(b.x) ||
        !HoldCoordinate(b.y) || !HoldCoordinate(c.x) || !HoldCoordinate(c.y)) {
        out_.valid = false;
        return;
    }
    if (!moved_)
        MoveTo(a);
    if (!open_)
        Begin(current_);
    // Halves the curve until each piece is flat or beyond the focus box; the
    // pieces are kept on a stack, later halves below earlier ones.
    struct Piece {
        Point p[4];
        int depth;
    };
    // Each split takes one piece and adds two, one level deeper, so at most kMaxCurveDepth + 1
    // pieces wait here.
    Piece stack[kMaxCurveDepth + 2];
    int top = 0;
    stack[top++] = {{current_, a, b, c}, 0};
    const double limit = 16 * tolerance_ * tolerance_;
    while (top > 0) {
        const Piece piece = stack[--top];
        const Point* q = piece.p;
        const double ux = 3 * q[1].x - 2 * q[0].x - q[3].x;
        const double uy = 3 * q[1].y - 2 * q[0].y - q[3].y;
        const double vx = 3 * q[2].x - q[0].x - 2 * q[3].x;
        const double vy = 3 * q[2].y - q[0].y - 2 * q[3].y;
        // Bounds 16 times the squared distance between curve and chord. For (0,0), (1,1), (2,1),
        // (3,0) it gives 9, a distance of 0.75, which is the curve's true height.
        const double flat = std::max(ux * ux, vx * vx) + std::max(uy * uy, vy * vy);
        // Once the point budget is spent, the remaining pieces become chords, so the curve still
        // ends at c.
        if (piece.depth >= kMaxCurveDepth || !(flat > limit) || Beyond(q) ||
            curvePoints_ >= kMaxCurvePoints) {
            Add(q[3]);
            ++curvePoints_;
            continue;
        }
        auto mid = [](Point u, Point v) { return Point{(u.x + v.x) / 2, (u.y + v.y) / 2}; };
        const Point ab = mid(q[0], q[1]), bc = mid(q[1], q[2]), cd = mid(q[2], q[3]);
        const Point abc = mid(ab, bc), bcd = mid(bc, cd), m = mid(abc, bcd);
        stack[top++] = {{m, bcd, cd, q[3]}, piece.depth + 1};
        stack[top++] = {{q[0], ab, abc, m}, piece.depth + 1};
    }
    current_ = c;
}

void Flattener::Close() {
    if (open_) {
        EndFigure(true);
    } else if (moved_) {
        // A move and a close: a segment that goes nowhere.
        Begin(current_);
        segment_ = true;
        EndFigure(true);
    }
    // moved_ stays set, so a segment straight after a close opens a new figure at the old start.
    current_ = start_;
}

}  // namespace svgf::raster
