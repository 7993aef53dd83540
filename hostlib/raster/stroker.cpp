#include "hostlib/raster/stroker.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "hostlib/raster/raster_limits.h"

namespace svgf::raster {
namespace {

Point Add(Point a, Point b) {
    return {a.x + b.x, a.y + b.y};
}
Point Sub(Point a, Point b) {
    return {a.x - b.x, a.y - b.y};
}
Point Scale(Point a, double k) {
    return {a.x * k, a.y * k};
}
bool Same(Point a, Point b) {
    return a.x == b.x && a.y == b.y;
}

// The unit direction from a to b; (1, 0) for a segment that goes nowhere.
Point Direction(Point a, Point b) {
    const Point d = Sub(b, a);
    const double length = std::sqrt(d.x * d.x + d.y * d.y);
    if (!(length > 0) || !std::isfinite(length))
        return {1, 0};
    return Scale(d, 1 / length);
}

// Every contour a stroke makes turns the same way, so that where pieces of
// one stroke overlap the non-zero rule keeps their union.
class Contour {
  public:
    explicit Contour(Polygon& out) : out_(out) {}
    void Start(Point p) {
        first_ = last_ = p;
        open_ = true;
    }
    // Draws to p, along `line` when given; the first point of a contour not
    // started yet.
    void To(Point p, const EdgeLine& line = {}) {
        if (!open_) {
            Start(p);
            return;
        }
        out_.AddLine(last_, p, line);
        last_ = p;
    }
    void End(const EdgeLine& line = {}) {
        if (open_)
            out_.AddLine(last_, first_, line);
        open_ = false;
    }

  private:
    Polygon& out_;
    Point first_, last_;
    bool open_ = false;
};

class Stroker {
  public:
    Stroker(const StrokeStyle& style, double tolerance, Polygon& out)
        : style_(style), half_(style.width / 2), tolerance_(std::max(tolerance, 1e-3)), out_(out) {}

    void Open(const Point* p, std::size_t n, Point dotDirection);
    void Closed(const Point* p, std::size_t n);
    void Dot(Point centre, Point direction);

  private:
    Point Normal(Point d) const { return {-d.y * half_, d.x * half_}; }
    int ArcSteps(double angle) const;
    void Arc(Contour& c, Point centre, double from, double sweep, Point end) const;
    // The offset line of the segment from q in direction d on this side.
    EdgeLine OffsetLine(Point q, Point d) const { return EdgeLine::Through(Add(q, Normal(d)), d); }
    void Join(Contour& c, Point p, Point d1, Point d2, double l1, double l2) const;
    void CapAt(Contour& c, Point p, Point d) const;
    void Side(Contour& c, const std::vector<Point>& q, bool closed);
    void Directions(bool closed);

