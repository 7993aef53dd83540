// The protocol that every element parser follows, driven by a per-element
// table (ElementSpec): which core attributes the element takes, its own
// attributes with their readers, its presentation groups, the names it
// passes over, its required attributes and a final step.
//
// ParseElement<Body>(context, element, rules):
//   1. gives record `elementCount` its kind and a fresh body;
//   2. seeds the body's style record from the parent's (or the defaults);
//   3. offers each attribute, in document order, to the names passed over,
//      the core attributes, the element's own attributes and the
//      presentation groups, each attribute at most once (-774 for a second
//      occurrence, -775 for a name that nothing takes);
//   4. checks the required attributes (-778 for one the element lacks,
//      whatever the scan returned) and runs the element's final step when
//      the scan succeeded.
// A failure is noted in the context's diagnostics. In a tolerant load
// (context.diagnostics.tolerant) each failing attribute is reported and
// passed over instead, and an element that lacks a required attribute, or
// whose final step fails, is kept undrawn (drawFlag 0).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "host/status.h"
#include "svgdoc/css_variables.h"
#include "svgdoc/element_bodies.h"
#include "svgdoc/element_parser_tolerant.h"
#include "svgdoc/entity_expansion.h"
#include "svgdoc/full_names.h"
#include "svgdoc/full_profile_values.h"
#include "svgdoc/parse_context.h"
#include "svgdoc/path_data.h"
#include "svgdoc/presentation_groups.h"
#include "svgdoc/style_properties.h"
#include "svgdoc/transform_box.h"
#include "svgdoc/value_parsers.h"
#include "xml/xml_tree.h"

namespace svgf {

// Core attributes an element takes (bits of ElementSpec::core).
namespace core {
inline constexpr std::uint32_t kId = 1u << 0;
inline constexpr std::uint32_t kXmlBase = 1u << 1;  // only while svgVersion is exactly 1.1
inline constexpr std::uint32_t kXmlLang = 1u << 2;
inline constexpr std::uint32_t kXmlSpace = 1u << 3;
inline constexpr std::uint32_t kXmlnsAny = 1u << 4;    // any "xmlns:" name, ignored
inline constexpr std::uint32_t kXmlnsXlink = 1u << 5;  // xmlns:xlink kept in the link group
inline constexpr std::uint32_t kRequiredFeatures = 1u << 6;
inline constexpr std::uint32_t kRequiredExtensions = 1u << 7;
inline constexpr std::uint32_t kSystemLanguage = 1u << 8;
inline constexpr std::uint32_t kExternalResources = 1u << 9;
inline constexpr std::uint32_t kClass = 1u << 10;
inline constexpr std::uint32_t kStyle = 1u << 11;
inline constexpr std::uint32_t kTransform = 1u << 12;
inline constexpr std::uint32_t kEvents = 1u << 13;  // the ten event attributes, ignored
inline constexpr std::uint32_t kLink = 1u << 14;    // xlink: type show actuate role arcrole title
inline constexpr std::uint32_t kHref = 1u << 15;    // xlink:href

inline constexpr std::uint32_t kConditional =
    kRequiredFeatures | kRequiredExtensions | kSystemLanguage;
inline constexpr std::uint32_t kXml = kXmlBase | kXmlLang | kXmlSpace;
}  // namespace core

// How an attribute name is compared with a table's name.
enum class NameMatch : std::uint8_t {
    kExact,
    kNoCase,
    kPrefixed,  // the part up to ":" exactly, the rest without regard to case
};

bool NameMatches(std::string_view name, std::string_view wanted, NameMatch match);

// A name passed over without a duplicate check: a whole name or a prefix.
struct IgnoredName {
    std::string_view text;
    bool prefix;
};

struct AttributeScan;

template <class Body>
using AttributeReader = Status (*)(AttributeScan&, Body&, std::string_view value);

template <class Body>
struct OwnAttribute {
    std::string_view name;
    NameMatch match;
    AttributeReader<Body> read;
};

template <class Body>
struct ElementSpec {
    ElementKind kind;
    std::uint32_t core;
    PresentationGroups groups;
    std::span<const OwnAttribute<Body>> own;
    std::span<const IgnoredName> ignored;
    // Bits of `own` entries that must be given.
    std::uint32_t required = 0;
    // Runs after a successful scan and the required check; its status is the
    // element's.
    Status (*finish)(AttributeScan&, Body&) = nullptr;
    // Reads xlink:href (core::kHref); the default drops one leading "#".
    AttributeReader<Body> readHref = nullptr;
    // The full profile requires none of `required` (a style element
    // without type is CSS there).
    bool noneRequiredInFull = false;
};

// The state of one element's attribute scan.
struct AttributeScan {
    AttributeScan(ParseContext& c, const AdvXMLParser::XmlElement& e, std::int32_t i)
        : context(c), element(e), index(i) {}

