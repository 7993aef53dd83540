#include "svgdoc/presentation_groups.h"

namespace svgf {

std::optional<Status> OfferPresentationAttribute(PresentationGroups, std::string_view,
                                                 std::string_view, StyleRecord&,
                                                 PresentationMarkers&, double) {
    return std::nullopt;
}

}  // namespace svgf
