// Saving a drawing of 200,000 mixed objects as SVG: the writer (from the
// vector kernel's records to the file) against Cairo's SVG surface drawing
// the same shapes. Reported: output bytes per second and time per object.
#include <benchmark/benchmark.h>
#include <cairo-svg.h>
#include <cairo.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "host/vector_kernel.h"
#include "writer/save_driver.h"

namespace svgf {
namespace {

// Also the divisor of the per-object time in Report, so the drawing has to hold exactly this many.
constexpr int kObjects = 200000;
constexpr double kWidth = 800, kHeight = 800;  // below 870: the writer's scale is 1

// Takes y as given, so callers pass it already negated for the kernel's upward axis.
VkPoint Pt(double x, double y) {
    return VkPoint{x, y, 0.0, {}};
}

PenRecord Pen(std::int32_t style, std::int32_t width, std::uint32_t colour) {
    PenRecord pen{};
    pen.size = sizeof pen;
    pen.style = style;
    pen.width = width;
    pen.colour = colour;
    return pen;
}

BrushRecord Brush(std::int32_t style, std::uint32_t colour) {
    BrushRecord brush{};
    brush.size = sizeof brush;
    brush.style = style;
    brush.colour = colour;
    return brush;
}

// Clearing the bytes first zeroes the padding and any field the caller leaves alone. The size and
// type follow vkInitObjectRecord so that its own values for them cannot remain.
template <typename T>
T Record(std::int32_t type) {
    T record;
    std::memset(&record, 0, sizeof record);
    vkInitObjectRecord(&record.header);
    record.header.size = sizeof(T);
    record.header.type = type;
    return record;
}

// One shape as both writers draw it, in document coordinates (y down).
struct Shape {
    // The constructor casts i % 7 to this type, so the number of entries has to match the 7.
    enum Kind { kLine, kRect, kPolyline, kPolygon, kEllipse, kCircle, kPath } kind;
    std::vector<double> xy;           // points; for ellipses and circles the centre
    std::vector<std::uint8_t> kinds;  // paths: kKind* per point
    double rx = 0, ry = 0;
    std::uint32_t stroke = 0, fill = 0;
    int width = 1;
    int dash = 0;  // pen style
    bool filled = false;
    bool evenOdd = false;
};

// A deterministic mix of the kernel's common object types over the page.
class MixedDrawing {
  public:
    // The fixed seed and fixed order of draws give the same drawing on each run. The kernel's
    // objects and the shape list are made from the same values in one pass, which is what makes
    // the two benchmarks comparable.
    MixedDrawing() {
        std::memset(&handle_, 0, sizeof handle_);
        vkInitDrawing(&handle_);
        std::uint32_t seed = 12345;
        auto next = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            // The low bits of a generator like this repeat after short periods, so they are
            // shifted out and 24 bits remain.
            return seed >> 8;
        };
        // Gives steps of range / 100000 from 0 to just under range: a remainder of 50000 with
        // range 60 gives 30.
        auto coord = [&](double range) { return (next() % 100000) / 100000.0 * range; };
        for (int i = 0; i < kObjects; ++i) {
            Shape s;
            s.kind = static_cast<Shape::Kind>(i % 7);
            s.stroke = next() & 0xFFFFFF;
            s.fill = next() & 0xFFFFFF;
            s.width = 1 + static_cast<int>(next() % 4);
            s.dash = static_cast<int>(next() % 5);
            // The origin stays below 740 and each kind reaches less than 60 beyond it, so the
            // geometry stays within the 800 by 800 page.
            const double x = coord(kWidth - 60), y = coord(kHeight - 60);
            switch (s.kind) {
                case Shape::kLine:
                case Shape::kRect:
                    s.xy = {x, y, x + coord(60), y + coord(60)};
                    s.filled = s.kind == Shape::kRect;
                    break;
                case Shape::kPolyline:
                case Shape::kPolygon:
                    for (int k = 0; k < 6; ++k) {
                        s.xy.insert(s.xy.end(), {x + coord(60), y + coord(60)});
                    }
                    s.filled = s.kind == Shape::kPolygon;
                    // Tests bit 3 of the index, which gives the polygons a fixed mix of both
                    // rules: 3 and 17 are non-zero, 10 and 24 even-odd.
                    s.evenOdd = s.filled && (i & 8) != 0;
                    break;
                case Shape::kEllipse:
                case Shape::kCircle:
                    // A centre 30 in from the origin and radii from 1 to just under 30 keep the
                    // outline inside the 60 unit box. No radius is zero, which matters because
                    // DrawShape scales by them.
                    s.xy = {x + 30, y + 30};
                    s.rx = 1 + coord(29);
                    s.ry = s.kind == Shape::kCircle ? s.rx : 1 + coord(29);
                    s.filled = true;
                    break;
                case Shape::kPath:
                    // A move, two curves, a line and a closing line.
                    s.xy = {x, y};
                    s.kinds = {kKindMove};
                    for (int k = 0; k < 6; ++k) {
                        s.xy.insert(s.xy.end(), {x + coord(60), y + coord(60)});
                        s.kinds.push_back(kKindBezier);
                    }
                    // The last point repeats the start, so the closing line ends where the figure
                    // began. That makes 1 + 6 + 2 = 9 points, matched by 9 kinds.
                    s.xy.insert(s.xy.end(), {x + coord(60), y + coord(60), x, y});
                    s.kinds.push_back(kKindLine);
                    s.kinds.push_back(kKindLine | kKindClose);
                    s.filled = true;
                    break;
            }
            // Must come before the move below, which leaves s without its points.
            add(s);
            shapes_.push_back(std::move(s));
        }
        // With y pointing up the page covers -800 to 0, so its bottom edge gives the lower corner.
        const VkPoint lower = Pt(0, -kHeight);
        const VkPoint upper = Pt(kWidth, 0);
        vkSetExtents(&handle_, &lower, &upper);
    }
    ~MixedDrawing() { vkReleaseDrawing(&handle_); }

