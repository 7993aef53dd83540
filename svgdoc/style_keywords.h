// Keyword lists of the style properties, in index order: a keyword field of
// StyleRecord holds the index of its keyword here. The spellings are the ones
// documents are read with ("alphbetic" included).
//
// A property that the conversion looks at has a scoped enum beside its list,
// one enumerator per keyword; the static check after each list ties the
// enumerators to the list's order, so that reordering either fails to build.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <utility>

namespace svgf {

using std::string_view_literals::operator""sv;

// The index of a keyword enumerator in its list.
template <typename E>
constexpr std::uint8_t KeywordIndex(E value) {
    // The number a keyword field of StyleRecord stores: KeywordIndex(FontWeight::kBold) is 1, the
    // place of "bold" in kFontWeightKeywords. BaselineShiftMode::kLength gives 4, which is no
    // place in its list.
    return static_cast<std::uint8_t>(value);
}

// Whether `names` gives every keyword of `list` with its enumerator, the
// enumerators numbered 0, 1, 2 ... in the list's order.
template <typename E, std::size_t N>
constexpr bool NamesKeywords(const std::array<std::string_view, N>& list,
                             std::initializer_list<std::pair<E, std::string_view>> names) {
    // Checks the count first: it refuses a keyword added to the list without its pair here, and it
    // keeps list[i] within bounds in the loop.
    if (names.size() != N) {
        return false;
    }
    std::size_t i = 0;
    for (const auto& [value, keyword] : names) {
        // Each pair has to agree on both sides. For {kSub, "sub"} at i = 1 the enumerator must be
        // 1 and list[1] must be "sub"; exchanging kSub and kSuper in the enum alone makes the
        // value 2 and the build fails.
        if (static_cast<std::size_t>(value) != i || list[i] != keyword) {
            return false;
        }
        ++i;
    }
    // Holds for the enumerators that were passed; one left out of `names`, as kLength of
    // BaselineShiftMode is, goes unseen as long as the count still matches the list.
    return true;
}

// "lr" (3) and "lr-tb" (0) are separate values, and so are the other short and long forms, so a
// test for a horizontal or vertical mode has to name both.
enum class WritingMode : std::uint8_t { kLrTb, kRlTb, kTbRl, kLr, kRl, kTb };
// The element type and the length are deduced from the initialisers. The sv suffix matters: plain
// literals would make an array of const char*, which NamesKeywords does not take.
inline constexpr std::array kWritingModeKeywords = {"lr-tb"sv, "rl-tb"sv, "tb-rl"sv,
                                                    "lr"sv,    "rl"sv,    "tb"sv};
// E is given by hand because it cannot be deduced from nested braces; N comes from the list. The
// check runs at compile time and leaves nothing in the program.
static_assert(NamesKeywords<WritingMode>(kWritingModeKeywords, {{WritingMode::kLrTb, "lr-tb"},
                                                                {WritingMode::kRlTb, "rl-tb"},
                                                                {WritingMode::kTbRl, "tb-rl"},
                                                                {WritingMode::kLr, "lr"},
                                                                {WritingMode::kRl, "rl"},
                                                                {WritingMode::kTb, "tb"}}));
// The underlying type is fixed at one byte, which is what lets KeywordIndex convert without loss,
// here as in the other enums.
enum class Direction : std::uint8_t {
    kLtr,
    kRtl,
};
inline constexpr std::array kDirectionKeywords = {"ltr"sv, "rtl"sv};
static_assert(NamesKeywords<Direction>(kDirectionKeywords,
                                       {{Direction::kLtr, "ltr"}, {Direction::kRtl, "rtl"}}));
// An enumerator cannot hold a hyphen, so "bidi-override" becomes kBidiOverride; nothing compares
// the two names, only the pairs in the check below connect them.
enum class UnicodeBidi : std::uint8_t {
    kNormal,
    kEmbed,
    kBidiOverride,
};
inline constexpr std::array kUnicodeBidiKeywords = {"normal"sv, "embed"sv, "bidi-override"sv};
static_assert(NamesKeywords<UnicodeBidi>(kUnicodeBidiKeywords,
                                         {{UnicodeBidi::kNormal, "normal"},
                                          {UnicodeBidi::kEmbed, "embed"},
                                          {UnicodeBidi::kBidiOverride, "bidi-override"}}));
// "normal" (index 3) is stored as kStart.
enum class TextAnchor : std::uint8_t { kStart, kMiddle, kEnd, kNormal };
// The lookup of "normal" gives 3, so the change to 0 has to come between lookup and storing;
// without the entry the word would not be found in this list at all.
inline constexpr std::array kTextAnchorKeywords = {"start"sv, "middle"sv, "end"sv, "normal"sv};
static_assert(NamesKeywords<TextAnchor>(kTextAnchorKeywords, {{TextAnchor::kStart, "start"},
                                                              {TextAnchor::kMiddle, "middle"},
                                                              {TextAnchor::kEnd, "end"},
                                                              {TextAnchor::kNormal, "normal"}}));
enum class BaselineShiftMode : std::uint8_t {
    kBaseline,
    kSub,
    kSuper,
    // 4 lies past the three keywords, with 3 unused, so it cannot be mistaken for a list index.
    // Code that turns a mode back into text must test for it before indexing
    // kBaselineShiftKeywords.
    kLength = 4,  // a length in baselineShift
};
inline constexpr std::array kBaselineShiftKeywords = {"baseline"sv, "sub"sv, "super"sv};
static_assert(NamesKeywords<BaselineShiftMode>(kBaselineShiftKeywords,
                                               {{BaselineShiftMode::kBaseline, "baseline"},
                                                {BaselineShiftMode::kSub, "sub"},
                                                {BaselineShiftMode::kSuper, "super"}}));
// The numbers are local to this property: "middle" is 10 here and 4 in AlignmentBaseline,
// "hanging" 6 and 9. An index taken from one field must not be looked up in the other's list.
enum class DominantBaseline : std::uint8_t {
    kAuto,
    kAutosenseScript,
    kNoChange,
    kResetSize,
    kIdeographic,
    kAlphbetic,
    kHanging,
    kMathematical,
    kUseScript,
    kCentral,
    kMiddle,
    kTextAfterEdge,
    kTextBeforeEdge,
    kTextTop,
    kTextBottom,
};
inline constexpr std::array kDominantBaselineKeywords = {
    "auto"sv,      "autosense-script"sv, "no-change"sv,        "reset-size"sv, "ideographic"sv,
    "alphbetic"sv, "hanging"sv,          "mathematical"sv,     "use-script"sv, "central"sv,
    "middle"sv,    "text-after-edge"sv,  "text-before-edge"sv, "text-top"sv,   "text-bottom"sv};
// A new keyword takes three edits: the enumerator, the list entry and the pair here, all at the
// same place. With the pair missing the sizes differ, 15 against 16; with it misplaced the numbers
// do.
static_assert(NamesKeywords<DominantBaseline>(
    kDominantBaselineKeywords, {{DominantBaseline::kAuto, "auto"},
                                {DominantBaseline::kAutosenseScript, "autosense-script"},
                                {DominantBaseline::kNoChange, "no-change"},
                                {DominantBaseline::kResetSize, "reset-size"},
                                {DominantBaseline::kIdeographic, "ideographic"},
                                {DominantBaseline::kAlphbetic, "alphbetic"},
                                {DominantBaseline::kHanging, "hanging"},
                                {DominantBaseline::kMathematical, "mathematical"},
                                {DominantBaseline::kUseScript, "use-script"},
                                {DominantBaseline::kCentral, "central"},
                                {DominantBaseline::kMiddle, "middle"},
                                {DominantBaseline::kTextAfterEdge, "text-after-edge"},
                                {DominantBaseline::kTextBeforeEdge, "text-before-edge"},
                                {DominantBaseline::kTextTop, "text-top"},
                                {DominantBaseline::kTextBottom, "text-bottom"}}));
// "before-edge" and "text-before-edge" are values of their own, 2 and 3, as are "after-edge" and
// "text-after-edge", 5 and 6; here the before edge comes first, in DominantBaseline the after
// edge.
enum class AlignmentBaseline : std::uint8_t {
    kAuto,
    kBaseline,
    kBeforeEdge,
    kTextBeforeEdge,
    kMiddle,
    kAfterEdge,
    kTextAfterEdge,
    kIdeographic,
    kAlphabetic,
    kHanging,
    kMathematical,
};
inline constexpr std::array kAlignmentBaselineKeywords = {
    "auto"sv,       "baseline"sv,   "before-edge"sv,     "text-before-edge"sv,
    "middle"sv,     "after-edge"sv, "text-after-edge"sv, "ideographic"sv,
    "alphabetic"sv, "hanging"sv,    "mathematical"sv};
static_assert(NamesKeywords<AlignmentBaseline>(
    kAlignmentBaselineKeywords, {{AlignmentBaseline::kAuto, "auto"},
                                 {AlignmentBaseline::kBaseline, "baseline"},
                                 {AlignmentBaseline::kBeforeEdge, "before-edge"},
                                 {AlignmentBaseline::kTextBeforeEdge, "text-before-edge"},
                                 {AlignmentBaseline::kMiddle, "middle"},
                                 {AlignmentBaseline::kAfterEdge, "after-edge"},
                                 {AlignmentBaseline::kTextAfterEdge, "text-after-edge"},
                                 {AlignmentBaseline::kIdeographic, "ideographic"},
                                 {AlignmentBaseline::kAlphabetic, "alphabetic"},
                                 {AlignmentBaseline::kHanging, "hanging"},
                                 {AlignmentBaseline::kMathematical, "mathematical"}}));
// Numbered in sequence, not as bits: kLineThrough is 3 and does not mean underline (1) with
// overline (2). One value can name one decoration.
enum class TextDecoration : std::uint8_t { kNone, kUnderline, kOverline, kLineThrough, kBlink };
inline constexpr std::array kTextDecorationKeywords = {"none"sv, "underline"sv, "overline"sv,
                                                       "line-through"sv, "blink"sv};
static_assert(NamesKeywords<TextDecoration>(kTextDecorationKeywords,
                                            {{TextDecoration::kNone, "none"},
                                             {TextDecoration::kUnderline, "underline"},
                                             {TextDecoration::kOverline, "overline"},
                                             {TextDecoration::kLineThrough, "line-through"},
                                             {TextDecoration::kBlink, "blink"}}));
// No enum stands beside this list, so nothing checks its order: moving an entry still builds but
// changes which keyword a stored index means, "menu" being 2 now.
inline constexpr std::array kFontKeywords = {"caption"sv,     "icon"sv,          "menu"sv,
                                             "message-box"sv, "small-caption"sv, "status-bar"sv};
// Italic and oblique are kept apart as 1 and 2, so a test for slanted text in general compares
// with kNormal instead of with one of them.
enum class FontStyle : std::uint8_t { kNormal, kItalic, kOblique };
inline constexpr std::array kFontStyleKeywords = {"normal"sv, "italic"sv, "oblique"sv};
static_assert(NamesKeywords<FontStyle>(kFontStyleKeywords, {{FontStyle::kNormal, "normal"},
                                                            {FontStyle::kItalic, "italic"},
                                                            {FontStyle::kOblique, "oblique"}}));
// The nine numeric weights follow one another from k100 to k900.
enum class FontWeight : std::uint8_t {
    // The numbers do not rank the weights: kNormal is 0 and k400 is 7, kBold 1 and k700 10, though
    // CSS gives each pair the same weight. Comparing with < makes sense only from k100 on.
    kNormal,
    kBold,
    // Relative to the inherited weight, so kBolder and kLighter stand for no number until the
    // parent's weight is known.
    kBolder,
    kLighter,
    // From here the weight can be computed: (index - 4 + 1) * 100, so k700, which is 10, gives
    // 700. A value inserted among the nine, or before them without moving the 4, would break that.
    k100,
    k200,
    k300,
    k400,
    k500,
    k600,
    k700,
    k800,
    k900
};
inline constexpr std::array kFontWeightKeywords = {
    "normal"sv, "bold"sv, "bolder"sv, "lighter"sv, "100"sv, "200"sv, "300"sv,
    "400"sv,    "500"sv,  "600"sv,    "700"sv,     "800"sv, "900"sv};
static_assert(NamesKeywords<FontWeight>(kFontWeightKeywords, {{FontWeight::kNormal, "normal"},
                                                              {FontWeight::kBold, "bold"},
                                                              {FontWeight::kBolder, "bolder"},
                                                              {FontWeight::kLighter, "lighter"},
                                                              {FontWeight::k100, "100"},
                                                              {FontWeight::k200, "200"},
                                                              {FontWeight::k300, "300"},
                                                              {FontWeight::k400, "400"},
                                                              {FontWeight::k500, "500"},
                                                              {FontWeight::k600, "600"},
                                                              {FontWeight::k700, "700"},
                                                              {FontWeight::k800, "800"},
                                                              {FontWeight::k900, "900"}}));
enum class FontVariant : std::uint8_t {
    kNormal,
    kSmallCaps,
};
inline constexpr std::array kFontVariantKeywords = {"normal"sv, "small-caps"sv};
static_assert(NamesKeywords<FontVariant>(kFontVariantKeywords,
                                         {{FontVariant::kNormal, "normal"},
                                          {FontVariant::kSmallCaps, "small-caps"}}));
// The eight named widths run from narrowest to widest as 3 to 10, but "normal" is 0 and not among
// them. Stepping from kSemiCondensed (6) to the next wider value gives kSemiExpanded (7) and skips
// the normal width in between.
enum class FontStretch : std::uint8_t {
    kNormal,
    kWider,
    kNarrower,
    kUltraCondensed,
    kExtraCondensed,
    kCondensed,
    kSemiCondensed,
    kSemiExpanded,
    kExpanded,
    kExtraExpanded,
    kUltraExpanded,
};
inline constexpr std::array kFontStretchKeywords = {
    "normal"sv,          "wider"sv,          "narrower"sv,       "ultra-condensed"sv,
    "extra-condensed"sv, "condensed"sv,      "semi-condensed"sv, "semi-expanded"sv,
    "expanded"sv,        "extra-expanded"sv, "ultra-expanded"sv};
static_assert(NamesKeywords<FontStretch>(kFontStretchKeywords,
                                         {{FontStretch::kNormal, "normal"},
                                          {FontStretch::kWider, "wider"},
                                          {FontStretch::kNarrower, "narrower"},
                                          {FontStretch::kUltraCondensed, "ultra-condensed"},
                                          {FontStretch::kExtraCondensed, "extra-condensed"},
                                          {FontStretch::kCondensed, "condensed"},
                                          {FontStretch::kSemiCondensed, "semi-condensed"},
                                          {FontStretch::kSemiExpanded, "semi-expanded"},
                                          {FontStretch::kExpanded, "expanded"},
                                          {FontStretch::kExtraExpanded, "extra-expanded"},
                                          {FontStretch::kUltraExpanded, "ultra-expanded"}}));
// fillRule and clipRule.
enum class FillRule : std::uint8_t { kNonzero, kEvenodd };
// One list for two fields, so the same index means the same rule in both and they can be compared
// directly.
inline constexpr std::array kFillRuleKeywords = {"nonzero"sv, "evenodd"sv};
static_assert(NamesKeywords<FillRule>(kFillRuleKeywords, {{FillRule::kNonzero, "nonzero"},
                                                          {FillRule::kEvenodd, "evenodd"}}));
// kRound is 1 here and in StrokeLinejoin. As scoped enums the two do not compare with each other,
// but once they are plain indexes nothing tells them apart.
enum class StrokeLinecap : std::uint8_t {
    kButt,
    kRound,
    kSquare,
};
inline constexpr std::array kStrokeLinecapKeywords = {"butt"sv, "round"sv, "square"sv};
static_assert(NamesKeywords<StrokeLinecap>(kStrokeLinecapKeywords,
                                           {{StrokeLinecap::kButt, "butt"},
                                            {StrokeLinecap::kRound, "round"},
                                            {StrokeLinecap::kSquare, "square"}}));
enum class StrokeLinejoin : std::uint8_t {
    kMiter,
    kRound,
    kBevel,
};
inline constexpr std::array kStrokeLinejoinKeywords = {"miter"sv, "round"sv, "bevel"sv};
static_assert(NamesKeywords<StrokeLinejoin>(kStrokeLinejoinKeywords,
                                            {{StrokeLinejoin::kMiter, "miter"},
                                             {StrokeLinejoin::kRound, "round"},
                                             {StrokeLinejoin::kBevel, "bevel"}}));
// kGeometricPrecision is 3 here and in ShapeRendering, yet index 2 is kOptimizeLegibility here and
// kCrispEdges there, so the lists cannot stand in for each other.
enum class TextRendering : std::uint8_t {
    kAuto,
    kOptimizeSpeed,
    kOptimizeLegibility,
    kGeometricPrecision,
};
// These spellings have capitals inside, and string_view compares byte for byte: "optimizespeed"
// does not equal "optimizeSpeed".
inline constexpr std::array kTextRenderingKeywords = {
    "auto"sv, "optimizeSpeed"sv, "optimizeLegibility"sv, "geometricPrecision"sv};
static_assert(NamesKeywords<TextRendering>(
    kTextRenderingKeywords, {{TextRendering::kAuto, "auto"},
                             {TextRendering::kOptimizeSpeed, "optimizeSpeed"},
                             {TextRendering::kOptimizeLegibility, "optimizeLegibility"},
                             {TextRendering::kGeometricPrecision, "geometricPrecision"}}));
// colorRendering and imageRendering.
enum class QualityRendering : std::uint8_t {
    kAuto,
    kOptimizeSpeed,
    kOptimizeQuality,
};
// A keyword added for one of the two fields becomes a possible index of the other as well, since
// both go by this list.
inline constexpr std::array kQualityRenderingKeywords = {"auto"sv, "optimizeSpeed"sv,
                                                         "optimizeQuality"sv};
static_assert(NamesKeywords<QualityRendering>(
    kQualityRenderingKeywords, {{QualityRendering::kAuto, "auto"},
                                {QualityRendering::kOptimizeSpeed, "optimizeSpeed"},
                                {QualityRendering::kOptimizeQuality, "optimizeQuality"}}));
enum class ShapeRendering : std::uint8_t {
    kAuto,
    kOptimizeSpeed,
    kCrispEdges,
    kGeometricPrecision,
};
inline constexpr std::array kShapeRenderingKeywords = {"auto"sv, "optimizeSpeed"sv, "crispEdges"sv,
                                                       "geometricPrecision"sv};
static_assert(NamesKeywords<ShapeRendering>(
    kShapeRenderingKeywords, {{ShapeRendering::kAuto, "auto"},
                              {ShapeRendering::kOptimizeSpeed, "optimizeSpeed"},
                              {ShapeRendering::kCrispEdges, "crispEdges"},
                              {ShapeRendering::kGeometricPrecision, "geometricPrecision"}}));
// colorInterpolation and colorInterpolationFilters.
enum class ColorInterpolation : std::uint8_t {
    // 0 is a value of its own, not sRGB: code that needs a definite colour space has to resolve
    // kAuto before it looks at the other two.
    kAuto,
    kSRGB,
    kLinearRGB,
};
inline constexpr std::array kColorInterpolationKeywords = {"auto"sv, "sRGB"sv, "linearRGB"sv};
static_assert(NamesKeywords<ColorInterpolation>(kColorInterpolationKeywords,
                                                {{ColorInterpolation::kAuto, "auto"},
                                                 {ColorInterpolation::kSRGB, "sRGB"},
                                                 {ColorInterpolation::kLinearRGB, "linearRGB"}}));
// Seventeen values, 0 to 16. Zero is "inline", so a test for non-zero does not find the elements
// left out of the drawing; that takes a comparison with kNone.
enum class Display : std::uint8_t {
    kInline,
    kBlock,
    kListItem,
    kRunIn,
    kCompact,
    kMarker,
    kTable,
    kInlineTable,
    kTableRowGroup,
    kTableHeaderGroup,
    kTableFooterGroup,
    kTableRow,
    kTableColumnGroup,
    kTableColumn,
    kTableCell,
    kTableCaption,
    // Last in the list, at 16: a keyword appended after it leaves the stored numbers as they are,
    // whereas one inserted before it moves kNone, and the list and the pairs have to move with it.
    kNone
};
inline constexpr std::array kDisplayKeywords = {"inline"sv,
                                                "block"sv,
                                                "list-item"sv,
                                                "run-in"sv,
                                                "compact"sv,
                                                "marker"sv,
                                                "table"sv,
                                                "inline-table"sv,
                                                "table-row-group"sv,
                                                "table-header-group"sv,
                                                "table-footer-group"sv,
                                                "table-row"sv,
                                                "table-column-group"sv,
                                                "table-column"sv,
                                                "table-cell"sv,
                                                "table-caption"sv,
                                                "none"sv};
static_assert(NamesKeywords<Display>(kDisplayKeywords,
                                     {{Display::kInline, "inline"},
                                      {Display::kBlock, "block"},
                                      {Display::kListItem, "list-item"},
                                      {Display::kRunIn, "run-in"},
                                      {Display::kCompact, "compact"},
                                      {Display::kMarker, "marker"},
                                      {Display::kTable, "table"},
                                      {Display::kInlineTable, "inline-table"},
                                      {Display::kTableRowGroup, "table-row-group"},
                                      {Display::kTableHeaderGroup, "table-header-group"},
                                      {Display::kTableFooterGroup, "table-footer-group"},
                                      {Display::kTableRow, "table-row"},
                                      {Display::kTableColumnGroup, "table-column-group"},
                                      {Display::kTableColumn, "table-column"},
                                      {Display::kTableCell, "table-cell"},
                                      {Display::kTableCaption, "table-caption"},
                                      {Display::kNone, "none"}}));
// kHidden and kCollapse are different values, 1 and 2, so a test for not visible is best made
// against kVisible, which is 0.
enum class Visibility : std::uint8_t { kVisible, kHidden, kCollapse };
inline constexpr std::array kVisibilityKeywords = {"visible"sv, "hidden"sv, "collapse"sv};
static_assert(NamesKeywords<Visibility>(kVisibilityKeywords,
                                        {{Visibility::kVisible, "visible"},
                                         {Visibility::kHidden, "hidden"},
                                         {Visibility::kCollapse, "collapse"}}));
// The blend modes of mix-blend-mode, in the order the compositing code
// numbers them.
enum class MixBlendMode : std::uint8_t {
    // kNormal, the plain painting of source over backdrop, is 0, so a non-zero value means that
    // some blending formula applies.
    kNormal,
    kMultiply,
    kScreen,
    kOverlay,
    kDarken,
    kLighten,
    kColorDodge,
    kColorBurn,
    kHardLight,
    kSoftLight,
    kDifference,
    kExclusion,
    // From here to kLuminosity (12 to 15) the modes work on a colour's three components together;
    // those before it, 0 to 11, work on each component alone.
    kHue,
    kSaturation,
    kColor,
    kLuminosity,
};
inline constexpr std::array kMixBlendModeKeywords = {
    "normal"sv,      "multiply"sv,   "screen"sv,     "overlay"sv,    "darken"sv,     "lighten"sv,
    "color-dodge"sv, "color-burn"sv, "hard-light"sv, "soft-light"sv, "difference"sv, "exclusion"sv,
    "hue"sv,         "saturation"sv, "color"sv,      "luminosity"sv};
// The order is bound to the compositing code too. This check ties the enum to the list alone, so
// moving a mode in both, and in the pairs, still builds while its number changes: kScreen would no
// longer be 2.
static_assert(NamesKeywords<MixBlendMode>(kMixBlendModeKeywords,
                                          {{MixBlendMode::kNormal, "normal"},
                                           {MixBlendMode::kMultiply, "multiply"},
                                           {MixBlendMode::kScreen, "screen"},
                                           {MixBlendMode::kOverlay, "overlay"},
                                           {MixBlendMode::kDarken, "darken"},
                                           {MixBlendMode::kLighten, "lighten"},
                                           {MixBlendMode::kColorDodge, "color-dodge"},
                                           {MixBlendMode::kColorBurn, "color-burn"},
                                           {MixBlendMode::kHardLight, "hard-light"},
                                           {MixBlendMode::kSoftLight, "soft-light"},
                                           {MixBlendMode::kDifference, "difference"},
                                           {MixBlendMode::kExclusion, "exclusion"},
                                           {MixBlendMode::kHue, "hue"},
                                           {MixBlendMode::kSaturation, "saturation"},
                                           {MixBlendMode::kColor, "color"},
                                           {MixBlendMode::kLuminosity, "luminosity"}}));
// kAuto does not say that no group is formed, only that this property does not ask for one; other
// properties such as opacity can.
enum class Isolation : std::uint8_t {
    kAuto,
    kIsolate,
};
inline constexpr std::array kIsolationKeywords = {"auto"sv, "isolate"sv};
static_assert(NamesKeywords<Isolation>(kIsolationKeywords, {{Isolation::kAuto, "auto"},
                                                            {Isolation::kIsolate, "isolate"}}));
// Which channel of the mask gives coverage: with kLuminance the colour's brightness counts,
// multiplied by its alpha, with kAlpha the alpha alone, so a black opaque mask hides under the
// first and shows under the second.
enum class MaskType : std::uint8_t {
    kLuminance,
    kAlpha,
};
inline constexpr std::array kMaskTypeKeywords = {"luminance"sv, "alpha"sv};
static_assert(NamesKeywords<MaskType>(kMaskTypeKeywords, {{MaskType::kLuminance, "luminance"},
                                                          {MaskType::kAlpha, "alpha"}}));
// EffectStyle::vectorEffect.
enum class VectorEffect : std::uint8_t {
    kNone,
    // The stroke width is then meant after the transform, so a width of 2 under a scale of 3 stays
    // 2 instead of becoming 6.
    kNonScalingStroke,
};
inline constexpr std::array kVectorEffectKeywords = {"none"sv, "non-scaling-stroke"sv};
static_assert(NamesKeywords<VectorEffect>(kVectorEffectKeywords, {{VectorEffect::kNone, "none"},
                                                                  {VectorEffect::kNonScalingStroke,
                                                                   "non-scaling-stroke"}}));
// EffectStyle::textOrientation: how the glyphs of vertical text stand.
// "sideways-right" is the older name of "sideways".
enum class TextOrientation : std::uint8_t {
    kMixed,
    kUpright,
    kSideways,
    // Keeps a number of its own, 3, and is not folded into kSideways (2) here, so a test on an
    // index straight from the list has to cover both.
    kSidewaysRight,
};
inline constexpr std::array kTextOrientationKeywords = {"mixed"sv, "upright"sv, "sideways"sv,
                                                        "sideways-right"sv};
static_assert(NamesKeywords<TextOrientation>(
    kTextOrientationKeywords, {{TextOrientation::kMixed, "mixed"},
                               {TextOrientation::kUpright, "upright"},
                               {TextOrientation::kSideways, "sideways"},
                               {TextOrientation::kSidewaysRight, "sideways-right"}}));
// StyleRecord::overflow.
enum class Overflow : std::uint8_t {
    kVisible,
    kHidden,
    kScroll,
    kAuto,
};
inline constexpr std::array kOverflowKeywords = {"visible"sv, "hidden"sv, "scroll"sv, "auto"sv};
static_assert(NamesKeywords<Overflow>(kOverflowKeywords, {{Overflow::kVisible, "visible"},
                                                          {Overflow::kHidden, "hidden"},
                                                          {Overflow::kScroll, "scroll"},
                                                          {Overflow::kAuto, "auto"}}));

}  // namespace svgf
