/*
 * Vets a raster's bitmap, builds the matrix that carries its pixels to the device, and decides
 * from a text's matrix, paint and size whether glyph masks may replace its outlines. RasterMap has
 * the bitmap checked before it divides by the width and height, and its matrix is for use only
 * when it returns true. No state is kept between calls.
 */
#include "hostlib/vector/device_maps.h"

#include "hostlib/vector/vk_limits.h"

namespace svgf::vk {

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

namespace {

bool RasterUsable(const BitmapRecord& b) {
    const cairo_format_t f = RasterFormat(b);
    return b.storage && f != CAIRO_FORMAT_INVALID && b.width > 0 && b.height > 0 &&
           b.storageStride >= cairo_format_stride_for_width(f, b.width);
}

}  // namespace

bool RasterMap(const RasterObject& r, const Affine& m, Affine& toDevice) {
    if (!RasterUsable(r.bitmap))
        return false;
    const double w = r.bitmap.width, h = r.bitmap.height;
    // Corners (10, 50) and (30, 10) with a 200 by 400 bitmap give scales 0.1 and -0.1, so pixel
    // (200, 400) lands on (30, 10).
    const Affine toDrawing{(r.corner2.x - r.corner1.x) / w, 0,           0,
                           (r.corner2.y - r.corner1.y) / h, r.corner1.x, r.corner1.y};
    toDevice = m.Then(toDrawing);
    // The determinant is the device area of one bitmap pixel; near zero the matrix has no usable
    // inverse. toDevice is already overwritten when this fails.
    return FiniteMatrix(toDevice) &&
           std::fabs(toDevice.xx * toDevice.yy - toDevice.xy * toDevice.yx) >= 1e-12;
}

bool UsesGlyphMasks(const TextLayout& layout, const Affine& local, const FillSpec& fill,
                    const StrokeSpec& stroke) {
    // Glyph masks stand at whole pixels: text squeezed, stretched or
    // skewed is filled from its outlines, placed exactly.
    const bool similar = std::fabs(local.xx - local.yy) <= 1e-9 * std::fabs(local.xx) + 1e-12 &&
                         std::fabs(local.xy + local.yx) <= 1e-9 * std::fabs(local.xx) + 1e-12;
    // A uniform scale with a flip, such as xx = 2, yy = -2, passes here though it fails the test
    // above. With xx = 2, yy = 1 both fail, and only a layout that is not exact can still use
    // masks.
    const bool mirrored = std::fabs(local.xx + local.yy) <= 1e-9 * std::fabs(local.xx) + 1e-12 &&
                          std::fabs(local.xy - local.yx) <= 1e-9 * std::fabs(local.xx) + 1e-12;
    // Text along a line turns glyph by glyph: always outlines.
    return fill.on && !stroke.on && (similar || mirrored || !layout.exact) && !layout.onPath &&
           layout.size * local.LengthScale() <= kMaxMaskGlyphPixels;
}

}  // namespace svgf::vk
