// Element text flattening with its markers.
#include <string_view>
#include <utility>
#include <vector>

#include "xml/whitespace.h"
#include "xml/xml_tree.h"

namespace AdvXMLParser {

thread_local std::int32_t rootPreservesSpace = 0;

namespace {

constexpr std::string_view kStringClose = "</STRING>";

// The text that a reference stands for: a character reference's character
// in UTF-8, one of the five predefined entities' character; nothing for any
// other entity or for a number that is no character.
std::string ReferencedCharacter(const XmlReference& reference) {
    if (!reference.name.empty()) {
        static constexpr std::pair<std::string_view, char> kPredefined[] = {
            {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
        for (const auto& [name, character] : kPredefined) {
            if (reference.name == name) {
                return std::string(1, character);
            }
        }
        return {};
    }
    const std::uint32_t c = reference.codePoint;
    std::string out;
    if (c == 0 || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        return out;
    }
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
    return out;
}

// Reopens the string the text ends with, or starts a new one.
void OpenString(std::string& text) {
    if (text.ends_with(kStringClose)) {
        text.resize(text.size() - kStringClose.size());
    } else {
        text += "<STRING>";
    }
}

}  // namespace

std::string XmlElement::flattenText(bool rootPreserves) const {
    // Each element's part is collapsed and trimmed on its own before its
    // parent wraps it in "<TSPAN>" markers. Nested tspan elements are walked
    // with a stack of their parts rather than by recursion, so that the depth
    // of a document costs no stack.
    struct Part {
        const XmlElement* element;
        std::size_t next;  // index of the next child to look at
        std::string text;
        bool afterReference = false;  // the last child taken was a reference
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
            if (child.isKind(kReferenceNode)) {
                // A reference's character joins the text around it.
                const std::string character =
                    ReferencedCharacter(static_cast<const XmlReference&>(child));
                if (!character.empty()) {
                    OpenString(part.text);
                    part.text += character;
                    part.text += kStringClose;
                }
                // Text after an entity that stands for nothing stays apart.
                part.afterReference = child.name.empty() || !character.empty();
                continue;
            }
            const bool joins = part.afterReference;
            part.afterReference = false;
            if (child.isKind(kTextNode)) {
                if (joins) {
                    OpenString(part.text);
                } else {
                    part.text += "<STRING>";
                }
                part.text += static_cast<const XmlText&>(child).nodeValue;
                part.text += kStringClose;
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
