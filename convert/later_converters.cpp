#include "convert/later_converters.h"

namespace svgf {

// The image conversion goes here.
Status ConvertImage(ConversionState& /*state*/, std::int32_t /*index*/, ImageBody& /*body*/) {
    return kOk;
}

// The clip-path application goes here.
Status ApplyClipPath(ConversionState& /*state*/, ParseContext& /*context*/, std::int32_t /*index*/,
                     bool* opened) {
    *opened = false;
    return kOk;
}

}  // namespace svgf
