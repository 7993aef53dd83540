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
    return static_cast<std::uint8_t>(value);
}

// Whether `names` gives every keyword of `list` with its enumerator, the
// enumerators numbered 0, 1, 2 ... in the list's order.
template <typename E, std::size_t N>
constexpr bool NamesKeywords(const std::array<std::string_view, N>& list,
                             std::initializer_list<std::pair<E, std::string_view>> names) {
    if (names.size() != N) {
        return false;
    }
    std::size_t i = 0;
    for (const auto& [value, keyword] : names) {
        if (static_cast<std::size_t>(value) != i || list[i] != keyword) {
            return false;
        }
        ++i;
    }
    return true;
}

enum class WritingMode : std::uint8_t { kLrTb, kRlTb, kTbRl, kLr, kRl, kTb };
inline constexpr std::array kWritingModeKeywords = {"lr-tb"sv, "rl-tb"sv, "tb-rl"sv,
                                                    "lr"sv,    "rl"sv,    "tb"sv};
static_assert(NamesKeywords<WritingMode>(kWritingModeKeywords, {{WritingMode::kLrTb, "lr-tb"},
                                                                {WritingMode::kRlTb, "rl-tb"},
                                                                {WritingMode::kTbRl, "tb-rl"},
                                                                {WritingMode::kLr, "lr"},
                                                                {WritingMode::kRl, "rl"},
                                                                {WritingMode::kTb, "tb"}}));
inline constexpr std::array kDirectionKeywords = {"ltr"sv, "rtl"sv};
inline constexpr std::array kUnicodeBidiKeywords = {"normal"sv, "embed"sv, "bidi-override"sv};
// "normal" (index 3) is stored as kStart.
enum class TextAnchor : std::uint8_t { kStart, kMiddle, kEnd, kNormal };
inline constexpr std::array kTextAnchorKeywords = {"start"sv, "middle"sv, "end"sv, "normal"sv};
static_assert(NamesKeywords<TextAnchor>(kTextAnchorKeywords, {{TextAnchor::kStart, "start"},
                                                              {TextAnchor::kMiddle, "middle"},
                                                              {TextAnchor::kEnd, "end"},
                                                              {TextAnchor::kNormal, "normal"}}));
inline constexpr std::array kBaselineShiftKeywords = {"baseline"sv, "sub"sv, "super"sv};
inline constexpr std::array kDominantBaselineKeywords = {
    "auto"sv,      "autosense-script"sv, "no-change"sv,        "reset-size"sv, "ideographic"sv,
    "alphbetic"sv, "hanging"sv,          "mathematical"sv,     "use-script"sv, "central"sv,
    "middle"sv,    "text-after-edge"sv,  "text-before-edge"sv, "text-top"sv,   "text-bottom"sv};
inline constexpr std::array kAlignmentBaselineKeywords = {
    "auto"sv,       "baseline"sv,   "before-edge"sv,     "text-before-edge"sv,
    "middle"sv,     "after-edge"sv, "text-after-edge"sv, "ideographic"sv,
    "alphabetic"sv, "hanging"sv,    "mathematical"sv};
enum class TextDecoration : std::uint8_t { kNone, kUnderline, kOverline, kLineThrough, kBlink };
inline constexpr std::array kTextDecorationKeywords = {"none"sv, "underline"sv, "overline"sv,
                                                       "line-through"sv, "blink"sv};
static_assert(NamesKeywords<TextDecoration>(kTextDecorationKeywords,
                                            {{TextDecoration::kNone, "none"},
                                             {TextDecoration::kUnderline, "underline"},
                                             {TextDecoration::kOverline, "overline"},
                                             {TextDecoration::kLineThrough, "line-through"},
                                             {TextDecoration::kBlink, "blink"}}));
inline constexpr std::array kFontKeywords = {"caption"sv,     "icon"sv,          "menu"sv,
                                             "message-box"sv, "small-caption"sv, "status-bar"sv};
enum class FontStyle : std::uint8_t { kNormal, kItalic, kOblique };
inline constexpr std::array kFontStyleKeywords = {"normal"sv, "italic"sv, "oblique"sv};
static_assert(NamesKeywords<FontStyle>(kFontStyleKeywords, {{FontStyle::kNormal, "normal"},
                                                            {FontStyle::kItalic, "italic"},
                                                            {FontStyle::kOblique, "oblique"}}));
// The nine numeric weights follow one another from k100 to k900.
enum class FontWeight : std::uint8_t {
    kNormal,
    kBold,
    kBolder,
    kLighter,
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
inline constexpr std::array kFontVariantKeywords = {"normal"sv, "small-caps"sv};
inline constexpr std::array kFontStretchKeywords = {
    "normal"sv,          "wider"sv,          "narrower"sv,       "ultra-condensed"sv,
    "extra-condensed"sv, "condensed"sv,      "semi-condensed"sv, "semi-expanded"sv,
    "expanded"sv,        "extra-expanded"sv, "ultra-expanded"sv};
// fillRule and clipRule.
enum class FillRule : std::uint8_t { kNonzero, kEvenodd };
inline constexpr std::array kFillRuleKeywords = {"nonzero"sv, "evenodd"sv};
static_assert(NamesKeywords<FillRule>(kFillRuleKeywords, {{FillRule::kNonzero, "nonzero"},
                                                          {FillRule::kEvenodd, "evenodd"}}));
inline constexpr std::array kStrokeLinecapKeywords = {"butt"sv, "round"sv, "square"sv};
inline constexpr std::array kStrokeLinejoinKeywords = {"miter"sv, "round"sv, "bevel"sv};
inline constexpr std::array kTextRenderingKeywords = {
    "auto"sv, "optimizeSpeed"sv, "optimizeLegibility"sv, "geometricPrecision"sv};
// colorRendering and imageRendering.
inline constexpr std::array kQualityRenderingKeywords = {"auto"sv, "optimizeSpeed"sv,
                                                         "optimizeQuality"sv};
inline constexpr std::array kShapeRenderingKeywords = {"auto"sv, "optimizeSpeed"sv, "crispEdges"sv,
                                                       "geometricPrecision"sv};
// colorInterpolation and colorInterpolationFilters.
inline constexpr std::array kColorInterpolationKeywords = {"auto"sv, "sRGB"sv, "linearRGB"sv};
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
enum class Visibility : std::uint8_t { kVisible, kHidden, kCollapse };
inline constexpr std::array kVisibilityKeywords = {"visible"sv, "hidden"sv, "collapse"sv};
static_assert(NamesKeywords<Visibility>(kVisibilityKeywords,
                                        {{Visibility::kVisible, "visible"},
                                         {Visibility::kHidden, "hidden"},
                                         {Visibility::kCollapse, "collapse"}}));
// The blend modes of mix-blend-mode, in the order the compositing code
// numbers them.
inline constexpr std::array kMixBlendModeKeywords = {
    "normal"sv,      "multiply"sv,   "screen"sv,     "overlay"sv,    "darken"sv,     "lighten"sv,
    "color-dodge"sv, "color-burn"sv, "hard-light"sv, "soft-light"sv, "difference"sv, "exclusion"sv,
    "hue"sv,         "saturation"sv, "color"sv,      "luminosity"sv};
inline constexpr std::array kIsolationKeywords = {"auto"sv, "isolate"sv};
inline constexpr std::array kMaskTypeKeywords = {"luminance"sv, "alpha"sv};
// StyleRecord::overflow.
inline constexpr std::array kOverflowKeywords = {"visible"sv, "hidden"sv, "scroll"sv, "auto"sv};

}  // namespace svgf
