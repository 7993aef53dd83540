// linearGradient, radialGradient, stop, pattern and clipPath.
#include "svgdoc/element_parser.h"
#include "svgdoc/element_parsers.h"
#include "svgdoc/transform_list.h"
#include "svgdoc/value_parsers.h"

namespace svgf {
namespace {

using std::string_view_literals::operator""sv;

// ReadKeywordField stores the position found here, so the order must match kUserSpaceOnUse (0) and
// kObjectBoundingBox (1): "objectBoundingBox" is stored as 1.
constexpr std::array kUnitsKeywords = {"userSpaceOnUse"sv, "objectBoundingBox"sv};
// The position is the stored spreadMethod, so the order must stay as the bodies list it; "reflect"
// becomes 1, and "pad" is the default 0.
constexpr std::array kSpreadKeywords = {"pad"sv, "reflect"sv, "repeat"sv};

// A keyword of `Keywords` into member `Field`, stored as its index.
template <class Body, std::uint8_t Body::*Field, const auto& Keywords>
Status ReadKeywordField(AttributeScan&, Body& body, std::string_view value) {
    // Parsed into a local first, so that a value that is no keyword of the list leaves the field
    // at its default.
    int index = 0;
    const Status status = ParseKeyword(value, Keywords, index);
    if (status == kOk) {
        // The cast loses nothing: the longest list used here has three keywords, so the index is
        // at most 2.
        body.*Field = static_cast<std::uint8_t>(index);
    }
    return status;
}

// Reads a transform list into member `Field`, so that gradientTransform and patternTransform share
// one reader. The list is parsed straight into the body, without the local that ReadKeywordField
// uses.
template <class Body, TransformList Body::*Field>
Status ReadTransformField(AttributeScan&, Body& body, std::string_view value) {
    return ParseTransformList(value, body.*Field);
}

// The Colour group (color, color-interpolation, color-rendering) counts for
// gradients and stops only in SVG 1.1 documents; elsewhere its names are
// unknown to them.
template <class Body>
Status ParseWithColourRule(ParseContext& context, const XmlElement& element,
                           const ElementSpec<Body>& rules) {
    // An exact comparison: the context starts at 1.1, so the unchanged rules apply until another
    // version has been stored there.
    if (context.svgVersion == 1.1) {
        return ParseElement(context, element, rules);
    }
    // The specs are constants shared by every load, so the group is taken out of a copy that lives
    // for this call only.
    ElementSpec<Body> without = rules;
    // Clears the one bit of the Colour group; the other groups, the core set and the element's own
    // attributes stay as they were.
    without.groups =
        static_cast<PresentationGroups>(without.groups & ~GroupBit(PresentationGroup::kColour));
    return ParseElement(context, element, without);
}

// linearGradient, radialGradient ---------------------------------------------

constexpr std::uint32_t kGradientCore = core::kId | core::kXmlBase | core::kXmlnsXlink |
                                        core::kLink | core::kHref | core::kExternalResources |
                                        core::kClass | core::kStyle;

using Linear = LinearGradientBody;
using Radial = RadialGradientBody;

// Every entry writes one field of the body, so an attribute left out keeps the default of
// LinearGradientBody: with x1 and x2 both missing, the vector runs from 0% to 100%.
constexpr OwnAttribute<Linear> kLinearAttributes[] = {
    {"gradientUnits", NameMatch::kExact,
     ReadKeywordField<Linear, &Linear::gradientUnits, kUnitsKeywords>},
    {"gradientTransform", NameMatch::kExact,
     ReadTransformField<Linear, &Linear::gradientTransform>},
    {"x1", NameMatch::kExact, ReadLengthInto<Linear, &Linear::x1>},
    {"y1", NameMatch::kExact, ReadLengthInto<Linear, &Linear::y1>},
    {"x2", NameMatch::kExact, ReadLengthInto<Linear, &Linear::x2>},
    {"y2", NameMatch::kExact, ReadLengthInto<Linear, &Linear::y2>},
    {"spreadMethod", NameMatch::kExact,
     ReadKeywordField<Linear, &Linear::spreadMethod, kSpreadKeywords>},
};

// No attribute is marked as required, since the body has a default for each. kGradientCore takes
// kXmlBase rather than kXml: the gradient bodies have a field for xml:base but none for xmlSpace
// or xmlLang.
constexpr ElementSpec<Linear> kLinearSpec{
    .kind = ElementKind::kLinearGradient,
    .core = kGradientCore,
    .groups = presentation_sets::kGradient,
    .own = kLinearAttributes,
    .ignored = {},
};

// The readers work independently of each other: cx="20%" changes cx alone and nothing here copies
// it to fx.
constexpr OwnAttribute<Radial> kRadialAttributes[] = {
    {"gradientUnits", NameMatch::kExact,
     ReadKeywordField<Radial, &Radial::gradientUnits, kUnitsKeywords>},
    {"gradientTransform", NameMatch::kExact,
     ReadTransformField<Radial, &Radial::gradientTransform>},
    {"cx", NameMatch::kExact, ReadLengthInto<Radial, &Radial::cx>},
    {"cy", NameMatch::kExact, ReadLengthInto<Radial, &Radial::cy>},
    {"r", NameMatch::kExact, ReadLengthInto<Radial, &Radial::r>},
    {"fx", NameMatch::kExact, ReadLengthInto<Radial, &Radial::fx>},
    {"fy", NameMatch::kExact, ReadLengthInto<Radial, &Radial::fy>},
    {"spreadMethod", NameMatch::kExact,
     ReadKeywordField<Radial, &Radial::spreadMethod, kSpreadKeywords>},
    // Known to the full profile only: to the classic one it is unknown.
    {"fr", NameMatch::kExact,
     [](AttributeScan& s, Radial& b, std::string_view v) {
         // Returns before ParseLength, so in the classic profile b.fr keeps its 0% whatever the
         // attribute says.
         if (!s.context.full()) {
             s.nameUnknown = true;
             return kUnknownAttribute;
         }
         return ParseLength(v, b.fr);
     }},
};

// Differs from kLinearSpec only in the kind and the table of own attributes; core set and
// presentation groups must suit both gradient bodies.
constexpr ElementSpec<Radial> kRadialSpec{
    .kind = ElementKind::kRadialGradient,
    .core = kGradientCore,
    .groups = presentation_sets::kGradient,
    .own = kRadialAttributes,
    .ignored = {},
};

// stop -----------------------------------------------------------------------

constexpr OwnAttribute<StopBody> kStopAttributes[] = {
    {"offset", NameMatch::kExact, ReadLengthInto<StopBody, &StopBody::offset>},
};

// Own(0) is the position of "offset" in kStopAttributes; an entry put before it would shift the
// requirement to another attribute.
constexpr ElementSpec<StopBody> kStopSpec{
    .kind = ElementKind::kStop,
    .core = core::kId | core::kXmlBase | core::kClass | core::kStyle,
    .groups = presentation_sets::kGradient,
    .own = kStopAttributes,
    .ignored = {},
    .required = Own(0),
};

// pattern --------------------------------------------------------------------

using Pattern = PatternBody;

// A reader that also marks the attribute as written by the element itself.
template <auto Read, std::uint16_t Bit>
Status Given(AttributeScan& scan, Pattern& body, std::string_view value) {
    // `Read` is a template argument, so each pairing of reader and bit becomes a plain function
    // that fits the attribute table.
    const Status s = Read(scan, body, value);
    // Only a value that was read sets the bit. A malformed one leaves it clear, so the attribute
    // does not count as given when the href chain is followed.
    if (s == kOk) {
        // Bits add up over the element's attributes: width sets 128 and height 256, which together
        // give 384. The cast is needed because the operator widens both operands to int.
        body.given = static_cast<std::uint16_t>(body.given | Bit);
    }
    return s;
}

// Gives ParseViewBox the signature that Given calls.
Status ReadPatternViewBox(AttributeScan&, Pattern& b, std::string_view v) {
    return ParseViewBox(v, b.viewBox);
}
// The aspect ratio has a bit of its own, apart from the viewBox, so a pattern may write one of
// them and still take the other from its href chain.
Status ReadPatternAspect(AttributeScan&, Pattern& b, std::string_view v) {
    return ParseAspectRatio(v, b.preserveAspectRatio);
}

// The order matters: kPatternSpec names width and height by their positions, 7 and 8, counted from
// viewBox at 0. New entries belong after height, as the event attributes do; those store nothing
// and so are not wrapped in Given.
constexpr OwnAttribute<Pattern> kPatternAttributes[] = {
    {"viewBox", NameMatch::kExact, Given<ReadPatternViewBox, kPatternGivenViewBox>},
    {"preserveAspectRatio", NameMatch::kExact, Given<ReadPatternAspect, kPatternGivenAspectRatio>},
    {"patternUnits", NameMatch::kExact,
     Given<ReadKeywordField<Pattern, &Pattern::patternUnits, kUnitsKeywords>, kPatternGivenUnits>},
    {"patternContentUnits", NameMatch::kExact,
     Given<ReadKeywordField<Pattern, &Pattern::patternContentUnits, kUnitsKeywords>,
           kPatternGivenContentUnits>},
    {"patternTransform", NameMatch::kExact,
     Given<ReadTransformField<Pattern, &Pattern::patternTransform>, kPatternGivenTransform>},
    {"x", NameMatch::kExact, Given<ReadLengthInto<Pattern, &Pattern::x>, kPatternGivenX>},
    {"y", NameMatch::kExact, Given<ReadLengthInto<Pattern, &Pattern::y>, kPatternGivenY>},
    {"width", NameMatch::kExact,
     Given<ReadLengthInto<Pattern, &Pattern::width>, kPatternGivenWidth>},
    {"height", NameMatch::kExact,
     Given<ReadLengthInto<Pattern, &Pattern::height>, kPatternGivenHeight>},
    // Event attributes beyond the ten that every element with events takes.
    {"onunload", NameMatch::kExact, IgnoreValue<Pattern>},
    {"onabort", NameMatch::kExact, IgnoreValue<Pattern>},
    {"onerror", NameMatch::kExact, IgnoreValue<Pattern>},
    {"onresize", NameMatch::kExact, IgnoreValue<Pattern>},
    {"onscroll", NameMatch::kExact, IgnoreValue<Pattern>},
    {"onzoom", NameMatch::kExact, IgnoreValue<Pattern>},
};

// core::kTransform is absent because a pattern's transform comes from patternTransform, in its own
// table. Own(7) and Own(8) must follow any reordering of that table.
constexpr ElementSpec<Pattern> kPatternSpec{
    .kind = ElementKind::kPattern,
    .core = core::kId | core::kXml | core::kXmlnsXlink | core::kLink | core::kHref |
            core::kConditional | core::kExternalResources | core::kClass | core::kStyle |
            core::kEvents,
    .groups = kAllGroups,
    .own = kPatternAttributes,
    .ignored = {},
    .required = Own(7) | Own(8),  // width and height
};

// clipPath -------------------------------------------------------------------

constexpr OwnAttribute<ClipPathBody> kClipPathAttributes[] = {
    {"clipPathUnits", NameMatch::kExact,
     ReadKeywordField<ClipPathBody, &ClipPathBody::clipPathUnits, kUnitsKeywords>},
};

// The transform field is served by core::kTransform, which leaves clipPathUnits as the only
// attribute of its own.
constexpr ElementSpec<ClipPathBody> kClipPathSpec{
    .kind = ElementKind::kClipPath,
    .core = core::kId | core::kXml | core::kConditional | core::kExternalResources | core::kClass |
            core::kStyle | core::kTransform,
    .groups = presentation_sets::kClipPath,
    .own = kClipPathAttributes,
    .ignored = {},
};

}  // namespace

// The gradients and stop go through ParseWithColourRule, so their accepted groups depend on the
// version in the context, which must be set before they are parsed.
Status ParseLinearGradientElement(ParseContext& context, const XmlElement& element) {
    return ParseWithColourRule(context, element, kLinearSpec);
}
Status ParseRadialGradientElement(ParseContext& context, const XmlElement& element) {
    return ParseWithColourRule(context, element, kRadialSpec);
}
Status ParseStopElement(ParseContext& context, const XmlElement& element) {
    return ParseWithColourRule(context, element, kStopSpec);
}
// Goes to ParseElement directly: a pattern accepts all groups, Colour included, in every SVG
// version.
Status ParsePatternElement(ParseContext& context, const XmlElement& element) {
    return ParseElement(context, element, kPatternSpec);
}
// As for pattern, the groups of the spec apply unchanged whatever the version.
Status ParseClipPathElement(ParseContext& context, const XmlElement& element) {
    return ParseElement(context, element, kClipPathSpec);
}

}  // namespace svgf
