#include "hostlib/vector/painter.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <numbers>
#include <span>
#include <thread>

#include <sched.h>
#include <vector>

#include "base/pen_dashes.h"
#include "hostlib/imaging/imaging_limits.h"
#include "hostlib/vector/effects_paint.h"
#include "hostlib/vector/paint_store.h"
#include "hostlib/vector/stroke_plan.h"
#include "hostlib/vector/vk_limits.h"
#include "hostlib/vector/vk_status.h"

namespace svgf::vk {

namespace {

using imaging::kMaxSurfaceSide;

// Hatch lines repeat every this many device pixels.
constexpr int kHatchPeriod = 8;

struct Rgb {
    double r = 0, g = 0, b = 0;
};
Rgb FromColour(std::uint32_t c) {
    return {(c & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, ((c >> 16) & 0xFF) / 255.0};
}

bool FiniteMatrix(const Affine& m) {
    return std::isfinite(m.xx) && std::isfinite(m.yx) && std::isfinite(m.xy) &&
           std::isfinite(m.yy) && std::isfinite(m.tx) && std::isfinite(m.ty);
}

cairo_matrix_t ToCairo(const Affine& m) {
    return {m.xx, m.yx, m.xy, m.yy, m.tx, m.ty};
}

// A fill. A full paint's source, when there is one, stands for the colour.
struct FillSpec {
    bool on = false;
    bool hatched = false;
    std::int32_t hatch = 0;
    Rgb colour;
    bool evenOdd = false;
    const VkPaintSource* source = nullptr;
};

// A stroke: classic pens draw round caps and joins, full paints say theirs.
struct StrokeSpec {
    bool on = false;
    Rgb colour;
    double width = 1.0;
    std::vector<double> dashes;
    double dashOffset = 0;
    cairo_line_cap_t cap = CAIRO_LINE_CAP_ROUND;
    cairo_line_join_t join = CAIRO_LINE_JOIN_ROUND;
    double miterLimit = 10;
    const VkPaintSource* source = nullptr;

    // How far the stroke reaches beyond its outline, in device pixels.
    double Reach() const {
        double factor = 1;
        if (join == CAIRO_LINE_JOIN_MITER)
            factor = std::max(factor, miterLimit);
        if (cap == CAIRO_LINE_CAP_SQUARE)
            factor = std::max(factor, std::numbers::sqrt2);
        return width / 2 * factor;
    }
};

// Whether a source paints anything at all.
bool Paints(const VkPaintSource& s) {
    if (s.alpha <= 0)
        return false;
    if (s.kind == kVkPaintColour || s.kind == kVkPaintHatch)
        return true;
    return (s.kind == kVkPaintLinear || s.kind == kVkPaintRadial) && s.stopCount > 0;
}

FillSpec FillFromStore(const VkObjectPaint& p) {
    FillSpec f;
    f.evenOdd = p.evenOdd != 0;
    f.on = Paints(p.fill);
    f.source = &p.fill;
    return f;
}

// The stroke of a full paint under a map with length scale `scale`.
StrokeSpec StrokeFromStore(const StoredPaint& stored, double scale) {
    const VkObjectPaint& p = stored.record;
    StrokeSpec s;
    s.width = p.strokeWidth * scale;
    s.on = Paints(p.stroke) && s.width > 0 && std::isfinite(s.width);
    s.source = &p.stroke;
    s.cap = p.cap == kVkCapButt     ? CAIRO_LINE_CAP_BUTT
            : p.cap == kVkCapSquare ? CAIRO_LINE_CAP_SQUARE
                                    : CAIRO_LINE_CAP_ROUND;
    s.join = p.join == kVkJoinMiter   ? CAIRO_LINE_JOIN_MITER
             : p.join == kVkJoinBevel ? CAIRO_LINE_JOIN_BEVEL
                                      : CAIRO_LINE_JOIN_ROUND;
    s.miterLimit = p.miterLimit;
    double period = 0;
    for (double d : stored.dashes)
        period += d * scale;
    if (!stored.dashes.empty() && period > 0 && std::isfinite(period)) {
        for (double d : stored.dashes)
            s.dashes.push_back(d * scale);
        s.dashOffset = p.dashOffset * scale;
    }
    return s;
}

FillSpec FillFrom(const BrushRecord& b, bool evenOdd) {
    FillSpec f;
    f.evenOdd = evenOdd;
    if (b.style == kBrushNone)
        return f;
    f.on = true;
    f.colour = FromColour(b.colour);
    // A hatch outside the six known ones fills solid.
    f.hatched = b.style == kBrushHatched && b.hatch >= 0 && b.hatch <= kHatchDiagonalCross;
    f.hatch = b.hatch;
    return f;
}

StrokeSpec StrokeFrom(const PenRecord& p, double scale) {
    StrokeSpec s;
    if (p.style == kPenNone)
        return s;
    s.on = true;
    s.colour = FromColour(p.colour);
    // Never thinner than one device pixel.
    const std::int32_t width = p.width;  // a copy: the record is packed
    s.width = std::max(1.0, std::max(0, width) * scale);
    const std::span<const std::int32_t> pattern = PenDashes(p.style);
    double period = 0;
    for (const std::int32_t d : pattern)
        period += d * scale;
    // A pattern finer than two device pixels would not show; it is drawn solid.
    if (!pattern.empty() && std::isfinite(period) && period >= 2.0) {
        for (const std::int32_t d : pattern)
            s.dashes.push_back(d * scale);
    }
    return s;
}

// The 8 by 8 tile of a hatch: opaque brush-coloured lines, transparent between.
cairo_pattern_t* HatchPattern(std::int32_t hatch, const Rgb& c) {
    cairo_surface_t* tile =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kHatchPeriod, kHatchPeriod);
    cairo_surface_flush(tile);
    unsigned char* data = cairo_image_surface_get_data(tile);
    const int stride = cairo_image_surface_get_stride(tile);
    const std::uint32_t pixel = 0xFF000000u | (static_cast<std::uint32_t>(c.r * 255 + 0.5) << 16) |
                                (static_cast<std::uint32_t>(c.g * 255 + 0.5) << 8) |
                                static_cast<std::uint32_t>(c.b * 255 + 0.5);
    for (int y = 0; y < kHatchPeriod; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        for (int x = 0; x < kHatchPeriod; ++x) {
            const bool horizontal = y == 0, vertical = x == 0;
            const bool forward = x == y, backward = x == kHatchPeriod - 1 - y;
            bool on = false;
            switch (hatch) {
                case kHatchHorizontal:
                    on = horizontal;
                    break;
                case kHatchVertical:
                    on = vertical;
                    break;
                case kHatchForwardDiagonal:
                    on = forward;
                    break;
                case kHatchBackwardDiagonal:
                    on = backward;
                    break;
                case kHatchCross:
                    on = horizontal || vertical;
                    break;
                case kHatchDiagonalCross:
                    on = forward || backward;
                    break;
                default:
                    break;
            }
            row[x] = on ? pixel : 0;
        }
    }
    cairo_surface_mark_dirty(tile);
    cairo_pattern_t* p = cairo_pattern_create_for_surface(tile);
    cairo_surface_destroy(tile);
    cairo_pattern_set_extend(p, CAIRO_EXTEND_REPEAT);
    cairo_pattern_set_filter(p, CAIRO_FILTER_NEAREST);
    return p;
}

// The colour of a long stop list at even steps, blended between the stops
// around each step as the gradient is (offsets never decrease).
void AddSampledStops(cairo_pattern_t* p, const VkPaintSource& s) {
    std::int32_t j = 0;
    for (std::int32_t k = 0; k <= kMaxPaintedStops; ++k) {
        const double t = static_cast<double>(k) / kMaxPaintedStops;
        while (j + 1 < s.stopCount && s.stops[j + 1].offset <= t) {
            ++j;
        }
        const VkGradientStop& a = s.stops[j];
        const VkGradientStop& b = s.stops[std::min(j + 1, s.stopCount - 1)];
        const double span = b.offset - a.offset;
        const double w = t <= a.offset || !(span > 0) ? 0.0 : std::min(1.0, (t - a.offset) / span);
        const Rgb ca = FromColour(a.colour), cb = FromColour(b.colour);
        const double alpha = a.alpha + (b.alpha - a.alpha) * w;
        cairo_pattern_add_color_stop_rgba(p, t, ca.r + (cb.r - ca.r) * w, ca.g + (cb.g - ca.g) * w,
                                          ca.b + (cb.b - ca.b) * w, alpha * s.alpha);
    }
}

// A gradient of a full paint as a Cairo pattern, placed by `m` (drawing
// units to device pixels); null when its space collapses.
cairo_pattern_t* GradientPattern(const VkPaintSource& s, const Affine& m) {
    // Copies: the packed record's doubles may sit at any address.
    double g[6];
    std::memcpy(g, &s.geometry, sizeof g);
    double sm[6];
    std::memcpy(sm, &s.matrix, sizeof sm);
    cairo_pattern_t* p = nullptr;
    if (s.kind == kVkPaintLinear) {
        p = cairo_pattern_create_linear(g[0], g[1], g[2], g[3]);
    } else {
        // A focus outside the end circle is drawn as browsers draw it: the
        // cone between the two circles, nothing outside it.
        const double cx = g[0], cy = g[1], r = std::max(0.0, g[2]);
        const double fx = g[3], fy = g[4], fr = std::max(0.0, g[5]);
        p = cairo_pattern_create_radial(fx, fy, fr, cx, cy, r);
    }
    const Affine toDevice = m.Then(Affine{sm[0], sm[1], sm[2], sm[3], sm[4], sm[5]});
    cairo_matrix_t inverse = ToCairo(toDevice);
    if (!FiniteMatrix(toDevice) || cairo_matrix_invert(&inverse) != CAIRO_STATUS_SUCCESS) {
        cairo_pattern_destroy(p);
        return nullptr;
    }
    cairo_pattern_set_matrix(p, &inverse);
    if (s.stopCount <= kMaxPaintedStops) {
        for (std::int32_t i = 0; i < s.stopCount; ++i) {
            const VkGradientStop& stop = s.stops[i];
            const Rgb c = FromColour(stop.colour);
            cairo_pattern_add_color_stop_rgba(p, stop.offset, c.r, c.g, c.b,
                                              static_cast<double>(stop.alpha) * s.alpha);
        }
    } else {
        AddSampledStops(p, s);
    }
    cairo_pattern_set_extend(p, s.spread == kVkSpreadReflect  ? CAIRO_EXTEND_REFLECT
                                : s.spread == kVkSpreadRepeat ? CAIRO_EXTEND_REPEAT
                                                              : CAIRO_EXTEND_PAD);
    return p;
}

// Sets a full paint's source; false when it paints nothing.
bool SetStoredSource(cairo_t* cr, const VkPaintSource& s, const Affine& m) {
    if (s.kind == kVkPaintColour) {
        const Rgb c = FromColour(s.colour);
        cairo_set_source_rgba(cr, c.r, c.g, c.b, s.alpha);
        return true;
    }
    cairo_pattern_t* p = GradientPattern(s, m);
    if (!p)
        return false;
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
    return true;
}

// Sets the fill source; hatch tiles are aligned to the whole bitmap's pixels
// because the user space of a band is the bitmap's device space.
bool SetFillSource(cairo_t* cr, const FillSpec& f, const Affine& m) {
    if (f.source)
        return SetStoredSource(cr, *f.source, m);
    if (f.hatched) {
        cairo_pattern_t* p = HatchPattern(f.hatch, f.colour);
        cairo_set_source(cr, p);
        cairo_pattern_destroy(p);
    } else {
        cairo_set_source_rgb(cr, f.colour.r, f.colour.g, f.colour.b);
    }
    return true;
}

void StrokeCurrentPath(cairo_t* cr, const StrokeSpec& s, const Affine& m) {
    if (s.source) {
        if (!SetStoredSource(cr, *s.source, m)) {
            cairo_new_path(cr);
            return;
        }
    } else {
        cairo_set_source_rgb(cr, s.colour.r, s.colour.g, s.colour.b);
    }
    cairo_set_line_width(cr, s.width);
    cairo_set_line_cap(cr, s.cap);
    cairo_set_line_join(cr, s.join);
    cairo_set_miter_limit(cr, s.miterLimit);
    cairo_set_dash(cr, s.dashes.data(), static_cast<int>(s.dashes.size()), s.dashOffset);
    cairo_stroke(cr);
}

cairo_format_t RasterFormat(const BitmapRecord& b) {
    switch (b.storageFormat) {
        case 24:
            return CAIRO_FORMAT_RGB24;
        case 32:
            return CAIRO_FORMAT_ARGB32;
        default:
            return CAIRO_FORMAT_INVALID;
    }
}

bool RasterUsable(const BitmapRecord& b) {
    const cairo_format_t f = RasterFormat(b);
    return b.storage && f != CAIRO_FORMAT_INVALID && b.width > 0 && b.height > 0 &&
           b.storageStride >= cairo_format_stride_for_width(f, b.width);
}

// The map from a raster's bitmap pixels (y down from its top row) into
// device pixels: pixel (0, 0) lands on the first corner, pixel (width,
// height) on the second. False for a bitmap that cannot be painted or a map
// that collapses it.
bool RasterMap(const RasterObject& r, const Affine& m, Affine& toDevice) {
    if (!RasterUsable(r.bitmap))
        return false;
    const double w = r.bitmap.width, h = r.bitmap.height;
    const Affine toDrawing{(r.corner2.x - r.corner1.x) / w, 0,           0,
                           (r.corner2.y - r.corner1.y) / h, r.corner1.x, r.corner1.y};
    toDevice = m.Then(toDrawing);
    return FiniteMatrix(toDevice) &&
           std::fabs(toDevice.xx * toDevice.yy - toDevice.xy * toDevice.yx) >= 1e-12;
}

// A path in device pixels of the whole bitmap, with its box; clip outlines
// are kept in this form for the whole paint.
struct DevicePath {
    std::vector<cairo_path_data_t> data;
    Box box;
    bool valid = true;  // false when a point is not finite

