// Point lists (the points attribute of polyline and polygon).
#pragma once

#include <string_view>
#include <vector>

#include "host/status.h"
#include "svgdoc/element_bodies.h"

namespace svgf {

// Reads numbers separated by commas and white space as x, y pairs, kept as
// written (a number too large for a double gives the largest finite one). -781 for
// misplaced commas, -776 for an item that is not a plain number, -780 for an
// odd count (then no points are kept), -13 for more points than one object
// may hold. An empty list gives no points. With `keepPrefix`, a failure other
// than -13 keeps the pairs before it (before a misplaced comma, a bad item or
// the odd one), exactly what reading the longest list of pairs that reads
// gives, and sets `kept` when there is one.
Status ReadPointList(std::string_view text, std::vector<ListPoint>& points, bool keepPrefix = false,
                     bool* kept = nullptr);

}  // namespace svgf
