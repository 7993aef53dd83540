#include "convert/viewport.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/numeric.h"
#include "convert/natural_size.h"
#include "convert/path_builder.h"
#include "convert/user_units.h"
#include "host/vector_text_store.h"

namespace svgf {
namespace {

constexpr std::int32_t kAddFlag = 4;

Status AddLayerZero(ConversionState& state) {
    LayerRecord layer{};
    layer.size = sizeof(LayerRecord);
    layer.name[0] = '0';
    layer.flag = 1;
    KernelId id{};
    if (Status s = vkAddLayer(state.handle, &layer, &id, kAddFlag); s != kOk) {
        return s;
    }
    return vkSelectLayer(state.handle, &id);
}

// A path around the viewport, flagged as a clip outline so that it is never
// painted, without line or fill.
Status AddFrame(ConversionState& state, double w, double h) {
    PathObject frame;
    if (Status s = InitRecord(frame, kObjPath); s != kOk) {
        return s;
    }
    frame.header.flags |= kFlagClip;
    frame.pen = DefaultPen();
    frame.pen.style = kPenNone;
    frame.brush = DefaultBrush();
    frame.brush.style = kBrushNone;
    frame.brush.colour = 0;
    // Kernel coordinates: y already points up.
    VkPoint points[5] = {};
    const double xs[5] = {0, w + 1, w + 1, 0, 0};
    const double ys[5] = {0, 0, -(h + 1), -(h + 1), 0};
    for (int i = 0; i < 5; ++i) {
        points[i].x = xs[i];
        points[i].y = ys[i];
    }
    std::uint8_t kinds[5] = {kKindMove, kKindLine, kKindLine, kKindLine, kKindLine | kKindClose};
    frame.points = points;
    frame.kinds = kinds;
    frame.count = 5;
    if (Status s = state.budget.Charge(1, 5); s != kOk) {
        return s;
    }
    ObjectHeader reference{};
    return vkAddObject(state.handle, 0, kObjPath, &frame, &reference);
}

// The width or height that stands in for a missing viewBox size: the
// attribute in user units (a physical unit such as mm or in is converted like
// every other length), or 0 for a percentage.
double SizeFromAttribute(const ConversionState& state, const LengthValue& length, bool vertical) {
    if (length.isPercent) {
        return 0.0;
    }
    LengthValue converted = length;
    ToUserUnits(converted, vertical, false, state.fontSize, 0, 0);
    return converted.value;
}

// The viewBox fitted into a viewport of vw by vh user units by
// preserveAspectRatio: the region of the viewBox's user space that the
// viewport shows (larger than the viewBox where it meets, smaller where it
// slices), and, for "none" with unequal scales, the stretch of y against x
// that the shapes take.
struct Fit {
    ViewBox region;
    double yStretch = 1.0;
};

Fit FitViewBox(const ViewBox& box, const AspectRatio& par, double vw, double vh) {
    Fit fit;
    fit.region = box;
    const double sx = vw / box.width;
    const double sy = vh / box.height;
    if (!std::isfinite(sx) || !std::isfinite(sy) || !(sx > 0.0) || !(sy > 0.0) || sx == sy) {
        return fit;
    }
    if (par.align == 0) {
        // Stretched: x keeps the viewBox's units, y is scaled to match.
        fit.yStretch = sy / sx;
        fit.region.minY = box.minY * fit.yStretch;
        fit.region.height = box.height * fit.yStretch;
        return fit;
    }
    const double s = par.meetOrSlice == 1 ? std::max(sx, sy) : std::min(sx, sy);
    // align 1 to 9: xMin, xMid, xMax across; YMin, YMid, YMax down.
    const int alignX = (par.align - 1) % 3;
    const int alignY = (par.align - 1) / 3;
    const double spareX = vw / s - box.width;
    const double spareY = vh / s - box.height;
    fit.region.minX = box.minX - spareX * alignX / 2.0;
    fit.region.minY = box.minY - spareY * alignY / 2.0;
    fit.region.width = vw / s;
    fit.region.height = vh / s;
    return fit;
}

}  // namespace

Status ApplyViewport(ConversionState& state, const SvgBody& body) {
    ViewBox box = body.viewBox;
    const double attributeWidth = SizeFromAttribute(state, body.width, false);
    const double attributeHeight = SizeFromAttribute(state, body.height, true);
    state.natural = RootNaturalSize(
        body.width.isPercent ? std::nullopt : std::optional<double>(attributeWidth),
        body.height.isPercent ? std::nullopt : std::optional<double>(attributeHeight),
        body.viewBox);
    // The drawing keeps the document's size for a writer: its extents are
    // in user units, which need not be pixels (a root of 460.8pt).
    if (state.natural.known()) {
        if (Status s = vkSetDocumentSize(state.handle, state.natural.width, state.natural.height);
            s != kOk) {
            return s;
        }
    }
    // A viewport of its own size fits the viewBox into it; otherwise the
    // viewBox is the viewport.
    Fit fit{box, 1.0};
    if (box.width > 0.0 && box.height > 0.0 && attributeWidth > 0.0 && attributeHeight > 0.0) {
        fit = FitViewBox(box, body.preserveAspectRatio, attributeWidth, attributeHeight);
    }
    if (box.width == 0.0) {
        box.width = attributeWidth;
        fit.region.width = box.width;
    }
    if (box.height == 0.0) {
        box.height = attributeHeight;
        fit.region.height = box.height;
    }
    state.viewportWidth = TruncateToInt32(box.width);
    state.viewportHeight = TruncateToInt32(box.height);
    if (fit.yStretch != 1.0) {
        state.outerTransform = Affine::Scale(1.0, fit.yStretch);
    }

    Status status = kOk;
    if (box.minX != 0.0 || box.minY != 0.0 || box.width != 0.0 || box.height != 0.0) {
        state.viewBoxSet = true;
        const ViewBox& r = fit.region;
        VkPoint lower{};
        lower.x = r.minX;
        lower.y = 0.0 - (r.minY + r.height);
        VkPoint upper{};
        upper.x = r.minX + r.width;
        upper.y = 0.0 - r.minY;
        status = vkSetExtents(state.handle, &lower, &upper);
        if (status == kOk) {
            status = vkFitView(state.handle, 0);
        }
        if (status == kOk) {
            status = vkRefreshView(state.handle, 0);
        }
    }
    state.yBase = 0.0;
    state.svgX = TruncateToInt32(body.x.value);
    state.svgY = TruncateToInt32(body.y.value);
    state.svgWidth = TruncateToInt32(body.width.value);
    state.svgHeight = TruncateToInt32(body.height.value);
    if (status != kOk) {
        return status;
    }
    if (Status s = AddLayerZero(state); s != kOk) {
        return s;
    }
    if (box.width != 0.0 && box.height != 0.0) {
        return AddFrame(state, box.width, box.height);
    }
    return kOk;
}

}  // namespace svgf