    bool Empty() const { return data.empty(); }
    cairo_path_t View() const {
        return {CAIRO_STATUS_SUCCESS, const_cast<cairo_path_data_t*>(data.data()),
                static_cast<int>(data.size())};
    }
};

// Collects figures into a DevicePath under a map.
struct DeviceSink {
    const Affine& map;
    DevicePath& out;

    void Header(cairo_path_data_type_t type, int length) {
        cairo_path_data_t h;
        h.header.type = type;
        h.header.length = length;
        out.data.push_back(h);
    }
    void Point(Pt p) {
        const Pt q = map.Apply(p);
        if (!std::isfinite(q.x) || !std::isfinite(q.y))
            out.valid = false;
        cairo_path_data_t d;
        d.point.x = q.x;
        d.point.y = q.y;
        out.data.push_back(d);
        out.box.Add(q);
    }
    void Move(Pt p) {
        Header(CAIRO_PATH_MOVE_TO, 2);
        Point(p);
    }
    void Line(Pt p) {
        Header(CAIRO_PATH_LINE_TO, 2);
        Point(p);
    }
    void Curve(Pt a, Pt b, Pt c) {
        Header(CAIRO_PATH_CURVE_TO, 4);
        Point(a);
        Point(b);
        Point(c);
    }
    void Close() { Header(CAIRO_PATH_CLOSE_PATH, 1); }
};

// Feeds figures under a map straight into a Cairo context's path.
struct CairoSink {
    const Affine& map;
    cairo_t* cr;

    void Move(Pt p) {
        const Pt q = map.Apply(p);
        cairo_move_to(cr, q.x, q.y);
    }
    void Line(Pt p) {
        const Pt q = map.Apply(p);
        cairo_line_to(cr, q.x, q.y);
    }
    void Curve(Pt a, Pt b, Pt c) {
        const Pt p = map.Apply(a), q = map.Apply(b), r = map.Apply(c);
        cairo_curve_to(cr, p.x, p.y, q.x, q.y, r.x, r.y);
    }
    void Close() { cairo_close_path(cr); }
};

// The box of figures under a map, from their points and control points (a
// bound that may be loose for curves, never too tight), and whether every
// mapped point is finite.
struct HullSink {
    const Affine& map;
    Box box;
    bool valid = true;

