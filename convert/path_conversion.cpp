#include "convert/path_builder.h"
#include "convert/path_figures.h"
#include "convert/shape_conversion.h"
#include "convert/shape_records.h"
#include "convert/transform_steps.h"

namespace svgf {

Status ConvertPath(ConversionState& state, std::int32_t index, const PathBody& body) {
    PathBuilder path;
    Point2 figureStart;
    if (Status s = BuildPathFigures(body.d, path, figureStart); s != kOk) {
        return s;
    }

    // The brush and pen of the record are the state's; a hidden path also
    // loses its outline.
    const PenRecord pen = state.pen;
    if (state.hidden()) {
        state.pen.style = kPenNone;
    }
    const std::int32_t flags = body.style->fillRule == FillRule::kEvenodd ? kFlagEvenOdd : 0;
    const Affine m = ShapeTransform(state.outerTransform, body.transform);
    state.shapeTransform = m;
    const double strokeWidth = body.style->strokeWidth.value;
    const std::uint8_t fill = body.style->fill.kind;
    const bool filled = fill == kPaintColor || fill == kPaintCurrentColor;

    Status s = kOk;
    if (filled && !path.points().empty()) {
        // A filled figure is closed for the fill; an outline that was left
        // open keeps its own object, as SVG never strokes the closing edge.
        const bool open = (path.kinds().back() & kKindClose) == 0;
        const bool stroked = state.pen.style != kPenNone;
        PathBuilder outline;
        if (open && stroked) {
            outline = path;
        }
        s = path.CloseLine(figureStart);
        if (s == kOk && open && stroked) {
            state.pen.style = kPenNone;
            s = AddPathObject(state, index, path, m, strokeWidth, flags);
            state.pen = pen;
            if (s == kOk) {
                const BrushRecord brush = state.brush;
                state.brush.style = kBrushNone;
                s = AddPathObject(state, index, outline, m, strokeWidth, flags);
                state.brush = brush;
            }
            return s;
        }
    }
    if (s == kOk) {
        s = AddPathObject(state, index, path, m, strokeWidth, flags);
    }
    state.pen = pen;
    return s;
}

}  // namespace svgf
