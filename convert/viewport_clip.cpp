/*
 * Tells an overflow set on the element itself from a default by comparing style record addresses
 * and testing the record's own-property bit.
 */
#include "convert/viewport_clip.h"

#include "svgdoc/style_property_table.h"

namespace svgf {

bool ViewportClips(const ParseContext& context, std::int32_t index, const StyleRecord& style) {
    if (!context.full() || index < 0 ||
        index >= static_cast<std::int32_t>(context.elements.size())) {
        return false;
    }
    static const std::size_t kOverflowBit = StylePropertyIndex("overflow");
    // A record shared with the parent set nothing itself.
    const std::int32_t parent = context.elements[static_cast<std::size_t>(index)].parentIndex;
    // The size check must precede test(): a bit beyond the set counts as not set.
    const bool own = ParentStyle(context, parent) != &style && kOverflowBit < style.own.size() &&
                     style.own.test(kOverflowBit);
    // Without an own setting the viewport clips, whatever style.overflow holds.
    return !(own && (style.overflow == Overflow::kVisible || style.overflow == Overflow::kAuto));
}

}  // namespace svgf
