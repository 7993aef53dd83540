// Declarations of a "style" attribute.
#include "svgdoc/style_properties.h"

#include <array>

#include "svgdoc/full_names.h"
#include "svgdoc/style_property_table.h"
#include "svgdoc/value_parsers.h"

namespace svgf {
namespace {

using std::string_view_literals::operator""sv;

// CSS properties that a style attribute may carry and that have no effect.
constexpr std::array kIgnoredCssProperties = {"margin-top"sv,
                                              "margin-right"sv,
                                              "margin-bottom"sv,
                                              "margin-left"sv,
                                              "padding-top"sv,
                                              "padding-right"sv,
                                              "padding-bottom"sv,
                                              "padding-left"sv,
                                              "border-top-width"sv,
                                              "border-right-width"sv,
                                              "border-bottom-width"sv,
                                              "border-left-width"sv,
                                              "border-top-color"sv,
                                              "border-right-color"sv,
                                              "border-bottom-color"sv,
                                              "border-left-color"sv,
                                              "border-top-style"sv,
                                              "border-right-style"sv,
                                              "border-bottom-style"sv,
                                              "border-left-style"sv,
                                              "border-top"sv,
                                              "border-bottom"sv,
                                              "border-right"sv,
                                              "border-left"sv,
                                              "position"sv,
                                              "float"sv,
                                              "clear"sv,
                                              "z-index"sv,
                                              "min-width"sv,
                                              "max-width"sv,
                                              "min-height"sv,
                                              "max-height"sv,
                                              "line-height"sv,
                                              "vertical-align"sv,
                                              "content"sv,
                                              "quotes"sv,
                                              "counter-reset"sv,
                                              "counter-increment"sv,
                                              "marker-offset"sv,
                                              "list-style-type"sv,
                                              "list-style-image"sv,
                                              "list-style-position"sv,
                                              "list-style"sv,
                                              "size"sv,
                                              "marks"sv,
                                              "page-break-before"sv,
                                              "page-break-after"sv,
                                              "page-break-inside"sv,
                                              "page"sv,
                                              "orphans"sv,
                                              "widows"sv,
                                              "background-color"sv,
                                              "background-image"sv,
                                              "background-repeat"sv,
                                              "background-attachment"sv,
                                              "background-position"sv,
                                              "background"sv,
                                              "definition-src"sv,
                                              "baseline"sv,
                                              "centerline"sv,
                                              "mathline"sv,
                                              "topline"sv,
                                              "text-indent"sv,
                                              "text-align"sv,
                                              "text-shadow"sv,
                                              "text-transform"sv,
                                              "white-space"sv,
                                              "caption-side"sv,
                                              "table-layout"sv,
                                              "border-collapse"sv,
                                              "border-spacing"sv,
                                              "empty-cells"sv,
                                              "speak-header"sv,
                                              "outline"sv,
                                              "outline-width"sv,
                                              "outline-style"sv,
                                              "outline-color"sv,
                                              "volume"sv,
                                              "speak"sv,
                                              "pause-before"sv,
                                              "pause-after"sv,
                                              "pause"sv,
                                              "cue-before"sv,
                                              "cue-after"sv,
                                              "cue"sv,
                                              "play-during"sv,
                                              "azimuth"sv,
                                              "elevation"sv,
                                              "speech-rate"sv,
                                              "voice-family"sv,
                                              "pitch"sv,
                                              "pitch-range"sv,
                                              "stress"sv,
                                              "richness"sv,
                                              "speak-punctuation"sv,
                                              "speak-numeral"sv,
                                              "adobe-font-script"sv};

// The property named `name` (letter case ignored); null when there is none in
// this version. `ignored` tells a CSS property that is taken and ignored.
const StyleProperty* FindStyleProperty(std::string_view name, StyleGrammar grammar, bool& ignored) {
    // Set first, so the flag is defined on each way out. It stays false whenever the name is found
    // in the property table, even if the grammar then refuses it.
    ignored = false;
    // The table is searched before the list of ignored names, so a name present in both would
    // count as a real property. The first entry whose name matches decides, and the scan stops
    // there.
    for (const StyleProperty& property : StylePropertyTable()) {
        if (EqualsNoCase(name, property.name)) {
            // The pointer leads into the table itself, not to a copy, because SetStyleProperty
            // works out the entry's index from it. A name that PropertyKnown refuses for this
            // grammar ends the search with null and `ignored` false, so it looks the same to the
            // caller as a name nobody knows.
            return PropertyKnown(property, grammar) ? &property : nullptr;
        }
    }
    // Reached only when no table entry has this name. The flag is accumulated with ||, so one
    // match keeps it true through the rest of the list: "Margin-Top" matches the first name and
    // stays matched.
    for (const std::string_view css : kIgnoredCssProperties) {
        ignored = ignored || EqualsNoCase(name, css);
    }
    // Null is returned both for an ignored CSS property and for an unknown name; only `ignored`
    // tells the two apart, so a caller has to look at both results.
    return nullptr;
}

}  // namespace

// The checks run in a fixed order: name, then "inherit", then the own bit, then the reader. An
// unknown name is therefore reported before its value is looked at, and the value of an ignored
// CSS property is not examined at all: "margin-top" with any text gives kOk.
Status SetStyleProperty(StyleRecord& style, std::string_view name, std::string_view value,
                        StyleGrammar grammar) {
    bool ignored = false;
    const StyleProperty* property = FindStyleProperty(name, grammar, ignored);
    if (property == nullptr) {
        // Three cases end here without touching the record. An ignored CSS name is kOk in either
        // profile, a name that IsSilentPropertyInFullProfile accepts is kOk in the full profile
        // only, and the rest is kUnknownAttribute. The && keeps that second question from being
        // asked in the classic profile.
        return ignored || (grammar.full && IsSilentPropertyInFullProfile(name)) ? kOk
                                                                                : kUnknownAttribute;
    }
    // "inherit" keeps what the element took from its parent, and is not a
    // property the element sets itself.
    if (grammar.full && IsInherit(value)) {
        // Returning before the own bit is set and before the reader runs leaves the record exactly
        // as it came in. In the classic profile "inherit" has no special meaning here and goes to
        // the property's reader like other text.
        return kOk;
    }
    // The bit number is the entry's position in the table, taken as a pointer difference, which is
    // valid only because FindStyleProperty returns an address inside that same table. The bit is
    // set before the value is read, so it remains set when the reader returns an error.
    style.own.set(static_cast<std::size_t>(property - StylePropertyTable().data()));
    // A null reader marks a property that is recognised but has no value to keep, such as
    // "cursor": its own bit is set, the value is not looked at and the result is kOk.
    return property->read != nullptr ? property->read(style, value, grammar) : kOk;
}

// Uses the same lookup as SetStyleProperty, so the two agree on the grammar's effect on table
// properties. No value is needed and no record is changed.
bool IsStyleProperty(std::string_view name, StyleGrammar grammar) {
    bool ignored = false;
    // The || evaluates its left side first, so `ignored` is read only after FindStyleProperty has
    // written it. For "margin-top" the pointer is null but the flag is true, and the answer is
    // true.
    return FindStyleProperty(name, grammar, ignored) != nullptr || ignored;
}

}  // namespace svgf
