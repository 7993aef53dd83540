#include "convert/font_description.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "base/ascii.h"

namespace svgf {

LOGFONT BuildFontDescription(const StyleRecord& style) {
    LOGFONT font{};
    font.lfCharSet = 1;
    if (style.writingMode == WritingMode::kTb) {
        font.lfEscapement = 2700;
    }
    // A declaration's list is taken without its white space, as the
    // declaration was read.
    std::string declared;
    if (style.fontFamilyDeclared != 0) {
        for (const char c : std::string_view(style.fontFamily)) {
            if (!IsWhiteSpace(c)) {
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
    if (style.fontStyle == FontStyle::kItalic) {
        font.lfItalic = 1;
    }
    if (style.textDecoration == TextDecoration::kUnderline) {
        font.lfUnderline = 1;
    }
    if (style.fontWeight == FontWeight::kBold) {
        font.lfWeight = 700;
    } else if (style.fontWeight >= FontWeight::k100 && style.fontWeight <= FontWeight::k900 &&
               style.fontWeight != FontWeight::k400) {
        // A numeric weight is that weight ("700" is as bold as "bold"); 400
        // is the normal weight and stays 0 like "normal".
        font.lfWeight = (KeywordIndex(style.fontWeight) - KeywordIndex(FontWeight::k100) + 1) * 100;
    }
    return font;
}

std::string_view DocumentFamilyList(const StyleRecord& style) {
    return style.fontFamily;
}

}  // namespace svgf
