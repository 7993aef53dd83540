// Where an object lands in device pixels: matrices handed to Cairo, the map
// of a raster's pixels, the map of a text's layout, and whether a text is
// drawn through glyph masks.
#pragma once

#include <cairo.h>

#include <cmath>

#include "host/vector_records.h"
#include "hostlib/vector/geometry.h"
#include "hostlib/vector/paint_styles.h"
#include "hostlib/vector/text_layout.h"

namespace svgf::vk {

inline bool FiniteMatrix(const Affine& m) {
    return std::isfinite(m.xx) && std::isfinite(m.yx) && std::isfinite(m.xy) &&
           std::isfinite(m.yy) && std::isfinite(m.tx) && std::isfinite(m.ty);
}

inline cairo_matrix_t ToCairo(const Affine& m) {
    return {m.xx, m.yx, m.xy, m.yy, m.tx, m.ty};
}

// Cairo's format of a raster's bitmap, CAIRO_FORMAT_INVALID for one it
// cannot paint.
cairo_format_t RasterFormat(const BitmapRecord& b);

// The map from a raster's bitmap pixels (y down from its top row) into
// device pixels: pixel (0, 0) lands on the first corner, pixel (width,
// height) on the second. False for a bitmap that cannot be painted or a map
// that collapses it.
bool RasterMap(const RasterObject& r, const Affine& m, Affine& toDevice);

// The text's map from its layout's frame into device pixels.
inline Affine TextMap(const Affine& m, const TextLayout& layout) {
    return m.Then(layout.toDrawing);
}

// Whether text is drawn through glyph masks rather than as filled outlines.
bool UsesGlyphMasks(const TextLayout& layout, const Affine& local, const FillSpec& fill,
                    const StrokeSpec& stroke);

}  // namespace svgf::vk
