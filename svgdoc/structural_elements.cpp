// svg, g, symbol, use and image.
#include <string>

#include "svgdoc/element_parser.h"
#include "svgdoc/element_parsers.h"
#include "svgdoc/load_diagnostics.h"
#include "svgdoc/parse_context.h"
#include "svgdoc/reference_resolver.h"
#include "svgdoc/value_parsers.h"

namespace svgf {
namespace {

using std::string_view_literals::operator""sv;

// The position of a word is the value stored in the body, so the order is fixed: "zoom" is 2, the
// number that the zoomAndPan reader below tests for.
constexpr std::array kZoomAndPanKeywords = {"disable"sv, "magnify"sv, "zoom"sv};
// With a single word in the list, a match stores 0.
constexpr std::array kTextCssKeyword = {"text/css"sv};
constexpr std::array kEcmascriptKeyword = {"text/ecmascript"sv};

// Attributes that all five elements take.
constexpr std::uint32_t kStructuralCore =
    core::kId | core::kXml | core::kExternalResources | core::kClass | core::kStyle | core::kEvents;

// `out` is written only on success, so a bad value leaves the earlier one in place. The index is
// narrowed to eight bits, which limits a list to 256 words.
Status ReadKeywordInto(std::string_view value, KeywordList keywords, std::uint8_t& out) {
    int index = 0;
    const Status status = ParseKeyword(value, keywords, index);
    if (status == kOk) {
        out = static_cast<std::uint8_t>(index);
    }
    return status;
}

// Serves each body that has a `viewBox` member, here svg and symbol; the parser writes straight
// into the body.
template <class Body>
Status ReadViewBox(AttributeScan&, Body& body, std::string_view value) {
    return ParseViewBox(value, body.viewBox);
}

// The same pattern for svg, symbol and image.
template <class Body>
Status ReadAspectRatio(AttributeScan&, Body& body, std::string_view value) {
    return ParseAspectRatio(value, body.preserveAspectRatio);
}

// svg ------------------------------------------------------------------------

bool IsRoot(const AttributeScan& scan) {
    // The root is the element with index 0; both document-wide settings, the version and the space
    // mode, are taken only from it.
    return scan.index == 0;
}

// No bit of this table is used by number, so rows can be added or moved freely. The IgnoreValue
// rows accept a name and drop its value.
constexpr OwnAttribute<SvgBody> kSvgAttributes[] = {
    {"x", NameMatch::kExact, ReadLengthInto<SvgBody, &SvgBody::x>},
    {"y", NameMatch::kExact, ReadLengthInto<SvgBody, &SvgBody::y>},
    {"width", NameMatch::kExact, ReadLengthInto<SvgBody, &SvgBody::width>},
    {"height", NameMatch::kExact, ReadLengthInto<SvgBody, &SvgBody::height>},
    {"viewBox", NameMatch::kExact, ReadViewBox<SvgBody>},
    {"preserveAspectRatio", NameMatch::kExact, ReadAspectRatio<SvgBody>},
    {"zoomAndPan", NameMatch::kExact,
     [](AttributeScan& scan, SvgBody& b, std::string_view v) {
         const Status status = ReadKeywordInto(v, kZoomAndPanKeywords, b.zoomAndPan);
         // "zoom" parses well in every version and is turned down afterwards under version 1.1. A
         // parse error keeps its own status, since the first test fails for it.
         return status == kOk && b.zoomAndPan == 2 && scan.version11() ? kMalformedValue : status;
     }},
    // The version in force for everything read after it. Only the root's
    // counts: a nested svg does not change the version of the document.
    {"version", NameMatch::kExact,
     [](AttributeScan& scan, SvgBody&, std::string_view v) {
         NumberValue version;
         const Status status = ParseNumberValue(v, false, version);
         // The value of a nested svg is still parsed, so a malformed one returns its error even
         // though a good one has no effect.
         if (status == kOk && IsRoot(scan)) {
             scan.context.svgVersion = version.value;
         }
         return status;
     }},
    {"contentScriptType", NameMatch::kExact,
     [](AttributeScan&, SvgBody& b, std::string_view v) {
         return ReadKeywordInto(v, kEcmascriptKeyword, b.contentScriptType);
     }},
    {"contentStyleType", NameMatch::kExact,
     [](AttributeScan&, SvgBody& b, std::string_view v) {
         return ReadKeywordInto(v, kTextCssKeyword, b.contentStyleType);
     }},
    {"xmlns", NameMatch::kExact, IgnoreValue<SvgBody>},
    {"onunload", NameMatch::kExact, IgnoreValue<SvgBody>},
    {"onabort", NameMatch::kExact, IgnoreValue<SvgBody>},
    {"onerror", NameMatch::kExact, IgnoreValue<SvgBody>},
    {"onresize", NameMatch::kExact, IgnoreValue<SvgBody>},
    {"onscroll", NameMatch::kExact, IgnoreValue<SvgBody>},
    {"onzoom", NameMatch::kExact, IgnoreValue<SvgBody>},
};

// "title" is a prefix here, while on a path it is a whole name.
constexpr IgnoredName kSvgIgnored[] = {{"i:", true}, {"d1p1:", true}, {"title", true}};

// The root's xml:space governs the text flattening of the whole document.
Status FinishSvg(AttributeScan& scan, SvgBody& body) {
    // Done in the finish step because xml:space can stand anywhere among the attributes, and
    // `body.xmlSpace` is final only after the last of them. A nested svg keeps its mode in its own
    // body.
    if (IsRoot(scan)) {
        scan.context.rootSpaceMode = body.xmlSpace;
    }
    return kOk;
}

// No attribute is required, so an svg without size or viewBox passes. Unlike g, its core set has
// no kTransform.
constexpr ElementSpec<SvgBody> kSvgSpec{
    .kind = ElementKind::kSvg,
    .core =
        kStructuralCore | core::kConditional | core::kLink | core::kXmlnsAny | core::kXmlnsXlink,
    .groups = kAllGroups,
    .own = kSvgAttributes,
    .ignored = kSvgIgnored,
    .finish = FinishSvg,
};

// g --------------------------------------------------------------------------

// Names that drawing programs write on groups. Everything beginning with "r"
// is passed over as well (lenient; it also covers the two "required"
// attributes).
constexpr IgnoredName kGIgnored[] = {{"i:", true},        {"adobe:", true},    {"a:", true},
                                     {"onmouseup", true}, {"keyfield", false}, {"name", false},
                                     {"r", true}};

// A group has no attributes of its own, but takes all presentation groups, since the elements
// inside it can inherit properties that do not affect the group itself.
constexpr ElementSpec<GroupBody> kGSpec{
    .kind = ElementKind::kG,
    .core = kStructuralCore | core::kConditional | core::kTransform,
    .groups = kAllGroups,
    .own = {},
    .ignored = kGIgnored,
};

// a (full profile only) --------------------------------------------------------

// A link draws as a group; what makes it a link draws nothing.
constexpr IgnoredName kLinkIgnored[] = {
    {"href", false}, {"xlink:", true},    {"target", false}, {"download", false},
    {"rel", false},  {"hreflang", false}, {"type", false},   {"referrerpolicy", false},
    {"ping", false}};

// The kind is kG, so later code sees an ordinary group. The core set leaves out kHref and kLink,
// which is why "href" and the "xlink:" names have to be in the ignored list. That list replaces
// the one of g: prefixes such as "adobe:" are not passed over on a link.
constexpr ElementSpec<GroupBody> kLinkSpec{
    .kind = ElementKind::kG,
    .core = kStructuralCore | core::kConditional | core::kTransform,
    .groups = kAllGroups,
    .own = {},
    .ignored = kLinkIgnored,
};

// symbol ---------------------------------------------------------------------

constexpr OwnAttribute<SymbolBody> kSymbolAttributes[] = {
    {"viewBox", NameMatch::kExact, ReadViewBox<SymbolBody>},
    {"preserveAspectRatio", NameMatch::kExact, ReadAspectRatio<SymbolBody>},
};

// The core set is the bare structural one, without the transform and conditional attributes that g
// and use take.
constexpr ElementSpec<SymbolBody> kSymbolSpec{
    .kind = ElementKind::kSymbol,
    .core = kStructuralCore,
    .groups = kAllGroups,
    .own = kSymbolAttributes,
    .ignored = {},
};

// use ------------------------------------------------------------------------

constexpr std::uint32_t kLinkedCore = kStructuralCore | core::kConditional | core::kTransform |
                                      core::kLink | core::kHref | core::kXmlnsXlink;

// None of the four is required; those left out keep the body's initial values.
constexpr OwnAttribute<UseBody> kUseAttributes[] = {
    {"x", NameMatch::kExact, ReadLengthInto<UseBody, &UseBody::x>},
    {"y", NameMatch::kExact, ReadLengthInto<UseBody, &UseBody::y>},
    {"width", NameMatch::kExact, ReadLengthInto<UseBody, &UseBody::width>},
    {"height", NameMatch::kExact, ReadLengthInto<UseBody, &UseBody::height>},
};

// `readHref` is left unset, so the reference of a use does not go through ReadImageHref and is not
// looked up as a file there.
constexpr ElementSpec<UseBody> kUseSpec{
    .kind = ElementKind::kUse,
    .core = kLinkedCore,
    .groups = kAllGroups,
    .own = kUseAttributes,
    .ignored = {},
};

// image ----------------------------------------------------------------------

// Data carried in the reference fill data (the full profile also takes a
// data URI of text, an SVG document); any other reference is kept up to its
// first "," or ";" (a leading "#" stays) for the conversion to read. A
// tolerant load says why a reference gives nothing to draw.
Status ReadImageHref(AttributeScan& scan, ImageBody& body, std::string_view value) {
    ParseContext& context = scan.context;
    // The full profile is what switches on text data URIs; under the classic one "data:,abc" comes
    // back as a refused scheme.
    ResolvedReference resolved = ResolveReference(context.documentFolder, value, context.full());
    if (resolved.kind == ReferenceKind::kData) {
        // The bytes are moved, not copied. Decoding escaped text reserves room for its full
        // length, so "%41%42%43" holds 9 bytes for 3; shrinking asks for the surplus back, as the
        // body keeps the data.
        body.data = std::move(resolved.data);
        body.data.shrink_to_fit();
        // Malformed base64 fails the attribute with its status and leaves the data empty, whereas
        // a refused reference below still returns kOk.
        return resolved.status;
    }
    // Stored for a refused reference too. Only the name is kept: the path, canonical name and
    // folder just found are dropped, so whoever reads the file has to resolve it again.
    body.href.assign(ReferenceHead(value));
    if (resolved.kind == ReferenceKind::kRefused && context.diagnostics.tolerant) {
        // Long values are cut to keep the message short, and the dots appear only when something
        // was cut.
        const std::string_view shown = value.substr(0, kDiagnosticValueBytes);
        WarnDetail(context, kOpenFailed,
                   "image href=\"" + std::string(shown) +
                       (shown.size() < value.size() ? "...\"" : "\"") +
                       " not drawn: " + resolved.reason);
    }
    return kOk;
}

constexpr OwnAttribute<ImageBody> kImageAttributes[] = {
    {"x", NameMatch::kExact, ReadLengthInto<ImageBody, &ImageBody::x>},
    {"y", NameMatch::kExact, ReadLengthInto<ImageBody, &ImageBody::y>},
    {"width", NameMatch::kExact,
     [](AttributeScan& scan, ImageBody& b, std::string_view v) {
         // Bit 1 records that width was present, whatever its value: it is set before parsing, so
         // a bad value leaves it set. This tells a missing width from a width of 0.
         b.sizeGiven |= 1;
         return ReadLengthInto<ImageBody, &ImageBody::width>(scan, b, v);
     }},
    {"height", NameMatch::kExact,
     [](AttributeScan& scan, ImageBody& b, std::string_view v) {
         // Height has bit 2, so `sizeGiven` is 3 when both are present and 2 for height alone.
         b.sizeGiven |= 2;
         return ReadLengthInto<ImageBody, &ImageBody::height>(scan, b, v);
     }},
    {"preserveAspectRatio", NameMatch::kExact, ReadAspectRatio<ImageBody>},
};

// kLinkedCore brings in the href attribute, and `readHref` sends its value to ReadImageHref. No
// attribute is required, not even the reference.
constexpr ElementSpec<ImageBody> kImageSpec{
    .kind = ElementKind::kImage,
    .core = kLinkedCore,
    .groups = presentation_sets::kImage,
    .own = kImageAttributes,
    .ignored = {},
    .readHref = ReadImageHref,
};

}  // namespace

Status ParseSvgElement(ParseContext& context, const XmlElement& element) {
    return ParseElement(context, element, kSvgSpec);
}
Status ParseGElement(ParseContext& context, const XmlElement& element) {
    return ParseElement(context, element, kGSpec);
}
// Nothing here checks the profile, so the caller has to keep this to the full one. The result is a
// GroupBody, the same as for g.
Status ParseLinkElement(ParseContext& context, const XmlElement& element) {
    return ParseElement(context, element, kLinkSpec);
}
Status ParseSymbolElement(ParseContext& context, const XmlElement& element) {
    return ParseElement(context, element, kSymbolSpec);
}
Status ParseUseElement(ParseContext& context, const XmlElement& element) {
    return ParseElement(context, element, kUseSpec);
}
// The one element of this group whose parsing can look at the file system, by way of
// ReadImageHref, so `context.documentFolder` must be set before it runs.
Status ParseImageElement(ParseContext& context, const XmlElement& element) {
    return ParseElement(context, element, kImageSpec);
}

}  // namespace svgf
