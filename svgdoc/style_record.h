// The resolved presentation properties of one element.
//
// An element's record starts as a copy of its parent's (CopyStyle) or, for
// the root and children of kinds without style, as the defaults (InitStyle);
// presentation attributes and style declarations then change it in attribute
// order. Keyword fields hold the index of the keyword in its list in
// svgdoc/style_keywords.h, as the property's enum where it has one. Owned texts are OwnedText; in
// this record an empty text means "none" (no reader stores an empty id, family or name).
//
// The record is copied into every element body, so its layout is kept
// tight: [[no_unique_address]] lets a following small field use the tail
// padding of a value record.
#pragma once

#include <bitset>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "host/status.h"
#include "svgdoc/owned_text.h"
#include "svgdoc/style_keywords.h"
#include "svgdoc/value_records.h"

namespace svgf {

// A length or the property's keyword ("auto" or "normal").
struct SpacingValue {
    [[no_unique_address]] LengthValue length{0, LengthUnit::kPx, false};
    std::uint8_t mode = 0;  // 0 the keyword, 1 a length was given
};

enum class AngleUnit : std::uint8_t { kDeg = 0, kGrad = 1, kRad = 2 };

struct AngleValue {
    double angle = 0;
    AngleUnit unit = AngleUnit::kDeg;  // also when no unit is written
};

enum class ColorForm : std::uint8_t {
    kHex = 0,         // text is the value as written, "#" included
    kComponents = 1,  // red, green, blue hold the rgb( components; no text
    kText = 2,        // any other text (colour name, system colour, ...)
};

// A colour as written; names and hexadecimal digits are resolved by the
// conversion.
struct ColorValue {
    NumberValue red;
    NumberValue green;
    [[no_unique_address]] NumberValue blue;
    ColorForm form = ColorForm::kHex;
    // The colour's own opacity, 0 ... 1, apart from fill-opacity and the
    // like: below 1 only where the full profile read an alpha (rgba(),
    // hsla(), "#RGBA", "#RRGGBBAA", "transparent"). The classic records
    // take the colour without it.
    float alpha = 1.0f;
    OwnedText text;
};

// Paint::kind for fill and stroke.
inline constexpr std::uint8_t kPaintNone = 0;
inline constexpr std::uint8_t kPaintCurrentColor = 1;
inline constexpr std::uint8_t kPaintColor = 2;
inline constexpr std::uint8_t kPaintReference = 3;  // paint server id in color.text
// The full grammar's "context-fill" and "context-stroke": the fill or stroke
// of the element a marker is drawn for.
inline constexpr std::uint8_t kPaintContextFill = 4;
inline constexpr std::uint8_t kPaintContextStroke = 5;

// The id of a kPaintReference paint's text, and the fallback the full
// grammar keeps after it ("url(#a) red" is held as "a red"); empty when
// none is written.
std::string_view PaintReferenceId(std::string_view text);
std::string_view PaintReferenceFallback(std::string_view text);
// Paint::kind for stopColor.
inline constexpr std::uint8_t kStopCurrentColor = 0;
inline constexpr std::uint8_t kStopColor = 1;

struct Paint {
    ColorValue color;
    std::uint8_t kind = 0;
};

struct ReferenceValue {
    OwnedText id;           // without "#"
    std::uint8_t mode = 0;  // 0 none, 1 reference
};

struct ColorProfileValue {
    OwnedText reference;
    OwnedText name;
    std::uint8_t mode = 0;  // 0 "auto", 1 "sRGB", 2 reference, 3 name
};

struct DashArray {
    std::vector<LengthValue> entries;
    std::uint8_t mode = 0;  // 0 none, 1 list
    std::int32_t count() const { return static_cast<std::int32_t>(entries.size()); }
};

// Entries the style property table may have (one bit each in
// StyleRecord::own; a bitset of up to 128 bits takes 16 bytes).
inline constexpr std::size_t kMaxStyleProperties = 128;

// The properties of filters, masks and compositing, and rare font features.
// They are rare, so a record holds them behind one pointer, shared until an
// element changes one; only the full profile reads them.
struct EffectStyle {
    OwnedText filter;     // the value of "filter" as written; empty for "none"
    ReferenceValue mask;  // mode 0 none
    ColorValue floodColor{{}, {}, {}, ColorForm::kText, 1.0f, "black"};
    float floodOpacity = 1.0f;
    ColorValue lightingColor{{}, {}, {}, ColorForm::kText, 1.0f, "white"};
    MixBlendMode mixBlendMode = MixBlendMode::kNormal;
    Isolation isolation = Isolation::kAuto;
    MaskType maskType = MaskType::kLuminance;
    // paint-order: 0 "normal" (fill, stroke, markers); otherwise 1 + 3 *
    // first + second, the parts numbered 0 fill, 1 stroke, 2 markers (the
    // third is the one left).
    std::uint8_t paintOrder = 0;
    VectorEffect vectorEffect = VectorEffect::kNone;
    // Inherited; only vertical text reads it.
    TextOrientation textOrientation = TextOrientation::kMixed;
    // Font features of text, inherited like the record: font-kerning (0
    // auto, 1 normal, 2 none) and font-variation-settings as written (empty
    // for "normal"). Rare as the rest, so they live here.
    std::uint8_t fontKerning = 0;
    OwnedText fontVariationSettings;
};

// The part painted `n`-th (0 to 2) under paint-order code `code`: 0 fill,
// 1 stroke, 2 markers.
constexpr int PaintOrderPart(std::uint8_t code, int n) {
    if (code == 0 || code > 9) {
        return n;
    }
    const int first = (code - 1) / 3;
    const int second = (code - 1) % 3;
    return n == 0 ? first : n == 1 ? second : 3 - first - second;
}

// Spacing modes, baseline-shift modes and the like are small integers as
// commented. A default-constructed record holds the defaults of InitStyle.
//
// Members marked [[no_unique_address]] let the small fields declared right
// after them live in their tail padding; the order of the fields is chosen
// for that and means nothing else.
struct StyleRecord {
    [[no_unique_address]] SpacingValue kerning;  // mode 0 = "auto"
    WritingMode writingMode = WritingMode::kLrTb;
    Direction direction = Direction::kLtr;
    UnicodeBidi unicodeBidi = UnicodeBidi::kNormal;
    TextAnchor textAnchor = TextAnchor::kStart;
    TextDecoration textDecoration = TextDecoration::kNone;
    [[no_unique_address]] SpacingValue wordSpacing;  // mode 0 = "normal"
    DominantBaseline dominantBaseline = DominantBaseline::kAuto;
    AlignmentBaseline alignmentBaseline = AlignmentBaseline::kAuto;
    SpacingValue letterSpacing;  // mode 0 = "normal"
    // Reserved for a plain-number baseline shift; no reader sets it.
    double baselineShiftNumber = 0;
    [[no_unique_address]] LengthValue baselineShift{0, LengthUnit::kPx, false};
    std::uint8_t baselineShiftNumberSet = 0;  // flag of baselineShiftNumber, always 0
    BaselineShiftMode baselineShiftMode = BaselineShiftMode::kBaseline;
    [[no_unique_address]] AngleValue glyphOrientationVertical;
    std::uint8_t glyphOrientationVerticalMode = 0;  // 0 = "auto"
    // 1 when fontFamily holds a declaration's list as written, its spaces
    // kept: the font takes it without them, as declarations are read.
    std::uint8_t fontFamilyDeclared = 0;
    AngleValue glyphOrientationHorizontal;
    [[no_unique_address]] LengthValue fontSize{12, LengthUnit::kNone, false};
    std::uint8_t fontKeyword = 0;
    FontStyle fontStyle = FontStyle::kNormal;
    FontWeight fontWeight = FontWeight::kNormal;
    FontVariant fontVariant = FontVariant::kNormal;
    FontStretch fontStretch = FontStretch::kNormal;
    std::uint8_t fontSizeAdjustMode = 0;  // 0 "none", 1 a number
    double fontSizeAdjust = 0;
    NumberValue strokeWidth{1.0, false};
    // The unit stroke-width was written with; only the full profile reads
    // one (kNone: user units, or a percentage by strokeWidth.isPercent).
    LengthUnit strokeWidthUnit = LengthUnit::kNone;
    LengthValue strokeDashoffset{0, LengthUnit::kPx, false};
    double strokeMiterlimit = 4.0;