    VectorHandle* handle() { return &handle_; }
    const std::vector<Shape>& shapes() const { return shapes_; }

  private:
    // The kernel's y axis points up.
    std::vector<VkPoint> points(const Shape& s) const {
        std::vector<VkPoint> out;
        for (std::size_t i = 0; i + 1 < s.xy.size(); i += 2) {
            out.push_back(Pt(s.xy[i], -s.xy[i + 1]));
        }
        return out;
    }

    // Converts one shape to a kernel record. The brush is always solid and s.filled is not read:
    // the kinds left unfilled are the line and the polyline, whose records are given no brush.
    void add(const Shape& s) {
        ObjectHeader reference{};
        const PenRecord pen = Pen(s.dash, s.width, s.stroke);
        const BrushRecord brush = Brush(kBrushSolid, s.fill);
        // Lives until the function returns, so the point pointers in the records stay valid
        // through vkAddObject.
        std::vector<VkPoint> p = points(s);
        switch (s.kind) {
            case Shape::kLine: {
                auto r = Record<LineObject>(kObjLine);
                r.from = p[0], r.to = p[1], r.pen = pen;
                vkAddObject(&handle_, 0, kObjLine, &r, &reference);
                break;
            }
            case Shape::kRect: {
                auto r = Record<RectangleObject>(kObjRectangle);
                r.corner1 = p[0], r.corner2 = p[1], r.pen = pen, r.brush = brush;
                vkAddObject(&handle_, 0, kObjRectangle, &r, &reference);
                break;
            }
            case Shape::kPolyline: {
                auto r = Record<PolylineObject>(kObjPolyline);
                r.points = p.data(), r.count = static_cast<std::int32_t>(p.size()), r.pen = pen;
                vkAddObject(&handle_, 0, kObjPolyline, &r, &reference);
                break;
            }
            case Shape::kPolygon: {
                auto r = Record<PolygonObject>(kObjPolygon);
                r.points = p.data(), r.count = static_cast<std::int32_t>(p.size()), r.pen = pen;
                r.brush = brush;
                r.fillMode = s.evenOdd ? 1 : 2;
                vkAddObject(&handle_, 0, kObjPolygon, &r, &reference);
                break;
            }
            case Shape::kEllipse: {
                auto r = Record<EllipseObject>(kObjEllipse);
                r.centre = p[0], r.rx = s.rx, r.ry = s.ry, r.pen = pen, r.brush = brush;
                vkAddObject(&handle_, 0, kObjEllipse, &r, &reference);
                break;
            }
            case Shape::kCircle: {
                auto r = Record<CircleObject>(kObjCircle);
                r.centre = p[0], r.radius = s.rx, r.pen = pen, r.brush = brush;
                vkAddObject(&handle_, 0, kObjCircle, &r, &reference);
                break;
            }
            case Shape::kPath: {
                auto r = Record<PathObject>(kObjPath);
                // The record takes a pointer to non-const and s is const, so it gets a local copy
                // that lasts through the call.
                std::vector<std::uint8_t> kinds = s.kinds;
                r.points = p.data(), r.count = static_cast<std::int32_t>(p.size());
                r.kinds = kinds.data(), r.pen = pen, r.brush = brush;
                vkAddObject(&handle_, 0, kObjPath, &r, &reference);
                break;
            }
        }
    }

