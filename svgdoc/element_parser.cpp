/*
 * Does the part of element parsing that does not depend on the body type: it matches names, reads
 * the core attributes through a table, seeds styles and settles transforms. OfferCoreAttribute
 * narrows the table by name length, checks that the element admits the entry, marks it seen and
 * runs its reader on the body's slots. In the full profile the style attribute and
 * transform-origin are only noted in the AttributeScan during the scan. The cascade may then add
 * transform declarations to the same scan, so FinishTransform has to come last.
 */
#include "svgdoc/element_parser.h"

#include <array>
#include <bit>
#include <cstdint>

#include "base/ascii.h"
#include "svgdoc/conditional_attributes.h"
#include "svgdoc/css_values.h"
#include "svgdoc/parse_context.h"
#include "svgdoc/stylesheet_attribute.h"
#include "svgdoc/transform_list.h"
#include "svgdoc/value_parsers.h"

namespace svgf {

// Only kMissing copies the failure details into the scan; after any other status those fields stay
// as they were.
Status ReadPathDataInto(AttributeScan& scan, std::string_view value, PathData& path) {
    PathDataFailure failure;
    const Status status = ReadPathData(value, path, kMaxPathDataPoints, &failure, scan.keepPrefix);
    if (status == kMissing) {
        scan.failedAt = failure.offset;
        scan.overLimit = failure.overLimit;
        // With keepPrefix set, ReadPathData itself keeps what comes before the error. The tolerant
        // scan then takes prefixKept as the answer and does not read shorter and shorter prefixes;
        // keptUpTo at npos means that nothing was kept.
        scan.prefixDecided = scan.keepPrefix;
        scan.prefixKept = failure.keptUpTo != std::string_view::npos;
    }
    return status;
}
namespace {

using std::string_view_literals::operator""sv;

// The position in a list is the number stored in the record, so "preserve" is stored as 1.
// Reordering a list changes the stored values and breaks the tests in ReadLinkType and
// ReadLinkShow.
constexpr std::array kXmlSpaceKeywords = {"default"sv, "preserve"sv};
constexpr std::array kXmlLangKeywords = {"en"sv, "en-GB"sv, "en-US"sv};
constexpr std::array kBooleanKeywords = {"FALSE"sv, "TRUE"sv};
constexpr std::array kLinkTypeKeywords = {"simple"sv, "extended"sv, "locator"sv, "arc"sv};
constexpr std::array kLinkShowKeywords = {"embed"sv, "other"sv};
constexpr std::array kLinkActuateKeywords = {"onRequest"sv, "onLoad"sv};

// `out` is written only on kOk, so a value that is no keyword leaves the earlier number in place.
Status ReadKeyword(std::string_view value, KeywordList keywords, std::uint8_t& out) {
    int index = 0;
    const Status status = ParseKeyword(value, keywords, index);
    if (status == kOk) {
        out = static_cast<std::uint8_t>(index);
    }
    return status;
}

// Version 1.1 takes "simple" (0) alone: "arc" reads as 3 and then gives kMalformedValue. The
// number is already stored by then; undoing it is left to the caller.
Status ReadLinkType(AttributeScan& scan, const CoreSlots& slots, std::string_view value) {
    const Status status = ReadKeyword(value, kLinkTypeKeywords, slots.link->type);
    return status == kOk && slots.link->type != 0 && scan.version11() ? kMalformedValue : status;
}

// Version 1.0 refuses "other" (1) and version 1.1 refuses "embed" (0); under any other version
// both pass.
Status ReadLinkShow(AttributeScan& scan, const CoreSlots& slots, std::string_view value) {
    const Status status = ReadKeyword(value, kLinkShowKeywords, slots.link->show);
    const std::uint8_t show = slots.link->show;
    if (status == kOk && ((show == 1 && scan.version10()) || (show == 0 && scan.version11()))) {
        return kMalformedValue;
    }
    return status;
}

// The name still gets its duplicate marker before this runs, so a second onclick is refused
// although the value goes nowhere.
Status Ignore(AttributeScan&, const CoreSlots&, std::string_view) {
    return kOk;
}

// CopyValue (trimmed; -776 for an empty value) into a rare text.
Status CopyTrimmed(std::string_view value, RareText& out) {
    // A local copy is filled first, so a failure leaves `out` as it was.
    std::string copy;
    const Status status = CopyValue(value, true, copy);
    if (status == kOk) {
        out.take(std::move(copy));
    }
    return status;
}

// One core attribute: its name, which bit of ElementSpec::core admits it,
// whether the body has where to keep it, and its reader. Its position in the
// table is its duplicate marker.
struct CoreEntry {
    std::string_view name;
    NameMatch match;
    std::uint32_t bit;
    // Tested before the reader runs, so a reader may use the slot it names without a null check.
    bool (*hasSlot)(const CoreSlots&);
    // Null for the two href names: the offer then sets isHref and the caller reads the value.
    Status (*read)(AttributeScan&, const CoreSlots&, std::string_view);
    // Under any other version the name is left to the element's own attributes.
    bool onlyVersion11 = false;
    bool onlyFull = false;  // a name only the full profile knows
};

// For entries whose readers use no slot, or test it themselves as requiredExtensions does.
bool Always(const CoreSlots&) {
    return true;
}

// The lambda captures nothing, so it converts to the plain function pointer that hasSlot needs in
// a constexpr table.
#define SVGF_SLOT(field) [](const CoreSlots& s) { return s.field != nullptr; }

// An entry's position is its bit in both coreSeen and kCoreByLength. xlink:href and href are
// separate entries, so an element that gives both passes the duplicate check; the same holds for
// xml:lang and lang.
constexpr CoreEntry kCoreEntries[] = {
    {"id", NameMatch::kNoCase, core::kId, Always,
     [](AttributeScan& scan, const CoreSlots&, std::string_view v) {
         return RegisterId(scan.context, v);
     }},
    // A base URI is kept as written (trimmed): a plain URI, not a reference
    // text closed by ")".
    {"xml:base", NameMatch::kPrefixed, core::kXmlBase, SVGF_SLOT(xmlBase),
     [](AttributeScan&, const CoreSlots& s, std::string_view v) {
         return CopyTrimmed(v, *s.xmlBase);
     },
     true},
    // The full profile keeps any language for the text shaper; the record
    // keeps the keyword where the value is one.
    {"xml:lang", NameMatch::kPrefixed, core::kXmlLang, SVGF_SLOT(xmlLang),
     [](AttributeScan& scan, const CoreSlots& s, std::string_view v) {
         if (scan.context.full()) {
             // The keyword's status is dropped on purpose: a language outside the short list is
             // still kept in elementLanguages, while xmlLang holds its previous number.
             scan.context.elementLanguages.Set(scan.index, v, true);
             static_cast<void>(ReadKeyword(v, kXmlLangKeywords, *s.xmlLang));
             return kOk;
         }
         return ReadKeyword(v, kXmlLangKeywords, *s.xmlLang);
     }},
    // SVG 2's lang, which xml:lang overrides.
    {"lang", NameMatch::kExact, core::kXmlLang, Always,
     [](AttributeScan& scan, const CoreSlots&, std::string_view v) {
         // Writes to the context under the record's index and not to the body, so it needs no
         // slot.
         scan.context.elementLanguages.Set(scan.index, v, false);
         return kOk;
     },
     false, true},
    {"xml:space", NameMatch::kPrefixed, core::kXmlSpace, SVGF_SLOT(xmlSpace),
     [](AttributeScan&, const CoreSlots& s, std::string_view v) {
         return ReadKeyword(v, kXmlSpaceKeywords, *s.xmlSpace);
     }},
    // The full profile passes every feature list, as browsers do.
    {"requiredFeatures", NameMatch::kNoCase, core::kRequiredFeatures, SVGF_SLOT(conditions),
     [](AttributeScan& scan, const CoreSlots& s, std::string_view v) {
         return scan.context.full() ? kOk : ParseFeatureList(v, s.conditions->features);
     }},
    // Kept only by the full profile, where any extension named fails.
    {"requiredExtensions", NameMatch::kNoCase, core::kRequiredExtensions, Always,
     [](AttributeScan& scan, const CoreSlots& s, std::string_view v) {
         // Outside the full profile, or on a body without conditions, the value is accepted and
         // forgotten.
         if (scan.context.full() && s.conditions != nullptr) {
             s.conditions->extensions.take(std::string(Trim(v)));
         }
         return kOk;
     }},
    {"systemLanguage", NameMatch::kNoCase, core::kSystemLanguage, SVGF_SLOT(conditions),
     [](AttributeScan&, const CoreSlots& s, std::string_view v) {
         return ParseLanguageList(v, s.conditions->systemLanguage);
     }},
    {"externalResourcesRequired", NameMatch::kNoCase, core::kExternalResources,
     SVGF_SLOT(externalResourcesRequired),
     [](AttributeScan&, const CoreSlots& s, std::string_view v) {
         return ReadKeyword(v, kBooleanKeywords, *s.externalResourcesRequired);
     }},
    {"class", NameMatch::kExact, core::kClass, Always,
     [](AttributeScan& scan, const CoreSlots&, std::string_view v) {
         return RegisterClasses(scan.context, v);
     }},
    {"style", NameMatch::kExact, core::kStyle,
     [](const CoreSlots& s) { return static_cast<bool>(s.style); },
     [](AttributeScan& scan, const CoreSlots& s, std::string_view v) {
         if (scan.context.full()) {
             // Nothing is read yet: ParseElement sees this flag after the scan and runs the
             // cascade. The other profile writes the declarations into the style record at once,
             // in the attribute's turn.
             scan.styleDeferred = true;
             return kOk;
         }
         return ReadStyleAttribute(scan.context, v, s.style.Edit());
     }},
    // The full profile refuses what does not read, units too
    // ("rotate(45deg)" is CSS, for style sheets), as browsers do.
    {"transform", NameMatch::kExact, core::kTransform, SVGF_SLOT(transform),
     [](AttributeScan& scan, const CoreSlots& s, std::string_view v) {
         return scan.context.full() ? ParseCssTransform(v, *s.transform, true)
                                    : ParseTransformList(v, *s.transform);
     }},
    {"transform-origin", NameMatch::kExact, core::kTransform, SVGF_SLOT(transform),
     [](AttributeScan& scan, const CoreSlots&, std::string_view v) {
         // Kept as text because percentages need a reference box, and the attributes that give the
         // element's own box may still follow. FinishTransform resolves it.
         scan.transformOrigin.assign(Trim(v));
         return kOk;
     },
     false, true},
    {"xmlns:xlink", NameMatch::kExact, core::kXmlnsXlink, SVGF_SLOT(link),
     [](AttributeScan&, const CoreSlots& s, std::string_view v) {
         s.link->xlinkNamespace.assign(Trim(v));
         return kOk;
     }},
    {"xlink:type", NameMatch::kPrefixed, core::kLink, SVGF_SLOT(link), ReadLinkType},
    {"xlink:show", NameMatch::kPrefixed, core::kLink, SVGF_SLOT(link), ReadLinkShow},
    {"xlink:actuate", NameMatch::kPrefixed, core::kLink, SVGF_SLOT(link),
     [](AttributeScan&, const CoreSlots& s, std::string_view v) {
         return ReadKeyword(v, kLinkActuateKeywords, s.link->actuate);
     }},
    // Role and arcrole are URIs, kept as written (trimmed).
    {"xlink:role", NameMatch::kPrefixed, core::kLink, SVGF_SLOT(link),
     [](AttributeScan&, const CoreSlots& s, std::string_view v) {
         return CopyTrimmed(v, s.link->role);
     }},
    {"xlink:arcrole", NameMatch::kPrefixed, core::kLink, SVGF_SLOT(link),
     [](AttributeScan&, const CoreSlots& s, std::string_view v) {
         return CopyTrimmed(v, s.link->arcrole);
     }},
    {"xlink:title", NameMatch::kPrefixed, core::kLink, SVGF_SLOT(link),
     [](AttributeScan&, const CoreSlots& s, std::string_view v) {
         s.link->title.assign(Trim(v));
         return kOk;
     }},
    // Read by the element (ElementSpec::readHref) once marked here.
    {"xlink:href", NameMatch::kPrefixed, core::kHref, [](const CoreSlots& s) { return s.hasHref; },
     nullptr},
    // SVG 2's href without the XLink namespace.
    {"href", NameMatch::kExact, core::kHref, [](const CoreSlots& s) { return s.hasHref; }, nullptr,
     false, true},
    {"onfocusin", NameMatch::kExact, core::kEvents, Always, Ignore},
    {"onfocusout", NameMatch::kExact, core::kEvents, Always, Ignore},
    {"onactivate", NameMatch::kExact, core::kEvents, Always, Ignore},
    {"onclick", NameMatch::kExact, core::kEvents, Always, Ignore},
    {"onmousedown", NameMatch::kExact, core::kEvents, Always, Ignore},
    {"onmouseup", NameMatch::kExact, core::kEvents, Always, Ignore},
    {"onmouseover", NameMatch::kExact, core::kEvents, Always, Ignore},
    {"onmousemove", NameMatch::kExact, core::kEvents, Always, Ignore},
    {"onmouseout", NameMatch::kExact, core::kEvents, Always, Ignore},
    {"onload", NameMatch::kExact, core::kEvents, Always, Ignore},
};

#undef SVGF_SLOT

// Both masks are 64 bits wide, and shifting by 64 or more would be undefined.
static_assert(std::size(kCoreEntries) <= 64, "one duplicate marker bit per core attribute");

// The core entries of each name length, one bit each in table order: every
// attribute of every element is offered here first, and most (x, fill, d ...)
// have no entry of their length at all.
constexpr std::size_t kLongestCoreName = 31;
// Built at compile time: "id" sets bit 0 of element 2, while "lang" and "href" both set bits in
// element 4. A core name longer than kLongestCoreName would index past the array and fail to
// compile, so the constant has to grow with the table.
constexpr std::array<std::uint64_t, kLongestCoreName + 1> kCoreByLength = [] {
    std::array<std::uint64_t, kLongestCoreName + 1> byLength{};
    for (std::size_t i = 0; i < std::size(kCoreEntries); ++i) {
        byLength[kCoreEntries[i].name.size()] |= std::uint64_t{1} << i;
    }
    return byLength;
}();

}  // namespace

// Has to list the same names as TakeTransformDeclaration, which stores them.
bool IsTransformDeclaration(std::string_view name) {
    return EqualsNoCase(name, "transform") || EqualsNoCase(name, "transform-origin") ||
           EqualsNoCase(name, "transform-box");
}

// Each call overwrites the text before it, so the last declaration offered wins. A
// transform-origin from the cascade also replaces the one the attribute left in the same field.
bool TakeTransformDeclaration(AttributeScan& scan, std::string_view name, std::string_view value) {
    if (EqualsNoCase(name, "transform")) {
        scan.styleTransform.assign(value);
        // A flag beside the text, so that an empty value still counts as given and reaches
        // ParseCssTransform.
        scan.hasStyleTransform = true;
        return true;
    }
    if (EqualsNoCase(name, "transform-origin")) {
        scan.transformOrigin.assign(Trim(value));
        return true;
    }
    // Which box transform-origin refers to.
    if (EqualsNoCase(name, "transform-box")) {
        scan.transformBox.assign(Trim(value));
        return true;
    }
    return false;
}

// Starts at the parent, so an svg element is measured against the viewport around it and not its
// own. The nearest svg ancestor decides alone: if neither its viewBox nor its plain width and
// height give a size, the answer is nullopt and outer ones are not asked.
std::optional<ReferenceBox> NearestViewBox(const ParseContext& context, std::int32_t index) {
    std::int32_t at = index;
    while (at >= 0 && static_cast<std::size_t>(at) < context.elements.size()) {
        at = context.elements[static_cast<std::size_t>(at)].parentIndex;
        if (const SvgBody* svg = context.FindBody<SvgBody>(at)) {
            if (svg->viewBox.width > 0 && svg->viewBox.height > 0) {
                // The viewBox's own corner is left out: "50 50 200 100" gives the box 0 0 200 100,
                // whose middle is (100, 50).
                return ReferenceBox{0, 0, svg->viewBox.width, svg->viewBox.height};
            }
            const auto w = box_detail::Plain(svg->width), h = box_detail::Plain(svg->height);
            if (w && h) {
                return ReferenceBox{0, 0, *w, *h};
            }
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// The order matters: the style's transform first takes the place of the attribute's, then the
// origin is applied to whichever list results. An origin applied earlier would be lost with the
// replaced list.
void FinishTransform(AttributeScan& scan, TransformList& transform,
                     const std::optional<ReferenceBox>& fillBox) {
    if (scan.hasStyleTransform) {
        // Called without the flag that the attribute's reader passes, since units as in
        // rotate(45deg) belong to style sheets.
        if (const Status s = ParseCssTransform(scan.styleTransform, transform); s != kOk) {
            Warn(scan.context, s, "transform", scan.styleTransform, true, false);
        }
    }
    if (!scan.transformOrigin.empty()) {
        OriginComponent x;
        OriginComponent y;
        // Read even when the list is empty, so that a bad origin is still reported; with no
        // transform there is nothing to place about it.
        if (const Status s = ParseTransformOrigin(scan.transformOrigin, x, y); s != kOk) {
            Warn(scan.context, s, "transform-origin", scan.transformOrigin, false, false);
        } else if (!transform.empty()) {
            // The reference box: the element's own geometry for the fill and
            // stroke boxes (its stroke not measured), else the nearest
            // viewport's, from the user space's origin. Shares of a box the
            // document's numbers do not give are taken of nothing.
            const std::string_view kind = scan.transformBox;
            // Any other kind, an empty one included, falls to the nearest viewport.
            const bool own = EqualsNoCase(kind, "fill-box") || EqualsNoCase(kind, "stroke-box") ||
                             EqualsNoCase(kind, "content-box") || EqualsNoCase(kind, "border-box");
            const std::optional<ReferenceBox> box =
                own ? fillBox : NearestViewBox(scan.context, scan.index);
            // With a zero box, "50% 10px" gives (0, 10): the share vanishes and the length stays.
            const ReferenceBox b = box.value_or(ReferenceBox{0, 0, 0, 0});
            // A share is a fraction of the box's side and a length is added as it stands, both
            // from the box's corner. For the box 10 20 100 50, "50% 5px" gives x = 10 + 0.5 * 100
            // = 60 and y = 20 + 5 = 25.
            AboutOrigin(transform, b[0] + (x.share ? x.value * b[2] : x.value),
                        b[1] + (y.share ? y.value * b[3] : y.value));
        }
    }
}

bool NameMatches(std::string_view name, std::string_view wanted, NameMatch match) {
    switch (match) {
        case NameMatch::kExact:
            return name == wanted;
        case NameMatch::kNoCase:
            return EqualsNoCase(name, wanted);
        case NameMatch::kPrefixed: {
            // The prefix includes its colon: against "xlink:href", "xlink:HREF" matches and
            // "XLINK:href" does not. Without a colon in `wanted`, npos + 1 wraps to 0, the prefix
            // is empty and the whole name is compared without regard to case.
            const std::size_t colon = wanted.find(':');
            const std::string_view prefix = wanted.substr(0, colon + 1);
            return name.starts_with(prefix) &&
                   EqualsNoCase(name.substr(prefix.size()), wanted.substr(prefix.size()));
        }
    }
    return false;
}

// Compares with regard to case. OfferAttribute asks this before anything else, so a name listed
// here never reaches the core or own attributes of that element.
bool IsIgnored(std::span<const IgnoredName> ignored, std::string_view name) {
    for (const IgnoredName& entry : ignored) {
        if (entry.prefix ? name.starts_with(entry.text) : name == entry.text) {
            return true;
        }
    }
    return false;
}

// Prefers sharing the parent's record, then copying one held by value, then the defaults. The
// record's parentIndex must be set before this is called.
Status SeedStyle(ParseContext& context, std::int32_t index, SharedStyle& style) {
    const std::int32_t parent = context.elements[static_cast<std::size_t>(index)].parentIndex;
    if (const SharedStyle* shared = ParentSharedStyle(context, parent)) {
        style.ShareFrom(*shared);
    } else if (const StyleRecord* parentStyle = ParentStyle(context, parent)) {
        style.CopyFrom(*parentStyle);
    } else {
        style = SharedStyle{};
        // Browsers start from the medium font size, 16 pixels.
        if (context.full()) {
            style.Edit().fontSize = LengthValue{16, LengthUnit::kPx, false};
        }
    }
    return kOk;
}

// For bodies that hold the record by value, which can only copy.
Status SeedStyle(ParseContext& context, std::int32_t index, StyleRecord& style) {
    const std::int32_t parent = context.elements[static_cast<std::size_t>(index)].parentIndex;
    if (const StyleRecord* parentStyle = ParentStyle(context, parent)) {
        const Status status = CopyStyle(*parentStyle, style);
        // What the parent keeps in `own` does not pass to the child, so it is dropped from the
        // copy.
        style.own.reset();
        return status;
    }
    return InitStyle(style);
}

// A returned status settles the attribute. With nullopt, isHref tells the caller to read the value
// as a link; otherwise the caller goes on to the element's own attributes. isHref is never cleared
// here, so it must come in false.
std::optional<Status> OfferCoreAttribute(AttributeScan& scan, const CoreSlots& slots,
                                         std::uint32_t accepted, std::string_view name,
                                         std::string_view value, bool& isHref) {
    // Every way of matching takes a name of the entry's length.
    std::uint64_t candidates = name.size() <= kLongestCoreName ? kCoreByLength[name.size()] : 0;
    // Each turn clears the lowest set bit, so entries are tried in table order: bits 1100 give
    // index 2, then 3. An empty name has no candidates, so name[0] below exists.
    for (; candidates != 0; candidates &= candidates - 1) {
        const auto i = static_cast<std::size_t>(std::countr_zero(candidates));
        const CoreEntry& entry = kCoreEntries[i];
        // Every match agrees on the first letter, case aside (a prefix is
        // matched exactly): "cx" is told from "id" here.
        if (AsciiLower(name[0]) != AsciiLower(entry.name[0]) ||
            !NameMatches(name, entry.name, entry.match)) {
            continue;
        }
        // Not admitted here: the element's own attributes may still take it.
        if ((accepted & entry.bit) == 0 || !entry.hasSlot(slots) ||
            (entry.onlyVersion11 && !scan.version11()) ||
            (entry.onlyFull && !scan.context.full())) {
            // No other entry could match the same name, so the search ends. The xmlns: test below
            // still runs, which lets xmlns:xlink pass on a body without a link slot if the element
            // accepts kXmlnsAny.
            break;
        }
        // Marked after the admission test, so a name left to the element does not use up a core
        // marker, and before the read, so a repeat is refused even when the first value failed.
        if (const Status s = MarkSeen(scan.coreSeen, static_cast<int>(i)); s != kOk) {
            return s;
        }
        if (entry.read == nullptr) {
            isHref = true;
            return std::nullopt;
        }
        return entry.read(scan, slots, value);
    }
    // Other namespace declarations, where the element ignores them.
    if (name.starts_with("xmlns:") && (accepted & core::kXmlnsAny) != 0) {
        // These have no marker, so repeats are not noticed here.
        return kOk;
    }
    return std::nullopt;
}

}  // namespace svgf
