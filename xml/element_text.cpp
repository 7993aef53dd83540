// The character data of elements and references.
#include <string_view>
#include <utility>
#include <vector>

#include "xml/utf8.h"
#include "xml/xml_tree.h"

namespace AdvXMLParser {

// Turns parsed nodes into the characters they stand for. A reference gives the character of a
// predefined entity or the UTF-8 form of its code point; other entity names, and code points that
// are zero, surrogates or out of range, give an empty string. An element joins the text, CDATA and
// references below it in document order, and other nodes add nothing.
std::string XmlReference::characters() const {
    if (!name.empty()) {
        static constexpr std::pair<std::string_view, char> kPredefined[] = {
            {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
        for (const auto& [entity, character] : kPredefined) {
            if (name == entity) {
                return std::string(1, character);
            }
        }
        return {};
    }
    const std::uint32_t c = codePoint;
    std::string out;
    if (c == 0 || c > kMaxCodePoint || (c >= 0xD800 && c <= 0xDFFF)) {
        return out;
    }
    AppendUtf8(out, c);
    return out;
}

std::string XmlElement::text() const {
    // Descendants are walked with a stack of open elements rather than by
    // recursion, so that the depth of a document costs no stack.
    struct Open {
        const XmlElement* element;
        std::size_t next;
    };
    std::string out;
    std::vector<Open> open{{this, 0}};
    while (!open.empty()) {
        Open& top = open.back();
        if (top.next == top.element->children.size()) {
            open.pop_back();
            continue;
        }
        // The index moves on before any push_back, which may reallocate the stack and leave top
        // dangling. When the child element is popped, its parent resumes at the next child.
        const XmlNode& child = *top.element->children[top.next++];
        if (child.isKind(kTextNode) || child.isKind(kCDataSectionNode)) {
            out += static_cast<const XmlValueNode&>(child).nodeValue;
        } else if (child.isKind(kReferenceNode)) {
            out += static_cast<const XmlReference&>(child).characters();
        } else if (child.isKind(kElementNode)) {
            open.push_back({static_cast<const XmlElement*>(&child), 0});
        }
    }
    return out;
}

}  // namespace AdvXMLParser