    OwnedText fontShorthand;  // the "font" property's value when not a keyword
    OwnedText fontFamily;     // the whole family list as one text
    ColorValue color;
    [[no_unique_address]] ColorProfileValue colorProfile;
    TextRendering textRendering = TextRendering::kAuto;
    QualityRendering colorRendering = QualityRendering::kAuto;
    ShapeRendering shapeRendering = ShapeRendering::kAuto;
    QualityRendering imageRendering = QualityRendering::kAuto;
    ColorInterpolation colorInterpolation = ColorInterpolation::kSRGB;
    ColorInterpolation colorInterpolationFilters = ColorInterpolation::kAuto;
    [[no_unique_address]] ReferenceValue clipPath;
    Display display = Display::kInline;
    Visibility visibility = Visibility::kVisible;
    // Only the full profile reads it. It does not inherit: the conversion
    // takes it only from the element that set it (StyleRecord::own).
    Overflow overflow = Overflow::kVisible;
    // The element's group opacity. Not inherited: it counts only where the
    // element's own bit in `own` is set. Only the full profile reads it.
    float opacity = 1.0f;
    [[no_unique_address]] Paint fill{{{}, {}, {}, ColorForm::kText, 1.0f, "black"}, kPaintColor};
    FillRule fillRule = FillRule::kNonzero;
    FillRule clipRule = FillRule::kNonzero;  // only the full profile reads it
    float fillOpacity = 1.0f;
    [[no_unique_address]] Paint stroke{{}, kPaintNone};
    StrokeLinecap strokeLinecap = StrokeLinecap::kButt;
    StrokeLinejoin strokeLinejoin = StrokeLinejoin::kMiter;
    float strokeOpacity = 1.0f;
    [[no_unique_address]] Paint stopColor{{{}, {}, {}, ColorForm::kText, 1.0f, "black"},
                                          kStopColor};
    float stopOpacity = 1.0f;
    DashArray strokeDasharray;
    ReferenceValue marker;
    ReferenceValue markerStart;
    ReferenceValue markerMid;
    ReferenceValue markerEnd;

