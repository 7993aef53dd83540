// mask, filter and the filter primitives (full profile only).
#include <array>
#include <string_view>

#include "svgdoc/effect_bodies.h"
#include "svgdoc/element_parser.h"
#include "svgdoc/element_parsers.h"

namespace svgf {
namespace {

using namespace std::string_view_literals;
using AdvXMLParser::XmlElement;

// ReadUnits stores the position in this list, so the order has to agree with kUserSpaceOnUse and
// kObjectBoundingBox, which the bodies use as defaults for the same fields.
constexpr std::array kUnitsKeywords = {"userSpaceOnUse"sv, "objectBoundingBox"sv};

// The field is a template argument, so each instantiation is a plain function that fits an
// attribute table. A value that is not accepted leaves the field at its default and hands the
// status back to the scan.
template <class Body, std::uint8_t Body::*Field>
Status ReadUnits(AttributeScan&, Body& body, std::string_view value) {
    int index = 0;
    const Status status = ParseKeyword(value, kUnitsKeywords, index);
    if (status == kOk) {
        body.*Field = static_cast<std::uint8_t>(index);
    }
    return status;
}

// mask ------------------------------------------------------------------------

constexpr OwnAttribute<MaskBody> kMaskAttributes[] = {
    {"maskUnits", NameMatch::kExact, ReadUnits<MaskBody, &MaskBody::maskUnits>},
    {"maskContentUnits", NameMatch::kExact, ReadUnits<MaskBody, &MaskBody::maskContentUnits>},
    {"x", NameMatch::kExact, ReadLengthInto<MaskBody, &MaskBody::x>},
    {"y", NameMatch::kExact, ReadLengthInto<MaskBody, &MaskBody::y>},
    {"width", NameMatch::kExact, ReadLengthInto<MaskBody, &MaskBody::width>},
    {"height", NameMatch::kExact, ReadLengthInto<MaskBody, &MaskBody::height>},
};

// MaskBody keeps no reference to another element, so kHref and kLink are absent here, unlike in
// the filter's spec.
constexpr ElementSpec<MaskBody> kMaskSpec{
    .kind = ElementKind::kMask,
    .core = core::kId | core::kXml | core::kConditional | core::kExternalResources | core::kClass |
            core::kStyle,
    .groups = kAllGroups,
    .own = kMaskAttributes,
    .ignored = {},
};

// filter ------------------------------------------------------------------------

template <LengthValue FilterBody::*Field, int Bit>
Status ReadRegion(AttributeScan& scan, FilterBody& body, std::string_view value) {
    // The bit is set only after the length was read, so a refused value does not count as given.
    // The length alone could not tell: an explicit x of -10% equals the default. With x and width
    // given, `given` becomes 1 | 4 = 5.
    const Status status = ReadLengthInto<FilterBody, Field>(scan, body, value);
    if (status == kOk) {
        body.given = static_cast<std::uint8_t>(body.given | (1 << Bit));
    }
    return status;
}

// The bit numbers have to follow the order documented at FilterBody::given, x 0 to height 3. The
// two units attributes leave no such mark, so a unit written out with its default value looks the
// same as an absent one.
constexpr OwnAttribute<FilterBody> kFilterAttributes[] = {
    {"filterUnits", NameMatch::kExact, ReadUnits<FilterBody, &FilterBody::filterUnits>},
    {"primitiveUnits", NameMatch::kExact, ReadUnits<FilterBody, &FilterBody::primitiveUnits>},
    {"x", NameMatch::kExact, ReadRegion<&FilterBody::x, 0>},
    {"y", NameMatch::kExact, ReadRegion<&FilterBody::y, 1>},
    {"width", NameMatch::kExact, ReadRegion<&FilterBody::width, 2>},
    {"height", NameMatch::kExact, ReadRegion<&FilterBody::height, 3>},
};

// A fixed resolution for the filter is no longer part of SVG; browsers pass
// it over.
constexpr IgnoredName kFilterIgnored[] = {{"filterRes", false}};

// kHref goes with FilterBody::href, the filter whose primitives and region values can stand in for
// those not given here.
constexpr ElementSpec<FilterBody> kFilterSpec{
    .kind = ElementKind::kFilter,
    .core = core::kId | core::kXml | core::kXmlnsXlink | core::kLink | core::kHref |
            core::kExternalResources | core::kClass | core::kStyle,
    .groups = kAllGroups,
    .own = kFilterAttributes,
    .ignored = kFilterIgnored,
};

// The primitives ----------------------------------------------------------------

// Every attribute of every primitive and primitive child; each is kept as
// written for the conversion to read.
constexpr IgnoredName kPrimitiveAttributes[] = {
    {"in", false},
    {"in2", false},
    {"result", false},
    {"x", false},
    {"y", false},
    {"width", false},
    {"height", false},
    {"mode", false},
    {"type", false},
    {"values", false},
    {"operator", false},
    {"k1", false},
    {"k2", false},
    {"k3", false},
    {"k4", false},
    {"order", false},
    {"kernelMatrix", false},
    {"divisor", false},
    {"bias", false},
    {"targetX", false},
    {"targetY", false},
    {"edgeMode", false},
    {"kernelUnitLength", false},
    {"preserveAlpha", false},
    {"surfaceScale", false},
    {"diffuseConstant", false},
    {"specularConstant", false},
    {"specularExponent", false},
    {"scale", false},
    {"xChannelSelector", false},
    {"yChannelSelector", false},
    {"stdDeviation", false},
    {"dx", false},
    {"dy", false},
    {"radius", false},
    {"baseFrequency", false},
    {"numOctaves", false},
    {"seed", false},
    {"stitchTiles", false},
    {"tableValues", false},
    {"slope", false},
    {"intercept", false},
    {"amplitude", false},
    {"exponent", false},
    {"offset", false},
    {"azimuth", false},
    {"elevation", false},
    {"z", false},
    {"pointsAtX", false},
    {"pointsAtY", false},
    {"pointsAtZ", false},
    {"limitingConeAngle", false},
    {"preserveAspectRatio", false},
    {"crossorigin", false},
    {"href", false},
    {"xlink:href", false},
};

// Goes over the element's raw attributes a second time, because the scan passes over the listed
// names without storing them. Both spellings of the reference are stored as "href", so the
// conversion asks for one name. An attribute given as empty is kept with an empty text, which lets
// FilterPrimitiveBody::Find tell it from an absent one, for which it returns null.
Status KeepAttributes(AttributeScan& scan, FilterPrimitiveBody& body) {
    for (const auto& attribute : scan.element.attributes) {
        if (IsIgnored(kPrimitiveAttributes, attribute->name)) {
            const std::string_view name =
                attribute->name == "xlink:href" ? std::string_view("href") : attribute->name;
            body.attributes.emplace_back(std::string(name), std::string(Trim(attribute->text())));
        }
    }
    return kOk;
}

// The one attribute list serves twice: as `ignored` it lets the scan accept the names, and in
// KeepAttributes it selects what is stored. A new primitive attribute therefore needs just one
// entry there. No attribute is checked for fitting the particular primitive, and since `own` is
// empty, no number or keyword among them is validated here.
constexpr ElementSpec<FilterPrimitiveBody> kPrimitiveSpec{
    .kind = ElementKind::kFilterPrimitive,
    .core = core::kId | core::kXml | core::kXmlnsXlink | core::kLink | core::kClass | core::kStyle,
    .groups = kAllGroups,
    .own = {},
    .ignored = kPrimitiveAttributes,
    .required = 0,
    .finish = KeepAttributes,
};

// Ties an element name to its type; the same rows decide whether a name is recognised at all and
// which type its record gets.
struct PrimitiveName {
    std::string_view name;
    FilterPrimitiveType type;
};

using T = FilterPrimitiveType;
// Names are compared exactly, letter case included. A new FilterPrimitiveType needs a row here,
// otherwise IsFilterPrimitiveName denies its element. Names have to stay unique, since the lookup
// that sets the type does not stop at the first match.
constexpr PrimitiveName kPrimitiveNames[] = {
    {"feBlend", T::kBlend},
    {"feColorMatrix", T::kColorMatrix},
    {"feComponentTransfer", T::kComponentTransfer},
    {"feComposite", T::kComposite},
    {"feConvolveMatrix", T::kConvolveMatrix},
    {"feDiffuseLighting", T::kDiffuseLighting},
    {"feDisplacementMap", T::kDisplacementMap},
    {"feDropShadow", T::kDropShadow},
    {"feFlood", T::kFlood},
    {"feGaussianBlur", T::kGaussianBlur},
    {"feImage", T::kImage},
    {"feMerge", T::kMerge},
    {"feMorphology", T::kMorphology},
    {"feOffset", T::kOffset},
    {"feSpecularLighting", T::kSpecularLighting},
    {"feTile", T::kTile},
    {"feTurbulence", T::kTurbulence},
    {"feFuncR", T::kFuncR},
    {"feFuncG", T::kFuncG},
    {"feFuncB", T::kFuncB},
    {"feFuncA", T::kFuncA},
    {"feDistantLight", T::kDistantLight},
    {"fePointLight", T::kPointLight},
    {"feSpotLight", T::kSpotLight},
    {"feMergeNode", T::kMergeNode},
};

}  // namespace

// What sets this element apart lies wholly in its spec; the status of the shared parser is passed
// on unchanged.
Status ParseMaskElement(ParseContext& context, const XmlElement& element) {
    return ParseElement(context, element, kMaskSpec);
}

Status ParseFilterElement(ParseContext& context, const XmlElement& element) {
    return ParseElement(context, element, kFilterSpec);
}

// Also true for the elements that live inside primitives, such as feFuncR, fePointLight and
// feMergeNode, so it does not show that a name may stand directly in a filter.
bool IsFilterPrimitiveName(std::string_view name) {
    for (const PrimitiveName& entry : kPrimitiveNames) {
        if (entry.name == name) {
            return true;
        }
    }
    return false;
}

// The spec is shared by all the primitives and cannot carry the type, so it is filled in from the
// element's name once the body exists. A name outside the table would leave the type at kBlend,
// indistinguishable from a real feBlend, so names should pass IsFilterPrimitiveName first.
Status ParseFilterPrimitiveElement(ParseContext& context, const XmlElement& element) {
    const Status status = ParseElement(context, element, kPrimitiveSpec);
    // Relies on elementCount still being the index of the record ParseElement has just worked on,
    // so this has to run before the count moves on.
    const ElementRecord& record = context.elements[static_cast<std::size_t>(context.elementCount)];
    // The status is not consulted; the record itself shows whether there is a body to write to.
    // BodyOf is reached only when the kind matches and bodyIndex is not negative, so a parse that
    // ended before creating the body changes nothing here.
    if (record.kind == ElementKind::kFilterPrimitive && record.bodyIndex >= 0) {
        for (const PrimitiveName& entry : kPrimitiveNames) {
            if (entry.name == element.name) {
                context.BodyOf<FilterPrimitiveBody>(context.elementCount).type = entry.type;
            }
        }
    }
    // The parser's own status goes back to the caller, whether or not a type was set.
    return status;
}

}  // namespace svgf
