// Pictures of one outline drawn by the coverage rasteriser and by Cairo, and
// their comparison, for the rasteriser's tests.
#pragma once

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <vector>

#include "hostlib/raster/coverage.h"
#include "hostlib/raster/figures.h"
#include "hostlib/raster/solid.h"
#include "hostlib/raster/stroker.h"

namespace svgf::raster::test {

// A path as commands, replayed into Cairo or into a Flattener.
struct Command {
    enum Kind { kMove, kLine, kCurve, kClose } kind;
    // A move and a line read only a. A curve takes a and b as its control points and c as its end,
    // and a close reads no point.
    Point a{}, b{}, c{};
};
using Path = std::vector<Command>;

inline void Replay(const Path& path, cairo_t* cr) {
    for (const Command& c : path) {
        switch (c.kind) {
            case Command::kMove:
                cairo_move_to(cr, c.a.x, c.a.y);
                break;
            case Command::kLine:
                cairo_line_to(cr, c.a.x, c.a.y);
                break;
            case Command::kCurve:
                cairo_curve_to(cr, c.a.x, c.a.y, c.b.x, c.b.y, c.c.x, c.c.y);
                break;
            case Command::kClose:
                cairo_close_path(cr);
                break;
        }
    }
}

inline void Replay(const Path& path, Flattener& f) {
    for (const Command& c : path) {
        switch (c.kind) {
            case Command::kMove:
                f.MoveTo(c.a);
                break;
            case Command::kLine:
                f.LineTo(c.a);
                break;
            case Command::kCurve:
                f.CurveTo(c.a, c.b, c.c);
                break;
            case Command::kClose:
                f.Close();
                break;
        }
    }
    // The callers build their polygon from the figures only after this call. The Cairo overload
    // has no such step, since Cairo fills or strokes the path as it stands.
    f.Finish();
}

// An ARGB32 picture, transparent to start with.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
    // The cast widens w first, so the product is taken in size_t and not in int.
    Picture(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, 0) {}
    // Rows lie end to end without padding. Neither x nor y is checked against the size.
    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    std::uint8_t* Bytes() { return reinterpret_cast<std::uint8_t*>(pixels.data()); }
    // Borrows the pixels, so the picture must outlive the target. The stride is in bytes: a width
    // of 100 gives 400.
    PixelTarget Target() { return {Bytes(), static_cast<std::ptrdiff_t>(width) * 4, 0, 0, false}; }
};

// Draws into the picture with Cairo, opaque black unless `setup` says else.
inline void DrawWithCairo(Picture& p, const std::function<void(cairo_t*)>& draw) {
    // Cairo draws straight into the picture's own memory, so the surface must be gone before the
    // picture is. Four bytes a pixel with no padding is also the stride Cairo asks for in this
    // format.
    cairo_surface_t* s = cairo_image_surface_create_for_data(p.Bytes(), CAIRO_FORMAT_ARGB32,
                                                             p.width, p.height, p.width * 4);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 0, 0, 0);
    draw(cr);
    cairo_destroy(cr);
    // Cairo may hold drawing back until a flush, and the tests then read the pixels directly.
    cairo_surface_flush(s);
    cairo_surface_destroy(s);
}

