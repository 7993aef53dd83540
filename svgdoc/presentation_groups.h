// Presentation attributes ("fill", "font-size", ...) of the element parsers.
//
// How an element parser uses this: each element kind has a PresentationGroups
// set (the table kElementPresentationGroups, or PresentationGroupsOf(name));
// the parser keeps one PresentationMarkers per element and, for every
// attribute that neither the core attributes nor its own handlers took, calls
// OfferPresentationAttribute. An empty optional means "not a presentation
// attribute of this element" (the parser then reports -775); otherwise the
// contained status is final: 1 taken, -774 a repeated attribute (detected
// before the value is read), or the value's error. Names are compared
// exactly. The groups are tried in the order of PresentationGroup.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <string_view>

#include "host/status.h"
#include "svgdoc/style_grammar.h"
#include "svgdoc/style_record.h"

namespace svgf {

enum class PresentationGroup : std::uint8_t {
    kColour,           // color, color-interpolation, color-rendering
    kContainer,        // enable-background
    kFlood,            // flood-color, flood-opacity
    kFillStroke,       // fill*, stroke*
    kFilterPrimitive,  // color-interpolation-filters, only while svgVersion is exactly 1.1
    kFont,             // font-family, font-size, ...
    kGradient,         // stop-color, stop-opacity
    kGraphics,         // clip-path, display, visibility, ...
    kImage,            // color-profile
    kLighting,         // lighting-color
    kMarker,           // marker, marker-start, marker-mid, marker-end
    kTextContent,      // baseline, spacing, anchor, decoration, ...
    kText,             // writing-mode
    kViewport,         // clip, overflow
    kCount
};

// A set of groups, one bit per PresentationGroup.
using PresentationGroups = std::uint16_t;

constexpr PresentationGroups GroupBit(PresentationGroup g) {
    return static_cast<PresentationGroups>(1u << static_cast<unsigned>(g));
}

inline constexpr PresentationGroups kNoGroups = 0;
inline constexpr PresentationGroups kAllGroups =
    static_cast<PresentationGroups>((1u << static_cast<unsigned>(PresentationGroup::kCount)) - 1);

// Number of presentation attribute names across all groups.
inline constexpr int kPresentationAttributeCount = 65;

// One duplicate marker per presentation attribute, for one element.
struct PresentationMarkers {
    std::bitset<kPresentationAttributeCount> seen;
};

// Offers attribute `name`="`value`" to the groups in `groups`.
std::optional<Status> OfferPresentationAttribute(PresentationGroups groups, std::string_view name,
                                                 std::string_view value, StyleRecord& style,
                                                 PresentationMarkers& markers,
                                                 StyleGrammar grammar);

// Which groups an element takes, by element name (exact case).
struct ElementGroups {
    std::string_view element;
    PresentationGroups groups;
};

namespace presentation_sets {
using G = PresentationGroup;
inline constexpr PresentationGroups kImage =
    GroupBit(G::kColour) | GroupBit(G::kGraphics) | GroupBit(G::kImage) | GroupBit(G::kViewport);
inline constexpr PresentationGroups kBasicShape =
    GroupBit(G::kColour) | GroupBit(G::kFillStroke) | GroupBit(G::kGraphics);
inline constexpr PresentationGroups kMarkedShape = kBasicShape | GroupBit(G::kMarker);
inline constexpr PresentationGroups kPath = kMarkedShape | GroupBit(G::kContainer);
inline constexpr PresentationGroups kTextChild =
    kBasicShape | GroupBit(G::kFont) | GroupBit(G::kTextContent);
inline constexpr PresentationGroups kClipPath = kTextChild | GroupBit(G::kText);
inline constexpr PresentationGroups kText = kClipPath | GroupBit(G::kContainer);
inline constexpr PresentationGroups kGradient = GroupBit(G::kColour) | GroupBit(G::kGradient);
inline constexpr PresentationGroups kGlyphRef = GroupBit(G::kFont);
}  // namespace presentation_sets

// Elements not listed take no presentation attributes (desc, title,
// solidColor and the kinds without style).
inline constexpr std::array<ElementGroups, 35> kElementPresentationGroups = {{
    {"svg", kAllGroups},
    {"g", kAllGroups},
    {"defs", kAllGroups},
    {"symbol", kAllGroups},
    {"use", kAllGroups},
    {"switch", kAllGroups},
    {"pattern", kAllGroups},
    {"marker", kAllGroups},
    {"font", kAllGroups},
    {"glyph", kAllGroups},
    {"missing-glyph", kAllGroups},
    {"region", kAllGroups},
    {"image", presentation_sets::kImage},
    {"path", presentation_sets::kPath},
    {"rect", presentation_sets::kBasicShape},
    {"circle", presentation_sets::kBasicShape},
    {"ellipse", presentation_sets::kBasicShape},
    {"line", presentation_sets::kMarkedShape},
    {"polyline", presentation_sets::kMarkedShape},
    {"polygon", presentation_sets::kMarkedShape},
    {"text", presentation_sets::kText},
    {"tspan", presentation_sets::kTextChild},
    {"tref", presentation_sets::kTextChild},
    {"textPath", presentation_sets::kTextChild},
    {"altGlyph", presentation_sets::kTextChild},
    {"div", presentation_sets::kTextChild},
    {"p", presentation_sets::kTextChild},
    {"span", presentation_sets::kTextChild},
    {"clipPath", presentation_sets::kClipPath},
    {"linearGradient", presentation_sets::kGradient},
    {"radialGradient", presentation_sets::kGradient},
    {"stop", presentation_sets::kGradient},
    {"glyphRef", presentation_sets::kGlyphRef},
    {"desc", kNoGroups},
    {"title", kNoGroups},
}};

// Groups of the element named `element`; kNoGroups when it takes none.
constexpr PresentationGroups PresentationGroupsOf(std::string_view element) {
    for (const ElementGroups& e : kElementPresentationGroups) {
        if (e.element == element) {
            return e.groups;
        }
    }
    return kNoGroups;
}

}  // namespace svgf
