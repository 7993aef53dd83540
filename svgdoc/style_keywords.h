// Keyword lists of the style properties, in index order: a keyword field of
// StyleRecord holds the index of its keyword here. The spellings are the ones
// documents are read with ("alphbetic" included).
#pragma once

#include <array>
#include <string_view>

namespace svgf {

using std::string_view_literals::operator""sv;

inline constexpr std::array kWritingModeKeywords = {"lr-tb"sv, "rl-tb"sv, "tb-rl"sv,
                                                    "lr"sv,    "rl"sv,    "tb"sv};
inline constexpr std::array kDirectionKeywords = {"ltr"sv, "rtl"sv};
inline constexpr std::array kUnicodeBidiKeywords = {"normal"sv, "embed"sv, "bidi-override"sv};
// "normal" (index 3) is stored as 0, the index of "start".
inline constexpr std::array kTextAnchorKeywords = {"start"sv, "middle"sv, "end"sv, "normal"sv};
inline constexpr std::array kBaselineShiftKeywords = {"baseline"sv, "sub"sv, "super"sv};
inline constexpr std::array kDominantBaselineKeywords = {
    "auto"sv,      "autosense-script"sv, "no-change"sv,        "reset-size"sv, "ideographic"sv,
    "alphbetic"sv, "hanging"sv,          "mathematical"sv,     "use-script"sv, "central"sv,
    "middle"sv,    "text-after-edge"sv,  "text-before-edge"sv, "text-top"sv,   "text-bottom"sv};
inline constexpr std::array kAlignmentBaselineKeywords = {
    "auto"sv,       "baseline"sv,   "before-edge"sv,     "text-before-edge"sv,
    "middle"sv,     "after-edge"sv, "text-after-edge"sv, "ideographic"sv,
    "alphabetic"sv, "hanging"sv,    "mathematical"sv};
inline constexpr std::array kTextDecorationKeywords = {"none"sv, "underline"sv, "overline"sv,
                                                       "line-through"sv, "blink"sv};
inline constexpr std::array kFontKeywords = {"caption"sv,     "icon"sv,          "menu"sv,
                                             "message-box"sv, "small-caption"sv, "status-bar"sv};
inline constexpr std::array kFontStyleKeywords = {"normal"sv, "italic"sv, "oblique"sv};
inline constexpr std::array kFontWeightKeywords = {
    "normal"sv, "bold"sv, "bolder"sv, "lighter"sv, "100"sv, "200"sv, "300"sv,
    "400"sv,    "500"sv,  "600"sv,    "700"sv,     "800"sv, "900"sv};
inline constexpr std::array kFontVariantKeywords = {"normal"sv, "small-caps"sv};
inline constexpr std::array kFontStretchKeywords = {
    "normal"sv,          "wider"sv,          "narrower"sv,       "ultra-condensed"sv,
    "extra-condensed"sv, "condensed"sv,      "semi-condensed"sv, "semi-expanded"sv,
    "expanded"sv,        "extra-expanded"sv, "ultra-expanded"sv};
inline constexpr std::array kFillRuleKeywords = {"nonzero"sv, "evenodd"sv};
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
inline constexpr std::array kVisibilityKeywords = {"visible"sv, "hidden"sv, "collapse"sv};
// The blend modes of mix-blend-mode, in the order the compositing code
// numbers them.
inline constexpr std::array kMixBlendModeKeywords = {
    "normal"sv,      "multiply"sv,   "screen"sv,     "overlay"sv,    "darken"sv,     "lighten"sv,
    "color-dodge"sv, "color-burn"sv, "hard-light"sv, "soft-light"sv, "difference"sv, "exclusion"sv,
    "hue"sv,         "saturation"sv, "color"sv,      "luminosity"sv};
inline constexpr std::array kIsolationKeywords = {"auto"sv, "isolate"sv};
inline constexpr std::array kMaskTypeKeywords = {"luminance"sv, "alpha"sv};
inline constexpr std::array kVectorEffectKeywords = {"none"sv, "non-scaling-stroke"sv};
// StyleRecord::overflow.
inline constexpr std::array kOverflowKeywords = {"visible"sv, "hidden"sv, "scroll"sv, "auto"sv};

}  // namespace svgf
