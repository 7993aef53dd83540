#include "svgdoc/parse_document.h"

namespace svgf {

// Not built yet: every file is refused as not SVG.
Status ParseDocument(ParseContext& /*context*/, std::int32_t /*file*/) { return kNotSvg; }

}  // namespace svgf
