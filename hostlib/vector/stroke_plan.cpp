/*
 * Measures outlines to decide on dashing, and feeds the useful part of an outline to Cairo. Both
 * sinks map each point first and keep the last mapped point, so lengths and culling are in device
 * pixels. A LengthSink total goes to KeepsDashes, while CullingSink needs the closed flags of the
 * same walk before it starts.
 */
#include "hostlib/vector/stroke_plan.h"

#include <algorithm>
#include <cmath>

#include "hostlib/vector/vk_limits.h"

namespace svgf::vk {

namespace {

double Distance(Pt a, Pt b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

}  // namespace

void LengthSink::Move(Pt p) {
    start = last = map.Apply(p);
}

void LengthSink::Line(Pt p) {
    const Pt q = map.Apply(p);
    length += Distance(last, q);
    last = q;
}

void LengthSink::Curve(Pt a, Pt b, Pt c) {
    const Pt p = map.Apply(a), q = map.Apply(b), r = map.Apply(c);
    length += Distance(last, p) + Distance(p, q) + Distance(q, r);
    last = r;
}

// Returning to the start makes a segment that follows the close measure from there.
void LengthSink::Close() {
    length += Distance(last, start);
    last = start;
}

double DashCount(double length, std::span<const double> pattern) {
    double period = 0;
    for (double d : pattern)
        period += d;
    // Written as a negation so that a NaN period also counts as no pattern.
    if (pattern.empty() || !(period > 0))
        return 0;
    if (!std::isfinite(length))
        return HUGE_VAL;
    // With length 25 and pattern {4, 2} the period is 6, so 5 periods are begun and the result is
    // 10.
    return std::ceil(std::max(0.0, length) / period) * static_cast<double>(pattern.size());
}

bool KeepsDashes(double length, std::span<const double> pattern) {
    return DashCount(length, pattern) <= static_cast<double>(kMaxStrokeDashes);
}

// A curve lies within the box of its control points, so testing those cannot lose a visible part.
// Touching the edge of `keep_` counts as reaching it.
bool CullingSink::Reaches(std::initializer_list<Pt> points) const {
    double x0 = HUGE_VAL, y0 = HUGE_VAL, x1 = -HUGE_VAL, y1 = -HUGE_VAL;
    for (Pt p : points) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    // A point that is not finite is kept: Cairo decides what it paints.
    if (!(x0 <= x1 && y0 <= y1))
        return true;
    return x1 >= keep_.x0 && x0 <= keep_.x1 && y1 >= keep_.y0 && y0 <= keep_.y1;
}

void CullingSink::Emit() {
    if (!emitted_)
        cairo_move_to(cr_, last_.x, last_.y);
    emitted_ = true;
}

void CullingSink::Begin() {
    start_ = last_;
    // Figures are matched to flags by position, so both walks must deliver the same calls. A
    // figure beyond the list counts as open.
    whole_ = figure_ < closed_.size() && closed_[figure_];
    ++figure_;
    emitted_ = afterClose_ = false;
}

void CullingSink::Continue() {
    if (afterClose_) {
        // Cairo's current point is the start of the closed figure already.
        const bool at = emitted_;
        Begin();
        emitted_ = at;
    }
}

void CullingSink::Move(Pt p) {
    last_ = map_.Apply(p);
    Begin();
}

void CullingSink::Line(Pt p) {
    Continue();
    const Pt q = map_.Apply(p);
    if (whole_ || Reaches({last_, q})) {
        Emit();
        cairo_line_to(cr_, q.x, q.y);
        ++kept_;
    } else {
        // The gap leaves Cairo's point behind; the next kept segment therefore begins with a move.
        emitted_ = false;
    }
    last_ = q;
}

void CullingSink::Curve(Pt a, Pt b, Pt c) {
    Continue();
    const Pt p = map_.Apply(a), q = map_.Apply(b), r = map_.Apply(c);
    if (whole_ || Reaches({last_, p, q, r})) {
        Emit();
        cairo_curve_to(cr_, p.x, p.y, q.x, q.y, r.x, r.y);
        ++kept_;
    } else {
        emitted_ = false;
    }
    last_ = r;
}

void CullingSink::Close() {
    // Only a figure passed on whole is closed here; an open one never is.
    if (whole_ && !afterClose_) {
        Emit();
        cairo_close_path(cr_);
        ++kept_;
    } else if (whole_) {
        // A repeated close adds no segment and is not counted.
        cairo_close_path(cr_);
    }
    last_ = start_;
    afterClose_ = true;
}

}  // namespace svgf::vk