    void Add(Pt p) {
        const Pt q = map.Apply(p);
        if (!std::isfinite(q.x) || !std::isfinite(q.y))
            valid = false;
        box.Add(q);
    }
    void Move(Pt p) { Add(p); }
    void Line(Pt p) { Add(p); }
    void Curve(Pt a, Pt b, Pt c) {
        Add(a);
        Add(b);
        Add(c);
    }
    void Close() {}
};

// Feeds a Cairo path (glyph outlines) through a map into a sink.
template <class Sink>
void MapCairoPath(const std::vector<cairo_path_data_t>& in, Sink& sink) {
    for (std::size_t i = 0; i < in.size(); i += static_cast<std::size_t>(in[i].header.length)) {
        const cairo_path_data_t* d = &in[i];
        if (d->header.length < 1)
            break;
        auto pt = [&](int k) { return Pt{d[k].point.x, d[k].point.y}; };
        switch (d->header.type) {
            case CAIRO_PATH_MOVE_TO:
                sink.Move(pt(1));
                break;
            case CAIRO_PATH_LINE_TO:
                sink.Line(pt(1));
                break;
            case CAIRO_PATH_CURVE_TO:
                sink.Curve(pt(1), pt(2), pt(3));
                break;
            case CAIRO_PATH_CLOSE_PATH:
                sink.Close();
                break;
        }
    }
}

// The figures of a shape record (any type with an outline).
template <class Sink>
void Figures(const RecordBuffer& r, Sink& sink) {
    const std::int32_t type = r.header().type;
    if (type == kObjPath || type == kObjPolygon || type == kObjPolyline) {
        const PointSpan pts = PointsOf(r.bytes, r.form);
        const std::uint8_t* kinds = type == kObjPath ? r.as<PathObject>().kinds : nullptr;
        pts.Visit([&](auto at) { WalkFigures(at, kinds, pts.size(), sink); });
        if (type == kObjPolygon && pts.size() > 0)
            sink.Close();
        return;
    }
    Outline outline;
    BuildOutline(r.bytes, r.form, outline);
    WalkFigures([&](std::int32_t i) { return outline.points[static_cast<std::size_t>(i)]; },
                outline.kinds.data(), static_cast<std::int32_t>(outline.points.size()), sink);
}

// The pen, the brush and the fill rule of a shape record; false for a type
// that is not a shape.
struct ShapeStyle {
    const PenRecord* pen = nullptr;
    const BrushRecord* brush = nullptr;
    bool evenOdd = false;
};
bool StyleOf(const RecordBuffer& r, ShapeStyle& s) {
    switch (r.header().type) {
        case kObjLine:
            s.pen = &r.as<LineObject>().pen;
            return true;
        case kObjRectangle:
            s.pen = &r.as<RectangleObject>().pen;
            s.brush = &r.as<RectangleObject>().brush;
            return true;
        case kObjPolyline:
        case kObjPolyBezier:
        case kObjSpline:
        case kObjClosedSpline:
            s.pen = &r.as<PolylineObject>().pen;
            return true;
        case kObjPolygon:
            s.pen = &r.as<PolygonObject>().pen;
            s.brush = &r.as<PolygonObject>().brush;
            s.evenOdd = r.as<PolygonObject>().fillMode == 1;
            return true;
        case kObjEllipse:
        case kObjCircle:
        case kObjChord:
        case kObjPie:  // pen at 60 and brush at 124 in all four
            s.pen = &r.as<EllipticCurveObject>().pen;
            s.brush = &r.as<EllipticCurveObject>().brush;
            return true;
        case kObjArc:
        case kObjArcClockwise:
            s.pen = &r.as<EllipticCurveObject>().pen;
            return true;
        case kObjPath:
            s.pen = &r.as<PathObject>().pen;
            s.brush = &r.as<PathObject>().brush;
            s.evenOdd = (r.header().flags & kFlagEvenOdd) != 0;
            return true;
        default:
            return false;
    }
}

// The fill and stroke of a shape: its full paint when it has one, its pen
// and brush otherwise.
void ShapeSpecs(const StoredPaint* stored, const ShapeStyle& style, double scale, FillSpec& fill,
                StrokeSpec& stroke) {
    if (stored) {
        fill = style.brush ? FillFromStore(stored->record) : FillSpec{};
        if (style.brush && stored->record.fill.kind == kVkPaintHatch) {
            fill = FillFrom(*style.brush, stored->record.evenOdd != 0);
        }
        stroke = style.pen ? StrokeFromStore(*stored, scale) : StrokeSpec{};
        return;
    }
    stroke = style.pen ? StrokeFrom(*style.pen, scale) : StrokeSpec{};
    fill = style.brush ? FillFrom(*style.brush, style.evenOdd) : FillSpec{};
}

// The fill and stroke of a text.
void TextSpecs(const StoredPaint* stored, const TextObject& r, double scale, FillSpec& fill,
               StrokeSpec& stroke) {
    if (stored) {
        fill = FillFromStore(stored->record);
        fill.evenOdd = false;
        stroke = StrokeFromStore(*stored, scale);
        return;
    }
    fill = FillFrom(r.brush, false);
    stroke = (r.textFlags & 0x20) ? StrokeFrom(r.pen, scale) : StrokeSpec{};
}

const StoredPaint* PaintOf(const Drawing& d, const StoredObject& o) {
    return d.Paint().Find(o.header().id - 1);
}

// One object to paint: which, its clip, and its box in device pixels. The
// geometry itself is made again by each band that the box reaches, from the
// stored record, so that a paint holds little beyond the drawing.
struct Item {
    std::int32_t object = 0;  // index into the drawing's objects
    std::int32_t clip = -1;   // index into the prepared clips
    std::uint32_t group = 0;  // the paint group it is drawn in, 0 none
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// The points of a record's stored array (0 for a type without one).
std::int32_t PointCount(const RecordBuffer& r) {
    const std::int32_t type = r.header().type;
    if (type == kObjPath || type == kObjPolygon || type == kObjPolyline)
        return PointsOf(r.bytes, r.form).size();
    return 0;
}

struct PreparedClip {
    std::vector<DevicePath> outlines;
    std::vector<bool> evenOdd;
    Box box;
};

// The text's map from its layout's frame into device pixels.
Affine TextMap(const Affine& m, const TextLayout& layout) {
    return m.Then(layout.toDrawing);
}

// Whether text is drawn through glyph masks rather than as filled outlines.
bool UsesGlyphMasks(const TextLayout& layout, const Affine& local, const FillSpec& fill,
                    const StrokeSpec& stroke) {
    // Glyph masks stand at whole pixels: text squeezed, stretched or
    // skewed is filled from its outlines, placed exactly.
    const bool similar = std::fabs(local.xx - local.yy) <= 1e-9 * std::fabs(local.xx) + 1e-12 &&
                         std::fabs(local.xy + local.yx) <= 1e-9 * std::fabs(local.xx) + 1e-12;
    const bool mirrored = std::fabs(local.xx + local.yy) <= 1e-9 * std::fabs(local.xx) + 1e-12 &&
                          std::fabs(local.xy - local.yx) <= 1e-9 * std::fabs(local.xx) + 1e-12;
    return fill.on && !stroke.on && (similar || mirrored || !layout.exact) &&
           layout.size * local.LengthScale() <= kMaxMaskGlyphPixels;
}

// A float at most `v` (at least `v` for FloatAbove), held in float's range.
float FloatBelow(double v) {
    const double c = std::clamp(v, -1e30, 1e30);
    return std::nextafter(static_cast<float>(c), -HUGE_VALF);
}
float FloatAbove(double v) {
    const double c = std::clamp(v, -1e30, 1e30);
    return std::nextafter(static_cast<float>(c), HUGE_VALF);
}

// ---------------------------------------------------------------------------
// Preparation: every drawn object's box, once per paint; text laid out and
// clip outlines made here, on one thread, so that bands only read.

class Preparer {
  public:
    Preparer(Drawing& d, const Affine& view) : d_(d), view_(view) {}

    std::vector<Item> items;
    std::vector<PreparedClip> clips;
    // The device box of each paint group's members, by identifier - 1, and
    // that of their geometry alone (what box units of effects measure).
    std::vector<Box> groupBoxes;
    std::vector<Box> geometryBoxes;
    // Groups with effects only (all empty otherwise), by identifier - 1: the
    // layer plan of a filtered group; the device box that decides whether a
    // band draws a member (the region of the outermost filtered group around
    // it, empty when none: the member's own box decides); and the members of
    // a group painted only as another's mask, which the normal walk skips.
    std::vector<FilterPlan> plans;
    std::vector<Box> filterReach;
    std::vector<std::vector<Item>> referenced;

    const Box* FilterReachOf(std::uint32_t group) const {
        if (group == 0 || group > filterReach.size())
            return nullptr;
        const Box& b = filterReach[group - 1];
        return b.Empty() ? nullptr : &b;
    }

    void Run() {
        groupBoxes.assign(d_.Paint().GroupCount(), Box{});
        geometryBoxes.assign(d_.Paint().GroupCount(), Box{});
        const auto& objects = d_.Objects();
        // Exactly as many items as drawn objects at most: no growth slack.
        items.reserve(static_cast<std::size_t>(
            std::count_if(objects.begin(), objects.end(),
                          [](const StoredObject& o) { return Drawing::IsDrawn(o); })));
        RecordBuffer r;
        for (std::size_t i = 0; i < objects.size(); ++i) {
            const StoredObject& o = objects[i];
            if (!Drawing::IsDrawn(o))
                continue;
            const Affine m = view_.Then(d_.GroupTransform(o.header()));
            if (!FiniteMatrix(m))
                continue;
            d_.Unpack(o, r);
            Box bounds;
            if (!Bounds(o, r, m, bounds) || bounds.Empty())
                continue;
            Item item;
            item.object = static_cast<std::int32_t>(i);
            if (o.clipRegion >= 0) {
                item.clip = ClipFor(o.clipRegion, o.header().group.value, m);
                const Box& c = clips[static_cast<std::size_t>(item.clip)].box;
                if (c.Empty())
                    continue;  // clipped away entirely
                bounds.x0 = std::max(bounds.x0, c.x0);
                bounds.y0 = std::max(bounds.y0, c.y0);
                bounds.x1 = std::min(bounds.x1, c.x1);
                bounds.y1 = std::min(bounds.y1, c.y1);
                if (bounds.Empty())
                    continue;
            }
            if (const StoredPaint* stored = PaintOf(d_, o)) {
                item.group = stored->record.group;
                if (!AddToGroups(item.group, bounds, geometry_))
                    continue;  // drawn at opacity 0
            }
            // Rounded outwards: a float box never cuts into the object.
            item.x0 = FloatBelow(bounds.x0);
            item.y0 = FloatBelow(bounds.y0);
            item.x1 = FloatAbove(bounds.x1);
            item.y1 = FloatAbove(bounds.y1);
            if (const std::uint32_t root = ReferencedRoot(item.group); root != 0) {
                referenced.resize(groupBoxes.size());
                referenced[root - 1].push_back(item);
                continue;
            }
            items.push_back(item);
        }
        PlanEffects();
    }