    VectorHandle handle_;
    std::vector<Shape> shapes_;
};

// Built at the first call and shared by both benchmarks, which call it before their timed loops,
// so the construction is not measured.
MixedDrawing& Drawing() {
    static MixedDrawing drawing;
    return drawing;
}

// Prefers the shared memory directory, which on Linux is normally held in RAM, so that disk speed
// weighs less on the timings.
std::string OutputPath(const char* name) {
    const std::filesystem::path shm = "/dev/shm";
    const std::filesystem::path dir =
        std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
    return (dir / name).string();
}

// Has to run after the loop, while the last iteration's file still exists, because it takes the
// size from it and then removes it. A missing file makes file_size throw.
void Report(benchmark::State& state, const std::string& path) {
    const auto bytes = static_cast<double>(std::filesystem::file_size(path));
    // Output in bytes per second (decimal prefixes: "M/s" is MB/s) and seconds
    // per object ("u" is microseconds).
    state.counters["output"] = benchmark::Counter(
        bytes, benchmark::Counter::kIsIterationInvariantRate, benchmark::Counter::kIs1000);
    // The rate is objects per second over the iterations, and inverting it gives seconds per
    // object: 0.2 s per save is 1 microsecond for each of 200,000.
    state.counters["per_object"] = benchmark::Counter(
        kObjects, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["file_MB"] = bytes / 1e6;
    std::filesystem::remove(path);
}

void BM_WriterSave(benchmark::State& state) {
    MixedDrawing& drawing = Drawing();
    const std::string path = OutputPath("svgf-writer-bench.svg");
    for (auto _ : state) {
        // A failure ends the benchmark before Report, so no size is read from a partial file.
        if (SaveDrawing(drawing.handle(), path.c_str(), 0) != kOk) {
            state.SkipWithError("save failed");
            return;
        }
    }
    Report(state, path);
}
BENCHMARK(BM_WriterSave)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The low byte is red: 0x0000FF becomes (1, 0, 0).
void SetColour(cairo_t* cr, std::uint32_t c) {
    cairo_set_source_rgb(cr, (c & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0,
                         ((c >> 16) & 0xFF) / 255.0);
}

// The same pens, fills and outlines as the writer writes them.
void DrawShape(cairo_t* cr, const Shape& s) {
    // Both tables are indexed by s.dash, which has to be 0 to 4. Unused slots in a row are zero
    // and the count hides them from cairo: style 3 passes 5 3 2 3 with count 4, and count 0 turns
    // dashing off.
    static const double kDashes[][6] = {{}, {5, 5}, {2, 2}, {5, 3, 2, 3}, {5, 3, 2, 3, 2, 3}};
    static const int kDashCounts[] = {0, 2, 2, 4, 6};
    const std::vector<double>& p = s.xy;
    // cairo_arc draws a line from the current point if there is one, so the path has to be empty
    // before a circle or ellipse.
    cairo_new_path(cr);
    switch (s.kind) {
        case Shape::kLine:
            cairo_move_to(cr, p[0], p[1]);
            cairo_line_to(cr, p[2], p[3]);
            break;
        case Shape::kRect:
            cairo_rectangle(cr, std::min(p[0], p[2]), std::min(p[1], p[3]), std::fabs(p[2] - p[0]),
                            std::fabs(p[3] - p[1]));
            break;
        case Shape::kPolyline:
        case Shape::kPolygon:
            cairo_move_to(cr, p[0], p[1]);
            for (std::size_t i = 2; i + 1 < p.size(); i += 2) {
                cairo_line_to(cr, p[i], p[i + 1]);
            }
            if (s.kind == Shape::kPolygon) {
                cairo_close_path(cr);
            }
            break;
        case Shape::kEllipse:
            // An arc of radius 1 is stretched to rx and ry. The restore comes before the stroke,
            // so the pen keeps an even width instead of being stretched too.
            cairo_save(cr);
            cairo_translate(cr, p[0], p[1]);
            cairo_scale(cr, s.rx, s.ry);
            cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
            cairo_restore(cr);
            break;
        case Shape::kCircle:
            cairo_arc(cr, p[0], p[1], s.rx, 0, 2 * std::numbers::pi);
            break;
        case Shape::kPath:
            // A curve uses three points and the others one, so i goes 0, 1, 4, 7, 8, 9 for the
            // generated paths.
            for (std::size_t i = 0; i < s.kinds.size();) {
                const double x = p[2 * i], y = p[2 * i + 1];
                switch (s.kinds[i] & 6) {
                    case kKindMove:
                        cairo_move_to(cr, x, y);
                        ++i;
                        break;
                    case kKindBezier:
                        cairo_curve_to(cr, x, y, p[2 * i + 2], p[2 * i + 3], p[2 * i + 4],
                                       p[2 * i + 5]);
                        i += 3;
                        break;
                    default:
                        cairo_line_to(cr, x, y);
                        if (s.kinds[i] & kKindClose) {
                            cairo_close_path(cr);
                        }
                        ++i;
                        break;
                }
            }
            break;
    }
    if (s.filled) {
        SetColour(cr, s.fill);
        cairo_set_fill_rule(cr, s.evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
        // The path is kept for the stroke below, which is painted over the fill so that the full
        // outline width shows.
        cairo_fill_preserve(cr);
    }
    SetColour(cr, s.stroke);
    cairo_set_line_width(cr, s.width);
    cairo_set_dash(cr, kDashes[s.dash], kDashCounts[s.dash], 0);
    cairo_stroke(cr);
}

void BM_CairoSvgSurface(benchmark::State& state) {
    const std::vector<Shape>& shapes = Drawing().shapes();
    const std::string path = OutputPath("svgf-cairo-bench.svg");
    for (auto _ : state) {
        cairo_surface_t* surface = cairo_svg_surface_create(path.c_str(), kWidth, kHeight);
        // The version has to be chosen before anything is drawn on the surface.
        cairo_svg_surface_restrict_to_version(surface, CAIRO_SVG_VERSION_1_1);
        cairo_t* cr = cairo_create(surface);
        for (const Shape& s : shapes) {
            DrawShape(cr, s);
        }
        cairo_destroy(cr);
        // Finishing writes out what is still pending, so it belongs to the timed work, and the
        // status is read after it to catch write errors. The surface has to live until then.
        cairo_surface_finish(surface);
        const cairo_status_t status = cairo_surface_status(surface);
        cairo_surface_destroy(surface);
        if (status != CAIRO_STATUS_SUCCESS) {
            state.SkipWithError("cairo failed");
            return;
        }
    }
    Report(state, path);
}
BENCHMARK(BM_CairoSvgSurface)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace svgf

BENCHMARK_MAIN();
