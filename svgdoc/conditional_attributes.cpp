/*
 * Reads two conditional-processing attributes into a bit set and a joined text. Both parsers let
 * text::ForEachItem split the value and stop at the first status other than kOk. What was read
 * before a failure stays in the output, so callers must check the status.
 */
#include "svgdoc/conditional_attributes.h"

#include <string>

#include "svgdoc/doc_text.h"
#include "svgdoc/value_parsers.h"

namespace svgf {
namespace {

// The position is the bit number, so reordering entries changes the meaning of stored masks.
constexpr std::string_view kFeatures[] = {
    "org.w3c.svg",
    "org.w3c.svg.lang",
    "org.w3c.svg.static",
    "org.w3c.svg.dynamic",
    "org.w3c.svg.animation",
    "org.w3c.svg.all",
    "org.w3c.dom.svg",
    "org.w3c.dom.svg.static",
    "org.w3c.dom.svg.dynamic",
    "org.w3c.dom.svg.animation",
    "org.w3c.dom.svg.all",
};

}  // namespace

Status ParseFeatureList(std::string_view value, std::uint32_t& features) {
    features = 0;
    return text::ForEachItem(value, text::kSpaces, [&](std::string_view item) -> Status {
        for (std::uint32_t i = 0; i < std::size(kFeatures); ++i) {
            if (EqualsNoCase(item, kFeatures[i])) {
                // "org.w3c.svg org.w3c.svg.static" sets bits 0 and 2, giving 0x5.
                const std::uint32_t bit = 1u << i;
                if ((features & bit) != 0) {
                    return kMalformedValue;
                }
                features |= bit;
                return kOk;
            }
        }
        return kMalformedValue;
    });
}

Status ParseLanguageList(std::string_view value, RareText& systemLanguage) {
    std::string joined;
    const Status status = text::ForEachItem(value, ",", [&](std::string_view item) -> Status {
        item = Trim(item);
        // "en,,fr" passes as "en fr", but "en, ,fr" fails here and leaves "en".
        if (item.empty()) {
            return kMalformedValue;
        }
        if (!joined.empty()) {
            joined.push_back(' ');
        }
        joined.append(item);
        return kOk;
    });
    // The items read before a failing one are kept.
    systemLanguage.take(std::move(joined));
    return status;
}

}  // namespace svgf
