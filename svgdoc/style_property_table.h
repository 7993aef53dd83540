// The one table of style properties and presentation attributes, shared by
// SetStyleProperty and the presentation attribute groups.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "host/status.h"
#include "svgdoc/presentation_groups.h"
#include "svgdoc/style_grammar.h"
#include "svgdoc/style_record.h"

namespace svgf {

// Reads `value` into the fields of one property; null for a property that is
// accepted and ignored.
using StyleReader = Status (*)(StyleRecord& style, std::string_view value, StyleGrammar grammar);

struct StyleProperty {
    std::string_view name;
    PresentationGroup group;  // kCount: a style property only, no attribute
    StyleReader read;
    bool needsVersion11;  // known only while svgVersion is exactly 1.1
    bool fullOnly;        // known only to the full profile; the classic one never heard of it
};

// Whether `property` exists in a document read with `grammar`.
inline bool PropertyKnown(const StyleProperty& property, StyleGrammar grammar) {
    // Browsers take every property whatever the document's version.
    return (!property.needsVersion11 || grammar.svgVersion == 1.1 || grammar.full) &&
           (!property.fullOnly || grammar.full);
}

// The presentation attributes come first, in group order, so that an entry's
// index below kPresentationAttributeCount is its duplicate marker.
std::span<const StyleProperty> StylePropertyTable();

// The index of the entry named `name` (exact case), its bit in
// StyleRecord::own; the table's size when there is none.
std::size_t StylePropertyIndex(std::string_view name);

}  // namespace svgf
