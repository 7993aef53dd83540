// Presentation attributes offered by the element parsers.
#include "svgdoc/presentation_groups.h"

#include "svgdoc/style_property_table.h"
#include "svgdoc/value_parsers.h"

namespace svgf {

std::optional<Status> OfferPresentationAttribute(PresentationGroups groups, std::string_view name,
                                                 std::string_view value, StyleRecord& style,
                                                 PresentationMarkers& markers,
                                                 StyleGrammar grammar) {
    const std::span<const StyleProperty> table = StylePropertyTable();
    for (std::size_t i = 0; i < static_cast<std::size_t>(kPresentationAttributeCount); ++i) {
        const StyleProperty& attribute = table[i];
        if ((groups & GroupBit(attribute.group)) == 0 || name != attribute.name) {
            continue;
        }
        if (!PropertyKnown(attribute, grammar)) {
            return std::nullopt;  // not an attribute in this version or profile
        }
        if (markers.seen[i]) {
            return kDuplicateAttribute;
        }
        markers.seen[i] = true;
        // "inherit" keeps what the element took from its parent.
        if (grammar.full && IsInherit(value)) {
            return kOk;
        }
        style.own.set(i);
        return attribute.read != nullptr ? attribute.read(style, value, grammar) : kOk;
    }
    return std::nullopt;
}

}  // namespace svgf
