#include "convert/later_converters.h"

namespace svgf {

// The text layout goes here.
Status LayoutText(ConversionState& /*state*/, ParseContext& /*context*/, std::int32_t /*index*/) {
    return kOk;
}

// The clip-path application goes here.
Status ApplyClipPath(ConversionState& /*state*/, ParseContext& /*context*/, std::int32_t /*index*/,
                     bool* opened) {
    *opened = false;
    return kOk;
}

}  // namespace svgf