    ParseContext& context;
    const AdvXMLParser::XmlElement& element;
    std::int32_t index;  // the record being parsed
    std::uint64_t coreSeen = 0;
    std::uint32_t ownSeen = 0;
    PresentationMarkers presentation;
    // Set when the last attribute offered failed because nothing takes its
    // name (rather than for its value's unit); messages tell the two apart.
    bool nameUnknown = false;
    // The full profile keeps the style attribute for the cascade, which
    // applies it after the presentation attributes and the style sheets.
    bool styleDeferred = false;
    // The full profile's transform of the style sheets or the style
    // attribute (which overrides the attribute), and transform-origin, as
    // written; applied once the cascade has run.
    std::string styleTransform;
    bool hasStyleTransform = false;
    std::string transformOrigin;
    std::string transformBox;
    // The full profile's presentation attributes whose values use var(),
    // applied once the cascade knows the element's custom properties.
    std::vector<std::pair<std::string, std::string>> variableAttributes;
    // Where the value of the last attribute offered stopped reading, when
    // its reader tells (path data): the tolerant scan keeps what comes
    // before without reading the value again and again; `overLimit` says
    // the value holds more than is allowed, which no prefix mends.
    std::size_t failedAt = std::string_view::npos;
    bool overLimit = false;
    // Set by the tolerant scan: a reader that can keep the part of its value
    // before the first error does so at once; it sets `prefixDecided`, and
    // `prefixKept` when some part reads.
    bool keepPrefix = false;
    bool prefixDecided = false;
    bool prefixKept = false;

    // Clears what the last offer told, before the next attribute.
    void StartOffer() {
        nameUnknown = false;
        failedAt = std::string_view::npos;
        overLimit = false;
        keepPrefix = true;
        prefixDecided = false;
        prefixKept = false;
    }
    // Takes every field of `from` but the references: the scan as it was.
    void ResetTo(const AttributeScan& from) {
        coreSeen = from.coreSeen;
        ownSeen = from.ownSeen;
        presentation = from.presentation;
        nameUnknown = from.nameUnknown;
        styleDeferred = from.styleDeferred;
        styleTransform = from.styleTransform;
        hasStyleTransform = from.hasStyleTransform;
        transformOrigin = from.transformOrigin;
        transformBox = from.transformBox;
        variableAttributes = from.variableAttributes;
        failedAt = from.failedAt;
        overLimit = from.overLimit;
        keepPrefix = from.keepPrefix;
        prefixDecided = from.prefixDecided;
        prefixKept = from.prefixKept;
    }

    bool version10() const { return context.svgVersion == 1.0; }
    bool version11() const { return context.svgVersion == 1.1; }
};

// Reads path data into `path`, noting in `scan` where a failure stopped it.
Status ReadPathDataInto(AttributeScan& scan, std::string_view value, PathData& path);

// Sets duplicate marker `bit`; -774 when it was already set.
template <class Bits>
Status MarkSeen(Bits& seen, int bit) {
    const Bits mask = static_cast<Bits>(Bits{1} << bit);
    if ((seen & mask) != 0) {
        return kDuplicateAttribute;
    }
    seen = static_cast<Bits>(seen | mask);
    return kOk;
}

// A body's style member, whether shared (SharedStyle) or held by value.
struct StyleSlot {
    SharedStyle* shared = nullptr;
    StyleRecord* plain = nullptr;

