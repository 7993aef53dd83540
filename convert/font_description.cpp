#include "convert/font_description.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace svgf {
namespace {

constexpr std::uint8_t kWritingModeTb = 5;
constexpr std::uint8_t kFontStyleItalic = 1;
constexpr std::uint8_t kFontWeightBold = 1;
constexpr std::uint8_t kFontWeight100 = 4;  // "100" to "900" follow in order
constexpr std::uint8_t kFontWeight400 = 7;
constexpr std::uint8_t kFontWeight900 = 12;
constexpr std::uint8_t kTextDecorationUnderline = 1;

}  // namespace

LOGFONT BuildFontDescription(const StyleRecord& style) {
    LOGFONT font{};
    font.lfCharSet = 1;
    if (style.writingMode == kWritingModeTb) {
        font.lfEscapement = 2700;
    }
    // A declaration's list is taken without its white space, as the
    // declaration was read.
    std::string declared;
    if (style.fontFamilyDeclared != 0) {
        for (const char c : std::string_view(style.fontFamily)) {
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r') {
                declared.push_back(c);
            }
        }
    }
    std::string_view face = style.fontFamily.empty()        ? std::string_view("Arial")
                            : style.fontFamilyDeclared != 0 ? std::string_view(declared)
                                                            : std::string_view(style.fontFamily);
    if (face == "sans-serif") {
        face = "sansserif";
    }
    const std::size_t n = std::min(face.size(), sizeof(font.lfFaceName) - 1);
    std::copy_n(face.data(), n, font.lfFaceName);
    font.lfFaceName[n] = '\0';
    if (style.fontStyle == kFontStyleItalic) {
        font.lfItalic = 1;
    }
    if (style.textDecoration == kTextDecorationUnderline) {
        font.lfUnderline = 1;
    }
    if (style.fontWeight == kFontWeightBold) {
        font.lfWeight = 700;
    } else if (style.fontWeight >= kFontWeight100 && style.fontWeight <= kFontWeight900 &&
               style.fontWeight != kFontWeight400) {
        // A numeric weight is that weight ("700" is as bold as "bold"); 400
        // is the normal weight and stays 0 like "normal".
        font.lfWeight = (style.fontWeight - kFontWeight100 + 1) * 100;
    }
    return font;
}

std::string_view DocumentFamilyList(const StyleRecord& style) {
    return style.fontFamily;
}

}  // namespace svgf
