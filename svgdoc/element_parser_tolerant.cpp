/*
 * Supports attribute scanning that carries on past bad values, with three independent, stateless
 * steps. One walks up the XML tree to decide whether a name's prefix belongs to a foreign
 * namespace. One turns a failure status into offsets, which ReadLongestPrefix uses to retry
 * shorter values. The last passes a failure to NoteFailure, narrowing a failed style attribute to
 * a single declaration first.
 */
#include "svgdoc/element_parser_tolerant.h"

#include <string>

#include "base/ascii.h"
#include "svgdoc/element_parser.h"
#include "svgdoc/load_diagnostics.h"
#include "svgdoc/parse_context.h"
#include "svgdoc/style_properties.h"

namespace svgf {
namespace {

constexpr std::string_view kSvgNamespace = "http://www.w3.org/2000/svg";
constexpr std::string_view kXlinkNamespace = "http://www.w3.org/1999/xlink";

constexpr bool IsListSeparator(char c) {
    return c == ',' || IsWhiteSpace(c);
}

// The last non-empty declaration of a style attribute's text: its name and
// value, white space removed at their ends.
void LastDeclaration(std::string_view text, std::string_view& name, std::string_view& value) {
    std::size_t end = text.size();
    for (;;) {
        // The test for 0 matters when the text starts with a semicolon: end - 1 would wrap round,
        // rfind would search the whole text again and the loop would not end.
        const std::size_t semicolon = end == 0 ? std::string_view::npos : text.rfind(';', end - 1);
        const std::size_t start = semicolon == std::string_view::npos ? 0 : semicolon + 1;
        const std::string_view declaration = Trim(text.substr(start, end - start));
        // Empty pieces are skipped leftwards: "fill:red; ;" passes two of them and yields "fill"
        // and "red". Reaching the start stops the loop even with nothing found, leaving both
        // results empty.
        if (!declaration.empty() || start == 0) {
            const std::size_t colon = declaration.find(':');
            name = Trim(declaration.substr(0, colon));
            value = colon == std::string_view::npos ? std::string_view{}
                                                    : Trim(declaration.substr(colon + 1));
            return;
        }
        end = semicolon;
    }
}

}  // namespace

bool InOtherNamespace(const AdvXMLParser::XmlElement& element, std::string_view name) {
    if (name == "xmlns" || name.starts_with("xmlns:")) {
        return true;
    }
    const std::size_t colon = name.find(':');
    if (colon == std::string_view::npos) {
        return false;
    }
    const std::string_view prefix = name.substr(0, colon);
    if (prefix == "xml") {
        return true;
    }
    const std::string declaration = "xmlns:" + std::string(prefix);
    const AdvXMLParser::XmlNode* node = &element;
    // The walk begins at the element itself and the first match decides, since an inner
    // declaration overrides an outer one for the same prefix.
    while (node != nullptr && node->isKind(AdvXMLParser::kElementNode) &&
           !AdvXMLParser::isPlaceholder(node)) {
        const auto& ancestor = static_cast<const AdvXMLParser::XmlElement&>(*node);
        for (const auto& attribute : ancestor.attributes) {
            if (attribute->name == declaration) {
                const std::string uri = attribute->text();
                return uri != kSvgNamespace && uri != kXlinkNamespace;
            }
        }
        node = node->parent;
    }
    return true;
}

std::vector<std::size_t> PrefixCuts(std::string_view name, std::string_view value, Status status) {
    std::vector<std::size_t> cuts;
    if (status == kMissing) {
        for (std::size_t i = 0; i < value.size(); ++i) {
            const char c = value[i];
            const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
            // An e may be the exponent of a number such as 1e5, so it is no cut. A cut at 0 would
            // leave an empty prefix.
            if (letter && c != 'e' && c != 'E' && i > 0) {
                cuts.push_back(i);
            }
        }
    } else if (status == kOddPointList || status == kPointListCommas ||
               (status == kMalformedValue && name == "points")) {
        std::size_t items = 0;
        std::size_t i = 0;
        while (i < value.size()) {
            while (i < value.size() && IsListSeparator(value[i])) {
                ++i;
            }
            if (i == value.size()) {
                break;
            }
            while (i < value.size() && !IsListSeparator(value[i])) {
                ++i;
            }
            // Cutting right after the number keeps separators out of the prefix: "1,2 3,4 5" gives
            // 3 and 7, and the unpaired 5 gives none.
            if (++items % 2 == 0) {
                cuts.push_back(i);
            }
        }
    }
    return cuts;
}

void NoteAttributeFailure(ParseContext& context, Status status, std::string_view name,
                          std::string_view value, bool nameUnknown, std::size_t stoppedAt) {
    // Duplicate and memory failures concern the attribute as a whole, so they are reported under
    // "style" itself.
    if (name == "style" && status != kDuplicateAttribute && status != kNoMemory) {
        std::string_view property;
        std::string_view propertyValue;
        LastDeclaration(value, property, propertyValue);
        // Whether the name is unknown is decided afresh for the property; nameUnknown and
        // stoppedAt describe the whole attribute and are not passed on.
        NoteFailure(context, status, property, propertyValue, true,
                    !IsStyleProperty(property, context.grammar()));
        return;
    }
    NoteFailure(context, status, name, value, false, nameUnknown, stoppedAt);
}

}  // namespace svgf
