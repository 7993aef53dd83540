#include "svgdoc/style_properties.h"

namespace svgf {

Status SetStyleProperty(StyleRecord&, std::string_view, std::string_view, double) {
    return kUnknownAttribute;
}

}  // namespace svgf
