#include "hostlib/vector/object_drawing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "hostlib/vector/cairo_handles.h"
#include "hostlib/vector/device_maps.h"
#include "hostlib/vector/direct_raster.h"
#include "hostlib/vector/paint_sources.h"
#include "hostlib/vector/paint_styles.h"
#include "hostlib/vector/path_sinks.h"
#include "hostlib/vector/record_paint.h"
#include "hostlib/vector/stroke_plan.h"
#include "hostlib/vector/vk_limits.h"

namespace svgf::vk {

namespace {

void DrawRaster(cairo_t* cr, const RasterObject& r, const Affine& m) {
    Affine toDevice;
    if (!RasterMap(r, m, toDevice))
        return;
    const BitmapRecord& b = r.bitmap;
    const CairoSurface image(cairo_image_surface_create_for_data(
        b.storage, RasterFormat(b), b.width, b.height, b.storageStride));
    const CairoPattern owned(cairo_pattern_create_for_surface(image.get()));
    cairo_pattern_t* pattern = owned.get();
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
}

// `strokeScale` takes the stroke's width into device pixels (StrokeScale).
// Glyphs along a line are filled this many at a time: one fill of thousands
// of glyph outlines makes cairo hold all their edges at once.
constexpr int kGlyphBatch = 64;

void DrawText(cairo_t* cr, const TextObject& r, const TextLayout& layout, const Affine& m,
              double strokeScale, const std::optional<StoredPaint>& stored, const TileMap* tiles) {
    const Affine local = TextMap(m, layout);
    FillSpec fill;
    StrokeSpec stroke;
    TextSpecs(stored, r, strokeScale, fill, stroke);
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
    // `flush`, when given, fills what was added every kGlyphBatch glyphs
    // along a line.
    auto outline = [&](auto&& flush) {
        CairoSink sink{outlineMap, cr};
        if (layout.glyphOutlines.empty()) {
            MapCairoPath(layout.refOutline, sink);
            return;
        }
        // Glyph by glyph, those that reach what this band paints.
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        cairo_clip_extents(cr, &x0, &y0, &x1, &y1);
        const double reach = (stroke.on ? stroke.Reach() : 0.0) + 2.0;
        int batched = 0;
        for (const TextLayout::GlyphOutline& g : layout.glyphOutlines) {
            Box device;
            const Box& b = g.box;
            for (Pt p : {Pt{b.x0, b.y0}, Pt{b.x1, b.y0}, Pt{b.x0, b.y1}, Pt{b.x1, b.y1}})
                device.Add(outlineMap.Apply(p));
            if (device.x1 + reach < x0 || device.x0 - reach > x1 || device.y1 + reach < y0 ||
                device.y0 - reach > y1)
                continue;
            MapCairoPath(layout.refOutline, g.begin, g.end, sink);
            if (++batched == kGlyphBatch) {
                flush();
                batched = 0;
            }
        }
    };
    auto underline = [&] {
        // A line centred `offset` below the baseline, from x0 to x1.
        auto line = [&](CairoSink& sink, double x0, double x1, double offset, double thickness) {
            const double y0 = offset - thickness / 2;
            const double y1 = y0 + thickness;
            sink.Move({x0, y0});
            sink.Line({x1, y0});
            sink.Line({x1, y1});
            sink.Line({x0, y1});
            sink.Close();
        };
        auto lines = [&](CairoSink& sink, double x0, double x1) {
            if (layout.underline)
                line(sink, x0, x1, layout.underlineOffset, layout.underlineThickness);
            if (layout.overline)
                line(sink, x0, x1, -layout.ascent + layout.underlineThickness / 2,
                     layout.underlineThickness);
            if (layout.lineThrough)
                line(sink, x0, x1, -layout.strikeOffset + layout.strikeThickness / 2,
                     layout.strikeThickness);
        };
        if (!layout.onPath) {
            CairoSink sink{local, cr};
            lines(sink, 0.0, layout.advance);
            return;
        }
        // Along a line: one piece a character, under its middle.
        for (const TextLayout::PathSpan& span : layout.pathSpans) {
            const Affine piece = local.Then(span.at);
            CairoSink sink{piece, cr};
            lines(sink, -span.width / 2, span.width / 2);
        }
    };
    auto paintFill = [&] {
        if (fill.on && SetFillSource(cr, fill, m, tiles)) {
            cairo_new_path(cr);
            if (masks) {
                const SavedState saved(cr);
                const cairo_matrix_t glyphMatrix = ToCairo(local);
                cairo_transform(cr, &glyphMatrix);
                for (const GlyphRun& run : layout.runs) {
                    cairo_set_font_face(cr, run.face);
                    cairo_set_font_size(cr, layout.size * run.scale);
                    cairo_show_glyphs(cr, run.glyphs.data(), static_cast<int>(run.glyphs.size()));
                }
            } else {
                cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
                outline([&] { cairo_fill(cr); });
                cairo_fill(cr);
            }
            // Apart from the glyphs, whose winding could cancel its own.
            underline();
            cairo_fill(cr);
        }
    };
    auto paintStroke = [&] {
        if (stroke.on) {
            cairo_new_path(cr);
            outline([] {});
            underline();
            StrokeCurrentPath(cr, stroke, m, tiles);
        }
    };
    // In the order the paint asks for.
    if (stored && (stored->record.flags & kVkPaintStrokeFirst) != 0) {
        paintStroke();
        paintFill();
    } else {
        paintFill();
        paintStroke();
    }
}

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

}  // namespace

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
            if (const TextLayout* layout = d.LayoutIfMade(o)) {
                const std::optional<StoredPaint> paint = PaintOf(d, o, r);
                DrawText(cr, r.as<TextObject>(), *layout, m,
                         StrokeScale(paint, m, d.GroupTransform(o.header())), paint, scope.tiles);
            }
            return;
        default:
            break;
    }
    ShapeStyle style;
    if (!StyleOf(r, style))
        return;
    FillSpec fill;
    StrokeSpec stroke;
    const std::optional<StoredPaint> paint = PaintOf(d, o, r);
    ShapeSpecs(paint, style, StrokeScale(paint, m, d.GroupTransform(o.header())), fill, stroke);
    // Objects with a full paint came from SVG: their dashes start where SVG
    // starts an outline.
    const bool svgOrder = paint.has_value();
    if (stroke.on && !stroke.dashes.empty()) {
        LengthSink length{m};
        Figures(r, length, svgOrder);
        if (!KeepsDashes(length.length, stroke.dashes))
            stroke.dashes.clear();
    }
    // Fill and stroke in the order the paint asks for: drawn as two passes
    // when the stroke goes first.
    auto paintWith = [&](const FillSpec& fill, const StrokeSpec& stroke) {
        const std::size_t points = static_cast<std::size_t>(PointCount(r));
        const bool cull = stroke.on && stroke.dashes.empty() &&
                          stroke.cap == CAIRO_LINE_CAP_ROUND &&
                          stroke.join == CAIRO_LINE_JOIN_ROUND && points >= kCullFromPoints;
        // Solid fills and strokes go straight into the pixels where the context
        // allows it; the rest, and every other target, through Cairo.
        DirectTarget direct;
        raster::SolidColour fillColour, strokeColour;
        const bool canDirect = scope.scratch != nullptr && FindDirectTarget(cr, direct);
        const bool directFill = fill.on && canDirect && SolidFill(fill, fillColour);
        const bool directStroke = stroke.on && canDirect && SolidStroke(stroke, strokeColour);
        const double tolerance = cairo_get_tolerance(cr);
        // What the outlines are flattened and cut for: the columns of the whole
        // paint area and the rows of the band (or of the layer being drawn).
        // The rasteriser's cells are exact, so a pixel never depends on what an
        // outline does beyond those rows, and the bands share the work of an
        // outline out between them instead of each building all of it.
        Box focus = scope.area;
        if (!scope.keep.Empty()) {
            if (focus.Empty()) {
                focus = scope.keep;
            } else {
                focus.x0 = std::min(focus.x0, scope.keep.x0);
                focus.x1 = std::max(focus.x1, scope.keep.x1);
                focus.y0 = scope.keep.y0;
                focus.y1 = scope.keep.y1;
            }
        }
        const int top = static_cast<int>(std::clamp(std::floor(focus.y0) - 1, -1e9, 1e9));
        const int bottom = static_cast<int>(std::clamp(std::ceil(focus.y1) + 1, -1e9, 1e9));
        cairo_new_path(cr);
        bool pathKept = false;  // Cairo's path holds the figures after the fill
        if (fill.on && directFill) {
            RasterScratch& s = *scope.scratch;
            Rasterise(scope, points, [&] {
                s.figures.Clear();
                raster::Flattener flattener(s.figures, tolerance, FocusOf(focus, 1));
                FlattenSink sink{m, flattener};
                Figures(r, sink, svgOrder);
                flattener.Finish();
                FillDirect(direct, s,
                           fill.evenOdd ? raster::FillRule::kEvenOdd : raster::FillRule::kNonZero,
                           fillColour, top, bottom,
                           [&](raster::Polygon& out, int, int) { out.AddFigures(s.figures); });
            });
        } else if (fill.on) {
            CairoSink sink{m, cr};
            Figures(r, sink, svgOrder);
            if (!SetFillSource(cr, fill, m, scope.tiles))
                cairo_set_source_rgba(cr, 0, 0, 0, 0);
            cairo_set_fill_rule(cr,
                                fill.evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
            pathKept = stroke.on && !cull && !directStroke;
            Rasterise(scope, points, [&] {
                if (pathKept) {
                    cairo_fill_preserve(cr);
                } else {
                    cairo_fill(cr);
                }
            });
        }
        if (!stroke.on)
            return;
        if (directStroke) {
            RasterScratch& s = *scope.scratch;
            Rasterise(scope, points, [&] {
                s.figures.Clear();
                // Dashes run along the whole outline: a curve taken as its chord
                // beyond the rows would move them.
                const Box& around = stroke.dashes.empty() ? focus : scope.area;
                raster::Flattener flattener(s.figures, tolerance,
                                            FocusOf(around, stroke.Reach() + 2));
                FlattenSink sink{m, flattener};
                Figures(r, sink, svgOrder);
                flattener.Finish();
                const raster::StrokeStyle style = RasterStroke(stroke);
                FillDirect(direct, s, raster::FillRule::kNonZero, strokeColour, top, bottom,
                           [&](raster::Polygon& out, int from, int to) {
                               raster::StrokeFigures(s.figures, style, tolerance, out, from, to);
                           });
            });
            return;
        }
        std::size_t segments = points;
        if (cull) {
            Box keep = scope.keep;
            keep.Grow(stroke.Reach() + 2);
            ClosedFigures closed;
            Figures(r, closed, svgOrder);
            CullingSink sink{m, cr, keep, closed.closed};
            Figures(r, sink, svgOrder);
            segments = sink.Kept();
        } else if (!pathKept) {
            CairoSink sink{m, cr};
            Figures(r, sink, svgOrder);
        }
        Rasterise(scope, segments, [&] { StrokeCurrentPath(cr, stroke, m, scope.tiles); });
    };
    if (paint && (paint->record.flags & kVkPaintStrokeFirst) != 0 && fill.on && stroke.on) {
        paintWith(FillSpec{}, stroke);
        paintWith(fill, StrokeSpec{});
    } else {
        paintWith(fill, stroke);
    }
}

}  // namespace svgf::vk
