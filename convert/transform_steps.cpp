#include "convert/transform_steps.h"

#include "convert/numeric.h"

namespace svgf {
namespace {

void ApplyStep(const TransformNode& node, double& x, double& y) {
    const auto& v = node.values;
    switch (node.type) {
        case TransformType::kMatrix:
            if (v[1] == 0.0 && v[2] == 0.0) {
                x = v[0] * x + v[4];
                y = v[3] * y - v[5];
            } else {
                x = x + v[4];
                y = y - v[5];
            }
            break;
        case TransformType::kTranslate:
            x = x + v[0];
            y = y - v[1];
            break;
        default:
            break;
    }
}

}  // namespace

void ApplyTransformSteps(const TransformList& list, VkPoint& point) {
    // Through copies: the point's fields may lie unaligned in a packed record.
    double x = point.x;
    double y = point.y;
    for (const TransformNode& node : list) {
        ApplyStep(node, x, y);
    }
    point.x = x;
    point.y = y;
}

void ApplyTransformSteps(const TransformList& list, std::span<VkPoint> points) {
    if (list.empty()) {
        return;
    }
    for (VkPoint& p : points) {
        ApplyTransformSteps(list, p);
    }
}

IntPoint ApplyTransformStepsTruncating(const TransformList& list, IntPoint point) {
    for (const TransformNode& node : list) {
        double x = point.x;
        double y = 0.0 - static_cast<double>(point.y);
        ApplyStep(node, x, y);
        point.x = TruncateToInt32(x);
        point.y = TruncateToInt32(0.0 - y);
    }
    return point;
}

}  // namespace svgf
