// The fill and the stroke of an object as the painter draws them: from a
// classic pen and brush, or from the object's full paint when it has one.
#pragma once

#include <cairo.h>
#include <optional>

#include <cstdint>
#include <vector>

#include "host/vector_records.h"
#include "hostlib/vector/drawing.h"
#include "hostlib/vector/paint_store.h"

namespace svgf::vk {

struct Rgb {
    double r = 0, g = 0, b = 0;
};
inline Rgb FromColour(std::uint32_t c) {
    return {(c & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, ((c >> 16) & 0xFF) / 255.0};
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
bool Paints(const VkPaintSource& s);

FillSpec FillFromStore(const VkObjectPaint& p);

// The stroke of a full paint under a map with length scale `scale`.
StrokeSpec StrokeFromStore(const StoredPaint& stored, double scale);

FillSpec FillFrom(const BrushRecord& b, bool evenOdd);

// A classic pen's stroke under a map with length scale `scale`.
StrokeSpec StrokeFrom(const PenRecord& p, double scale);

// The pen, the brush and the fill rule of a shape record; false for a type
// that is not a shape.
struct ShapeStyle {
    const PenRecord* pen = nullptr;
    const BrushRecord* brush = nullptr;
    bool evenOdd = false;
};
bool StyleOf(const RecordBuffer& r, ShapeStyle& s);

// The scale of a shape's stroke widths and dashes: that of `m`, its map
// into device pixels, or for a non-scaling stroke that of the view alone
// (`m` without the object's group placement `group`).
double StrokeScale(const std::optional<StoredPaint>& stored, const Affine& m, const Affine& group);

// The fill and stroke of a shape: its full paint when it has one, its pen
// and brush otherwise. The specs point into `stored`, which must outlive
// them (a temporary is refused).
void ShapeSpecs(const std::optional<StoredPaint>& stored, const ShapeStyle& style, double scale,
                FillSpec& fill, StrokeSpec& stroke);
void ShapeSpecs(const std::optional<StoredPaint>&&, const ShapeStyle&, double, FillSpec&,
                StrokeSpec&) = delete;

// The fill and stroke of a text, pointing into `stored` as ShapeSpecs'.
void TextSpecs(const std::optional<StoredPaint>& stored, const TextObject& r, double scale,
               FillSpec& fill, StrokeSpec& stroke);
void TextSpecs(const std::optional<StoredPaint>&&, const TextObject&, double, FillSpec&,
               StrokeSpec&) = delete;

}  // namespace svgf::vk
