#include "convert/convert_table.h"

namespace svgf {

// Not built yet.
Status ConvertTable(VectorHandle* /*handle*/, ParseContext& /*context*/) { return kNotSvg; }

}  // namespace svgf
