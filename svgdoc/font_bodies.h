// Bodies of the SVG font elements. They are read so that documents that
// define fonts load; nothing draws from them. A joined list is the value's
// items (split at commas and white space) joined by single spaces.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "svgdoc/element_bodies.h"

namespace svgf {

// font (kind 32).
struct FontBody {
    std::uint8_t externalResourcesRequired = 0;
    double horizOriginX = 0;
    double horizOriginY = 0;
    double horizAdvX = 1.0;  // 1.0 unless given
    double vertOriginX = 0;
    double vertOriginY = 0;
    double vertAdvY = 0;
    SharedStyle style;
    RareText xmlBase;
};

// glyph (kind 33).
struct GlyphBody {
    PathData d;
    double horizAdvX = 0;
    double vertOriginX = 0;
    double vertOriginY = 0;
    double vertAdvY = 0;
    SharedStyle style;
    std::uint8_t arabicForm = 0;   // "initial", "medial", "terminal", "isolated"
    std::uint8_t orientation = 0;  // "h", "v"
    RareText xmlBase;
    RareText lang;        // joined list
    std::string unicode;  // as written, not trimmed
    RareText glyphName;   // joined list
};

// missing-glyph (kind 34).
struct MissingGlyphBody {
    double horizAdvX = 0;
    double vertAdvY = 0;
    double vertOriginX = 0;
    double vertOriginY = 0;
    PathData d;
    SharedStyle style;
    RareText xmlBase;
};

// hkern (35) and vkern (36); no style record.
struct KernBody {
    double k = 0;
    RareText u1;
    RareText g1;
    RareText u2;
    RareText g2;
    RareText xmlBase;
};

// font-face (kind 37); its font properties are its own, not a style record.
struct FontFaceBody {
    // stemv, stemh, slope, ascent, x-height, descent, hanging, v-hanging,
    // alphabetic, cap-height, units-per-em, ideographic, v-alphabetic,
    // accent-height, v-ideographic, mathematical, v-mathematical,
    // overline-position, overline-thickness, underline-position,
    // underline-thickness, strikethrough-position, strikethrough-thickness.
    std::array<double, 23> metrics = [] {
        std::array<double, 23> m{};
        m[10] = 1000.0;  // units-per-em
        return m;
    }();
    LengthValue fontSize;
    std::uint8_t fontStyle = 0;
    std::uint8_t fontWeight = 0;
    std::uint8_t fontVariant = 0;
    std::uint8_t fontStretch = 0;
    RareText fontFamily;
    RareText xmlBase;
    RareText bbox;
    std::string panose1 = "0 0 0 0 0 0 0 0 0 0";  // joined list
    RareText widths;
    std::string unicodeRange = "U+0-10FFFF";  // joined list

    double unitsPerEm() const { return metrics[10]; }
};

// font-face-src (kind 38).
struct FontFaceSrcBody {
    RareText xmlBase;
};

// font-face-uri (39) and definition-src (42).
struct FontFaceUriBody {
    RareText xmlBase;
    std::string href;
    LinkAttributes link;
};

// font-face-format (40): `text` is its string attribute; font-face-name
// (41): its name attribute. Both are kept untrimmed.
struct FontFaceTextBody {
    RareText xmlBase;
    std::string text;
};

}  // namespace svgf
