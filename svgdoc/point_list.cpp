#include "svgdoc/point_list.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "svgdoc/doc_text.h"
#include "svgdoc/limits.h"
#include "svgdoc/value_parsers.h"

namespace svgf {
namespace {

std::int32_t Truncate(double value) {
    constexpr double kMin = std::numeric_limits<std::int32_t>::min();
    constexpr double kMax = std::numeric_limits<std::int32_t>::max();
    if (!(value > kMin)) {
        return std::numeric_limits<std::int32_t>::min();
    }
    if (!(value < kMax)) {
        return std::numeric_limits<std::int32_t>::max();
    }
    return static_cast<std::int32_t>(std::trunc(value));
}

}  // namespace

Status ReadPointList(std::string_view text, std::vector<IntPoint>& points) {
    points.clear();
    if (!CheckListCommas(text)) {
        return kPointListCommas;
    }
    bool haveX = false;
    std::int32_t x = 0;
    const Status status = text::ForEachItem(text, ", \t\n\r", [&](std::string_view item) -> Status {
        if (const Status s = CheckNumber(item); s != kOk) {
            return s;
        }
        const std::int32_t value = Truncate(DecimalToDouble(item));
        if (!haveX) {
            x = value;
        } else if (static_cast<std::int64_t>(points.size()) >= limits::kMaxShapePoints) {
            return kMissing;
        } else {
            points.push_back(IntPoint{x, value});
        }
        haveX = !haveX;
        return kOk;
    });
    if (status == kOk && haveX) {
        points.clear();
        points.shrink_to_fit();
        return kOddPointList;
    }
    points.shrink_to_fit();
    return status;
}

}  // namespace svgf