    const StrokeStyle& style_;
    double half_;
    double tolerance_;
    Polygon& out_;
    std::vector<Point> points_, dirs_;
    std::vector<double> lengths_;
};

int Stroker::ArcSteps(double angle) const {
    const double step =
        half_ > tolerance_ ? 2 * std::acos(1 - tolerance_ / half_) : std::numbers::pi / 2;
    const double n = std::ceil(std::fabs(angle) / std::max(step, 1e-3));
    return static_cast<int>(std::clamp(n, 1.0, static_cast<double>(kMaxArcSteps)));
}

void Stroker::Arc(Contour& c, Point centre, double from, double sweep, Point end) const {
    const int n = ArcSteps(sweep);
    for (int i = 1; i < n; ++i) {
        const double a = from + sweep * i / n;
        c.To({centre.x + half_ * std::cos(a), centre.y + half_ * std::sin(a)});
    }
    c.To(end);
}

// The join at vertex p of the segments before (direction d1, length l1) and
// after it (d2, l2): from wherever the contour stands on the first
// segment's offset line to a point on the second's. Where the two offset
// lines meet within both segments' halves (the inner side of a gentle turn)
// or at a miter within its limit, that one point is all the contour needs:
// the offset segments' own ends lie on the lines through it.
void Stroker::Join(Contour& c, Point p, Point d1, Point d2, double l1, double l2) const {
    const Point n1 = Normal(d1), n2 = Normal(d2);
    const double cross = d1.x * d2.y - d1.y * d2.x;
    const double dot = d1.x * d2.x + d1.y * d2.y;
    const Point start = Add(p, n1), end = Add(p, n2);
    // The contour reaches the join along the first segment's offset line.
    const EdgeLine along = EdgeLine::Through(start, d1);
    if (cross > 0) {
        // The inner side. The offset lines meet half_ * tan(turn / 2) before
        // the vertex on both segments.
        if (1 + dot > 1e-9) {
            const double back = half_ * cross / (1 + dot);
            if (back <= l1 / 2 && back <= l2 / 2) {
                c.To(Add(p, Scale(Add(n1, n2), 1 / (1 + dot))), along);
                return;
            }
        }
        // Otherwise through the vertex, which keeps the outline whole under
        // the non-zero rule however sharp the turn.
        c.To(start, along);
        c.To(p);
        c.To(end);
        return;
    }
    if (std::fabs(cross) < 1e-12 && dot > 0) {
        c.To(end, along);
        return;
    }
    switch (style_.join) {
        case Join::kBevel:
            break;
        case Join::kMiter:
            // The miter's length over the width is 1 / sin(half the angle
            // between the segments), that is 1 / sqrt((1 + cos turn) / 2).
            if (dot > -1 + 1e-12 && 2 / (1 + dot) <= style_.miterLimit * style_.miterLimit) {
                c.To(Add(p, Scale(Add(n1, n2), 1 / (1 + dot))), along);
                return;
            }
            break;
        case Join::kRound: {
            c.To(start, along);
            const double sweep = -std::fabs(std::atan2(cross, dot));
            Arc(c, p, std::atan2(n1.y, n1.x), sweep, end);
            return;
        }
    }
    c.To(start, along);
    c.To(end);
}

// The cap at the end p of a side going in direction d: from p + normal(d)
// round to p - normal(d).
void Stroker::CapAt(Contour& c, Point p, Point d) const {
    const Point n = Normal(d);
    const Point end = Sub(p, n);
    switch (style_.cap) {
        case Cap::kButt:
            break;
        case Cap::kSquare: {
            const Point ahead = Scale(d, half_);
            c.To(Add(Add(p, n), ahead));
            c.To(Add(end, ahead));
            break;
        }
        case Cap::kRound:
            Arc(c, p, std::atan2(n.y, n.x), -std::numbers::pi, end);
            return;
    }
    c.To(end);
}

// The directions and lengths of the segments between points_ (closed: and
// from the last back to the first).
void Stroker::Directions(bool closed) {
    dirs_.clear();
    lengths_.clear();
    const std::size_t n = points_.size();
    for (std::size_t i = 0; i + 1 < n || (closed && i < n); ++i) {
        const Point a = points_[i], b = points_[(i + 1) % n];
        const Point d = Sub(b, a);
        const double length = std::sqrt(d.x * d.x + d.y * d.y);
        if (!(length > 0) || !std::isfinite(length)) {
            dirs_.push_back({1, 0});
            lengths_.push_back(0);
        } else {
            dirs_.push_back(Scale(d, 1 / length));
            lengths_.push_back(length);
        }
    }
}

// One offset side along points q with the segments of dirs_ and lengths_;
// the contour stands on the first segment's offset line. A closed side
// begins with the join at q[0], so that it closes on the point that join
// began with.
void Stroker::Side(Contour& c, const std::vector<Point>& q, bool closed) {
    const std::size_t segments = dirs_.size();
    if (closed)
        Join(c, q[0], dirs_[segments - 1], dirs_[0], lengths_[segments - 1], lengths_[0]);
    for (std::size_t i = 0; i < segments; ++i) {
        const Point to = q[(i + 1) % q.size()];
        if (i + 1 < segments)
            Join(c, to, dirs_[i], dirs_[i + 1], lengths_[i], lengths_[i + 1]);
        else if (!closed)
            c.To(Add(to, Normal(dirs_[i])), OffsetLine(to, dirs_[i]));
    }
    if (closed)
        c.End(OffsetLine(q[0], dirs_[segments - 1]));
}

void Stroker::Open(const Point* p, std::size_t n, Point dotDirection) {
    points_.clear();
    for (std::size_t i = 0; i < n; ++i)
        if (points_.empty() || !Same(points_.back(), p[i]))
            points_.push_back(p[i]);
    if (points_.size() < 2) {
        if (!points_.empty())
            Dot(points_[0], dotDirection);
        return;
    }
    Directions(false);
    Contour c(out_);
    c.Start(Add(points_[0], Normal(dirs_[0])));
    Side(c, points_, false);
    CapAt(c, points_.back(), dirs_.back());
    std::reverse(points_.begin(), points_.end());
    std::reverse(dirs_.begin(), dirs_.end());
    std::reverse(lengths_.begin(), lengths_.end());
    for (Point& d : dirs_)
        d = Scale(d, -1);
    Side(c, points_, false);
    CapAt(c, points_.back(), dirs_.back());
    c.End();
}

void Stroker::Closed(const Point* p, std::size_t n) {
    points_.clear();
    for (std::size_t i = 0; i < n; ++i)
        if (points_.empty() || !Same(points_.back(), p[i]))
            points_.push_back(p[i]);
    while (points_.size() > 1 && Same(points_.back(), points_.front()))
        points_.pop_back();
    if (points_.size() < 2) {
        if (!points_.empty())
            Dot(points_[0], {1, 0});
        return;
    }
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1)
            std::reverse(points_.begin(), points_.end());
        Directions(true);
        Contour c(out_);
        Side(c, points_, true);
    }
}

