// Readers of every style property and the table that names them.
#include "svgdoc/style_property_table.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "svgdoc/css_values.h"
#include "svgdoc/font_shorthand.h"
#include "svgdoc/font_variations.h"
#include "svgdoc/style_keywords.h"
#include "svgdoc/style_readers.h"
#include "svgdoc/value_parsers.h"

namespace svgf {
namespace {

using G = PresentationGroup;

// One-word lists let a single keyword go through ParseKeyword like the longer lists. They sit at
// namespace scope because ReadSpacing takes its list as a reference template argument, which needs
// an object with static storage.
constexpr std::array kAutoKeyword = {"auto"sv};
constexpr std::array kNormalKeyword = {"normal"sv};
constexpr std::array kNoneKeyword = {"none"sv};

// Held as a double so that a value can be clamped before it is narrowed; the largest float is
// exactly representable as a double.
constexpr double kFloatMax = std::numeric_limits<float>::max();

// The opacities: in the full profile a number or a percentage, clamped to
// 0 ... 1 as browsers do.
template <float StyleRecord::*Field>
Status ReadOpacity(StyleRecord& style, std::string_view value, StyleGrammar grammar);

// A keyword of `Keywords` into `Field` (a small integer or the property's
// enum), stored as its index.
template <auto Field, const auto& Keywords>
Status ReadKeyword(StyleRecord& style, std::string_view value, StyleGrammar) {
    using Stored = std::remove_reference_t<decltype(style.*Field)>;
    int index = 0;
    const Status status = ParseKeyword(value, Keywords, index);
    if (status == kOk) {
        // The index is cast straight to the field's type, so the order of the words in `Keywords`
        // must match the numeric values of the enum. Adding a word in the middle of a list shifts
        // the words after it. On an error the field keeps what it held, which may be the inherited
        // value.
        style.*Field = static_cast<Stored>(index);
    }
    return status;
}

Status ReadTextAnchor(StyleRecord& style, std::string_view value, StyleGrammar) {
    int index = 0;
    const Status status = ParseKeyword(value, kTextAnchorKeywords, index);
    if (status == kOk) {
        const auto anchor = static_cast<TextAnchor>(index);
        // kNormal is folded into kStart here, so this reader does not leave kNormal in the record.
        style.textAnchor = anchor == TextAnchor::kNormal ? TextAnchor::kStart : anchor;
    }
    return status;
}

Status ReadDominantBaseline(StyleRecord& style, std::string_view value, StyleGrammar grammar) {
    int index = 0;
    Status status = ParseKeyword(value, kDominantBaselineKeywords, index);
    if (status == kOk) {
        // Version 1.0 knows the first eight keywords; later versions dropped
        // "autosense-script". Browsers read every version alike.
        const bool known = grammar.svgVersion == 1.0 && !grammar.full ? index <= 7 : index != 1;
        // Recognising the word is not enough, since the list covers more than one version. In
        // classic 1.0, index 7 passes and index 8 is refused; in the other cases only index 1 is
        // refused. The check comes before the store, so a refused keyword leaves the field alone.
        if (!known) {
            return kMalformedValue;
        }
        style.dominantBaseline = static_cast<DominantBaseline>(index);
    }
    return status;
}

// A plain number (CheckNumber), stored as T. A plain number can be long
// enough to exceed a float, so float fields are clamped to the float range
// (converting an out-of-range double to float is undefined).
template <typename T, T StyleRecord::*Field>
Status ReadPlainNumber(StyleRecord& style, std::string_view value, StyleGrammar grammar) {
    if (grammar.full) {
        double number = 0;
        const Status status = ParseCssNumber(value, number);
        if (status == kOk) {
            // The clamp applies whatever T is, so in the full profile a double field such as
            // strokeMiterlimit is also held to the float range.
            style.*Field = static_cast<T>(std::clamp(number, -kFloatMax, kFloatMax));
        }
        return status;
    }
    // The text is checked before it is converted: DecimalToDouble only sees text that CheckNumber
    // has accepted.
    const Status status = CheckNumber(value);
    if (status == kOk) {
        double number = DecimalToDouble(value);
        // Decided at compile time: a float field is clamped before the cast, while a double field
        // takes the converted number unchanged.
        if constexpr (std::is_same_v<T, float>) {
            constexpr double kMax = std::numeric_limits<float>::max();
            number = std::clamp(number, -kMax, kMax);
        }
        style.*Field = static_cast<T>(number);
    }
    return status;
}

template <float StyleRecord::*Field>
Status ReadOpacity(StyleRecord& style, std::string_view value, StyleGrammar grammar) {
    // The classic path takes a plain number only and limits it to the float range, not to 0 ... 1.
    // The clamp to 0 ... 1 belongs to the full profile below.
    if (!grammar.full) {
        return ReadPlainNumber<float, Field>(style, value, grammar);
    }
    double alpha = 0;
    const Status status = ParseCssAlpha(value, alpha);
    if (status == kOk) {
        style.*Field = static_cast<float>(alpha);
    }
    return status;
}

// A length in either grammar.
Status ReadAnyLength(std::string_view value, StyleGrammar grammar, LengthValue& out) {
    // Keeps the choice of grammar in one place for the readers of lengths. The result goes into
    // whatever the caller passes: ReadLength hands over the record's field itself, while
    // ReadFontSize hands over a local because it still needs the old value.
    return grammar.full ? ParseCssLength(value, out) : ParseLength(value, out);
}

// In the full profile a length with any unit or a percentage, not negative.
Status ReadStrokeWidth(StyleRecord& style, std::string_view value, StyleGrammar grammar) {
    if (!grammar.full) {
        return ParseNumberValue(value, false, style.strokeWidth);
    }
    // Parsed into a local, so that a bad or negative width leaves both the stored width and its
    // unit as they were.
    LengthValue width;
    const Status status = ParseCssLength(value, width);
    if (status != kOk) {
        return status;
    }
    // Zero is allowed; only a width below zero, such as "-1", is refused.
    if (width.value < 0) {
        return kMalformedValue;
    }
    // The width is split over two fields: the number with its percent flag here, the unit in
    // strokeWidthUnit. They describe one value and have to be written together, or a new number
    // would be read in an old unit.
    style.strokeWidth = NumberValue{width.value, width.isPercent};
    style.strokeWidthUnit = width.unit;
    return kOk;
}

template <LengthValue StyleRecord::*Field>
Status ReadLength(StyleRecord& style, std::string_view value, StyleGrammar grammar) {
    return ReadAnyLength(value, grammar, style.*Field);
}

// A font size in em, ex or percent is a share of the size the element
// inherits, and becomes that size in the inherited unit: "1.5em" under a
// 12pt parent is 18pt. Left to the conversion it would have nothing to refer
// to and draw nothing.
Status ReadFontSize(StyleRecord& style, std::string_view value, StyleGrammar grammar) {
    // Size keywords are tried before lengths, and in the full profile only. A word that is not in
    // the list falls through to the length parser below, which decides whether it is an error.
    if (grammar.full) {
        // The CSS size keywords, in pixels as browsers size them; larger and
        // smaller step the inherited size by a fifth.
        struct Keyword {
            std::string_view name;
            double pixels;  // 0: a step from the inherited size
            // The factor for "larger" and "smaller". Entries with a pixel size leave it 0 and do
            // not use it.
            double step;
        };
        static constexpr Keyword kKeywords[] = {
            {"xx-small", 9, 0}, {"x-small", 10, 0},      {"small", 13, 0},    {"medium", 16, 0},
            {"large", 18, 0},   {"x-large", 24, 0},      {"xx-large", 32, 0}, {"xxx-large", 48, 0},
            {"larger", 0, 1.2}, {"smaller", 0, 1 / 1.2},
        };
        const std::string_view word = Trim(value);
        for (const Keyword& k : kKeywords) {
            if (!EqualsNoCase(word, k.name)) {
                continue;
            }
            // Copied before the assignment overwrites it. "larger" under 10px gives 12px and
            // "smaller" under 12pt gives 10pt, keeping the inherited unit. If the inherited size
            // is itself a percentage, there is no real size to step from and 16px, the size of
            // "medium", is used: "larger" then gives 19.2px.
            const LengthValue inherited = style.fontSize;
            style.fontSize = k.pixels > 0 ? LengthValue{k.pixels, LengthUnit::kPx, false}
                             : inherited.isPercent
                                 ? LengthValue{16 * k.step, LengthUnit::kPx, false}
                                 : LengthValue{inherited.value * k.step, inherited.unit, false};
            return kOk;
        }
    }
    // A local is needed here: style.fontSize still holds the inherited size, which the relative
    // units are multiplied with further down.
    LengthValue length;
    const Status status = ReadAnyLength(value, grammar, length);
    if (status != kOk) {
        return status;
    }
    const LengthValue inherited = style.fontSize;
    double share = 0.0;
    if (length.isPercent) {
        // A percentage is stored as written, so "150%" gives a share of 1.5, and a 12pt parent
        // leads to 18pt, the same as "1.5em".
        share = length.value / 100.0;
    } else if (length.unit == LengthUnit::kEm) {
        share = length.value;
    } else if (length.unit == LengthUnit::kEx) {
        // One ex counts as half an em: "3ex" is a share of 1.5, or 18pt under a 12pt parent.
        share = length.value / 2.0;
    } else {
        // Other units do not depend on the inherited size, so the length is stored as it was read.
        style.fontSize = length;
        return kOk;
    }
    // When the inherited size is relative too, multiplying would only yield another relative
    // number. The new length replaces the inherited one instead: "2em" under a parent still in em
    // is stored as 2em, not as a product.
    if (inherited.isPercent || inherited.unit == LengthUnit::kEm ||
        inherited.unit == LengthUnit::kEx) {
        style.fontSize = length;  // nothing absolute to refer to
        return kOk;
    }
    // The result takes the inherited unit and drops the percent flag, so it no longer depends on a
    // parent and can itself be inherited and scaled again.
    style.fontSize = LengthValue{inherited.value * share, inherited.unit, false};
    return kOk;
}

// The keyword stores mode 0; a length is stored, and with SetsMode also mode 1.
template <SpacingValue StyleRecord::*Field, const auto& Keyword, bool SetsMode>
Status ReadSpacing(StyleRecord& style, std::string_view value, StyleGrammar grammar) {
    SpacingValue& spacing = style.*Field;
    int index = 0;
    // The index is not used afterwards, because each list passed to this template holds one word.
    // A value that is not the keyword is no error yet; it is tried as a length next.
    if (ParseKeyword(value, Keyword, index) == kOk) {
        // The keyword takes back a length given before: letter-spacing
        // and kerning keep no mode, so their length alone says it.
        spacing.mode = 0;
        spacing.length = LengthValue{0, LengthUnit::kPx, false};
        return kOk;
    }
    const Status status = ReadAnyLength(value, grammar, spacing.length);
    // With SetsMode the mode tells a length of zero from the keyword: "word-spacing: 0" stores
    // length 0 with mode 1, "normal" stores length 0 with mode 0. For kerning and letter-spacing
    // the mode is left alone.
    if (status == kOk && SetsMode) {
        spacing.mode = 1;
    }
    return status;
}

Status ReadBaselineShift(StyleRecord& style, std::string_view value, StyleGrammar grammar) {
    int index = 0;
    if (ParseKeyword(value, kBaselineShiftKeywords, index) == kOk) {
        // Only the mode changes; a length from an earlier declaration stays in baselineShift. The
        // length therefore has a meaning only while the mode is kLength. The keyword order must
        // match BaselineShiftMode.
        style.baselineShiftMode = static_cast<BaselineShiftMode>(index);
        return kOk;
    }
    const Status status = ReadAnyLength(value, grammar, style.baselineShift);
    if (status == kOk) {
        // Set only after the length has been read, so a malformed value does not switch the mode
        // away from a keyword that was in force.
        style.baselineShiftMode = BaselineShiftMode::kLength;
    }
    return status;
}

Status ReadGlyphOrientationVertical(StyleRecord& style, std::string_view value, StyleGrammar) {
    int index = 0;
    if (ParseKeyword(value, kAutoKeyword, index) == kOk) {
        style.glyphOrientationVerticalMode = 0;
        return kOk;
    }
    return ReadAngle(value, style.glyphOrientationVertical);
}

Status ReadGlyphOrientationHorizontal(StyleRecord& style, std::string_view value, StyleGrammar) {
    // There is no keyword here, unlike the vertical orientation: "auto" goes to ReadAngle like
    // other text.
    return ReadAngle(value, style.glyphOrientationHorizontal);
}

// The full profile resolves bolder and lighter against the inherited weight
// as CSS does; the classic profile keeps the keywords (drawn as normal).
Status ReadFontWeight(StyleRecord& style, std::string_view value, StyleGrammar grammar) {
    // Has to be copied before ReadKeyword runs, because that call writes "bolder" or "lighter"
    // over the inherited weight in the same field.
    const FontWeight inherited = style.fontWeight;
    const Status status =
        ReadKeyword<&StyleRecord::fontWeight, kFontWeightKeywords>(style, value, grammar);
    // Errors, the classic profile and keywords that name a weight directly are finished at this
    // point. Only "bolder" and "lighter" in the full profile go on to be resolved.
    if (status != kOk || !grammar.full ||
        (style.fontWeight != FontWeight::kBolder && style.fontWeight != FontWeight::kLighter)) {
        return status;
    }
    // The starting weight for an inherited value that is neither bold nor one of the numbered
    // weights, such as normal.
    int weight = 400;
    if (inherited == FontWeight::kBold) {
        weight = 700;
    } else if (inherited >= FontWeight::k100 && inherited <= FontWeight::k900) {
        // Relies on k100 to k900 being consecutive in the enum and in the keyword list: k300 lies
        // two places after k100, so (2 + 1) * 100 = 300.
        weight = (KeywordIndex(inherited) - KeywordIndex(FontWeight::k100) + 1) * 100;
    }
    // "bolder" takes 300 to 400, 400 to 700 and 700 to 900; "lighter" takes 400 to 100, 700 to 400
    // and 800 to 700. A weight at either end stays there: 900 remains 900 and 100 remains 100.
    const int resolved = style.fontWeight == FontWeight::kBolder ? (weight < 350   ? 400
                                                                    : weight < 550 ? 700
                                                                                   : 900)
                                                                 : (weight < 550   ? 100
                                                                    : weight < 750 ? 400
                                                                                   : 700);
    // Turns the number back into an enum value: 700 / 100 - 1 = 6 places after k100, which is
    // k700. The stored weight is thus a numbered one, and children that say "bolder" can resolve
    // against it.
    style.fontWeight = static_cast<FontWeight>(KeywordIndex(FontWeight::k100) + resolved / 100 - 1);
    return kOk;
}

Status ReadFontSizeAdjust(StyleRecord& style, std::string_view value, StyleGrammar) {
    int index = 0;
    if (ParseKeyword(value, kNoneKeyword, index) == kOk) {
        // The number from an earlier declaration is left in fontSizeAdjust; mode 0 says that it
        // does not apply.
        style.fontSizeAdjustMode = 0;
        return kOk;
    }
    const Status status = CheckNumber(value);
    if (status == kOk) {
        // Number and mode are written together after the check, so mode 1 set here goes with a
        // number from the same declaration.
        style.fontSizeAdjust = DecimalToDouble(value);
        style.fontSizeAdjustMode = 1;
    }
    return status;
}

Status ReadFontFamily(StyleRecord& style, std::string_view value, StyleGrammar) {
    // Cleared before the copy, and so also when TrimCopy returns an error.
    style.fontFamilyDeclared = 0;
    return TrimCopy(value, style.fontFamily);
}

Status ReadFont(StyleRecord& style, std::string_view value, StyleGrammar) {
    int index = 0;
    // The font keywords are tried first. A match stores only the index; the shorthand text and the
    // separate font fields stay as they are.
    if (ParseKeyword(value, kFontKeywords, index) == kOk) {
        style.fontKeyword = static_cast<std::uint8_t>(index);
        return kOk;
    }
    // Kept as written, and drawn with the face and size it names.
    const Status status = TrimCopy(value, style.fontShorthand);
    if (status == kOk) {
        // Runs only when the text could be stored. It receives the whole record, since the
        // shorthand sets properties that also have declarations of their own, so the order of
        // "font" and, say, "font-size" in a style attribute matters.
        ApplyFontShorthand(value, style);
    }
    return status;
}

// The classic profile takes any value and keeps none.
Status ReadOverflow(StyleRecord& style, std::string_view value, StyleGrammar grammar) {
    if (!grammar.full) {
        return kOk;
    }
    // In the full profile an unknown word is an error, while the classic return above accepts it.
    return ReadKeyword<&StyleRecord::overflow, kOverflowKeywords>(style, value, grammar);
}

Status ReadColorProperty(StyleRecord& style, std::string_view value, StyleGrammar grammar) {
    return grammar.full ? ReadCssColor(value, style.color) : ReadColor(value, style.color);
}

template <Paint StyleRecord::*Field>
Status ReadPaintProperty(StyleRecord& style, std::string_view value, StyleGrammar grammar) {
    // One template serves "fill" and "stroke". The profile selects the parser, and the parser
    // writes directly into the chosen field.
    return grammar.full ? ReadCssPaint(value, style.*Field) : ReadPaint(value, style.*Field);
}

Status ReadStopColorProperty(StyleRecord& style, std::string_view value, StyleGrammar grammar) {
    return grammar.full ? ReadCssStopColor(value, style.stopColor)
                        : ReadStopColor(value, style.stopColor);
}

// The group opacity. The classic load draws none and takes any value here
// without an error; the full profile reads it as the other opacities.
Status ReadGroupOpacity(StyleRecord& style, std::string_view value, StyleGrammar grammar) {
    if (!grammar.full) {
        return kOk;
    }
    return ReadOpacity<&StyleRecord::opacity>(style, value, grammar);
}

// The classic load draws no clip rule and takes any value here without an
// error; the full profile reads the keyword.
Status ReadClipRule(StyleRecord& style, std::string_view value, StyleGrammar grammar) {
    if (!grammar.full) {
        return kOk;
    }
    int index = 0;
    // Shares its keyword list with "fill-rule", so a change to the order of that list affects both
    // properties and the FillRule enum they are cast to.
    const Status status = ParseKeyword(value, kFillRuleKeywords, index);
    if (status == kOk) {
        style.clipRule = static_cast<FillRule>(index);
    }
    return status;
}

template <ReferenceValue StyleRecord::*Field>
Status ReadReferenceProperty(StyleRecord& style, std::string_view value, StyleGrammar) {
    // The grammar is not consulted: clip-path and the marker properties read their references
    // alike in both profiles.
    return ReadReferenceValue(value, style.*Field);
}

Status ReadColorProfileProperty(StyleRecord& style, std::string_view value, StyleGrammar) {
    return ReadColorProfile(value, style.colorProfile);
}

Status ReadDashArrayProperty(StyleRecord& style, std::string_view value, StyleGrammar) {
    return ReadDashArray(value, style.strokeDasharray);
}

// The effect properties: accepted and ignored by the classic profile, as
// before; read by the full one.
Status ReadFilterProperty(StyleRecord& style, std::string_view value, StyleGrammar grammar) {
    if (!grammar.full) {
        return kOk;
    }
    const std::string_view trimmed = Trim(value);
    // "none" in any letter case is stored as an empty view, so empty means no filter. The text is
    // not checked here; a malformed filter list is stored like a valid one and the result is still
    // kOk.
    EditEffects(style).filter = EqualsNoCase(trimmed, "none") ? std::string_view{} : trimmed;
    return kOk;
}

Status ReadMaskProperty(StyleRecord& style, std::string_view value, StyleGrammar grammar) {
    if (!grammar.full) {
        return kOk;
    }
    // Read into a local first, so EditEffects is called only for a value that parsed. A malformed
    // mask leaves the effect part of the record untouched.
    ReferenceValue mask;
    const Status status = ReadReferenceValue(value, mask);
    if (status == kOk) {
        EditEffects(style).mask = mask;
    }
    return status;
}

template <ColorValue EffectStyle::*Field>
Status ReadEffectColour(StyleRecord& style, std::string_view value, StyleGrammar grammar) {
    if (!grammar.full) {
        return kOk;
    }
    ColorValue colour;
    const Status status = ReadCssColor(value, colour);
    if (status == kOk) {
        // Reached only with a parsed colour; as with the mask, an error does not go through
        // EditEffects.
        EditEffects(style).*Field = colour;
    }
    return status;
}

Status ReadFloodOpacity(StyleRecord& style, std::string_view value, StyleGrammar grammar) {
    if (!grammar.full) {
        return kOk;
    }
    // Reads the value as ReadOpacity does in the full profile. That template cannot be used here
    // because it takes a member of StyleRecord, and floodOpacity belongs to EffectStyle.
    double alpha = 0;
    const Status status = ParseCssAlpha(value, alpha);
    if (status == kOk) {
        EditEffects(style).floodOpacity = static_cast<float>(alpha);
    }
    return status;
}

template <auto Field, const auto& Keywords>
Status ReadEffectKeyword(StyleRecord& style, std::string_view value, StyleGrammar) {
    using Stored = std::remove_reference_t<decltype(EditEffects(style).*Field)>;
    // There is no test of the profile here. The reader depends on its table entries being marked
    // as full-profile properties, and one registered with Attribute would also act in the classic
    // profile.
    int index = 0;
    const Status status = ParseKeyword(value, Keywords, index);
    if (status == kOk) {
        // EditEffects runs here only, after a match; its use in the decltype above is not
        // evaluated. As in ReadKeyword, the word order must match the values of the field's type.
        EditEffects(style).*Field = static_cast<Stored>(index);
    }
    return status;
}

// paint-order: "normal", or up to three of fill, stroke and markers, each
// once; those left out follow in their usual order.
Status ReadPaintOrder(StyleRecord& style, std::string_view value, StyleGrammar) {
    value = Trim(value);
    // "normal" counts only when it stands alone. In "normal fill" it reaches the loop as a word
    // that is not in kParts, and the value is refused.
    if (EqualsNoCase(value, "normal")) {
        EditEffects(style).paintOrder = 0;
        return kOk;
    }
    static constexpr std::array kParts = {"fill"sv, "stroke"sv, "markers"sv};
    int order[3];
    int count = 0;
    bool seen[3] = {};
    // Each pass takes one word off the front and trims what follows, so several blanks between
    // words do no harm.
    while (!value.empty()) {
        std::size_t end = 0;
        while (end < value.size() && value[end] != ' ' && value[end] != '\t' &&
               value[end] != '\n' && value[end] != '\r') {
            ++end;
        }
        int part = 0;
        // The order of the tests matters. The count is checked first, so a fourth word cannot be
        // written past order[2], and seen[part] is read only after ParseKeyword has set `part`.
        // "fill fill" is refused by the last test.
        if (count == 3 || ParseKeyword(value.substr(0, end), kParts, part) != kOk || seen[part]) {
            return kMalformedValue;
        }
        seen[part] = true;
        order[count++] = part;
        value = Trim(value.substr(end));
    }
    // An empty or blank value never enters the loop; it is malformed rather than "normal".
    if (count == 0) {
        return kMalformedValue;
    }
    // Adds the missing parts in the order fill, stroke, markers: "markers" becomes markers, fill,
    // stroke. Since the parts are distinct, the three places are filled when the loop ends.
    for (int part = 0; part < 3 && count < 3; ++part) {
        if (!seen[part]) {
            order[count++] = part;
        }
    }
    // The first two parts determine the third, so they are enough for the code. "stroke" gives
    // stroke, fill, markers and 1 + 3 * 1 + 0 = 4; "markers stroke" gives 1 + 3 * 2 + 1 = 8, the
    // largest code. Fill then stroke gives 2, the usual order, and is stored as 0 so that it
    // equals "normal".
    const int code = 1 + 3 * order[0] + order[1];
    EditEffects(style).paintOrder = static_cast<std::uint8_t>(code == 2 ? 0 : code);
    return kOk;
}

// font-variation-settings: kept as written once it reads as a list of axes.
Status ReadFontVariations(StyleRecord& style, std::string_view value, StyleGrammar) {
    // The parsed axes serve only to check the value and to see whether there are any; they are
    // dropped on return and the text is what is stored.
    std::vector<FontAxis> axes;
    if (!ParseFontVariations(value, axes)) {
        return kMalformedValue;
    }
    // A value that parses to no axes is stored as an empty view, so that empty text means no
    // variations.
    EditEffects(style).fontVariationSettings = axes.empty() ? std::string_view{} : Trim(value);
    return kOk;
}

// Stored by index: auto is 0, normal is 1 and none is 2. The order must agree with the values of
// fontKerning.
constexpr std::array kFontKerningKeywords = {"auto"sv, "normal"sv, "none"sv};

using S = StyleRecord;
using E = EffectStyle;

// Builds an entry without version or profile limits: both flags are false. Of the two, the first
// is set only for "color-interpolation-filters" and the second marks properties of the full
// profile.
constexpr StyleProperty Attribute(std::string_view name, G group, StyleReader read) {
    return {name, group, read, false, false};
}
// The null reader is what SetStyleProperty tests for: the name is accepted and its own bit set,
// but the value is not examined.
constexpr StyleProperty Ignored(std::string_view name, G group) {
    return {name, group, nullptr, false, false};
}
// A property the classic profile does not know at all.
constexpr StyleProperty FullAttribute(std::string_view name, G group, StyleReader read) {
    // The readers used with it, ReadPaintOrder and ReadEffectKeyword, have no classic branch, so
    // this flag is what keeps their properties out of the classic profile.
    return {name, group, read, false, true};
}

// An entry's position is also its bit in StyleRecord::own, so positions must not be stored
// anywhere that outlives a change to this table. A new attribute goes inside its group, and a
// property without an attribute goes at the end under kCount. "font-variant" and
// "font-variant-caps" write the same field but have separate bits.
constexpr std::array kTable = {
    // Colour
    Attribute("color", G::kColour, ReadColorProperty),
    Attribute("color-interpolation", G::kColour,
              ReadKeyword<&S::colorInterpolation, kColorInterpolationKeywords>),
    Attribute("color-rendering", G::kColour,
              ReadKeyword<&S::colorRendering, kQualityRenderingKeywords>),
    // Container
    Ignored("enable-background", G::kContainer),
    // Flood
    Attribute("flood-color", G::kFlood, ReadEffectColour<&EffectStyle::floodColor>),
    Attribute("flood-opacity", G::kFlood, ReadFloodOpacity),
    // Fill and stroke
    Attribute("fill", G::kFillStroke, ReadPaintProperty<&S::fill>),
    Attribute("fill-opacity", G::kFillStroke, ReadOpacity<&S::fillOpacity>),
    Attribute("fill-rule", G::kFillStroke, ReadKeyword<&S::fillRule, kFillRuleKeywords>),
    Attribute("stroke", G::kFillStroke, ReadPaintProperty<&S::stroke>),
    Attribute("stroke-dasharray", G::kFillStroke, ReadDashArrayProperty),
    Attribute("stroke-dashoffset", G::kFillStroke, ReadLength<&S::strokeDashoffset>),
    Attribute("stroke-linecap", G::kFillStroke,
              ReadKeyword<&S::strokeLinecap, kStrokeLinecapKeywords>),
    Attribute("stroke-linejoin", G::kFillStroke,
              ReadKeyword<&S::strokeLinejoin, kStrokeLinejoinKeywords>),
    Attribute("stroke-miterlimit", G::kFillStroke, ReadPlainNumber<double, &S::strokeMiterlimit>),
    Attribute("stroke-opacity", G::kFillStroke, ReadOpacity<&S::strokeOpacity>),
    Attribute("stroke-width", G::kFillStroke, ReadStrokeWidth),
    FullAttribute("paint-order", G::kFillStroke, ReadPaintOrder),
    // Filter primitive
    StyleProperty{"color-interpolation-filters", G::kFilterPrimitive,
                  ReadKeyword<&S::colorInterpolationFilters, kColorInterpolationKeywords>, true,
                  false},
    // Font
    Attribute("font-family", G::kFont, ReadFontFamily),
    Attribute("font-size", G::kFont, ReadFontSize),
    Attribute("font-size-adjust", G::kFont, ReadFontSizeAdjust),
    Attribute("font-stretch", G::kFont, ReadKeyword<&S::fontStretch, kFontStretchKeywords>),
    Attribute("font-style", G::kFont, ReadKeyword<&S::fontStyle, kFontStyleKeywords>),
    Attribute("font-variant", G::kFont, ReadKeyword<&S::fontVariant, kFontVariantKeywords>),
    Attribute("font-weight", G::kFont, ReadFontWeight),
    // Gradient
    Attribute("stop-color", G::kGradient, ReadStopColorProperty),
    Attribute("stop-opacity", G::kGradient, ReadOpacity<&S::stopOpacity>),
    // Graphics
    Attribute("clip-path", G::kGraphics, ReadReferenceProperty<&S::clipPath>),
    Attribute("clip-rule", G::kGraphics, ReadClipRule),
    Ignored("cursor", G::kGraphics),
    Attribute("display", G::kGraphics, ReadKeyword<&S::display, kDisplayKeywords>),
    Attribute("filter", G::kGraphics, ReadFilterProperty),
    Attribute("image-rendering", G::kGraphics,
              ReadKeyword<&S::imageRendering, kQualityRenderingKeywords>),
    FullAttribute("isolation", G::kGraphics, ReadEffectKeyword<&E::isolation, kIsolationKeywords>),
    Attribute("mask", G::kGraphics, ReadMaskProperty),
    FullAttribute("mask-type", G::kGraphics, ReadEffectKeyword<&E::maskType, kMaskTypeKeywords>),
    FullAttribute("mix-blend-mode", G::kGraphics,
                  ReadEffectKeyword<&E::mixBlendMode, kMixBlendModeKeywords>),
    Attribute("opacity", G::kGraphics, ReadGroupOpacity),
    Ignored("pointer-events", G::kGraphics),
    Attribute("shape-rendering", G::kGraphics,
              ReadKeyword<&S::shapeRendering, kShapeRenderingKeywords>),
    Attribute("text-rendering", G::kGraphics,
              ReadKeyword<&S::textRendering, kTextRenderingKeywords>),
    FullAttribute("vector-effect", G::kGraphics,
                  ReadEffectKeyword<&E::vectorEffect, kVectorEffectKeywords>),
    Attribute("visibility", G::kGraphics, ReadKeyword<&S::visibility, kVisibilityKeywords>),
    // Image
    Attribute("color-profile", G::kImage, ReadColorProfileProperty),
    // Lighting
    Attribute("lighting-color", G::kLighting, ReadEffectColour<&EffectStyle::lightingColor>),
    // Marker
    Attribute("marker-start", G::kMarker, ReadReferenceProperty<&S::markerStart>),
    Attribute("marker-mid", G::kMarker, ReadReferenceProperty<&S::markerMid>),
    Attribute("marker-end", G::kMarker, ReadReferenceProperty<&S::markerEnd>),
    Attribute("marker", G::kMarker, ReadReferenceProperty<&S::marker>),
    // Text content
    Attribute("alignment-baseline", G::kTextContent,
              ReadKeyword<&S::alignmentBaseline, kAlignmentBaselineKeywords>),
    Attribute("baseline-shift", G::kTextContent, ReadBaselineShift),
    Attribute("direction", G::kTextContent, ReadKeyword<&S::direction, kDirectionKeywords>),
    Attribute("dominant-baseline", G::kTextContent, ReadDominantBaseline),
    Attribute("glyph-orientation-horizontal", G::kTextContent, ReadGlyphOrientationHorizontal),
    Attribute("glyph-orientation-vertical", G::kTextContent, ReadGlyphOrientationVertical),
    Attribute("kerning", G::kTextContent, ReadSpacing<&S::kerning, kAutoKeyword, false>),
    Attribute("letter-spacing", G::kTextContent,
              ReadSpacing<&S::letterSpacing, kNormalKeyword, false>),
    Attribute("text-anchor", G::kTextContent, ReadTextAnchor),
    Attribute("text-decoration", G::kTextContent,
              ReadKeyword<&S::textDecoration, kTextDecorationKeywords>),
    Attribute("unicode-bidi", G::kTextContent, ReadKeyword<&S::unicodeBidi, kUnicodeBidiKeywords>),
    Attribute("word-spacing", G::kTextContent, ReadSpacing<&S::wordSpacing, kNormalKeyword, true>),
    // Text
    Attribute("writing-mode", G::kText, ReadKeyword<&S::writingMode, kWritingModeKeywords>),
    // Viewport
    Ignored("clip", G::kViewport),
    Attribute("overflow", G::kViewport, ReadOverflow),
    // Style properties without an attribute.
    StyleProperty{"font", G::kCount, ReadFont, false, false},
    StyleProperty{"top", G::kCount, ReadSpacing<&S::top, kAutoKeyword, true>, false, false},
    StyleProperty{"right", G::kCount, ReadSpacing<&S::right, kAutoKeyword, true>, false, false},
    StyleProperty{"bottom", G::kCount, ReadSpacing<&S::bottom, kAutoKeyword, true>, false, false},
    StyleProperty{"left", G::kCount, ReadSpacing<&S::left, kAutoKeyword, true>, false, false},
    // Browsers read text-orientation from style declarations only, not as
    // an attribute.
    StyleProperty{"text-orientation", G::kCount,
                  ReadEffectKeyword<&E::textOrientation, kTextOrientationKeywords>, false, true},
    // Font features browsers take from style sheets only (no attribute).
    StyleProperty{"font-kerning", G::kCount,
                  ReadEffectKeyword<&E::fontKerning, kFontKerningKeywords>, false, true},
    StyleProperty{"font-variant-caps", G::kCount,
                  ReadKeyword<&S::fontVariant, kFontVariantKeywords>, false, true},
    StyleProperty{"font-variation-settings", G::kCount, ReadFontVariations, false, true},
};

// SetStyleProperty sets the bit numbered by the entry's index, so an entry beyond
// kMaxStyleProperties would have no bit.
static_assert(kTable.size() <= kMaxStyleProperties, "one bit of StyleRecord::own per entry");

constexpr bool AttributesComeFirst() {
    for (std::size_t i = 0; i < kTable.size(); ++i) {
        const bool isAttribute = kTable[i].group != G::kCount;
        // Compares two yes-or-no answers, so it checks the order and the exact count at once. An
        // attribute placed after "font" fails, and so does a new attribute when
        // kPresentationAttributeCount has not been raised with it.
        if (isAttribute != (i < static_cast<std::size_t>(kPresentationAttributeCount))) {
            return false;
        }
    }
    return true;
}
static_assert(AttributesComeFirst(), "one duplicate marker per presentation attribute");

constexpr bool InGroupOrder() {
    // Starts at 1 because each entry is compared with the one before it. Equal groups may follow
    // one another; only a step back to an earlier group fails.
    for (std::size_t i = 1; i < kTable.size(); ++i) {
        if (kTable[i].group < kTable[i - 1].group) {
            return false;
        }
    }
    return true;
}
static_assert(InGroupOrder(), "groups are tried in the order of PresentationGroup");

}  // namespace

std::span<const StyleProperty> StylePropertyTable() {
    // The span refers to a constant with static storage, so it stays valid for the whole run and
    // data() is the same on each call. SetStyleProperty needs that, as it subtracts the data() of
    // one call from a pointer found through another.
    return kTable;
}

std::size_t StylePropertyIndex(std::string_view name) {
    // Asked for per record by the conversion: a hash lookup, built once.
    static const std::unordered_map<std::string_view, std::size_t> kIndex = [] {
        // Runs at the first call only; the language makes the initialisation of a local static
        // safe when several threads arrive together.
        std::unordered_map<std::string_view, std::size_t> index;
        for (std::size_t i = 0; i < kTable.size(); ++i) {
            // The keys are views of the string literals in the table, so they do not dangle. If a
            // name occurred twice, emplace would keep the first index, which agrees with the first
            // match that FindStyleProperty takes.
            index.emplace(kTable[i].name, i);
        }
        return index;
    }();
    // The lookup is exact in letter case, unlike FindStyleProperty: "fill" is found and "Fill" is
    // not. Callers pass the name as the table spells it.
    const auto found = kIndex.find(name);
    // The table size stands for "not found". It is one past the last valid index, so a caller has
    // to rule it out before using the result to index the table.
    return found != kIndex.end() ? found->second : kTable.size();
}

}  // namespace svgf
