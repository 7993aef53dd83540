/*
 * Sets the source of a Cairo context for fills and strokes, and draws the stroke itself.
 * SetFillSource and StrokeCurrentPath prefer the full paint of their spec and hand it to
 * SetStoredSource, which chooses between tile, plain colour and gradient. Without one they use the
 * spec's colour or, for fills, a hatch. A setter that returns false means there is nothing to
 * paint, and the caller must then not draw with whatever source the context has.
 */
#include "hostlib/vector/paint_sources.h"

#include <algorithm>
#include <cstring>

#include "hostlib/vector/vk_limits.h"

namespace svgf::vk {

namespace {

// Hatch lines repeat every this many device pixels.
constexpr int kHatchPeriod = 8;

// The colour of a long stop list at even steps, blended between the stops
// around each step as the gradient is (offsets never decrease).
void AddSampledStops(cairo_pattern_t* p, const VkPaintSource& s) {
    // `j` is the last stop at or before `t`. Both only rise, so the list is walked once for all
    // steps, and of several stops at one offset the last is taken.
    std::int32_t j = 0;
    for (std::int32_t k = 0; k <= kMaxPaintedStops; ++k) {
        const double t = static_cast<double>(k) / kMaxPaintedStops;
        while (j + 1 < s.stopCount && s.stops[j + 1].offset <= t) {
            ++j;
        }
        const VkGradientStop& a = s.stops[j];
        const VkGradientStop& b = s.stops[std::min(j + 1, s.stopCount - 1)];
        const double span = b.offset - a.offset;
        // With stops at 0.2 and 0.6, t = 0.5 gives 0.3 / 0.4 = 0.75. Before the first stop, and
        // after the last, where `a` and `b` are the same, the weight is 0, which also avoids a
        // division by zero.
        const double w = t <= a.offset || !(span > 0) ? 0.0 : std::min(1.0, (t - a.offset) / span);
        const Rgb ca = FromColour(a.colour), cb = FromColour(b.colour);
        const double alpha = a.alpha + (b.alpha - a.alpha) * w;
        cairo_pattern_add_color_stop_rgba(p, t, ca.r + (cb.r - ca.r) * w, ca.g + (cb.g - ca.g) * w,
                                          ca.b + (cb.b - ca.b) * w, alpha * s.alpha);
    }
}

}  // namespace

CairoPattern HatchPattern(std::int32_t hatch, const Rgb& c) {
    const CairoSurface owned(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kHatchPeriod, kHatchPeriod));
    cairo_surface_t* tile = owned.get();
    cairo_surface_flush(tile);
    unsigned char* data = cairo_image_surface_get_data(tile);
    const int stride = cairo_image_surface_get_stride(tile);
    // Adding 0.5 rounds to the nearest level, so 0.5 becomes 128. The format wants premultiplied
    // colours, which at full alpha are the plain ones.
    const std::uint32_t pixel = 0xFF000000u | (static_cast<std::uint32_t>(c.r * 255 + 0.5) << 16) |
                                (static_cast<std::uint32_t>(c.g * 255 + 0.5) << 8) |
                                static_cast<std::uint32_t>(c.b * 255 + 0.5);
    for (int y = 0; y < kHatchPeriod; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        for (int x = 0; x < kHatchPeriod; ++x) {
            const bool horizontal = y == 0, vertical = x == 0;
            // On row 2 the forward line is at x = 2 and the backward one at x = 5. Both run from
            // corner to corner, so they continue unbroken in the next tile.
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
                // An unknown hatch gives a fully transparent tile.
                default:
                    break;
            }
            row[x] = on ? pixel : 0;
        }
    }
    // The pixels were written directly, so Cairo has to be told before it reads them. The pattern
    // holds its own reference to the surface, so `owned` may let go on return.
    cairo_surface_mark_dirty(tile);
    CairoPattern p(cairo_pattern_create_for_surface(tile));
    cairo_pattern_set_extend(p.get(), CAIRO_EXTEND_REPEAT);
    cairo_pattern_set_filter(p.get(), CAIRO_FILTER_NEAREST);
    return p;
}