// What a segment of no length draws: a disc for round caps, a square along
// its direction for square ones, nothing for butt caps.
void Stroker::Dot(Point centre, Point d) {
    if (style_.cap == Cap::kButt)
        return;
    Contour c(out_);
    const Point n = Normal(d);
    if (style_.cap == Cap::kSquare) {
        const Point a = Scale(d, half_);
        // Turning as the strokes' contours turn.
        c.Start(Sub(Add(centre, n), a));
        c.To(Add(Add(centre, n), a));
        c.To(Sub(Add(centre, a), n));
        c.To(Sub(Sub(centre, a), n));
        c.End();
        return;
    }
    const Point start = Add(centre, n);
    c.Start(start);
    const double from = std::atan2(n.y, n.x);
    Arc(c, centre, from, -std::numbers::pi, Sub(centre, n));
    Arc(c, centre, from - std::numbers::pi, -std::numbers::pi, start);
    c.End();
}

// Cuts figures into their dashes: each dash an open run of points, with the
// direction of the segment it lies on for one of no length.
class Dasher {
  public:
    explicit Dasher(const StrokeStyle& style) {
        pattern_ = style.dashes;
        if (pattern_.size() % 2 == 1)
            pattern_.insert(pattern_.end(), style.dashes.begin(), style.dashes.end());
        for (double& v : pattern_)
            v = std::isfinite(v) ? std::max(v, 0.0) : 0.0;
        for (double v : pattern_)
            period_ += v;
        offset_ = std::isfinite(style.dashOffset) ? style.dashOffset : 0.0;
    }
    bool Usable() const { return period_ > 0 && std::isfinite(period_); }

    struct Piece {
        std::size_t start = 0, count = 0;
        Point direction{1, 0};
    };
    std::vector<Point> points;
    std::vector<Piece> pieces;
    bool overflow = false;

    // Cuts one figure; `closed` adds the closing segment. Returns whether the
    // figure stayed one whole dash (then nothing is added).
    bool Cut(const Point* p, std::size_t n, bool closed);

  private:
    void Reset() {
        double off = std::fmod(offset_, period_);
        if (off < 0)
            off += period_;
        index_ = 0;
        for (std::size_t guard = 0; guard < 2 * pattern_.size() && off >= pattern_[index_];
             ++guard) {
            off -= pattern_[index_];
            index_ = (index_ + 1) % pattern_.size();
        }
        remaining_ = std::max(0.0, pattern_[index_] - off);
        on_ = index_ % 2 == 0;
    }
    void Begin(Point at, Point d) {
        pieces.push_back({points.size(), 1, d});
        points.push_back(at);
    }
    void Extend(Point at) {
        points.push_back(at);
        ++pieces.back().count;
    }

    std::vector<double> pattern_;
    double period_ = 0, offset_ = 0;
    std::size_t index_ = 0;
    double remaining_ = 0;
    bool on_ = true;
    std::size_t made_ = 0;  // dashes of the whole stroke so far
};

bool Dasher::Cut(const Point* p, std::size_t n, bool closed) {
    Reset();
    points.clear();
    pieces.clear();
    const bool startsOn = on_;
    const std::size_t firstPiece = 0;
    bool toggled = false;
    const std::size_t segments = closed ? n : n - 1;
    if (on_)
        Begin(p[0], Direction(p[0], p[n > 1 ? 1 : 0]));
    for (std::size_t i = 0; i < segments && !overflow; ++i) {
        const Point a = p[i], b = p[(i + 1) % n];
        const double length = std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y));
        if (!(length > 0))
            continue;
        const Point d = Scale(Sub(b, a), 1 / length);
        double pos = 0;
        while (true) {
            const double left = length - pos;
            if (remaining_ > left) {
                remaining_ -= left;
                if (on_)
                    Extend(b);
                break;
            }
            pos += remaining_;
            const Point at = pos >= length ? b : Add(a, Scale(d, pos));
            if (on_)
                Extend(at);
            else
                Begin(at, d);
            toggled = true;
            on_ = !on_;
            index_ = (index_ + 1) % pattern_.size();
            remaining_ = pattern_[index_];
            if (++made_ > kMaxDashPieces) {
                overflow = true;
                break;
            }
        }
    }
    if (!toggled && startsOn)
        return true;
    if (closed && startsOn && on_ && pieces.size() - firstPiece >= 2) {
        // The figure ends inside the dash it began with: one dash across the
        // start, the last piece followed by the first.
        const Piece head = pieces[firstPiece];
        Piece& tail = pieces.back();
        for (std::size_t k = 1; k < head.count; ++k) {
            points.push_back(points[head.start + k]);
            ++tail.count;
        }
        pieces[firstPiece].count = 0;
    }
    return false;
}

}  // namespace

