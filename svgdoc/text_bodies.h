// Bodies of the text content elements: text, tspan, tref, textPath,
// altGlyph, altGlyphDef, altGlyphItem and glyphRef. Lists are std::vector
// whose size is the count (a count is never larger than its list).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "svgdoc/element_bodies.h"
#include "svgdoc/path_data.h"
#include "svgdoc/text_runs.h"

namespace svgf {

// x, y, dx and dy of text, tspan, tref and altGlyph.
using CoordinateList = std::vector<LengthValue>;
// rotate, in degrees.
using AngleList = std::vector<double>;

// The lists that a text element starts with: one plain 0.
inline CoordinateList InitialShift() {
    return CoordinateList{LengthValue{}};
}
inline AngleList InitialRotate() {
    return AngleList{0.0};
}

// text (kind 17). x and y are single lengths, not lists.
struct TextBody {
    std::uint8_t xmlSpace = 0;
    std::uint8_t externalResourcesRequired = 0;
    std::uint8_t xmlLang = 0;
    std::uint8_t lengthAdjust = 0;  // "spacing", "spacingAndGlyphs"
    LengthValue x;
    LengthValue y;
    LengthValue textLength;
    CoordinateList dx = InitialShift();
    CoordinateList dy = InitialShift();
    AngleList rotate = InitialRotate();
    // Full profile: x and y of more than one value (the first is x or y).
    CoordinateList xList;
    CoordinateList yList;
    TransformList transform;
    SharedStyle style;
    ConditionalAttributes conditions;
    RareText xmlBase;
    TextRuns runs;  // its character data, with the tspans and trefs that rule them
    // Full profile: by textPath child, in order, the number of runs before it
    // (the text's characters after a textPath continue where it ends).
    std::vector<std::uint32_t> pathRuns;

    std::int32_t dxCount() const { return static_cast<std::int32_t>(dx.size()); }
    std::int32_t dyCount() const { return static_cast<std::int32_t>(dy.size()); }
    std::int32_t rotateCount() const { return static_cast<std::int32_t>(rotate.size()); }
};

// The position lists of tspan, tref and altGlyph. A tspan or tref starts
// with empty x and y lists, so that one without them continues at the
// current text position.
struct TextPositions {
    CoordinateList x;
    CoordinateList y;
    CoordinateList dx = InitialShift();
    CoordinateList dy = InitialShift();
    AngleList rotate = InitialRotate();

    std::int32_t xCount() const { return static_cast<std::int32_t>(x.size()); }
    std::int32_t yCount() const { return static_cast<std::int32_t>(y.size()); }
    std::int32_t dxCount() const { return static_cast<std::int32_t>(dx.size()); }
    std::int32_t dyCount() const { return static_cast<std::int32_t>(dy.size()); }
    std::int32_t rotateCount() const { return static_cast<std::int32_t>(rotate.size()); }
};

// tspan (kind 18). Its characters are runs of the text it is part of.
struct TSpanBody : TextPositions {
    std::uint8_t xmlSpace = 0;
    std::uint8_t externalResourcesRequired = 0;
    std::uint8_t xmlLang = 0;
    std::uint8_t lengthAdjust = 0;
    LengthValue textLength;
    SharedStyle style;
    ConditionalAttributes conditions;
    RareText xmlBase;
};

// tref (kind 19); it keeps no character data of its own.
struct TRefBody : TextPositions {
    std::uint8_t xmlSpace = 0;
    std::uint8_t externalResourcesRequired = 0;
    std::uint8_t xmlLang = 0;
    std::uint8_t lengthAdjust = 0;
    LengthValue textLength;
    ConditionalAttributes conditions;
    SharedStyle style;
    RareText xmlBase;
    std::string href;  // the referenced id, without a leading "#"
    LinkAttributes link;
};

// textPath (kind 20): drawn in the full profile only.
struct TextPathBody {
    std::uint8_t xmlSpace = 0;
    std::uint8_t externalResourcesRequired = 0;
    std::uint8_t xmlLang = 0;
    std::uint8_t method = 0;   // "align", "stretch"
    std::uint8_t spacing = 0;  // "auto", "exact"
    std::uint8_t lengthAdjust = 0;
    std::uint8_t side = 0;  // "left", "right" (full profile)
    PathData path;          // its own line, before href's (full profile)
    LengthValue startOffset{0, LengthUnit::kIn, false};
    LengthValue textLength;
    ConditionalAttributes conditions;
    SharedStyle style;
    RareText xmlBase;
    std::string href;
    TextRuns runs;
    LinkAttributes link;
};

// altGlyph (kind 21). Its x and y lists start with one entry, all zero.
struct AltGlyphBody : TextPositions {
    AltGlyphBody() {
        x.assign(1, LengthValue{0, LengthUnit::kIn, false});
        y.assign(1, LengthValue{0, LengthUnit::kIn, false});
    }
    std::uint8_t xmlSpace = 0;
    std::uint8_t externalResourcesRequired = 0;
    std::uint8_t xmlLang = 0;
    SharedStyle style;
    ConditionalAttributes conditions;
    RareText xmlBase;
    std::string href;
    RareText glyphRef;
    RareText format;
    LinkAttributes link;
};

// altGlyphDef (kind 22) and altGlyphItem (23); no style record.
struct AltGlyphDefBody {
    std::int32_t reserved = 0;
    RareText xmlBase;
};

// glyphRef (kind 24).
struct GlyphRefBody {
    LengthValue x;
    LengthValue y{0, LengthUnit::kIn, false};
    double dx = 0;
    double dy = 0;
    SharedStyle style;
    RareText xmlBase;
    std::string href;
    RareText glyphRef;
    RareText format;
    LinkAttributes link;
};

}  // namespace svgf
