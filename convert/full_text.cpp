#include "convert/full_text.h"

#include <cmath>
#include <vector>

#include "convert/user_units.h"
#include "host/vector_full_text.h"
#include "host/vector_text_features.h"
#include "svgdoc/font_variations.h"
#include "svgdoc/style_keywords.h"

namespace svgf {
namespace {

// A spacing or shift length in text space; em and percentages of the font
// size as the text's own size says.
double TextLength(const ConversionState& state, LengthValue length, double fontSize) {
    if (length.unit == LengthUnit::kEm) {
        return length.value * fontSize;
    }
    if (length.unit == LengthUnit::kEx) {
        return length.value * fontSize / 2.0;
    }
    if (length.isPercent) {
        return length.value * fontSize / 100.0;
    }
    ToUserUnits(length, false, false, state.fontSize, state.viewportWidth, state.viewportHeight);
    return length.value;
}

// The baseline on the anchor's y: alignment-baseline where it says one,
// else dominant-baseline. Keywords browsers
// do not draw (text-top, text-bottom, use-script and the like) are the
// alphabetic baseline.
std::int32_t BaselineFlag(const StyleRecord& style) {
    using A = AlignmentBaseline;
    switch (style.alignmentBaseline) {
        case A::kTextBeforeEdge:
        case A::kBeforeEdge:
            return kVkTextBaselineTop;
        case A::kMiddle:
            return kVkTextBaselineMiddle;
        case A::kAfterEdge:
        case A::kTextAfterEdge:
        case A::kIdeographic:
            return kVkTextBaselineBottom;
        case A::kHanging:
            return kVkTextBaselineHanging;
        case A::kMathematical:
            return kVkTextBaselineMathematical;
        case A::kBaseline:
        case A::kAlphabetic:
            return 0;
        case A::kAuto:
            break;
    }
    using D = DominantBaseline;
    switch (style.dominantBaseline) {
        case D::kIdeographic:
        case D::kTextAfterEdge:
            return kVkTextBaselineBottom;
        case D::kHanging:
            return kVkTextBaselineHanging;
        case D::kMathematical:
            return kVkTextBaselineMathematical;
        case D::kCentral:
            return kVkTextBaselineCentral;
        case D::kMiddle:
            return kVkTextBaselineMiddle;
        case D::kTextBeforeEdge:
            return kVkTextBaselineTop;
        default:
            return 0;
    }
}

// The font features beside the placement, where the style asks for one:
// font-kerning none, small capitals (font-variant or font-variant-caps),
// the axes of font-variation-settings (the first kVkMaxTextAxes of them).
Status SetTextFeatures(ConversionState& state, const StyleRecord& style,
                       const ObjectHeader& reference) {
    const EffectStyle& effects = EffectsOf(style);
    VkTextFeatures features{};
    features.size = static_cast<std::int32_t>(sizeof(VkTextFeatures));
    if (effects.fontKerning == 2) {
        features.flags |= kVkTextNoKerning;
    }
    if (style.fontVariant == FontVariant::kSmallCaps) {
        features.flags |= kVkTextSmallCaps;
    }
    std::vector<FontAxis> axes;
    if (!effects.fontVariationSettings.empty() &&
        ParseFontVariations(effects.fontVariationSettings.view(), axes)) {
        for (const FontAxis& axis : axes) {
            if (features.axisCount == kVkMaxTextAxes) {
                break;
            }
            features.axes[features.axisCount].tag = axis.tag;
            features.axes[features.axisCount].value = axis.value;
            ++features.axisCount;
        }
    }
    if (features.flags == 0 && features.axisCount == 0) {
        return kOk;
    }
    return vkSetTextFeatures(state.handle, &reference, &features);
}

}  // namespace

Status SetFullText(ConversionState& state, const StyleRecord& style,
                   const FullTextPlacement& placement, const ObjectHeader& reference) {
    const double size = placement.fontSize;
    if (!(size > 0.0) || !std::isfinite(size)) {
        return kOk;
    }
    VkFullText full{};
    full.size = static_cast<std::int32_t>(sizeof(VkFullText));
    // Drawing units have y up.
    const Affine m = Affine::Scale(1.0, -1.0) * placement.transform;
    full.matrix[0] = m.a;
    full.matrix[1] = m.b;
    full.matrix[2] = m.c;
    full.matrix[3] = m.d;
    full.matrix[4] = m.e;
    full.matrix[5] = m.f;
    full.x = placement.x;
    full.y = placement.y;
    full.rotate = std::fmod(placement.rotate, 360.0);
    full.fontSize = size;
    // letter-spacing keeps no mode: a length other than 0 was given.
    if (style.letterSpacing.length.value != 0.0) {
        full.letterSpacing = TextLength(state, style.letterSpacing.length, size);
    }
    full.letterSpacing += placement.extraSpacing;
    if (style.wordSpacing.mode == 1) {
        full.wordSpacing = TextLength(state, style.wordSpacing.length, size);
    }
    // Subscripts and superscripts move by half the face's height (ascent
    // and descent), as browsers place them; the kernel knows the face.
    if (style.baselineShiftMode == BaselineShiftMode::kSub) {
        full.flags |= kVkTextSub;
    } else if (style.baselineShiftMode == BaselineShiftMode::kSuper) {
        full.flags |= kVkTextSuper;
    } else if (style.baselineShiftMode == BaselineShiftMode::kLength) {
        full.baselineShift = TextLength(state, style.baselineShift, size);
    }
    full.baselineShift -= placement.extraShift;
    if (style.fontFamily.empty()) {
        full.flags |= kVkTextDefaultFamily;
    }
    full.flags |= BaselineFlag(style);
    if (style.direction == Direction::kRtl) {
        full.flags |= kVkTextRightToLeft;
    }
    if (style.unicodeBidi == UnicodeBidi::kBidiOverride) {
        full.flags |= kVkTextBidiOverride;
    }
    if (placement.vertical) {
        full.flags |= kVkTextVertical;
        switch (EffectsOf(style).textOrientation) {
            case TextOrientation::kUpright:
                full.flags |= kVkTextUpright;
                break;
            case TextOrientation::kSideways:
            case TextOrientation::kSidewaysRight:
                full.flags |= kVkTextSideways;
                break;
            case TextOrientation::kMixed:
                break;
        }
    }
    // font-stretch by its keyword's order: normal, wider, narrower, then the
    // nine widths from ultra-condensed; wider and narrower (relative to an
    // inherited width the record does not keep) are taken as one step off
    // normal.
    constexpr std::int32_t kWidthOf[] = {0, 6, 4, 1, 2, 3, 4, 6, 7, 8, 9};
    if (KeywordIndex(style.fontStretch) < std::size(kWidthOf)) {
        full.flags |= kWidthOf[KeywordIndex(style.fontStretch)] << 12;
    }
    full.anchor = style.textAnchor == TextAnchor::kNormal ? 0 : KeywordIndex(style.textAnchor);
    switch (style.textDecoration) {
        case TextDecoration::kUnderline:
            full.decoration = kVkTextUnderline;
            break;
        case TextDecoration::kOverline:
            full.decoration = kVkTextOverline;
            break;
        case TextDecoration::kLineThrough:
            full.decoration = kVkTextLineThrough;
            break;
        default:
            break;
    }
    bool finite = std::isfinite(full.x) && std::isfinite(full.y) && std::isfinite(full.rotate) &&
                  std::isfinite(full.letterSpacing) && std::isfinite(full.wordSpacing) &&
                  std::isfinite(full.baselineShift);
    for (int i = 0; i < 6; ++i) {
        finite = finite && std::isfinite(full.matrix[i]);
    }
    if (!finite) {
        // Left to the classic record's placement.
        return kOk;
    }
    if (Status s = vkSetFullText(state.handle, &reference, &full); s != kOk) {
        return s;
    }
    if (Status s = SetTextFeatures(state, style, reference); s != kOk) {
        return s;
    }
    if (placement.language.empty()) {
        return kOk;
    }
    return vkSetTextLanguage(state.handle, &reference, placement.language.data(),
                             static_cast<std::int32_t>(placement.language.size()));
}

double FullTextAdvance(ConversionState& state, const ObjectHeader& reference) {
    double advance = 0.0;
    return vkTextAdvance(state.handle, &reference, &advance) == kOk ? advance : -1.0;
}

}  // namespace svgf