namespace {

// Strokes runs of points, dropping the segments whose stroke cannot reach
// rows [top, bottom): what is left of an open run is cut into runs of its
// own (their new ends lie a whole reach away from the rows, so their caps
// never show there), a closed one stays whole when every segment is kept.
class RowCuller {
  public:
    RowCuller(Stroker& stroker, double top, double bottom, double reach)
        : stroker_(stroker), top_(top - reach), bottom_(bottom + reach) {}

    bool Keeps(Point a, Point b) const {
        return std::min(a.y, b.y) < bottom_ && std::max(a.y, b.y) > top_;
    }

    void Open(const Point* p, std::size_t n, Point dotDirection) {
        std::size_t from = 0;
        bool any = false;
        for (std::size_t i = 0; i + 1 < n; ++i) {
            if (Keeps(p[i], p[i + 1])) {
                if (!any)
                    from = i;
                any = true;
                continue;
            }
            if (any)
                stroker_.Open(p + from, i + 1 - from, dotDirection);
            any = false;
        }
        if (any)
            stroker_.Open(p + from, n - from, dotDirection);
        else if (n == 1 || AllSame(p, n))
            if (Keeps(p[0], p[0]))
                stroker_.Open(p, n, dotDirection);
    }

    void Closed(const Point* p, std::size_t n) {
        std::size_t dropped = n;  // a dropped segment, the closing one being n - 1
        for (std::size_t i = 0; i < n; ++i)
            if (!Keeps(p[i], p[(i + 1) % n])) {
                dropped = i;
                break;
            }
        if (dropped == n) {
            stroker_.Closed(p, n);
            return;
        }
        // The loop opened after the dropped segment, once round.
        run_.clear();
        for (std::size_t k = 1; k <= n; ++k)
            run_.push_back(p[(dropped + k) % n]);
        Open(run_.data(), run_.size(), {1, 0});
    }

  private:
    static bool AllSame(const Point* p, std::size_t n) {
        for (std::size_t i = 1; i < n; ++i)
            if (!Same(p[i], p[0]))
                return false;
        return true;
    }

    Stroker& stroker_;
    double top_, bottom_;
    std::vector<Point> run_;
};

}  // namespace

void StrokeFigures(const Figures& figures, const StrokeStyle& style, double tolerance, Polygon& out,
                   double top, double bottom) {
    if (!figures.valid || !(style.width > 0) || !std::isfinite(style.width))
        return;
    Stroker stroker(style, tolerance, out);
    // How far a stroke reaches from its outline: a miter's tip or a square
    // cap's corner, and a pixel for the coverage of the edge.
    const double limit = std::isnan(style.miterLimit) ? 1.0 : style.miterLimit;
    const double reach = style.width / 2 * std::max({1.0, std::numbers::sqrt2, limit}) + 1;
    RowCuller culler(stroker, top, bottom, reach);
    Dasher dasher(style);
    const bool dashed = !style.dashes.empty() && dasher.Usable();
    for (std::size_t k = 0; k < figures.figures.size(); ++k) {
        const Figure& f = figures.figures[k];
        const Point* p = figures.points.data() + f.start;
        if (f.count == 0)
            continue;
        if (f.count == 1) {
            if (figures.degenerate[k] && culler.Keeps(p[0], p[0]))
                stroker.Dot(p[0], {1, 0});
            continue;
        }
        if (dashed && !dasher.overflow && !dasher.Cut(p, f.count, f.closed)) {
            for (const Dasher::Piece& piece : dasher.pieces)
                if (piece.count > 0)
                    culler.Open(dasher.points.data() + piece.start, piece.count, piece.direction);
            continue;
        }
        if (f.closed)
            culler.Closed(p, f.count);
        else
            culler.Open(p, f.count, {1, 0});
    }
}

}  // namespace svgf::raster
