/*
 * Lays the properties an element declared itself over another style record. Each bit of `own` is
 * an entry of the style property table, and for each set bit a small copy function moves the
 * fields belonging to that property. The functions are listed here by property name and arranged
 * once by table index, so the overlay can go straight from bit to function. The source record is
 * only read; the target receives the fields and then the bits.
 */
#include "svgdoc/own_style_properties.h"

#include <array>
#include <string_view>

#include "svgdoc/style_property_table.h"

namespace svgf {
namespace {

using Copier = void (*)(const StyleRecord&, StyleRecord&);

// Expands to one assignment per listed member. A property stored in several fields must name them
// all: copying strokeWidth without strokeWidthUnit would join the element's number to the unit
// already in `to`.
template <auto... Fields>
void CopyFields(const StyleRecord& from, StyleRecord& to) {
    ((to.*Fields = from.*Fields), ...);
}

// The counterpart for members of EffectStyle, read through EffectsOf and written through
// EditEffects. Only the named member is assigned, so the target's other effects keep their values.
template <auto Field>
void CopyEffect(const StyleRecord& from, StyleRecord& to) {
    EditEffects(to).*Field = EffectsOf(from).*Field;
}

using S = StyleRecord;
using E = EffectStyle;

// Rows are matched by exact name, so `name` must be spelled as in the style property table. A
// property without a row gets no copier: OverlayOwnProperties still marks its bit in the target
// but moves no field, so a new property that stores something needs a row here.
struct NamedCopier {
    std::string_view name;
    Copier copy;  // null: the property changes no field
};

// The fields each property's reader writes.
constexpr NamedCopier kCopiers[] = {
    {"color", CopyFields<&S::color>},
    {"color-interpolation", CopyFields<&S::colorInterpolation>},
    {"color-rendering", CopyFields<&S::colorRendering>},
    {"fill", CopyFields<&S::fill>},
    {"fill-opacity", CopyFields<&S::fillOpacity>},
    {"fill-rule", CopyFields<&S::fillRule>},
    {"clip-rule", CopyFields<&S::clipRule>},
    {"stroke", CopyFields<&S::stroke>},
    {"stroke-dasharray", CopyFields<&S::strokeDasharray>},
    {"stroke-dashoffset", CopyFields<&S::strokeDashoffset>},
    {"stroke-linecap", CopyFields<&S::strokeLinecap>},
    {"stroke-linejoin", CopyFields<&S::strokeLinejoin>},
    {"stroke-miterlimit", CopyFields<&S::strokeMiterlimit>},
    {"stroke-opacity", CopyFields<&S::strokeOpacity>},
    {"stroke-width", CopyFields<&S::strokeWidth, &S::strokeWidthUnit>},
    {"color-interpolation-filters", CopyFields<&S::colorInterpolationFilters>},
    {"font-family", CopyFields<&S::fontFamily, &S::fontFamilyDeclared>},
    {"font-size", CopyFields<&S::fontSize>},
    {"font-size-adjust", CopyFields<&S::fontSizeAdjust, &S::fontSizeAdjustMode>},
    {"font-stretch", CopyFields<&S::fontStretch>},
    {"font-style", CopyFields<&S::fontStyle>},
    {"font-variant", CopyFields<&S::fontVariant>},
    {"font-weight", CopyFields<&S::fontWeight>},
    {"stop-color", CopyFields<&S::stopColor>},
    {"stop-opacity", CopyFields<&S::stopOpacity>},
    {"opacity", CopyFields<&S::opacity>},
    {"clip-path", CopyFields<&S::clipPath>},
    {"filter", CopyEffect<&E::filter>},
    {"text-orientation", CopyEffect<&E::textOrientation>},
    {"mask", CopyEffect<&E::mask>},
    {"flood-color", CopyEffect<&E::floodColor>},
    {"flood-opacity", CopyEffect<&E::floodOpacity>},
    {"lighting-color", CopyEffect<&E::lightingColor>},
    {"mix-blend-mode", CopyEffect<&E::mixBlendMode>},
    {"isolation", CopyEffect<&E::isolation>},
    {"mask-type", CopyEffect<&E::maskType>},
    {"paint-order", CopyEffect<&E::paintOrder>},
    {"vector-effect", CopyEffect<&E::vectorEffect>},
    {"display", CopyFields<&S::display>},
    {"image-rendering", CopyFields<&S::imageRendering>},
    {"shape-rendering", CopyFields<&S::shapeRendering>},
    {"text-rendering", CopyFields<&S::textRendering>},
    {"visibility", CopyFields<&S::visibility>},
    {"overflow", CopyFields<&S::overflow>},
    {"color-profile", CopyFields<&S::colorProfile>},
    {"marker-start", CopyFields<&S::markerStart>},
    {"marker-mid", CopyFields<&S::markerMid>},
    {"marker-end", CopyFields<&S::markerEnd>},
    {"marker", CopyFields<&S::marker>},
    {"alignment-baseline", CopyFields<&S::alignmentBaseline>},
    {"baseline-shift", CopyFields<&S::baselineShift, &S::baselineShiftMode, &S::baselineShiftNumber,
                                  &S::baselineShiftNumberSet>},
    {"direction", CopyFields<&S::direction>},
    {"dominant-baseline", CopyFields<&S::dominantBaseline>},
    {"glyph-orientation-horizontal", CopyFields<&S::glyphOrientationHorizontal>},
    {"glyph-orientation-vertical",
     CopyFields<&S::glyphOrientationVertical, &S::glyphOrientationVerticalMode>},
    {"kerning", CopyFields<&S::kerning>},
    {"letter-spacing", CopyFields<&S::letterSpacing>},
    {"text-anchor", CopyFields<&S::textAnchor>},
    {"text-decoration", CopyFields<&S::textDecoration>},
    {"unicode-bidi", CopyFields<&S::unicodeBidi>},
    {"word-spacing", CopyFields<&S::wordSpacing>},
    {"writing-mode", CopyFields<&S::writingMode>},
    {"font", CopyFields<&S::fontShorthand, &S::fontKeyword>},
    {"top", CopyFields<&S::top>},
    {"right", CopyFields<&S::right>},
    {"bottom", CopyFields<&S::bottom>},
    {"left", CopyFields<&S::left>},
    {"font-kerning", CopyEffect<&E::fontKerning>},
    {"font-variant-caps", CopyFields<&S::fontVariant>},
    {"font-variation-settings", CopyEffect<&E::fontVariationSettings>},
};

// The copier of each entry of the style property table, by index; found by
// name once, so that the two tables need not share an order.
const std::array<Copier, kMaxStyleProperties>& CopiersByIndex() {
    // The indices are fixed at the first call and kept for the process, so the style property
    // table must not change its order afterwards.
    static const std::array<Copier, kMaxStyleProperties> byIndex = [] {
        // Value-initialised, so every slot starts as null; slots past the end of the table and
        // entries without a row stay that way, and the overlay skips them.
        std::array<Copier, kMaxStyleProperties> result{};
        const auto table = StylePropertyTable();
        // Both limits are needed: the table may be shorter than the array, and the second keeps a
        // longer one from writing past its end.
        for (std::size_t i = 0; i < table.size() && i < result.size(); ++i) {
            for (const NamedCopier& c : kCopiers) {
                // A search of all rows for each entry is affordable because it runs once.
                if (c.name == table[i].name) {
                    result[i] = c.copy;
                }
            }
        }
        return result;
    }();
    return byIndex;
}

}  // namespace

void OverlayOwnProperties(const StyleRecord& element, StyleRecord& instance) {
    // With nothing declared the target stays untouched, and the copier table is not built for it.
    if (element.own.none()) {
        return;
    }
    const auto& copiers = CopiersByIndex();
    for (std::size_t i = 0; i < copiers.size(); ++i) {
        // Bit i and copier i mean the same table entry. With only "fill" and "opacity" set, those
        // two fields come from `element`, while `instance` keeps its stroke. The order of copying
        // does not matter even where two properties share a field, as "font-variant" and
        // "font-variant-caps" share fontVariant: both copy the same source value.
        if (element.own.test(i) && copiers[i] != nullptr) {
            copiers[i](element, instance);
        }
    }
    // The bits are added, not assigned, so properties already marked in `instance` stay marked.
    instance.own |= element.own;
}

}  // namespace svgf
