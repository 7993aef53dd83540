#include "convert/viewport.h"

#include <cstring>

#include "convert/numeric.h"
#include "convert/path_builder.h"
#include "convert/user_units.h"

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

}  // namespace

Status ApplyViewport(ConversionState& state, const SvgBody& body) {
    ViewBox box = body.viewBox;
    if (box.width == 0.0) {
        box.width = SizeFromAttribute(state, body.width, false);
    }
    if (box.height == 0.0) {
        box.height = SizeFromAttribute(state, body.height, true);
    }
    state.viewportWidth = TruncateToInt32(box.width);
    state.viewportHeight = TruncateToInt32(box.height);

    Status status = kOk;
    if (box.minX != 0.0 || box.minY != 0.0 || box.width != 0.0 || box.height != 0.0) {
        state.viewBoxSet = true;
        VkPoint lower{};
        lower.x = box.minX;
        lower.y = -(box.minY + box.height);
        VkPoint upper{};
        upper.x = box.minX + box.width;
        upper.y = -box.minY;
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
