// defs, switch, desc, title, color-profile, solidColor and the flow elements
// div, p, span, region and br.
#include "svgdoc/element_parser.h"
#include "svgdoc/element_parsers.h"
#include "svgdoc/value_parsers.h"

namespace svgf {
namespace {

using std::string_view_literals::operator""sv;

// The position of a word is the number stored in the body, so "perceptual" gives 1 and
// "saturation" 3. Reordering the list would change what stored values mean.
constexpr std::array kRenderingIntentKeywords = {
    "auto"sv, "perceptual"sv, "relative-colorimetric"sv, "saturation"sv, "absolue-colorimetric"sv};
// As above, the position is stored: "auto" gives 0 and "exact" 1.
constexpr std::array kTransformModeKeywords = {"auto"sv, "exact"sv};

// Reads one keyword of the list and narrows its index to the byte a body holds, so a list may have
// at most 256 words. On failure `out` keeps its earlier value and the parser's status goes back to
// the caller.
Status ReadKeywordInto(std::string_view value, KeywordList keywords, std::uint8_t& out) {
    int index = 0;
    const Status status = ParseKeyword(value, keywords, index);
    if (status == kOk) {
        out = static_cast<std::uint8_t>(index);
    }
    return status;
}

// defs, switch ---------------------------------------------------------------

constexpr std::uint32_t kSwitchCore = core::kId | core::kXml | core::kConditional |
                                      core::kExternalResources | core::kClass | core::kStyle |
                                      core::kTransform | core::kEvents;

// Shares its body type and core set with switch; the one difference besides the kind is that
// kXmlnsAny is added.
constexpr ElementSpec<DefsBody> kDefsSpec{
    .kind = ElementKind::kDefs,
    .core = kSwitchCore | core::kXmlnsAny,
    .groups = kAllGroups,
    .own = {},
    .ignored = {},
};

constexpr ElementSpec<DefsBody> kSwitchSpec{
    .kind = ElementKind::kSwitch,
    .core = kSwitchCore,
    .groups = kAllGroups,
    .own = {},
    .ignored = {},
};

// desc, title ----------------------------------------------------------------

constexpr std::uint32_t kDescCore = core::kId | core::kXml | core::kClass | core::kStyle;

// Takes class and style from the core set but no presentation groups. The title spec below differs
// from it in the kind alone.
constexpr ElementSpec<DescBody> kDescSpec{
    .kind = ElementKind::kDesc, .core = kDescCore, .groups = kNoGroups, .own = {}, .ignored = {}};
constexpr ElementSpec<DescBody> kTitleSpec{
    .kind = ElementKind::kTitle, .core = kDescCore, .groups = kNoGroups, .own = {}, .ignored = {}};

// color-profile --------------------------------------------------------------

constexpr OwnAttribute<ColorProfileBody> kColorProfileAttributes[] = {
    {"name", NameMatch::kExact,
     [](AttributeScan&, ColorProfileBody& b, std::string_view v) {
         // The body keeps its own trimmed copy. Text of white space alone is accepted as an empty
         // name, since this reader has no failing path.
         b.name.assign(Trim(v));
         return kOk;
     }},
    {"local", NameMatch::kExact,
     [](AttributeScan&, ColorProfileBody& b, std::string_view v) {
         // Treated like the name: trimmed, copied and never refused.
         b.local.assign(Trim(v));
         return kOk;
     }},
    {"rendering-intent", NameMatch::kExact,
     [](AttributeScan&, ColorProfileBody& b, std::string_view v) {
         return ReadKeywordInto(v, kRenderingIntentKeywords, b.renderingIntent);
     }},
};

// The required attribute is given by its position in the table above: Own(0) is "name". Putting
// another entry before it would make that one required instead.
constexpr ElementSpec<ColorProfileBody> kColorProfileSpec{
    .kind = ElementKind::kColorProfile,
    .core = core::kId | core::kXmlBase | core::kXmlnsXlink | core::kLink | core::kHref,
    .groups = kNoGroups,
    .own = kColorProfileAttributes,
    .ignored = {},
    .required = Own(0),
};

// solidColor -----------------------------------------------------------------

constexpr ElementSpec<SolidColorBody> kSolidColorSpec{
    .kind = ElementKind::kSolidColor,
    .core = core::kId | core::kXmlBase | core::kClass | core::kStyle,
    .groups = kNoGroups,
    .own = {},
    .ignored = {},
};

// div, p, span, region, br ---------------------------------------------------

constexpr std::uint32_t kFlowCore =
    core::kId | core::kXml | core::kConditional | core::kClass | core::kStyle | core::kEvents;
// Used by div, p and span; region asks for kAllGroups instead.
constexpr PresentationGroups kFlowGroups = presentation_sets::kTextChild;

// kFlowCore leaves out core::kTransform, so this entry is what reads the attribute for div.
constexpr OwnAttribute<DivBody> kDivAttributes[] = {
    // A keyword here, not a transform list.
    {"transform", NameMatch::kExact,
     [](AttributeScan&, DivBody& b, std::string_view v) {
         return ReadKeywordInto(v, kTransformModeKeywords, b.transformMode);
     }},
};

constexpr ElementSpec<DivBody> kDivSpec{
    .kind = ElementKind::kDiv,
    .core = kFlowCore,
    .groups = kFlowGroups,
    .own = kDivAttributes,
    .ignored = {},
};

// Has the same attribute sets as span and no attributes of its own; only the kind tells the two
// records apart.
constexpr ElementSpec<FlowBody> kPSpec{
    .kind = ElementKind::kP, .core = kFlowCore, .groups = kFlowGroups, .own = {}, .ignored = {}};
constexpr ElementSpec<FlowBody> kSpanSpec{
    .kind = ElementKind::kSpan, .core = kFlowCore, .groups = kFlowGroups, .own = {}, .ignored = {}};
constexpr ElementSpec<FlowBody> kRegionSpec{.kind = ElementKind::kRegion,
                                            .core = kFlowCore,
                                            .groups = kAllGroups,
                                            .own = {},
                                            .ignored = {}};

// The narrowest of the flow specs: it uses neither kFlowCore nor any group, and so leaves out id's
// usual companions class, style and events.
constexpr ElementSpec<BrBody> kBrSpec{
    .kind = ElementKind::kBr,
    .core = core::kId | core::kXmlBase | core::kConditional,
    .groups = kNoGroups,
    .own = {},
    .ignored = {},
};

}  // namespace

Status ParseDefsElement(ParseContext& context, const XmlElement& element) {
    return ParseElement(context, element, kDefsSpec);
}
Status ParseSwitchElement(ParseContext& context, const XmlElement& element) {
    return ParseElement(context, element, kSwitchSpec);
}
// Serves two elements, so the caller passes the kind. Anything but kTitle is read as a desc.
Status ParseDescElement(ParseContext& context, const XmlElement& element, ElementKind kind) {
    return ParseElement(context, element, kind == ElementKind::kTitle ? kTitleSpec : kDescSpec);
}
Status ParseColorProfileElement(ParseContext& context, const XmlElement& element) {
    return ParseElement(context, element, kColorProfileSpec);
}
Status ParseSolidColorElement(ParseContext& context, const XmlElement& element) {
    return ParseElement(context, element, kSolidColorSpec);
}
// One entry for five elements, told apart by `kind` and not by the element's name. Each has a spec
// of its own because the body type and the attribute sets differ.
Status ParseFlowElement(ParseContext& context, const XmlElement& element, ElementKind kind) {
    switch (kind) {
        case ElementKind::kDiv:
            return ParseElement(context, element, kDivSpec);
        case ElementKind::kP:
            return ParseElement(context, element, kPSpec);
        case ElementKind::kSpan:
            return ParseElement(context, element, kSpanSpec);
        case ElementKind::kRegion:
            return ParseElement(context, element, kRegionSpec);
        // Covers kBr, but also any kind not listed above, which would be stored as a br. A new
        // flow element therefore needs its own case here.
        default:
            return ParseElement(context, element, kBrSpec);
    }
}

}  // namespace svgf
