/*
 * Turns a style element into a StyleBody and reads the fonts its sheet embeds. ParseStyleElement
 * hands kStyleSpec to the shared ParseElement, whose table entries store the attributes and whose
 * finish step, FinishStyle, deals with the element's text. That text is taken twice: flattened as
 * the body's content, and as the plain sheet from StyleSheetText, which decides whether the font
 * reader runs.
 */
#include "svgdoc/stylesheet_element.h"

#include <string>

#include "svgdoc/doc_text.h"
#include "svgdoc/element_parser.h"
#include "svgdoc/element_parsers.h"
#include "svgdoc/text_runs.h"
#include "svgdoc/value_parsers.h"

namespace svgf {
namespace {

using std::string_view_literals::operator""sv;

// The position of a name is its bit number in ReadMediaList, so "print" at index 4 gives 0x10. The
// order must match the bits listed in the header, and kAllMedia must cover each entry.
constexpr std::array kMediaNames = {"aural"sv,    "braille"sv, "embossed"sv,
                                    "handheld"sv, "print"sv,   "projection"sv,
                                    "screen"sv,   "tty"sv,     "tv"sv};
constexpr std::array kPreserveKeyword = {"preserve"sv};
constexpr std::array kTextCssKeyword = {"text/css"sv};

// Writes `out` only on success, so a rejected value leaves the field as it was.
Status ReadOnlyKeyword(std::string_view value, KeywordList keywords, std::uint8_t& out) {
    int index = 0;
    const Status status = ParseKeyword(value, keywords, index);
    if (status == kOk) {
        out = static_cast<std::uint8_t>(index);
    }
    return status;
}

Status FinishStyle(AttributeScan& scan, StyleBody& body) {
    body.content = FlattenedText(scan.element, scan.context.rootSpaceMode == 1);
    const std::string sheet = StyleSheetText(scan.element);
    // A blank sheet is no error, and the content set above is kept.
    if (Trim(sheet).empty()) {
        return kOk;
    }
    // The full profile reads the sheet's rules itself (css_cascade.h); only
    // a sheet that begins with @font-face goes to the font reader.
    if (scan.context.full() && !Trim(sheet).starts_with("@font-face")) {
        return kOk;
    }
    return ReadFontFaceRule(scan.context, sheet);
}

// kStyleSpec names its required attribute by position, Own(0), so "type" has to stay the first
// entry.
constexpr OwnAttribute<StyleBody> kStyleAttributes[] = {
    {"type", NameMatch::kExact,
     [](AttributeScan&, StyleBody& b, std::string_view v) {
         return ReadOnlyKeyword(v, kTextCssKeyword, b.type);
     }},
    {"xml:space", NameMatch::kPrefixed,
     [](AttributeScan&, StyleBody& b, std::string_view v) {
         return ReadOnlyKeyword(v, kPreserveKeyword, b.xmlSpace);
     }},
    {"media", NameMatch::kExact,
     [](AttributeScan&, StyleBody& b, std::string_view v) { return ReadMediaList(v, b.media); }},
    // The standard's advisory title: accepted once, not kept.
    {"title", NameMatch::kExact, IgnoreValue<StyleBody>},
};

constexpr ElementSpec<StyleBody> kStyleSpec{
    .kind = ElementKind::kStyle,
    .core = core::kId | core::kXmlBase,
    .groups = kNoGroups,
    .own = kStyleAttributes,
    .ignored = {},
    .required = Own(0),
    .finish = FinishStyle,
    .readHref = nullptr,
    .noneRequiredInFull = true,
};

}  // namespace

// Joins the direct children in document order with nothing between them, so a rule split over text
// and CDATA comes out whole. References that carry a name are left out.
std::string StyleSheetText(const XmlElement& element) {
    std::string sheet;
    for (const auto& child : element.children) {
        if (child->isKind(AdvXMLParser::kTextNode) ||
            child->isKind(AdvXMLParser::kCDataSectionNode) ||
            (child->isKind(AdvXMLParser::kReferenceNode) && child->name.empty())) {
            sheet += child->value();
        }
    }
    return sheet;
}

Status ReadMediaList(std::string_view value, std::uint32_t& media) {
    return text::ForEachItem(value, " ,\t\n\r", [&](std::string_view item) -> Status {
        if (EqualsNoCase(item, "all")) {
            media = kAllMedia;
            return kOk;
        }
        for (std::size_t i = 0; i < kMediaNames.size(); ++i) {
            if (EqualsNoCase(item, kMediaNames[i])) {
                const std::uint32_t bit = 1u << i;
                // Bits add to what `media` already holds: "print,screen" gives 0x10 | 0x40 = 0x50.
                // After "all" every bit is set, so "all print" fails here while "print all"
                // passes.
                if ((media & bit) != 0) {
                    return kMalformedValue;
                }
                media |= bit;
                return kOk;
            }
        }
        return kMalformedValue;
    });
}

Status ParseStyleElement(ParseContext& context, const XmlElement& element) {
    return ParseElement(context, element, kStyleSpec);
}

}  // namespace svgf