CairoPattern GradientPattern(const VkPaintSource& s, const Affine& m) {
    // Copies: the packed record's doubles may sit at any address.
    double g[6];
    std::memcpy(g, &s.geometry, sizeof g);
    double sm[6];
    std::memcpy(sm, &s.matrix, sizeof sm);
    CairoPattern owned;
    // Any kind but linear is taken as radial, as SetStoredSource has dealt with patterns and
    // colours before.
    if (s.kind == kVkPaintLinear) {
        owned.reset(cairo_pattern_create_linear(g[0], g[1], g[2], g[3]));
    } else {
        // A focus outside the end circle is drawn as browsers draw it: the
        // cone between the two circles, nothing outside it.
        const double cx = g[0], cy = g[1], r = std::max(0.0, g[2]);
        const double fx = g[3], fy = g[4], fr = std::max(0.0, g[5]);
        // The focal circle comes first because Cairo puts offset 0 on the first circle and offset
        // 1 on the second.
        owned.reset(cairo_pattern_create_radial(fx, fy, fr, cx, cy, r));
    }
    cairo_pattern_t* p = owned.get();
    const Affine toDevice = m.Then(Affine{sm[0], sm[1], sm[2], sm[3], sm[4], sm[5]});
    // Cairo wants the map from device pixels back to gradient units, hence the inverse.
    cairo_matrix_t inverse = ToCairo(toDevice);
    if (!FiniteMatrix(toDevice) || cairo_matrix_invert(&inverse) != CAIRO_STATUS_SUCCESS)
        return nullptr;
    cairo_pattern_set_matrix(p, &inverse);
    // A longer list is resampled at kMaxPaintedStops + 1 even steps, which bounds the stops Cairo
    // gets. The paint's alpha multiplies that of each stop: 0.5 and 0.5 give 0.25.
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
    return owned;
}

bool SetStoredSource(cairo_t* cr, const VkPaintSource& s, const Affine& m, const TileMap* tiles) {
    if (s.kind == kVkPaintPattern)
        return SetTileSource(cr, tiles, s, m);
    if (s.kind == kVkPaintColour) {
        const Rgb c = FromColour(s.colour);
        cairo_set_source_rgba(cr, c.r, c.g, c.b, s.alpha);
        return true;
    }
    const CairoPattern p = GradientPattern(s, m);
    if (!p)
        return false;
    // The context takes its own reference, so `p` may be released on return.
    cairo_set_source(cr, p.get());
    return true;
}

bool SetFillSource(cairo_t* cr, const FillSpec& f, const Affine& m, const TileMap* tiles) {
    if (f.source)
        return SetStoredSource(cr, *f.source, m, tiles);
    if (f.hatched) {
        cairo_set_source(cr, HatchPattern(f.hatch, f.colour).get());
    } else {
        cairo_set_source_rgb(cr, f.colour.r, f.colour.g, f.colour.b);
    }
    return true;
}

void StrokeCurrentPath(cairo_t* cr, const StrokeSpec& s, const Affine& m, const TileMap* tiles) {
    if (s.source) {
        // cairo_stroke would have cleared the path. When nothing is stroked it is cleared here, or
        // it would become part of the next figure.
        if (!SetStoredSource(cr, *s.source, m, tiles)) {
            cairo_new_path(cr);
            return;
        }
    } else {
        cairo_set_source_rgb(cr, s.colour.r, s.colour.g, s.colour.b);
    }
    // Every pen setting is set again, since the context keeps those of the stroke before. An empty
    // dash list passes a count of 0, which turns dashing off.
    cairo_set_line_width(cr, s.width);
    cairo_set_line_cap(cr, s.cap);
    cairo_set_line_join(cr, s.join);
    cairo_set_miter_limit(cr, s.miterLimit);
    cairo_set_dash(cr, s.dashes.data(), static_cast<int>(s.dashes.size()), s.dashOffset);
    cairo_stroke(cr);
}

}  // namespace svgf::vk