    explicit operator bool() const { return shared != nullptr || plain != nullptr; }
    // The record to change (a shared one is made the body's own first).
    StyleRecord& Edit() const { return shared != nullptr ? shared->Edit() : *plain; }
};
inline StyleSlot SlotOf(SharedStyle& style) {
    return {&style, nullptr};
}
inline StyleSlot SlotOf(StyleRecord& style) {
    return {nullptr, &style};
}

// Readers shared by the core attributes of every body type. Each returns
// nullopt when the name is not a core attribute that `accepted` allows.
struct CoreSlots {
    std::uint8_t* xmlSpace = nullptr;
    std::uint8_t* xmlLang = nullptr;
    std::uint8_t* externalResourcesRequired = nullptr;
    ConditionalAttributes* conditions = nullptr;
    TransformList* transform = nullptr;
    StyleSlot style;
    RareText* xmlBase = nullptr;
    LinkAttributes* link = nullptr;
    bool hasHref = false;
};

// The full profile's cascade (css_cascade.cpp): the matching rules of the
// document's style sheets, then the style attribute that the scan deferred,
// then the important declarations of both, applied to `slot`.
Status ApplyCascade(AttributeScan& scan, const StyleSlot& slot);

// Keeps a transform or transform-origin declaration of the cascade in the
// scan; false for any other property.
bool TakeTransformDeclaration(AttributeScan& scan, std::string_view name, std::string_view value);

// Whether the cascade keeps a declaration of `name` for the transform
// (transform, transform-origin, transform-box) rather than the style record.
bool IsTransformDeclaration(std::string_view name);

// The full profile's transform from the style (replacing the attribute's)
// placed about transform-origin; a value that does not read is reported and
// passed over.
void FinishTransform(AttributeScan& scan, TransformList& transform,
                     const std::optional<ReferenceBox>& fillBox);

std::optional<Status> OfferCoreAttribute(AttributeScan& scan, const CoreSlots& slots,
                                         std::uint32_t accepted, std::string_view name,
                                         std::string_view value, bool& isHref);

template <class Body>
CoreSlots CoreSlotsOf(Body& body) {
    CoreSlots slots;
    if constexpr (requires { body.xmlSpace; }) {
        slots.xmlSpace = &body.xmlSpace;
    }
    if constexpr (requires { body.xmlLang; }) {
        slots.xmlLang = &body.xmlLang;
    }
    if constexpr (requires { body.externalResourcesRequired; }) {
        slots.externalResourcesRequired = &body.externalResourcesRequired;
    }
    if constexpr (requires { body.conditions; }) {
        slots.conditions = &body.conditions;
    }
    if constexpr (requires { body.transform; }) {
        slots.transform = &body.transform;
    }
    if constexpr (requires { body.style; }) {
        slots.style = SlotOf(body.style);
    }
    if constexpr (requires { body.xmlBase; }) {
        slots.xmlBase = &body.xmlBase;
    }
    if constexpr (requires { body.link; }) {
        slots.link = &body.link;
    }
    if constexpr (requires { body.href; }) {
        slots.hasHref = true;
    }
    return slots;
}

// Seeds `style` from the record's parent, or with the defaults: a shared
// style reads the parent's record until it is changed.
Status SeedStyle(ParseContext& context, std::int32_t index, SharedStyle& style);
Status SeedStyle(ParseContext& context, std::int32_t index, StyleRecord& style);

bool IsIgnored(std::span<const IgnoredName> ignored, std::string_view name);

// An attribute's value as the element reads it: in the full profile with
// its references expanded.
inline std::string AttributeValue(ParseContext& context,
                                  const AdvXMLParser::XmlAttribute& attribute) {
    std::string value = attribute.text();
    if (context.full() && context.mayHoldReferences && value.find('&') != std::string::npos) {
        value = ExpandReferences(context, value);
    }
    return value;
}

// Inlined into the scans: a call per attribute is a measurable part of a
// large drawing's load.
template <class Body>
[[gnu::always_inline]] inline Status OfferAttribute(AttributeScan& scan, Body& body,
                                                    const CoreSlots& slots,
                                                    const ElementSpec<Body>& rules,
                                                    std::string_view name, std::string_view value) {
    if (IsIgnored(rules.ignored, name)) {
        // What the classic profile passes over on some elements (font-size on
        // a circle) is still a presentation attribute to the full profile.
        if constexpr (requires { body.style; }) {
            if (scan.context.full()) {
                if (const auto status = OfferPresentationAttribute(
                        kAllGroups, name, FullProfileValue(name, value), slots.style.Edit(),
                        scan.presentation, scan.context.grammar())) {
                    return *status;
                }
            }
        }
        return kOk;
    }
    bool isHref = false;
    if (const auto status = OfferCoreAttribute(scan, slots, rules.core, name, value, isHref)) {
        return *status;
    }
    if constexpr (requires { body.href; }) {
        if (isHref) {
            return rules.readHref != nullptr ? rules.readHref(scan, body, value)
                                             : ParseHref(value, body.href);
        }
    }
    for (std::size_t i = 0; i < rules.own.size(); ++i) {
        if (NameMatches(name, rules.own[i].name, rules.own[i].match)) {
            if (const Status status = MarkSeen(scan.ownSeen, static_cast<int>(i)); status != kOk) {
                return status;
            }
            return rules.own[i].read(scan, body, value);
        }
    }
    if constexpr (requires { body.style; }) {
        // The full profile takes every presentation attribute on every
        // element with a style, as browsers do (font-size on a rect sizes
        // its em lengths).
        const PresentationGroups groups = scan.context.full() ? kAllGroups : rules.groups;
        if (scan.context.full() && HasVariable(value) &&
            IsStyleProperty(name, scan.context.grammar())) {
            scan.variableAttributes.emplace_back(name, value);
            return kOk;
        }
        if (const auto status = OfferPresentationAttribute(
                groups, name, scan.context.full() ? FullProfileValue(name, value) : value,
                slots.style.Edit(), scan.presentation, scan.context.grammar())) {
            return *status;
        }
    }
    // What browsers take on any element and draws nothing.
    if (scan.context.full() && IsSilentInFullProfile(name)) {
        return kOk;
    }
    scan.nameUnknown = true;
    return kUnknownAttribute;
}

// The first of the `wanted` own attributes that the element has no attribute
// for, or -1. Attributes after a failing one are looked at too: one that is
// present but was not reached is not missing.
template <class Body>
int MissingRequired(const AdvXMLParser::XmlElement& element,
                    std::span<const OwnAttribute<Body>> own, std::uint32_t wanted) {
    for (std::size_t i = 0; i < own.size(); ++i) {
        if ((wanted & (1u << i)) == 0) {
            continue;
        }
        bool present = false;
        for (const auto& attribute : element.attributes) {
            present = present || NameMatches(attribute->name, own[i].name, own[i].match);
        }
        if (!present) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The careful part of the tolerant scan, from attribute `first` on: each
// attribute is offered from a copy of the body and the markers, which a
// failure restores (path data and point lists keeping what comes before
// their first error), and is reported.
template <class Body>
Status ScanTolerantlyFrom(AttributeScan& scan, Body& body, const CoreSlots& slots,
                          const ElementSpec<Body>& rules, std::size_t first) {
    // The duplicate markers as they were at `from`.
    const auto restoreMarkers = [&scan](const AttributeScan& from) {
        scan.coreSeen = from.coreSeen;
        scan.ownSeen = from.ownSeen;
        scan.presentation = from.presentation;
    };
    const auto& attributes = scan.element.attributes;
    for (std::size_t i = first; i < attributes.size(); ++i) {
        const AdvXMLParser::XmlAttribute& attribute = *attributes[i];
        const std::string value = AttributeValue(scan.context, attribute);
        const Body before = body;
        const AttributeScan markers = scan;
        scan.StartOffer();
        const Status status = OfferAttribute(scan, body, slots, rules, attribute.name, value);
        const bool nameUnknown = status == kUnknownAttribute && scan.nameUnknown;
        const std::size_t stoppedAt = scan.failedAt;
        if (status == kNoMemory) {
            return status;
        }
        if (status == kOk) {
            continue;
        }
        const AttributeScan failedMarkers = scan;
        // Data over the limit are refused as the strict load refuses them:
        // every long enough prefix is over it too.
        const bool kept =
            !scan.overLimit &&
            (scan.prefixDecided
                 ? scan.prefixKept
                 : ReadLongestPrefix(
                       attribute.name, value, status, scan.failedAt, [&](std::string_view prefix) {
                           body = before;
                           restoreMarkers(markers);
                           return OfferAttribute(scan, body, slots, rules, attribute.name, prefix);
                       }));
        if (!kept) {
            // Marked as given all the same: a required attribute with a bad
            // value is not also reported missing.
            body = before;
            restoreMarkers(failedMarkers);
        }
        if (nameUnknown && InOtherNamespace(scan.element, attribute.name)) {
            continue;
        }
        Warn(scan.context, status, attribute.name, value, false, nameUnknown, stoppedAt);
    }
    return kOk;
}

// The scan of a tolerant load: every attribute is offered; one that fails is
// reported, and leaves the body and the style as they were before it, except
// that path data and point lists keep what comes before their first error.
// Attributes of other namespaces that the element does not take are passed
// over silently. Only running out of memory ends the scan.
//
// Most elements have no fault: their attributes are offered once, as the
// strict scan offers them, to the fresh body and scan. At the first failure
// `fresh` makes the body as it was before the scan again (a body is
// default-made and seeded with its parent's style: cheaper made again than
// copied up front for every element), the attributes before the failing
// one are offered again without a word (they said what they had to the
// first time), and the careful scan takes over from the failing one. What
// an attribute reports on its first offer waits until it has read, so that
// one that fails does not report twice.
template <class Body, class Fresh>
Status ScanTolerantly(AttributeScan& scan, Body& body, const CoreSlots& slots,
                      const ElementSpec<Body>& rules, Fresh&& fresh) {
    ParseContext& context = scan.context;
    const auto& attributes = scan.element.attributes;
    const std::size_t expanded = context.styleEntities.expandedBytes;
    std::size_t failed = attributes.size();
    {
        HeldDiagnostics held(context.diagnostics);
        for (std::size_t i = 0; i < attributes.size(); ++i) {
            const AdvXMLParser::XmlAttribute& attribute = *attributes[i];
            const std::string value = AttributeValue(context, attribute);
            scan.StartOffer();
            const Status status = OfferAttribute(scan, body, slots, rules, attribute.name, value);
            if (status == kOk) {
                held.Release();
                continue;
            }
            if (status == kNoMemory) {
                return status;
            }
            held.Drop();
            failed = i;
            break;
        }
    }
    if (failed == attributes.size()) {
        return kOk;
    }
    if (const Status status = fresh(); status != kOk) {
        return status;
    }
    scan.ResetTo(AttributeScan(context, scan.element, scan.index));
    context.styleEntities.expandedBytes = expanded;
    {
        const SilencedDiagnostics silent(context.diagnostics);
        for (std::size_t i = 0; i < failed; ++i) {
            const AdvXMLParser::XmlAttribute& attribute = *attributes[i];
            const std::string value = AttributeValue(context, attribute);
            scan.StartOffer();
            if (OfferAttribute(scan, body, slots, rules, attribute.name, value) == kNoMemory) {
                return kNoMemory;
            }
        }
    }
    return ScanTolerantlyFrom(scan, body, slots, rules, failed);
}

// Records the failure of the strict scan at `attribute`; a style attribute
// names its last declaration, the one whose status the attribute returned.
void NoteAttributeFailure(ParseContext& context, Status status, std::string_view name,
                          std::string_view value, bool nameUnknown,
                          std::size_t stoppedAt = std::string_view::npos);

// Parses the element into record context.elementCount.
template <class Body>
Status ParseElement(ParseContext& context, const AdvXMLParser::XmlElement& element,
                    const ElementSpec<Body>& rules) {
    const std::int32_t index = context.elementCount;
    ElementRecord& record = context.elements[static_cast<std::size_t>(index)];
    record.kind = rules.kind;
    record.bodyIndex = context.bodies.Pool<Body>().Add();
    // Bodies never move, so this reference holds while the element is read.
    Body& body = context.bodies.Pool<Body>()[record.bodyIndex];
    Status status = kOk;
    if constexpr (requires { body.style; }) {
        status = SeedStyle(context, index, body.style);
    }
    AttributeScan scan(context, element, index);
    const CoreSlots slots = CoreSlotsOf(body);
    const bool tolerant = context.diagnostics.tolerant;
    if (tolerant && status == kOk) {
        // The body as the lines above make it (the scan starts fresh).
        const auto fresh = [&]() -> Status {
            body = Body{};
            if constexpr (requires { body.style; }) {
                return SeedStyle(context, index, body.style);
            }
            return kOk;
        };
        status = ScanTolerantly(scan, body, slots, rules, fresh);
        if (status == kNoMemory) {
            NoteFailure(context, status);
            return status;
        }
    } else {
        for (const auto& attribute : element.attributes) {
            if (status != kOk) {
                break;
            }
            const std::string value = AttributeValue(scan.context, *attribute);
            status = OfferAttribute(scan, body, slots, rules, attribute->name, value);
            if (status != kOk) [[unlikely]] {
                NoteAttributeFailure(context, status, attribute->name, value, scan.nameUnknown,
                                     scan.failedAt);
            }
        }
    }
    if constexpr (requires { body.style; }) {
        if (context.full() && (scan.styleDeferred || context.styleSheet != nullptr ||
                               !scan.variableAttributes.empty())) {
            if (const Status cascaded = ApplyCascade(scan, slots.style); cascaded != kOk) {
                NoteFailure(context, cascaded);
                return cascaded;
            }
        }
    }
    if constexpr (requires { body.transform; }) {
        if (context.full() && (scan.hasStyleTransform || !scan.transformOrigin.empty())) {
            FinishTransform(scan, body.transform, FillBoxOf(body));
        }
    }
    const std::uint32_t required = context.full() && rules.noneRequiredInFull ? 0 : rules.required;
    if ((scan.ownSeen & required) != required) {
        if (const int missing = MissingRequired(element, rules.own, required & ~scan.ownSeen);
            missing >= 0) {
            // Failing or not, the missing attribute is what the element reports.
            context.diagnostics.failure.status = kOk;
            const std::string_view name = rules.own[static_cast<std::size_t>(missing)].name;
            if (!tolerant) {
                NoteFailure(context, kMissingAttribute, name);
                return kMissingAttribute;
            }
            Warn(context, kMissingAttribute, name, {});
            context.elements[static_cast<std::size_t>(index)].drawFlag = 0;
            return kOk;
        }
    }
    if (status == kOk && rules.finish != nullptr) {
        status = rules.finish(scan, body);
        if (tolerant && status != kOk && status != kNoMemory) {
            Warn(context, status, {}, {});
            context.elements[static_cast<std::size_t>(index)].drawFlag = 0;
            status = kOk;
        }
    }
    return status;
}

// Bit of own attribute `i` for ElementSpec::required.
constexpr std::uint32_t Own(int i) {
    return 1u << i;
}

// Readers of own attributes into a member of the body.
template <class Body, LengthValue Body::*Member>
Status ReadLengthInto(AttributeScan&, Body& body, std::string_view value) {
    return ParseLength(value, body.*Member);
}
template <class Body>
Status IgnoreValue(AttributeScan&, Body&, std::string_view) {
    return kOk;
}

}  // namespace svgf