  private:
    Box geometry_;  // the last box Bounds found, before its margins

    // The outermost group around `group` (itself included) that is painted
    // only as a mask, 0 when none.
    std::uint32_t ReferencedRoot(std::uint32_t group) const {
        std::uint32_t root = 0;
        for (std::uint32_t g = group; g != 0; g = d_.Paint().Group(g)->parent) {
            const StoredEffects* e = d_.Paint().Effects(g);
            if (e && (e->record.role == kVkGroupReferenced || e->record.role == kVkGroupImage))
                root = g;
        }
        return root;
    }

    // The plans of the filtered groups, once their members' boxes are known.
    void PlanEffects() {
        const PaintStore& store = d_.Paint();
        const std::size_t n = store.GroupCount();
        bool any = false;
        for (std::uint32_t g = 1; g <= n && !any; ++g)
            any = store.Effects(g) && store.Effects(g)->record.hasFilter;
        if (!any)
            return;
        plans.assign(n, FilterPlan{});
        filterReach.assign(n, Box{});
        for (std::uint32_t g = 1; g <= n; ++g) {
            const StoredEffects* e = store.Effects(g);
            if (e && e->record.hasFilter)
                plans[g - 1] = PlanFilter(*e, view_, geometryBoxes[g - 1]);
        }
        // Parents come before their children, so one pass in order finds the
        // outermost filtered group around each.
        for (std::uint32_t g = 1; g <= n; ++g) {
            const std::uint32_t parent = store.Group(g)->parent;
            if (parent != 0 && !filterReach[parent - 1].Empty())
                filterReach[g - 1] = filterReach[parent - 1];
            else if (plans[g - 1].planned)
                filterReach[g - 1] = plans[g - 1].region;
        }
    }

    // Adds a member's box (and its geometry's, without stroke or margin) to
    // its paint group and to every group around it; false when one of them
    // is drawn at opacity 0.
    bool AddToGroups(std::uint32_t group, const Box& box, const Box& geometry) {
        for (std::uint32_t g = group; g != 0;) {
            const VkGroupPaint* paint = d_.Paint().Group(g);
            if (!paint)
                return false;
            if (!(paint->opacity > 0))
                return false;
            g = paint->parent;
        }
        for (std::uint32_t g = group; g != 0; g = d_.Paint().Group(g)->parent) {
            groupBoxes[g - 1].Add(box);
            geometryBoxes[g - 1].Add(geometry);
        }
        return true;
    }

    // The object's box in device pixels; false when it paints nothing.
    bool Bounds(const StoredObject& o, const RecordBuffer& r, const Affine& m, Box& out) {
        const double scale = m.LengthScale();
        switch (r.header().type) {
            case kObjText:
                return TextBounds(o, r, m, out);
            case kObjRaster:
                return RasterBounds(r, m, out);
            case kObjPoint: {
                const auto& p = r.as<PointObject>();
                const StrokeSpec stroke = StrokeFrom(p.pen, scale);
                const Pt c = m.Apply({p.point.x, p.point.y});
                if (!stroke.on || !std::isfinite(c.x) || !std::isfinite(c.y))
                    return false;
                out.Add(c);
                geometry_ = out;
                out.Grow(stroke.width / 2 + 1);
                return true;
            }
            default:
                break;
        }
        ShapeStyle style;
        if (!StyleOf(r, style))
            return false;
        FillSpec fill;
        StrokeSpec stroke;
        ShapeSpecs(PaintOf(d_, o), style, scale, fill, stroke);
        if (!stroke.on && !fill.on)
            return false;
        HullSink hull{m, {}, true};
        Figures(r, hull);
        if (!hull.valid || hull.box.Empty())
            return false;
        out = hull.box;
        geometry_ = out;
        out.Grow((stroke.on ? stroke.Reach() : 0) + 1);
        return true;
    }

    bool TextBounds(const StoredObject& o, const RecordBuffer& rec, const Affine& m, Box& out) {
        const auto& r = rec.as<TextObject>();
        auto& layout = const_cast<TextLayout&>(d_.Layout(o));
        if (layout.runs.empty() || layout.size <= 0)
            return false;
        const Affine local = TextMap(m, layout);
        const double deviceSize = layout.size * local.LengthScale();
        if (!FiniteMatrix(local) || !(deviceSize > 0))
            return false;
        FillSpec fill;
        StrokeSpec stroke;
        TextSpecs(PaintOf(d_, o), r, m.LengthScale(), fill, stroke);
        if (!fill.on && !stroke.on)
            return false;
        if (!UsesGlyphMasks(layout, local, fill, stroke)) {
            MakeGlyphOutline(layout);
            const Affine outlineMap = local.Then(Affine::Scaling(layout.refScale, layout.refScale));
            HullSink hull{outlineMap, {}, true};
            MapCairoPath(layout.refOutline, hull);
            if (!hull.valid)
                return false;
            out.Add(hull.box);
        }
        const Box& b = layout.box;
        for (Pt p : {Pt{b.x0, b.y0}, Pt{b.x1, b.y0}, Pt{b.x0, b.y1}, Pt{b.x1, b.y1}}) {
            out.Add(m.Apply(p));
        }
        geometry_ = out;
        // Glyphs may reach beyond the font's ascent and descent.
        out.Grow(deviceSize * 0.5 + (stroke.on ? 2 * stroke.Reach() : 0) + 1);
        return true;
    }

    bool RasterBounds(const RecordBuffer& rec, const Affine& m, Box& out) {
        const auto& r = rec.as<RasterObject>();
        Affine toDevice;
        if (!RasterMap(r, m, toDevice))
            return false;
        const double w = r.bitmap.width, h = r.bitmap.height;
        for (Pt p : {Pt{0, 0}, Pt{w, 0}, Pt{w, h}, Pt{0, h}})
            out.Add(toDevice.Apply(p));
        geometry_ = out;
        out.Grow(1);
        return true;
    }

    // The clip of a region for an object placed by `m`. Outlines outside any
    // group are in the clipped object's coordinates and follow its placement;
    // an outline inside a group follows its own group's.
    std::int32_t ClipFor(std::int32_t region, std::uint32_t group, const Affine& m) {
        const auto key = std::make_pair(region, group);
        auto it = clipIndex_.find(key);
        if (it != clipIndex_.end())
            return it->second;
        PreparedClip clip;
        RecordBuffer r;
        for (std::int32_t index : d_.Regions()[static_cast<std::size_t>(region)].outlines) {
            const StoredObject& o = d_.Objects()[static_cast<std::size_t>(index)];
            const Affine om =
                o.header().group.value ? view_.Then(d_.GroupTransform(o.header())) : m;
            d_.Unpack(o, r);
            DevicePath path;
            DeviceSink sink{om, path};
            Figures(r, sink);
            if (path.Empty() || !path.valid)
                continue;
            clip.box.Add(path.box);
            const bool evenOdd = o.header().type == kObjPolygon
                                     ? r.as<PolygonObject>().fillMode == 1
                                     : (o.header().flags & kFlagEvenOdd) != 0;
            clip.evenOdd.push_back(evenOdd);
            clip.outlines.push_back(std::move(path));
        }
        clip.box.Grow(1);
        clips.push_back(std::move(clip));
        const auto index = static_cast<std::int32_t>(clips.size()) - 1;
        clipIndex_.emplace(key, index);
        return index;
    }

