// Element text flattening with its markers.
#include "xml/whitespace.h"
#include "xml/xml_tree.h"

namespace AdvXMLParser {

thread_local std::int32_t rootPreservesSpace = 0;

std::string XmlElement::flattenText(bool rootPreserves) const {
    std::string out;
    flattenInto(out, rootPreserves);
    return out;
}

void XmlElement::flattenInto(std::string& out, bool rootPreserves) const {
    // Each element's part is collapsed and trimmed on its own before it is
    // wrapped by its parent, so the work happens on a local string.
    std::string result;
    // Only text nodes and tspan and tref elements count: a processing
    // instruction or entity reference that happens to be named "tspan" or
    // "tref" contributes nothing, like every other non-element child.
    for (const auto& child : children) {
        const std::string& childName = child->name;
        if (child->isKind(kTextNode)) {
            result += "<STRING>";
            result += static_cast<const XmlText&>(*child).nodeValue;
            result += "</STRING>";
        } else if (!child->isKind(kElementNode)) {
            continue;
        } else if (childName == "tspan") {
            result += "<TSPAN>";
            static_cast<const XmlElement&>(*child).flattenInto(result, rootPreserves);
            result += "</TSPAN>";
        } else if (childName == "tref") {
            result += "<TREF></TREF>";
        }
    }
    if (preserveSpace == 0 && !rootPreserves) {
        collapse(result);
        trim(result);
    }
    out += result;
}

}  // namespace AdvXMLParser
