/*
 * Reads a coordinate list in two passes: the commas are checked over the whole text first, then
 * each item is converted and every second number completes a point with the one before it.
 */
#include "svgdoc/point_list.h"

#include "svgdoc/doc_text.h"
#include "svgdoc/limits.h"
#include "svgdoc/value_parsers.h"

namespace svgf {

Status ReadPointList(std::string_view text, std::vector<ListPoint>& points) {
    points.clear();
    if (!CheckListCommas(text)) {
        return kPointListCommas;
    }
    bool haveX = false;
    double x = 0.0;
    const Status status = text::ForEachItem(text, ", \t\n\r", [&](std::string_view item) -> Status {
        if (const Status s = CheckNumber(item); s != kOk) {
            return s;
        }
        const double value = DecimalToDouble(item);
        if (!haveX) {
            x = value;
        } else if (static_cast<std::int64_t>(points.size()) >= limits::kMaxShapePoints) {
            return kMissing;
        } else {
            points.push_back(ListPoint{x, value});
        }
        haveX = !haveX;
        return kOk;
    });
    // haveX still set means an x without its y: "1 2 3" stores (1, 2), has 3 left over and loses
    // the whole list. After other errors the pairs already stored stay.
    if (status == kOk && haveX) {
        points.clear();
        points.shrink_to_fit();
        return kOddPointList;
    }
    points.shrink_to_fit();
    return status;
}

}  // namespace svgf
