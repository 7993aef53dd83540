// Element text flattening with its markers.
#include <vector>

#include "xml/whitespace.h"
#include "xml/xml_tree.h"

namespace AdvXMLParser {

thread_local std::int32_t rootPreservesSpace = 0;

std::string XmlElement::flattenText(bool rootPreserves) const {
    // Each element's part is collapsed and trimmed on its own before its
    // parent wraps it in "<TSPAN>" markers. Nested tspan elements are walked
    // with a stack of their parts rather than by recursion, so that the depth
    // of a document costs no stack.
    struct Part {
        const XmlElement* element;
        std::size_t next;  // index of the next child to look at
        std::string text;
    };
    std::vector<Part> parts;
    parts.push_back({this, 0, {}});
    for (;;) {
        Part& part = parts.back();
        if (part.next < part.element->children.size()) {
            const XmlNode& child = *part.element->children[part.next++];
            // Only text nodes and tspan and tref elements count: a processing
            // instruction or entity reference that happens to be named "tspan"
            // or "tref" contributes nothing, like every other non-element child.
            if (child.isKind(kTextNode)) {
                part.text += "<STRING>";
                part.text += static_cast<const XmlText&>(child).nodeValue;
                part.text += "</STRING>";
            } else if (!child.isKind(kElementNode)) {
                continue;
            } else if (child.name == "tspan") {
                part.text += "<TSPAN>";
                parts.push_back({static_cast<const XmlElement*>(&child), 0, {}});
            } else if (child.name == "tref") {
                part.text += "<TREF></TREF>";
            }
            continue;
        }
        if (part.element->preserveSpace == 0 && !rootPreserves) {
            collapse(part.text);
            trim(part.text);
        }
        if (parts.size() == 1) {
            return std::move(part.text);
        }
        std::string done = std::move(part.text);
        parts.pop_back();
        parts.back().text += done;
        parts.back().text += "</TSPAN>";
    }
}

}  // namespace AdvXMLParser
