/*
 * Decides whether drawing can bypass Cairo, translates paint specs into the rasteriser's colours
 * and stroke styles, and fills outlines in the surface's own memory. FindDirectTarget has to
 * succeed first: it flushes the surface and hands over the pixels and clip that FillDirect works
 * within. FillDirect then reports the touched rectangle back to Cairo. When SolidFill or
 * SolidStroke returns false no colour has been set, and the paint needs another route.
 */
#include "hostlib/vector/direct_raster.h"

#include <cmath>
#include <limits>
#include <memory>

namespace svgf::vk {

namespace {

struct RectangleList {
    void operator()(cairo_rectangle_list_t* l) const { cairo_rectangle_list_destroy(l); }
};

// The 1e9 bound keeps the later casts to int within range.
bool WholeInt(double v) {
    return std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e9;
}

}  // namespace

// Leaves `out` untouched unless every check passes.
bool FindDirectTarget(cairo_t* cr, DirectTarget& out) {
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS || cairo_get_operator(cr) != CAIRO_OPERATOR_OVER ||
        cairo_get_antialias(cr) == CAIRO_ANTIALIAS_NONE)
        return false;
    // Inside a pushed group this is the group's surface, not the context's original target, so
    // drawing lands in the layer being built.
    cairo_surface_t* s = cairo_get_group_target(cr);
    if (s == nullptr || cairo_surface_get_type(s) != CAIRO_SURFACE_TYPE_IMAGE)
        return false;
    const cairo_format_t format = cairo_image_surface_get_format(s);
    if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24)
        return false;
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    if (m.xx != 1 || m.yy != 1 || m.xy != 0 || m.yx != 0)
        return false;
    double dx = 0, dy = 0;
    cairo_surface_get_device_offset(s, &dx, &dy);
    // The surface pixel on which user (0, 0) falls: the matrix translation plus the surface's
    // device offset, which a group's surface may carry.
    const double ox = m.x0 + dx, oy = m.y0 + dy;
    // Whole pixels only, so that a pixel's coverage never depends on the band.
    if (!WholeInt(ox) || !WholeInt(oy))
        return false;
    // Cairo gives these rectangles in user space, which the translation-only matrix makes directly
    // comparable with the box built below. A clip that is not made of rectangles comes back with
    // an error status.
    const std::unique_ptr<cairo_rectangle_list_t, RectangleList> list(
        cairo_copy_clip_rectangle_list(cr));
    if (!list || list->status != CAIRO_STATUS_SUCCESS || list->num_rectangles > 1)
        return false;
    // Finishes Cairo's pending drawing before the pixels are accessed directly.
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    if (data == nullptr)
        return false;
    const int width = cairo_image_surface_get_width(s);
    const int height = cairo_image_surface_get_height(s);
    // Negating the origin gives the user position of the surface's first pixel: with ox = -30 and
    // a width of 100, the box runs from x = 30 to 130.
    const int left = static_cast<int>(-ox), top = static_cast<int>(-oy);
    raster::PixelBox clip{left, top, left + width, top + height};
    // An empty clip is still a success: FillDirect then returns without drawing.
    if (list->num_rectangles == 0) {
        clip = {};  // everything clipped away
    } else {
        const cairo_rectangle_t& r = list->rectangles[0];
        // A fractional clip edge would need partly covered pixels, which an integer box cannot
        // express.
        if (!WholeInt(r.x) || !WholeInt(r.y) || !WholeInt(r.x + r.width) ||
            !WholeInt(r.y + r.height))
            return false;
        clip.x0 = std::max(clip.x0, static_cast<int>(r.x));
        clip.y0 = std::max(clip.y0, static_cast<int>(r.y));
        clip.x1 = std::min(clip.x1, static_cast<int>(r.x + r.width));
        clip.y1 = std::min(clip.y1, static_cast<int>(r.y + r.height));
    }
    out.surface = s;
    out.pixels = {data, cairo_image_surface_get_stride(s), left, top, format == CAIRO_FORMAT_RGB24};
    out.clip = clip;
    return true;
}

namespace {

raster::SolidColour FromRgb(const Rgb& c, double alpha) {
    return raster::MakeSolidColour(c.r, c.g, c.b, alpha);
}

bool SolidSource(const VkPaintSource& s, raster::SolidColour& out) {
    if (s.kind != kVkPaintColour)
        return false;
    out = FromRgb(FromColour(s.colour), s.alpha);
    return true;
}

}  // namespace

bool SolidFill(const FillSpec& f, raster::SolidColour& out) {
    // A source takes precedence over the hatch flag and the plain colour, so one that is not a
    // colour makes the fill unsuitable even if f.colour is set.
    if (f.source)
        return SolidSource(*f.source, out);
    if (f.hatched)
        return false;
    out = FromRgb(f.colour, 1);
    return true;
}

bool SolidStroke(const StrokeSpec& s, raster::SolidColour& out) {
    if (s.source)
        return SolidSource(*s.source, out);
    out = FromRgb(s.colour, 1);
    return true;
}

// Lengths are copied as they stand, with no map applied to the width, dashes or dash offset.
// Square caps and bevel joins are what remains once the other two values are ruled out.
raster::StrokeStyle RasterStroke(const StrokeSpec& s) {
    raster::StrokeStyle r;
    r.width = s.width;
    r.cap = s.cap == CAIRO_LINE_CAP_BUTT    ? raster::Cap::kButt
            : s.cap == CAIRO_LINE_CAP_ROUND ? raster::Cap::kRound
                                            : raster::Cap::kSquare;
    r.join = s.join == CAIRO_LINE_JOIN_MITER   ? raster::Join::kMiter
             : s.join == CAIRO_LINE_JOIN_ROUND ? raster::Join::kRound
                                               : raster::Join::kBevel;
    r.miterLimit = s.miterLimit;
    r.dashes = s.dashes;
    r.dashOffset = s.dashOffset;
    return r;
}

void FillDirect(const DirectTarget& target, RasterScratch& scratch, raster::FillRule rule,
                raster::SolidColour colour, int top, int bottom,
                const raster::BuildOutline& build) {
    if (target.clip.Empty())
        return;
    raster::SolidSink sink(target.pixels, colour);
    const raster::PixelBox touched = raster::FillOutline(build, rule, target.clip, top, bottom,
                                                         scratch.polygon, scratch.coverage, sink);
    // Cairo must be told of pixels changed behind its back. It expects surface coordinates, so the
    // target's origin is taken off: touched.x0 = 35 with left = 30 marks from column 5.
    if (!touched.Empty())
        cairo_surface_mark_dirty_rectangle(target.surface, touched.x0 - target.pixels.left,
                                           touched.y0 - target.pixels.top, touched.x1 - touched.x0,
                                           touched.y1 - touched.y0);
}

raster::Rect FocusOf(const Box& area, double margin) {
    // Returned before growing, so that the margin cannot give an empty area a size.
    if (area.Empty())
        return {};
    // A negative or non-finite margin counts as 0, so the box never shrinks. A margin of 2 turns
    // 10..20 into 8..22 on each axis.
    const double m = std::isfinite(margin) ? std::max(0.0, margin) : 0.0;
    return {area.x0 - m, area.y0 - m, area.x1 + m, area.y1 + m};
}

}  // namespace svgf::vk
