// The conditional-processing attributes: recorded, never evaluated.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "host/status.h"
#include "svgdoc/doc_text.h"

namespace svgf {

struct ConditionalAttributes {
    std::uint32_t features = 0;  // bits of requiredFeatures, see ParseFeatureList
    RareText systemLanguage;     // items of systemLanguage joined by one space
    RareText extensions;         // reserved for requiredExtensions; never filled
};

// Feature bits: 0x1 "org.w3c.svg", 0x2 ".lang", 0x4 ".static", 0x8 ".dynamic",
// 0x10 ".animation", 0x20 ".all"; 0x40 "org.w3c.dom.svg" and 0x80 to 0x400 for
// its ".static", ".dynamic", ".animation", ".all". Letter case is ignored.
// Clears `features`, then sets one bit per white-space separated item; an
// unknown item or one named twice gives -776 and ends the reading.
Status ParseFeatureList(std::string_view value, std::uint32_t& features);

// Replaces `systemLanguage` with the comma-separated items of `value`, each
// trimmed, joined by one space. An item of white space only gives -776 and
// ends the reading (the items before it stay).
Status ParseLanguageList(std::string_view value, RareText& systemLanguage);

}  // namespace svgf