    Drawing& d_;
    Affine view_;
    std::map<std::pair<std::int32_t, std::uint32_t>, std::int32_t> clipIndex_;
};

// ---------------------------------------------------------------------------
// One band.

void AppendPath(cairo_t* cr, const DevicePath& p) {
    if (p.Empty())
        return;
    const cairo_path_t view = p.View();
    cairo_append_path(cr, &view);
}

void DrawRaster(cairo_t* cr, const RasterObject& r, const Affine& m) {
    Affine toDevice;
    if (!RasterMap(r, m, toDevice))
        return;
    const BitmapRecord& b = r.bitmap;
    cairo_surface_t* image = cairo_image_surface_create_for_data(
        b.storage, RasterFormat(b), b.width, b.height, b.storageStride);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(image);
    cairo_surface_destroy(image);
    cairo_matrix_t inverse = ToCairo(toDevice);
    if (cairo_matrix_invert(&inverse) == CAIRO_STATUS_SUCCESS) {
        cairo_pattern_set_matrix(pattern, &inverse);
        cairo_pattern_set_filter(pattern, (r.header.flags & kFlagNearest) != 0
                                              ? CAIRO_FILTER_NEAREST
                                              : CAIRO_FILTER_BILINEAR);
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
        cairo_set_source(cr, pattern);
        cairo_new_path(cr);
        const double w = b.width, h = b.height;
        CairoSink sink{toDevice, cr};
        sink.Move({0, 0});
        sink.Line({w, 0});
        sink.Line({w, h});
        sink.Line({0, h});
        sink.Close();
        cairo_fill(cr);
    }
    cairo_pattern_destroy(pattern);
}

void DrawText(cairo_t* cr, const TextObject& r, const TextLayout& layout, const Affine& m,
              const StoredPaint* stored) {
    const Affine local = TextMap(m, layout);
    FillSpec fill;
    StrokeSpec stroke;
    TextSpecs(stored, r, m.LengthScale(), fill, stroke);
    const bool masks = UsesGlyphMasks(layout, local, fill, stroke);
    const Affine outlineMap = local.Then(Affine::Scaling(layout.refScale, layout.refScale));
    if (stroke.on && !stroke.dashes.empty()) {
        LengthSink length{outlineMap};
        MapCairoPath(layout.refOutline, length);
        // Each line adds about twice the advance.
        const double advance = 2 * layout.advance * local.LengthScale();
        const int lines = int{layout.underline} + int{layout.overline} + int{layout.lineThrough};
        if (!KeepsDashes(length.length + lines * advance, stroke.dashes))
            stroke.dashes.clear();
    }
    auto outline = [&] {
        CairoSink sink{outlineMap, cr};
        MapCairoPath(layout.refOutline, sink);
    };
    auto underline = [&] {
        CairoSink sink{local, cr};
        // A line centred `offset` below the baseline.
        auto line = [&](double offset, double thickness) {
            const double y0 = offset - thickness / 2;
            const double y1 = y0 + thickness;
            sink.Move({0, y0});
            sink.Line({layout.advance, y0});
            sink.Line({layout.advance, y1});
            sink.Line({0, y1});
            sink.Close();
        };
        if (layout.underline)
            line(layout.underlineOffset, layout.underlineThickness);
        if (layout.overline)
            line(-layout.ascent + layout.underlineThickness / 2, layout.underlineThickness);
        if (layout.lineThrough)
            line(-layout.strikeOffset + layout.strikeThickness / 2, layout.strikeThickness);
    };
    if (fill.on && SetFillSource(cr, fill, m)) {
        cairo_new_path(cr);
        if (masks) {
            cairo_save(cr);
            const cairo_matrix_t glyphMatrix = ToCairo(local);
            cairo_transform(cr, &glyphMatrix);
            for (const GlyphRun& run : layout.runs) {
                cairo_set_font_face(cr, run.face);
                cairo_set_font_size(cr, layout.size);
                cairo_show_glyphs(cr, run.glyphs.data(), static_cast<int>(run.glyphs.size()));
            }
            cairo_restore(cr);
        } else {
            outline();
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            cairo_fill(cr);
        }
        // Apart from the glyphs, whose winding could cancel its own.
        underline();
        cairo_fill(cr);
    }
    if (stroke.on) {
        cairo_new_path(cr);
        outline();
        underline();
        StrokeCurrentPath(cr, stroke, m);
    }
}

// What a band shares with the others while it draws: the device pixels it
// paints, and the lock that lets one band at a time rasterise a huge outline.
struct BandScope {
    Box keep;
    std::mutex* heavy = nullptr;
};

// Outlines with more points than this are cut to the band's rows when only
// stroked; smaller ones are stroked whole, as cutting would gain nothing.
constexpr std::int32_t kCullFromPoints = 1024;

// Fills or strokes the current path, one band at a time for a huge one.
template <class Op>
void Rasterise(const BandScope& scope, std::size_t segments, Op&& op) {
    if (scope.heavy && segments > kMaxConcurrentOutlineSegments) {
        std::lock_guard<std::mutex> lock(*scope.heavy);
        op();
    } else {
        op();
    }
}

// Draws one object; `r` is its unpacked record, `m` its map into device pixels.
void DrawObject(cairo_t* cr, const Drawing& d, const StoredObject& o, const RecordBuffer& r,
                const Affine& m, const BandScope& scope) {
    const double scale = m.LengthScale();
    switch (r.header().type) {
        case kObjPoint: {
            const auto& p = r.as<PointObject>();
            const StrokeSpec s = StrokeFrom(p.pen, scale);
            const Pt c = m.Apply({p.point.x, p.point.y});
            cairo_new_path(cr);
            cairo_arc(cr, c.x, c.y, s.width / 2, 0, 2 * std::numbers::pi);
            cairo_set_source_rgb(cr, s.colour.r, s.colour.g, s.colour.b);
            cairo_fill(cr);
            return;
        }
        case kObjRaster:
            DrawRaster(cr, r.as<RasterObject>(), m);
            return;
        case kObjText:
            if (const TextLayout* layout = d.LayoutIfMade(o))
                DrawText(cr, r.as<TextObject>(), *layout, m, PaintOf(d, o));
            return;
        default:
            break;
    }
    ShapeStyle style;
    if (!StyleOf(r, style))
        return;
    FillSpec fill;
    StrokeSpec stroke;
    ShapeSpecs(PaintOf(d, o), style, scale, fill, stroke);
    if (stroke.on && !stroke.dashes.empty()) {
        LengthSink length{m};
        Figures(r, length);
        if (!KeepsDashes(length.length, stroke.dashes))
            stroke.dashes.clear();
    }
    const std::size_t points = static_cast<std::size_t>(PointCount(r));
    const bool cull = stroke.on && stroke.dashes.empty() && stroke.cap == CAIRO_LINE_CAP_ROUND &&
                      stroke.join == CAIRO_LINE_JOIN_ROUND && points >= kCullFromPoints;
    cairo_new_path(cr);
    if (fill.on) {
        CairoSink sink{m, cr};
        Figures(r, sink);
        if (!SetFillSource(cr, fill, m))
            cairo_set_source_rgba(cr, 0, 0, 0, 0);
        cairo_set_fill_rule(cr, fill.evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
        Rasterise(scope, points, [&] {
            if (stroke.on && !cull) {
                cairo_fill_preserve(cr);
            } else {
                cairo_fill(cr);
            }
        });
    }
    if (!stroke.on)
        return;
    std::size_t segments = points;
    if (cull) {
        Box keep = scope.keep;
        keep.Grow(stroke.Reach() + 2);
        ClosedFigures closed;
        Figures(r, closed);
        CullingSink sink{m, cr, keep, closed.closed};
        Figures(r, sink);
        segments = sink.Kept();
    } else if (!fill.on) {
        CairoSink sink{m, cr};
        Figures(r, sink);
    }
    Rasterise(scope, segments, [&] { StrokeCurrentPath(cr, stroke, m); });
}

// The coverage masks of the clips of several outlines last used in a band,
// so that objects clipped alike (instances of one clipped content) make a
// clip's mask once. A few dozen band-sized masks at most: the oldest goes.
class ClipMasks {
  public:
    ClipMasks() = default;
    ClipMasks(const ClipMasks&) = delete;
    ClipMasks& operator=(const ClipMasks&) = delete;
    ~ClipMasks() {
        for (const auto& entry : masks_)
            cairo_pattern_destroy(entry.second);
    }
    cairo_pattern_t* Find(std::int32_t clip) const {
        for (const auto& entry : masks_)
            if (entry.first == clip)
                return entry.second;
        return nullptr;
    }
    void Add(std::int32_t clip, cairo_pattern_t* mask) {
        if (masks_.size() >= kKept) {
            cairo_pattern_destroy(masks_[next_].second);
            masks_[next_] = {clip, mask};
            next_ = (next_ + 1) % kKept;
            return;
        }
        masks_.emplace_back(clip, mask);
    }

  private:
    static constexpr std::size_t kKept = 32;
    std::vector<std::pair<std::int32_t, cairo_pattern_t*>> masks_;
    std::size_t next_ = 0;
};

// Paints object `item` clipped to the union of the outlines of clip number
// `index`. One outline is a plain clip; several are combined into a
// coverage mask, made once for the objects in a row that share the clip,
// and the object is drawn into a group no larger than its own area.
template <class Draw>
void DrawClipped(cairo_t* cr, const PreparedClip& clip, std::int32_t index, const Item& item,
                 ClipMasks& masks, Draw&& draw) {
    if (clip.outlines.size() == 1) {
        cairo_save(cr);
        cairo_new_path(cr);
        AppendPath(cr, clip.outlines[0]);
        cairo_set_fill_rule(cr,
                            clip.evenOdd[0] ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
        cairo_clip(cr);
        draw();
        cairo_restore(cr);
        return;
    }
    cairo_pattern_t* mask = masks.Find(index);
    if (!mask) {
        cairo_save(cr);
        cairo_push_group_with_content(cr, CAIRO_CONTENT_ALPHA);
        cairo_set_source_rgba(cr, 0, 0, 0, 1);
        for (std::size_t i = 0; i < clip.outlines.size(); ++i) {
            cairo_new_path(cr);
            AppendPath(cr, clip.outlines[i]);
            cairo_set_fill_rule(
                cr, clip.evenOdd[i] ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
            cairo_fill(cr);
        }
        mask = cairo_pop_group(cr);
        masks.Add(index, mask);
        cairo_restore(cr);
    }
    cairo_save(cr);
    cairo_new_path(cr);
    const double x0 = std::floor(item.x0) - 1, y0 = std::floor(item.y0) - 1;
    cairo_rectangle(cr, x0, y0, std::ceil(item.x1) + 1 - x0, std::ceil(item.y1) + 1 - y0);
    cairo_clip(cr);
    cairo_push_group(cr);
    draw();
    cairo_pattern_t* content = cairo_pop_group(cr);
    cairo_set_source(cr, content);
    cairo_mask(cr, mask);
    cairo_restore(cr);
    cairo_pattern_destroy(content);
}

void SetUpContext(cairo_t* cr);

// What every layer of one band's paint needs to reach.
struct PaintJob {
    const Drawing& d;
    const Affine& view;
    const Preparer& prep;
    Box area;           // the paint area in device pixels
    std::mutex* heavy;  // shared by the bands, null for a single paint
    int maskDepth = 0;  // masks being drawn inside masks
};

// Masks drawn inside masks at most: a mask's content may itself be masked,
// and a drawing could make them refer to each other.
constexpr int kMaxMaskDepth = 8;

void DrawItemList(cairo_t* cr, PaintJob& job, const std::vector<Item>& items, const Box& reach);

// The paint groups open in a band: each is a layer made when its first
// member in the band is drawn and painted once a member of another group
// follows. A plain layer is a Cairo group limited to the group's box; a
// filtered one is an image of its own over the filter region (within the
// band grown by the filter's margin), which the filter then replaces. A
// layer is painted at its group's opacity, through its mask and with its
// blend mode.
class LayerStack {
  public:
    LayerStack(cairo_t* cr, PaintJob& job, const Box& reach)
        : base_(cr), job_(job), store_(job.d.Paint()), boxes_(job.prep.groupBoxes) {
        baseScope_.keep.Add(Pt{reach.x0, reach.y0});
        baseScope_.keep.Add(Pt{reach.x1, reach.y1});
        baseScope_.heavy = job.heavy;
        reach_ = reach;
    }
    ~LayerStack() {
        while (!open_.empty())
            Discard();
        for (cairo_surface_t* s : images_)
            if (s)
                cairo_surface_destroy(s);
    }
    LayerStack(const LayerStack&) = delete;
    LayerStack& operator=(const LayerStack&) = delete;

    // Where members are drawn now, the clip masks made there, and what the
    // outlines drawn there are cut to.
    cairo_t* Current() const {
        for (auto it = open_.rbegin(); it != open_.rend(); ++it)
            if (it->own)
                return it->own;
        return base_;
    }
    ClipMasks& Masks() {
        for (auto it = open_.rbegin(); it != open_.rend(); ++it)
            if (it->masks)
                return *it->masks;
        return baseMasks_;
    }
    const BandScope& Scope() const {
        for (auto it = open_.rbegin(); it != open_.rend(); ++it)
            if (it->own)
                return it->scope;
        return baseScope_;
    }

    // Makes `group` (0: none) the innermost open layer: closes the layers
    // that do not enclose it and opens those that do, outermost first.
    void Enter(std::uint32_t group) {
        if (open_.empty() && group == 0)
            return;
        chain_.clear();
        for (std::uint32_t g = group; g != 0; g = store_.Group(g)->parent)
            chain_.push_back(g);
        std::reverse(chain_.begin(), chain_.end());
        std::size_t keep = 0;
        while (keep < open_.size() && keep < chain_.size() && open_[keep].group == chain_[keep])
            ++keep;
        while (open_.size() > keep)
            Close();
        for (std::size_t i = keep; i < chain_.size(); ++i)
            Open(chain_[i]);
    }

  private:
    struct Layer {
        std::uint32_t group = 0;
        cairo_t* own = nullptr;  // a filtered layer's own context, null for a Cairo group
        Box box;                 // a filtered layer's device pixels
        BandScope scope;
        std::unique_ptr<ClipMasks> masks;
    };

    void Open(std::uint32_t g) {
        const StoredEffects* effects = store_.Effects(g);
        Layer layer;
        layer.group = g;
        if (effects && effects->record.hasFilter) {
            const FilterPlan& plan = job_.prep.plans[g - 1];
            layer.box = FilterLayerBox(plan, reach_, job_.area);
            const int w = layer.box.Empty() ? 1 : static_cast<int>(layer.box.x1 - layer.box.x0);
            const int h = layer.box.Empty() ? 1 : static_cast<int>(layer.box.y1 - layer.box.y0);
            cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
            layer.own = cairo_create(surface);
            cairo_surface_destroy(surface);
            if (layer.box.Empty()) {
                // Nothing of the region is painted: members draw nowhere.
                cairo_rectangle(layer.own, 0, 0, 0, 0);
                cairo_clip(layer.own);
            } else {
                cairo_translate(layer.own, -layer.box.x0, -layer.box.y0);
            }
            SetUpContext(layer.own);
            layer.scope.keep = layer.box;
            layer.scope.heavy = job_.heavy;
            layer.masks = std::make_unique<ClipMasks>();
            open_.push_back(std::move(layer));
            return;
        }
        cairo_t* cr = Current();
        const Box& b = boxes_[g - 1];
        cairo_save(cr);
        // Whole pixels, so that every band makes the same layer pixels.
        const double x0 = std::floor(b.x0), y0 = std::floor(b.y0);
        cairo_new_path(cr);
        cairo_rectangle(cr, x0, y0, std::ceil(b.x1) - x0, std::ceil(b.y1) - y0);
        cairo_clip(cr);
        cairo_push_group(cr);
        open_.push_back(std::move(layer));
    }

    void Close() {
        Layer layer = std::move(open_.back());
        open_.pop_back();
        const VkGroupPaint* paint = store_.Group(layer.group);
        const StoredEffects* effects = store_.Effects(layer.group);
        cairo_t* cr = Current();
        cairo_pattern_t* content = nullptr;
        if (layer.own) {
            cairo_surface_t* surface = cairo_get_target(layer.own);
            if (!layer.box.Empty() && effects)
                RunFilterOnLayer(*effects, job_.prep.plans[layer.group - 1],
                                 DrawFilterImages(*effects, layer.group, layer.box), surface,
                                 layer.box);
            cairo_save(cr);
            cairo_set_source_surface(cr, surface, layer.box.x0, layer.box.y0);
            content = cairo_pattern_reference(cairo_get_source(cr));
            cairo_restore(cr);
            cairo_destroy(layer.own);
            if (layer.box.Empty()) {
                cairo_pattern_destroy(content);
                return;
            }
            cairo_save(cr);
        } else {
            content = cairo_pop_group(cr);
        }
        PaintLayer(cr, content, *paint, effects, layer.group);
        cairo_pattern_destroy(content);
        cairo_restore(cr);
    }

    // What the feImage primitives of a filter draw: their groups' members
    // drawn into surfaces of the layer's box, by primitive (null for none).
    // The surfaces live until the next call.
    const std::vector<cairo_surface_t*>& DrawFilterImages(const StoredEffects& effects,
                                                          std::uint32_t group, const Box& box) {
        const std::vector<FilterPlan>& plans = job_.prep.plans;
        for (cairo_surface_t* s : images_)
            if (s)
                cairo_surface_destroy(s);
        images_.assign(effects.primitives.size(), nullptr);
        const auto& referenced = job_.prep.referenced;
        for (std::size_t i = 0; i < effects.primitives.size(); ++i) {
            alignas(8) VkFilterPrimitive p;
            std::memcpy(&p, &effects.primitives[i], sizeof p);
            const auto g = static_cast<std::uint32_t>(p.modes[0]);
            if (p.type != kVkFxImage || g == 0 || g > referenced.size() ||
                referenced[g - 1].empty() || job_.maskDepth >= kMaxMaskDepth)
                continue;
            const int w = static_cast<int>(box.x1 - box.x0), h = static_cast<int>(box.y1 - box.y0);
            cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
            cairo_t* cr = cairo_create(surface);
            const Pt offset = FilterImageOffset(effects, plans[group - 1], i);
            cairo_translate(cr, offset.x - box.x0, offset.y - box.y0);
            SetUpContext(cr);
            // What reaches the box once moved by the offset.
            Box reach = box;
            reach.x0 -= offset.x, reach.x1 -= offset.x, reach.y0 -= offset.y, reach.y1 -= offset.y;
            ++job_.maskDepth;
            DrawItemList(cr, job_, referenced[g - 1], reach);
            --job_.maskDepth;
            cairo_destroy(cr);
            images_[i] = surface;
        }
        return images_;
    }

    // A layer given up unpainted (an exception went through the band).
    void Discard() {
        Layer layer = std::move(open_.back());
        open_.pop_back();
        if (layer.own) {
            cairo_destroy(layer.own);
            return;
        }
        cairo_t* cr = Current();
        cairo_pattern_destroy(cairo_pop_group(cr));
        cairo_restore(cr);
    }

    void PaintLayer(cairo_t* cr, cairo_pattern_t* content, const VkGroupPaint& paint,
                    const StoredEffects* effects, std::uint32_t group) {
        cairo_set_source(cr, content);
        cairo_set_operator(
            cr, effects ? BlendOperator(effects->record.blendMode) : CAIRO_OPERATOR_OVER);
        cairo_pattern_t* mask = effects && effects->record.maskGroup != 0
                                    ? MakeMask(cr, *effects, group, paint.opacity)
                                    : nullptr;
        if (effects && effects->record.maskGroup != 0) {
            if (mask) {
                cairo_set_source(cr, content);
                cairo_mask(cr, mask);
                cairo_pattern_destroy(mask);
            }
        } else {
            cairo_paint_with_alpha(cr, paint.opacity);
        }
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    }

    // The coverage of the mask of `group`: the members of its mask group
    // drawn in the mask's region, as luminance or alpha, times `opacity`.
    // Null when it covers nothing.
    cairo_pattern_t* MakeMask(cairo_t* cr, const StoredEffects& effects, std::uint32_t group,
                              float opacity) {
        const std::uint32_t maskGroup = effects.record.maskGroup;
        const StoredEffects* content = store_.Effects(maskGroup);
        const auto& referenced = job_.prep.referenced;
        if (!content || job_.maskDepth >= kMaxMaskDepth || maskGroup > referenced.size() ||
            referenced[maskGroup - 1].empty())
            return nullptr;
        const VkGroupEffects& m = content->record;
        const Affine toDevice = job_.view.Then(
            Affine{m.matrix[0], m.matrix[1], m.matrix[2], m.matrix[3], m.matrix[4], m.matrix[5]});
        Box region;
        const Box& members = job_.prep.geometryBoxes[group - 1];
        if (m.regionBoxUnits) {
            const double w = members.x1 - members.x0, h = members.y1 - members.y0;
            region.Add(Pt{members.x0 + m.maskRegion[0] * w, members.y0 + m.maskRegion[1] * h});
            region.Add(Pt{members.x0 + (m.maskRegion[0] + m.maskRegion[2]) * w,
                          members.y0 + (m.maskRegion[1] + m.maskRegion[3]) * h});
        } else {
            const double* r = m.maskRegion;
            for (Pt p : {Pt{r[0], r[1]}, Pt{r[0] + r[2], r[1]}, Pt{r[0], r[1] + r[3]},
                         Pt{r[0] + r[2], r[1] + r[3]}})
                region.Add(toDevice.Apply(p));
        }
        if (region.Empty() || !(m.maskRegion[2] > 0) || !(m.maskRegion[3] > 0))
            return nullptr;
        cairo_save(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        cairo_new_path(cr);
        cairo_rectangle(cr, region.x0, region.y0, region.x1 - region.x0, region.y1 - region.y0);
        cairo_clip(cr);
        cairo_push_group(cr);
        ++job_.maskDepth;
        DrawItemList(cr, job_, referenced[maskGroup - 1], reach_);
        --job_.maskDepth;
        cairo_pattern_t* mask = cairo_pop_group(cr);
        cairo_restore(cr);
        cairo_surface_t* surface = nullptr;
        if (cairo_pattern_get_surface(mask, &surface) == CAIRO_STATUS_SUCCESS &&
            cairo_surface_get_type(surface) == CAIRO_SURFACE_TYPE_IMAGE)
            MaskCoverage(surface, effects.record.maskMode == kVkMaskLuminance,
                         effects.record.maskLinearRgb != 0, opacity);
        return mask;
    }

    cairo_t* base_;
    PaintJob& job_;
    const PaintStore& store_;
    const std::vector<Box>& boxes_;
    Box reach_;
    BandScope baseScope_;
    ClipMasks baseMasks_;
    std::vector<Layer> open_;
    std::vector<std::uint32_t> chain_;
    std::vector<cairo_surface_t*> images_;  // of the last DrawFilterImages
};

// Rows [y0, y1) of the columns [x0, x1): one Cairo surface's worth.
struct Band {
    int y0, y1;
    int x0 = 0, x1 = 0;
};

// The context settings every paint starts from.
void SetUpContext(cairo_t* cr) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

// Draws the items of `items` that reach the device box `reach`.
void DrawItemList(cairo_t* cr, PaintJob& job, const std::vector<Item>& items, const Box& reach) {
    const std::vector<PreparedClip>& clips = job.prep.clips;
    const auto& objects = job.d.Objects();
    RecordBuffer r;
    LayerStack layers(cr, job, reach);
    for (const Item& item : items) {
        // A member of a filtered group is drawn wherever the filter's region
        // reaches: its pixels may be moved, spread or covered anywhere there.
        if (const Box* region = job.prep.FilterReachOf(item.group)) {
            if (region->y1 < reach.y0 || region->y0 > reach.y1 || region->x1 < reach.x0 ||
                region->x0 > reach.x1)
                continue;
        } else if (item.y1 < reach.y0 || item.y0 > reach.y1 || item.x1 < reach.x0 ||
                   item.x0 > reach.x1) {
            continue;
        }
        layers.Enter(item.group);
        cairo_t* target = layers.Current();
        const BandScope& scope = layers.Scope();
        const StoredObject& o = objects[static_cast<std::size_t>(item.object)];
        job.d.Unpack(o, r);
        const Affine m = job.view.Then(job.d.GroupTransform(o.header()));
        if (item.clip >= 0) {
            DrawClipped(target, clips[static_cast<std::size_t>(item.clip)], item.clip, item,
                        layers.Masks(), [&] { DrawObject(target, job.d, o, r, m, scope); });
        } else {
            DrawObject(target, job.d, o, r, m, scope);
        }
    }
    layers.Enter(0);
}

// Draws the items that reach the device box [left, right] x [top, bottom].
void DrawItems(cairo_t* cr, const Box& reach, const Box& area, const Drawing& d, const Affine& view,
               const Preparer& prep, std::mutex* heavy) {
    PaintJob job{d, view, prep, area, heavy};
    DrawItemList(cr, job, prep.items, reach);
}

// Paints rows [band.y0, band.y1) of the bitmap, restricted to `area`.
bool PaintBand(const IkDeviceContext& dc, const Band& band, const Box& area, const Drawing& d,
               const Affine& view, const Preparer& prep, std::mutex& heavy) {
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        dc.data + static_cast<std::ptrdiff_t>(band.y0) * dc.stride +
            static_cast<std::ptrdiff_t>(band.x0) * 4,
        dc.format, band.x1 - band.x0, band.y1 - band.y0, dc.stride);
    cairo_t* cr = cairo_create(surface);
    cairo_surface_destroy(surface);
    cairo_translate(cr, -band.x0, -band.y0);
    // A paint area that covers the band needs no clip.
    if (area.x0 > band.x0 || area.x1 < band.x1 || area.y0 > band.y0 || area.y1 < band.y1) {
        cairo_rectangle(cr, area.x0, area.y0, area.x1 - area.x0, area.y1 - area.y0);
        cairo_clip(cr);
    }
    SetUpContext(cr);
    Box reach;
    reach.Add(Pt{std::max<double>(band.x0, area.x0), std::max<double>(band.y0, area.y0)});
    reach.Add(Pt{std::min<double>(band.x1, area.x1), std::min<double>(band.y1, area.y1)});
    DrawItems(cr, reach, area, d, view, prep, &heavy);
    const bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    return ok;
}

// The set-up of one item (building and stroking its outline, choosing its
// paint) counted as painting this many pixels.
constexpr double kSetUpPixels = 256.0;
// Estimated work (in pixels) one more band must bring before it pays: below
// it the threads' start and the objects set up again in each band cost more
// than they save (a 1024 by 768 picture of a few large shapes is about one).
constexpr double kWorkPerBand = 2.0e6;
// Bands of a paint that leaves the count to the painter: every band builds
// and strokes again each object it meets, so CPU time grows with the bands
// (paths_2k at 1024 by 768: +8 % at 4 bands, +18 % at 8, +30 % at 15); four
// keep it within a tenth of one band's.
constexpr unsigned kMaxAutoBands = 4;

// Cores this process may run on: the machine's, fewer when its affinity
// says so.
unsigned Cores() {
    unsigned n = std::thread::hardware_concurrency();
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        const int allowed = CPU_COUNT(&set);
        if (allowed > 0 && (n == 0 || static_cast<unsigned>(allowed) < n))
            n = static_cast<unsigned>(allowed);
    }
    return n == 0 ? 1 : n;
}

// The estimated work of painting rows [y0, y1), row by row. An item's work is
// taken as its box's area within `area` plus a fixed share for its set-up,
// spread evenly over its rows.
std::vector<double> RowCosts(const std::vector<Item>& items, const Box& area, int y0, int y1) {
    const int rows = std::max(0, y1 - y0);
    std::vector<double> perRow(static_cast<std::size_t>(rows) + 1, 0.0);
    for (const Item& item : items) {
        const double top = std::max<double>(item.y0, y0), bottom = std::min<double>(item.y1, y1);
        const double left = std::max<double>(item.x0, area.x0),
                     right = std::min<double>(item.x1, area.x1);
        if (!(bottom > top) || !(right >= left))
            continue;
        const int r0 = static_cast<int>(top) - y0;
        const int r1 = std::min(rows, static_cast<int>(std::ceil(bottom)) - y0);
        if (r1 <= r0)
            continue;
        const double work = (right - left) * (bottom - top) + kSetUpPixels;
        const double share = work / (r1 - r0);
        perRow[static_cast<std::size_t>(r0)] += share;
        perRow[static_cast<std::size_t>(r1)] -= share;
    }
    double running = 0.0;
    std::vector<double> cost(static_cast<std::size_t>(rows));
    for (int r = 0; r < rows; ++r) {
        running += perRow[static_cast<std::size_t>(r)];
        cost[static_cast<std::size_t>(r)] = std::max(0.0, running);
    }
    return cost;
}

// Rows [y0, y1) of estimated work `cost` (one entry a row) cut into `n`
// bands of about equal work.
std::vector<Band> SplitRows(const std::vector<double>& cost, int y0, int y1, unsigned n) {
    std::vector<Band> bands;
    const int rows = y1 - y0;
    if (n <= 1 || rows <= 0) {
        bands.push_back({y0, y1});
        return bands;
    }
    double total = 0.0;
    for (const double c : cost)
        total += c;
    int start = y0;
    double done = 0.0;
    int r = 0;
    for (unsigned b = 1; b < n; ++b) {
        const double goal = total * b / n;
        while (r < rows && done + cost[static_cast<std::size_t>(r)] <= goal)
            done += cost[static_cast<std::size_t>(r++)];
        // Every band keeps a few rows, and leaves enough for those after it.
        const int left = static_cast<int>(n - b) * kMinBandRows;
        const int end = std::min(std::max(y0 + r, start + kMinBandRows), y1 - left);
        if (end <= start)
            continue;
        bands.push_back({start, end});
        start = end;
        while (r < end - y0)
            done += cost[static_cast<std::size_t>(r++)];
    }
    bands.push_back({start, y1});
    return bands;
}

// Bands taller than one surface cut into pieces that Cairo can take.
std::vector<Band> FitSurfaces(std::vector<Band> bands) {
    std::vector<Band> out;
    out.reserve(bands.size());
    for (const Band& b : bands) {
        for (int y = b.y0; y < b.y1; y += kMaxSurfaceSide)
            out.push_back({y, std::min(b.y1, y + kMaxSurfaceSide)});
    }
    return out;
}

// Paints running now in this process, so that paints side by side (the
// batch, a host painting one picture per thread) share the cores rather than
// each starting a band on every core. It only steers the band count: the
// pixels are the same whatever it reads.
std::atomic<unsigned> paintsInFlight{0};

struct PaintInFlight {
    PaintInFlight() { ++paintsInFlight; }
    ~PaintInFlight() { --paintsInFlight; }
    PaintInFlight(const PaintInFlight&) = delete;
    PaintInFlight& operator=(const PaintInFlight&) = delete;
};

// `requested` bands, or for 0 as many as pay: one per kWorkPerBand of
// estimated work, at most kMaxAutoBands, and at most this paint's share of
// the cores.
unsigned BandCount(unsigned requested, int rows, const std::vector<double>& cost) {
    unsigned n = requested;
    if (n == 0) {
        double total = 0.0;
        for (const double c : cost)
            total += c;
        const double byWork =
            std::clamp(std::floor(total / kWorkPerBand), 1.0, static_cast<double>(kMaxAutoBands));
        const unsigned share = std::max(1u, Cores() / std::max(1u, paintsInFlight.load()));
        n = std::min(static_cast<unsigned>(byWork), share);
    }
    n = std::min(n, kMaxBands);
    const unsigned byRows = static_cast<unsigned>(std::max(1, rows / kMinBandRows));
    return std::max(1u, std::min(n, byRows));
}

}  // namespace

Affine ViewTransform(Drawing& d, const PaintRect& area) {
    VkPoint lower, upper;
    d.Extents(lower, upper);
    const double x0 = std::min(lower.x, upper.x), x1 = std::max(lower.x, upper.x);
    const double y0 = std::min(lower.y, upper.y), y1 = std::max(lower.y, upper.y);
    const double ew = x1 - x0, eh = y1 - y0;
    const double W = static_cast<double>(area.right) - area.left;
    const double H = static_cast<double>(area.bottom) - area.top;
    double s = 1.0;
    if (ew > 0 && eh > 0) {
        s = std::min(W / ew, H / eh);
    } else if (ew > 0) {
        s = W / ew;
    } else if (eh > 0) {
        s = H / eh;
    }
    if (!std::isfinite(s) || s <= 0)
        s = 1.0;
    const double ox = area.left + d.OriginX() + (W - ew * s) / 2;
    const double oy = area.top + d.OriginY() + (H - eh * s) / 2;
    return {s, 0, 0, -s, ox - x0 * s, oy + y1 * s};
}

namespace {

// Cuts `clipArea` to the drawing's viewport when the drawing clips to it:
// nothing outside the viewport is painted. False when nothing is left.
bool CutToViewport(Drawing& d, const Affine& view, Box& clipArea) {
    if (!d.ClipsToExtents())
        return true;
    VkPoint lower, upper;
    d.Extents(lower, upper);
    Box window;
    window.Add(view.Apply(Pt{lower.x, lower.y}));
    window.Add(view.Apply(Pt{upper.x, upper.y}));
    clipArea.x0 = std::max(clipArea.x0, window.x0);
    clipArea.y0 = std::max(clipArea.y0, window.y0);
    clipArea.x1 = std::min(clipArea.x1, window.x1);
    clipArea.y1 = std::min(clipArea.y1, window.y1);
    return clipArea.x1 > clipArea.x0 && clipArea.y1 > clipArea.y0;
}

}  // namespace

Status PaintOnContext(Drawing& d, const PaintRect& area, cairo_t* cr) {
    if (cr == nullptr || cairo_status(cr) != CAIRO_STATUS_SUCCESS || area.right <= area.left ||
        area.bottom <= area.top) {
        return Fail(kMissing);
    }
    Box clipArea;
    clipArea.Add(Pt{static_cast<double>(area.left), static_cast<double>(area.top)});
    clipArea.Add(Pt{static_cast<double>(area.right), static_cast<double>(area.bottom)});
    const Affine view = ViewTransform(d, area);
    if (!CutToViewport(d, view, clipArea))
        return kOk;
    Preparer prep(d, view);
    prep.Run();
    cairo_save(cr);
    cairo_rectangle(cr, clipArea.x0, clipArea.y0, clipArea.x1 - clipArea.x0,
                    clipArea.y1 - clipArea.y0);
    cairo_clip(cr);
    SetUpContext(cr);
    DrawItems(cr, clipArea, clipArea, d, view, prep, nullptr);
    cairo_restore(cr);
    return cairo_status(cr) == CAIRO_STATUS_SUCCESS ? kOk : Fail(kNoMemory);
}

Status PaintDrawing(Drawing& d, const PaintRect& rect, IkDeviceContext& dc, unsigned bands) {
    if (!dc.data || dc.width <= 0 || dc.height <= 0 ||
        (dc.format != CAIRO_FORMAT_RGB24 && dc.format != CAIRO_FORMAT_ARGB32) ||
        dc.stride < std::int64_t{4} * dc.width) {
        return Fail(kMissing);
    }
    // An empty paint area stands for the whole bitmap.
    PaintRect area = rect;
    if (area.right <= area.left || area.bottom <= area.top)
        area = {0, 0, dc.width, dc.height};
    Box clipArea;
    clipArea.Add(Pt{static_cast<double>(std::max(area.left, 0)),
                    static_cast<double>(std::max(area.top, 0))});
    clipArea.Add(Pt{static_cast<double>(std::min(area.right, dc.width)),
                    static_cast<double>(std::min(area.bottom, dc.height))});
    if (clipArea.x1 <= clipArea.x0 || clipArea.y1 <= clipArea.y0)
        return kOk;

    const Affine view = ViewTransform(d, area);
    if (!CutToViewport(d, view, clipArea))
        return kOk;
    Preparer prep(d, view);
    prep.Run();
    if (prep.items.empty())
        return kOk;

    if (dc.surface)
        cairo_surface_flush(dc.surface);
    const PaintInFlight inFlight;
    const int y0 = static_cast<int>(clipArea.y0), y1 = static_cast<int>(std::ceil(clipArea.y1));
    const std::vector<double> cost = RowCosts(prep.items, clipArea, y0, y1);
    const unsigned n = BandCount(bands, y1 - y0, cost);
    const std::vector<Band> list = FitSurfaces(SplitRows(cost, y0, y1, n));
    const int x0 = static_cast<int>(clipArea.x0), x1 = static_cast<int>(std::ceil(clipArea.x1));
    std::atomic<bool> ok{true};
    std::mutex heavy;
    // Columns beyond one surface's width are painted one strip after another,
    // each strip in the same bands.
    for (int left = x0; left < x1; left += kMaxSurfaceSide) {
        const int right = std::min(x1, left + kMaxSurfaceSide);
        auto work = [&](std::size_t i) {
            Band band = list[i];
            band.x0 = left;
            band.x1 = right;
            try {
                if (!PaintBand(dc, band, clipArea, d, view, prep, heavy))
                    ok = false;
            } catch (...) {
                ok = false;
            }
        };
        std::vector<std::thread> threads;
        threads.reserve(list.size());
        for (std::size_t i = 1; i < list.size(); ++i) {
            try {
                threads.emplace_back(work, i);
            } catch (...) {
                work(i);  // no thread to be had: this band on the calling thread
            }
        }
        work(0);
        for (std::thread& t : threads)
            t.join();
    }
    if (dc.surface)
        cairo_surface_mark_dirty(dc.surface);
    return ok ? kOk : Fail(kNoMemory);
}

}  // namespace svgf::vk
