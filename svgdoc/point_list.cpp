/*
 * Checks the commas of the whole text first, then validates, converts and pairs the items up to
 * the first misplaced one. The final status and keepPrefix decide whether the gathered pairs
 * survive.
 */
#include "svgdoc/point_list.h"

#include "svgdoc/doc_text.h"
#include "svgdoc/limits.h"
#include "svgdoc/value_parsers.h"

namespace svgf {

Status ReadPointList(std::string_view text, std::vector<ListPoint>& points, bool keepPrefix,
                     bool* kept) {
    points.clear();
    if (kept != nullptr) {
        *kept = false;
    }
    // When this is npos, the substr below takes the whole text.
    const std::size_t misplacedComma = FirstMisplacedComma(text);
    if (misplacedComma != std::string_view::npos && !keepPrefix) {
        return kPointListCommas;
    }
    // The pairs before a misplaced comma are read as a list that ends there.
    const std::string_view readable = text.substr(0, misplacedComma);
    bool haveX = false;
    double x = 0.0;
    Status status = text::ForEachItem(readable, ", \t\n\r", [&](std::string_view item) -> Status {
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
        // After "1,2,3" the 3 waits in x and haveX is still true, which reveals the odd count.
        haveX = !haveX;
        return kOk;
    });
    // Taken before status is overwritten, so an over-limit list with a misplaced comma still keeps
    // nothing under keepPrefix. This needs CheckNumber never to return kMissing.
    const bool overLimit = status == kMissing;
    if (misplacedComma != std::string_view::npos) {
        status = kPointListCommas;  // whatever the items before it hold
    } else if (status == kOk && haveX) {
        status = kOddPointList;
    }
    // Too many points is refused whole: no prefix mends it.
    const bool keep = keepPrefix && status != kOk && !overLimit && !points.empty();
    // Without keepPrefix, a bad item or the limit leaves the earlier pairs in points.
    if (keepPrefix ? status != kOk && !keep : status == kOddPointList) {
        points.clear();
    }
    if (kept != nullptr) {
        *kept = keep;
    }
    points.shrink_to_fit();
    return status;
}

}  // namespace svgf