inline void CairoFill(Picture& p, const Path& path, FillRule rule) {
    DrawWithCairo(p, [&](cairo_t* cr) {
        Replay(path, cr);
        cairo_set_fill_rule(
            cr, rule == FillRule::kEvenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
        cairo_fill(cr);
    });
}

inline cairo_line_cap_t CairoCap(Cap c) {
    return c == Cap::kButt    ? CAIRO_LINE_CAP_BUTT
           : c == Cap::kRound ? CAIRO_LINE_CAP_ROUND
                              : CAIRO_LINE_CAP_SQUARE;
}
inline cairo_line_join_t CairoJoin(Join j) {
    return j == Join::kMiter   ? CAIRO_LINE_JOIN_MITER
           : j == Join::kRound ? CAIRO_LINE_JOIN_ROUND
                               : CAIRO_LINE_JOIN_BEVEL;
}

inline void CairoStroke(Picture& p, const Path& path, const StrokeStyle& s) {
    DrawWithCairo(p, [&](cairo_t* cr) {
        Replay(path, cr);
        // Cairo reads the pen settings when it strokes, so they can be set after the path.
        cairo_set_line_width(cr, s.width);
        cairo_set_line_cap(cr, CairoCap(s.cap));
        cairo_set_line_join(cr, CairoJoin(s.join));
        cairo_set_miter_limit(cr, s.miterLimit);
        // An empty list passes a count of 0, which turns dashing off in Cairo.
        cairo_set_dash(cr, s.dashes.data(), static_cast<int>(s.dashes.size()), s.dashOffset);
        cairo_stroke(cr);
    });
}

inline Rect Whole(const Picture& p) {
    return {0, 0, static_cast<double>(p.width), static_cast<double>(p.height)};
}

inline PixelBox Box(const Picture& p) {
    return {0, 0, p.width, p.height};
}

// Cairo's tolerance, in device pixels.
constexpr double kTolerance = 0.1;

inline void OurFill(Picture& p, const Path& path, FillRule rule,
                    SolidColour colour = MakeSolidColour(0, 0, 0, 1)) {
    // The path is flattened into figures, these become polygon edges, and the rasteriser turns the
    // finished polygon into spans for the sink. Each stage reads what the one before has
    // completed, so the order is fixed.
    Figures figures;
    Flattener f(figures, kTolerance, Whole(p));
    Replay(path, f);
    Polygon polygon;
    polygon.AddFigures(figures);
    polygon.Finish();
    CoverageRasteriser r;
    SolidSink sink(p.Target(), colour);
    r.Fill(polygon, rule, Box(p), sink);
}

inline void OurStroke(Picture& p, const Path& path, const StrokeStyle& s) {
    Figures figures;
    Rect focus = Whole(p);
    // Ink can land in the picture from an outline outside it, so the focus grows by more than a
    // stroke can reach. A miter tip lies at most half the width times the limit from its vertex:
    // width 12 with limit 4 reaches 24, and the margin is 48. The floor of 1.5 covers square caps
    // when the limit is small.
    const double reach = s.width * std::max(1.5, s.miterLimit);
    focus = {focus.x0 - reach, focus.y0 - reach, focus.x1 + reach, focus.y1 + reach};
    Flattener f(figures, kTolerance, focus);
    Replay(path, f);
    Polygon polygon;
    StrokeFigures(figures, s, kTolerance, polygon);
    polygon.Finish();
    CoverageRasteriser r;
    SolidSink sink(p.Target(), MakeSolidColour(0, 0, 0, 1));
    // Pieces of a stroke overlap at joins and crossings. The nonzero rule keeps such places
    // painted, where even-odd could leave holes.
    r.Fill(polygon, FillRule::kNonZero, Box(p), sink);
}

struct Difference {
    double mean = 0;   // mean absolute difference of the alpha byte, 0 to 255
    double share = 0;  // share of pixels whose alpha differs by more than 64
};

// Both pictures must have the same size, as one index runs through both. Empty pictures give 0 /
// 0, a NaN, which Within turns down.
inline Difference Compare(const Picture& a, const Picture& b) {
    Difference d;
    std::uint64_t sum = 0, over = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        // The alphas become signed before the subtraction: 10 against 200 gives 190 and does not
        // wrap round.
        const int delta = std::abs(int(a.pixels[i] >> 24) - int(b.pixels[i] >> 24));
        sum += static_cast<std::uint64_t>(delta);
        over += delta > 64;
    }
    d.mean = double(sum) / double(a.pixels.size());
    d.share = double(over) / double(a.pixels.size());
    return d;
}

// The render tolerance of the reference pictures.
constexpr double kMaxMean = 1.5;
// On 100 by 100 pixels this allows 80 pixels over the threshold. The mean allows a sum of 15000,
// so 59 pixels that are fully wrong (15045) already fail by the mean.
constexpr double kMaxShare = 0.008;

inline bool Within(const Difference& d) {
    return d.mean <= kMaxMean && d.share <= kMaxShare;
}

inline Path Polyline(const std::vector<Point>& pts, bool close) {
    Path p;
    for (std::size_t i = 0; i < pts.size(); ++i)
        p.push_back({i == 0 ? Command::kMove : Command::kLine, pts[i]});
    // The start point is not repeated; the close command alone makes the outline a ring with a
    // join at its start.
    if (close)
        p.push_back({Command::kClose});
    return p;
}

// A circle of four cubic curves.
inline Path Circle(Point c, double r) {
    // With this handle length the middle of each quarter curve lies on the circle. A radius of 35
    // gives handles of about 19.33.
    const double k = 0.5522847498 * r;
    return {{Command::kMove, {c.x + r, c.y}},
            {Command::kCurve, {c.x + r, c.y + k}, {c.x + k, c.y + r}, {c.x, c.y + r}},
            {Command::kCurve, {c.x - k, c.y + r}, {c.x - r, c.y + k}, {c.x - r, c.y}},
            {Command::kCurve, {c.x - r, c.y - k}, {c.x - k, c.y - r}, {c.x, c.y - r}},
            {Command::kCurve, {c.x + k, c.y - r}, {c.x + r, c.y - k}, {c.x + r, c.y}},
            {Command::kClose}};
}

}  // namespace svgf::raster::test