    // "auto" for all four; only the "top", "right", "bottom", "left" style
    // properties set them.
    SpacingValue top{{0, LengthUnit::kIn, false}, 0};
    SpacingValue right{{0, LengthUnit::kIn, false}, 0};
    SpacingValue bottom{{0, LengthUnit::kIn, false}, 0};
    SpacingValue left{{0, LengthUnit::kIn, false}, 0};

    // Null while every effect property has its default.
    std::shared_ptr<const EffectStyle> effects;

    // The properties that the element itself set (presentation attributes
    // and style declarations), by their index in the style property table;
    // everything else came from the parent. An instance drawn through a
    // `use` takes these from the element and the rest from the `use`.
    std::bitset<kMaxStyleProperties> own;
};

// Sets every field to its default (black fill, no stroke, stroke width 1,
// font size 12 without unit, ...). Returns 1.
Status InitStyle(StyleRecord& style);

// Makes `destination` an independent deep copy of `source` (texts and dash
// entries duplicated). Returns 1.
Status CopyStyle(const StyleRecord& source, StyleRecord& destination);

// Releases the owned texts and dash entries (the dash count becomes 0).
void FreeStyle(StyleRecord& style);

// The effect properties of `style` (the defaults when it has none).
const EffectStyle& EffectsOf(const StyleRecord& style);
// The effect properties to change, made the record's own first.
EffectStyle& EditEffects(StyleRecord& style);

}  // namespace svgf
