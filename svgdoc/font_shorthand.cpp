#include "svgdoc/font_shorthand.h"

#include "svgdoc/style_keywords.h"
#include "svgdoc/value_parsers.h"

namespace svgf {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The longest keyword of `keywords` that `text` starts with (letter case
// ignored): its length, 0 when none. Keywords may follow one another without
// white space.
std::size_t KeywordAt(std::string_view text, KeywordList keywords, std::uint8_t& index) {
    std::size_t best = 0;
    for (std::size_t i = 0; i < keywords.size(); ++i) {
        const std::string_view k = keywords[i];
        if (k.size() <= best || k.empty() || IsDigit(k[0]) || !StartsWithNoCase(text, k)) {
            continue;
        }
        best = k.size();
        index = static_cast<std::uint8_t>(i);
    }
    return best;
}

// Length of the number at the start of `text` (digits with at most one ".").
std::size_t NumberAt(std::string_view text) {
    std::size_t n = 0;
    bool point = false;
    while (n < text.size() && (IsDigit(text[n]) || (text[n] == '.' && !point))) {
        point = point || text[n] == '.';
        ++n;
    }
    return n;
}

// Length of the unit of a length at the start of `text`, 0 for none.
std::size_t UnitAt(std::string_view text) {
    if (text.starts_with('%')) {
        return 1;
    }
    for (std::string_view unit : {"px", "pt", "pc", "mm", "cm", "in", "em", "ex"}) {
        if (StartsWithNoCase(text, unit)) {
            return 2;
        }
    }
    return 0;
}

}  // namespace

bool ApplyFontShorthand(std::string_view value, StyleRecord& style) {
    FontStyle fontStyle = style.fontStyle;
    FontVariant fontVariant = style.fontVariant;
    FontWeight fontWeight = style.fontWeight;
    FontStretch fontStretch = style.fontStretch;
    // Style attributes reach here without their white space ("bold12pxArial"),
    // so keywords, size and family are told apart by their characters.
    std::string_view rest = Trim(value);
    while (!rest.empty()) {
        const std::size_t digits = NumberAt(rest);
        if (digits > 0) {
            // A weight of digits ("700 12px") needs white space after it.
            int weight = 0;
            if (digits == 3 && digits < rest.size() && IsWhiteSpace(rest[digits]) &&
                ParseKeyword(rest.substr(0, 3), kFontWeightKeywords, weight) == kOk) {
                fontWeight = static_cast<FontWeight>(weight);
                rest = Trim(rest.substr(3));
                continue;
            }
            std::size_t end = digits + UnitAt(rest.substr(digits));
            LengthValue length;
            if (ParseLength(rest.substr(0, end), length) != kOk || length.value <= 0) {
                return false;
            }
            if (end < rest.size() && rest[end] == '/') {
                ++end;
                end += NumberAt(rest.substr(end));
                end += UnitAt(rest.substr(end));
            }
            const std::string_view family = Trim(rest.substr(end));
            if (family.empty()) {
                return false;
            }
            style.fontSize = length;
            style.fontFamily = family;
            style.fontFamilyDeclared = 0;
            style.fontStyle = fontStyle;
            style.fontVariant = fontVariant;
            style.fontWeight = fontWeight;
            style.fontStretch = fontStretch;
            return true;
        }
        std::uint8_t index = 0;
        std::size_t taken = 0;
        if ((taken = KeywordAt(rest, kFontStyleKeywords, index)) > 0) {
            fontStyle = index == 0 ? fontStyle : static_cast<FontStyle>(index);
        } else if ((taken = KeywordAt(rest, kFontVariantKeywords, index)) > 0) {
            fontVariant = index == 0 ? fontVariant : static_cast<FontVariant>(index);
        } else if ((taken = KeywordAt(rest, kFontWeightKeywords, index)) > 0) {
            fontWeight = index == 0 ? fontWeight : static_cast<FontWeight>(index);
        } else if ((taken = KeywordAt(rest, kFontStretchKeywords, index)) > 0) {
            fontStretch = index == 0 ? fontStretch : static_cast<FontStretch>(index);
        } else {
            return false;
        }
        rest = Trim(rest.substr(taken));
    }
    return false;
}

}  // namespace svgf
