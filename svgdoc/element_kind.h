// The kinds of element records and which of them carry a style record.
#pragma once

#include <cstdint>

namespace svgf {

enum class ElementKind : std::uint8_t {
    kSvg = 0,
    kG = 1,
    kDefs = 2,
    kDesc = 3,
    kTitle = 4,
    kSymbol = 5,
    kUse = 6,
    kImage = 7,
    kSwitch = 8,
    kStyle = 9,
    kPath = 10,
    kRect = 11,
    kCircle = 12,
    kEllipse = 13,
    kLine = 14,
    kPolyline = 15,
    kPolygon = 16,
    kText = 17,
    kTspan = 18,
    kTref = 19,
    kTextPath = 20,
    kAltGlyph = 21,
    kAltGlyphDef = 22,
    kAltGlyphItem = 23,
    kGlyphRef = 24,
    kMarker = 25,
    kColorProfile = 26,
    kLinearGradient = 27,
    kRadialGradient = 28,
    kStop = 29,
    kPattern = 30,
    kClipPath = 31,
    kFont = 32,
    kGlyph = 33,
    kMissingGlyph = 34,
    kHkern = 35,
    kVkern = 36,
    kFontFace = 37,
    kFontFaceSrc = 38,
    kFontFaceUri = 39,
    kFontFaceFormat = 40,
    kFontFaceName = 41,
    kDefinitionSrc = 42,
    kDiv = 43,
    kP = 44,
    kSpan = 45,
    kRegion = 46,
    kBr = 47,
    kSolidColor = 48,
    // Read by the full profile only.
    kMask = 49,
    kFilter = 50,
    kFilterPrimitive = 51,  // the fe* elements and their children
};

inline constexpr int kElementKindCount = 52;

// True for the kinds whose body holds a StyleRecord.
constexpr bool KindHasStyle(ElementKind kind) {
    // Lists the 13 kinds without a style, which leaves 36 of the 49 with one.
    switch (kind) {
        case ElementKind::kStyle:
        case ElementKind::kAltGlyphDef:
        case ElementKind::kAltGlyphItem:
        case ElementKind::kColorProfile:
        case ElementKind::kHkern:
        case ElementKind::kVkern:
        case ElementKind::kFontFace:
        case ElementKind::kFontFaceSrc:
        case ElementKind::kFontFaceUri:
        case ElementKind::kFontFaceFormat:
        case ElementKind::kFontFaceName:
        case ElementKind::kDefinitionSrc:
        case ElementKind::kBr:
            return false;
        // A kind not named above counts as styled, and so does a number outside the enum.
        // Forgetting a new unstyled kind therefore gives true here, with no error at build time.
        default:
            return true;
    }
}

}  // namespace svgf
