// text, tspan, tref, textPath, altGlyph, altGlyphDef, altGlyphItem and
// glyphRef.
#include "svgdoc/element_parser.h"
#include "svgdoc/element_parsers.h"
#include "svgdoc/text_lists.h"
#include "svgdoc/value_parsers.h"

#include <type_traits>

namespace svgf {
namespace {

using std::string_view_literals::operator""sv;

// In these four lists the index of a keyword is the number stored in the body, so
// "spacingAndGlyphs" is kept as 1 and "spacing" as 0. Reordering a list changes the meaning of the
// stored values.
constexpr std::array kLengthAdjustKeywords = {"spacing"sv, "spacingAndGlyphs"sv};
constexpr std::array kMethodKeywords = {"align"sv, "stretch"sv};
constexpr std::array kSpacingKeywords = {"auto"sv, "exact"sv};
constexpr std::array kSideKeywords = {"left"sv, "right"sv};

// Parses into a local index first, so a failed value leaves the field at what it held, 0 in a
// fresh body. The cast to a byte relies on the lists staying short.
Status ReadKeywordInto(std::string_view value, KeywordList keywords, std::uint8_t& out) {
    int index = 0;
    const Status status = ParseKeyword(value, keywords, index);
    if (status == kOk) {
        out = static_cast<std::uint8_t>(index);
    }
    return status;
}

// The bodies using this share no base class that holds lengthAdjust; the template needs only a
// field of that name in each.
template <class Body>
Status ReadLengthAdjust(AttributeScan&, Body& body, std::string_view value) {
    return ReadKeywordInto(value, kLengthAdjustKeywords, body.lengthAdjust);
}

// Member points into TextPositions, so one reader serves the inherited lists of tspan, tref and
// altGlyph. TextBody does not derive from it and has its own readers below.
template <class Body, CoordinateList TextPositions::*Member>
Status ReadCoordinates(AttributeScan&, Body& body, std::string_view value) {
    return ParseCoordinateList(value, body.*Member);
}

template <class Body>
Status ReadRotate(AttributeScan&, Body& body, std::string_view value) {
    return ParseAngleList(value, body.rotate);
}

// A trimmed copy (CopyValue) into a rare text.
Status CopyTrimmedInto(std::string_view value, RareText& out) {
    // The copy goes through a local string, and `out` takes it over only once CopyValue has
    // succeeded, so a failure does not disturb an earlier value.
    std::string copy;
    const Status status = CopyValue(value, true, copy);
    if (status == kOk) {
        out.take(std::move(copy));
    }
    return status;
}

// The element's character data as runs, kept after a successful scan.
template <class Body>
Status KeepContent(AttributeScan& scan, Body& body) {
    // Only TextBody has pathRuns. The test must be made at compile time, since the call below
    // would not compile for TextPathBody.
    if constexpr (std::is_same_v<Body, TextBody>) {
        if (scan.context.full()) {
            body.runs = CollectTextRuns(scan.element, scan.index, scan.context.rootSpaceMode == 1,
                                        nullptr, &body.pathRuns);
            return kOk;
        }
    }
    // Reached by a text of the classic profile and by a textPath of either profile; neither
    // records run counts for textPath children.
    body.runs = CollectTextRuns(scan.element, scan.index, scan.context.rootSpaceMode == 1);
    return kOk;
}

// Shared by text, tspan, tref, textPath and altGlyph. Transform is not part of it, because text
// alone adds that in its spec.
constexpr std::uint32_t kTextCore = core::kId | core::kXml | core::kConditional |
                                    core::kExternalResources | core::kClass | core::kStyle |
                                    core::kEvents;
// Added by the elements whose bodies hold an href and link attributes: tref, textPath, altGlyph
// and glyphRef.
constexpr std::uint32_t kLinkCore = core::kXmlnsXlink | core::kLink | core::kHref;
constexpr PresentationGroups kTextGroups =
    presentation_sets::kTextChild | GroupBit(PresentationGroup::kText);

// text -----------------------------------------------------------------------

// dx, dy and rotate of a text element exist only in version 1.1.
template <CoordinateList TextBody::*Member>
Status ReadTextShift(AttributeScan& scan, TextBody& body, std::string_view value) {
    // For other versions the value is not even parsed, so the list keeps its initial single 0.
    return scan.version11() ? ParseCoordinateList(value, body.*Member) : kUnknownAttribute;
}

// The classic text takes one x and one y; the full profile takes lists, as
// tspans do, the first also being the text's position.
template <LengthValue TextBody::*Single, CoordinateList TextBody::*List>
Status ReadTextPosition(AttributeScan& scan, TextBody& body, std::string_view value) {
    if (!scan.context.full()) {
        return ReadLengthInto<TextBody, Single>(scan, body, value);
    }
    // Parsed into a local list, so a malformed value changes neither the single length nor the
    // list of the body.
    CoordinateList list;
    if (const Status s = ParseCoordinateList(value, list); s != kOk) {
        return s;
    }
    // A list can parse well and still hold nothing; front() below needs at least one entry.
    if (list.empty()) {
        return kMalformedValue;
    }
    // The first value is copied before the list is moved away. With x="10 20 30", x becomes 10 and
    // xList holds all three values; with x="10", xList is not touched. A list stored here
    // therefore has two or more entries and repeats the single value as its first.
    body.*Single = list.front();
    if (list.size() > 1) {
        body.*List = std::move(list);
    }
    return kOk;
}

constexpr OwnAttribute<TextBody> kTextAttributes[] = {
    {"x", NameMatch::kExact, ReadTextPosition<&TextBody::x, &TextBody::xList>},
    {"y", NameMatch::kExact, ReadTextPosition<&TextBody::y, &TextBody::yList>},
    {"dx", NameMatch::kExact, ReadTextShift<&TextBody::dx>},
    {"dy", NameMatch::kExact, ReadTextShift<&TextBody::dy>},
    {"rotate", NameMatch::kExact,
     [](AttributeScan& scan, TextBody& b, std::string_view v) {
         // Same version rule as ReadTextShift, written out here because rotate is a list of angles
         // and does not fit that template's member type.
         return scan.version11() ? ParseAngleList(v, b.rotate) : kUnknownAttribute;
     }},
    {"textLength", NameMatch::kExact, ReadLengthInto<TextBody, &TextBody::textLength>},
    {"lengthAdjust", NameMatch::kNoCase, ReadLengthAdjust<TextBody>},
};

constexpr IgnoredName kTextIgnored[] = {{"enable-background", false}};

// The finish step fills the runs from the character data.
constexpr ElementSpec<TextBody> kTextSpec{
    .kind = ElementKind::kText,
    .core = kTextCore | core::kTransform,
    .groups = kTextGroups,
    .own = kTextAttributes,
    .ignored = kTextIgnored,
    .finish = KeepContent<TextBody>,
};

// tspan, tref ----------------------------------------------------------------

template <class Body>
constexpr OwnAttribute<Body> kSpanAttributes[] = {
    {"x", NameMatch::kExact, ReadCoordinates<Body, &TextPositions::x>},
    {"y", NameMatch::kExact, ReadCoordinates<Body, &TextPositions::y>},
    {"dx", NameMatch::kExact, ReadCoordinates<Body, &TextPositions::dx>},
    {"dy", NameMatch::kExact, ReadCoordinates<Body, &TextPositions::dy>},
    {"rotate", NameMatch::kExact, ReadRotate<Body>},
    {"textLength", NameMatch::kExact, ReadLengthInto<Body, &Body::textLength>},
    {"lengthAdjust", NameMatch::kNoCase, ReadLengthAdjust<Body>},
};

// There is no finish step: KeepContent assigns body.runs, a member that TSpanBody does not have.
constexpr ElementSpec<TSpanBody> kTSpanSpec{
    .kind = ElementKind::kTspan,
    .core = kTextCore,
    .groups = presentation_sets::kTextChild,
    .own = kSpanAttributes<TSpanBody>,
    .ignored = {},
};

// Takes the same attribute names as tspan through its own instance of kSpanAttributes, as the
// readers are typed by body. Only the link attributes are added, and again no content is kept.
constexpr ElementSpec<TRefBody> kTRefSpec{
    .kind = ElementKind::kTref,
    .core = kTextCore | kLinkCore,
    .groups = presentation_sets::kTextChild,
    .own = kSpanAttributes<TRefBody>,
    .ignored = {},
};

// textPath -------------------------------------------------------------------

constexpr OwnAttribute<TextPathBody> kTextPathAttributes[] = {
    {"startOffset", NameMatch::kExact, ReadLengthInto<TextPathBody, &TextPathBody::startOffset>},
    {"textLength", NameMatch::kExact, ReadLengthInto<TextPathBody, &TextPathBody::textLength>},
    {"lengthAdjust", NameMatch::kNoCase, ReadLengthAdjust<TextPathBody>},
    {"method", NameMatch::kNoCase,
     [](AttributeScan&, TextPathBody& b, std::string_view v) {
         return ReadKeywordInto(v, kMethodKeywords, b.method);
     }},
    {"spacing", NameMatch::kNoCase,
     [](AttributeScan&, TextPathBody& b, std::string_view v) {
         return ReadKeywordInto(v, kSpacingKeywords, b.spacing);
     }},
    // Known to the full profile only: to the classic one they are unknown.
    {"side", NameMatch::kExact,
     [](AttributeScan& s, TextPathBody& b, std::string_view v) {
         // The classic profile refuses the attribute before looking at its value, so side stays 0.
         // Setting nameUnknown as well as returning the status marks the name itself, not the
         // value, as the unknown part.
         if (!s.context.full()) {
             s.nameUnknown = true;
             return kUnknownAttribute;
         }
         return ReadKeywordInto(v, kSideKeywords, b.side);
     }},
    {"path", NameMatch::kExact,
     [](AttributeScan& s, TextPathBody& b, std::string_view v) {
         // Same refusal as for side, so in the classic profile the path data stays empty and is
         // never parsed.
         if (!s.context.full()) {
             s.nameUnknown = true;
             return kUnknownAttribute;
         }
         return ReadPathDataInto(s, v, b.path);
     }},
};

// Unlike tspan, a textPath keeps its own runs, which is why it has a finish step. It has no
// transform.
constexpr ElementSpec<TextPathBody> kTextPathSpec{
    .kind = ElementKind::kTextPath,
    .core = kTextCore | kLinkCore,
    .groups = presentation_sets::kTextChild,
    .own = kTextPathAttributes,
    .ignored = {},
    .finish = KeepContent<TextPathBody>,
};

// altGlyph -------------------------------------------------------------------

constexpr OwnAttribute<AltGlyphBody> kAltGlyphAttributes[] = {
    {"x", NameMatch::kExact, ReadCoordinates<AltGlyphBody, &TextPositions::x>},
    {"y", NameMatch::kExact, ReadCoordinates<AltGlyphBody, &TextPositions::y>},
    {"dx", NameMatch::kExact, ReadCoordinates<AltGlyphBody, &TextPositions::dx>},
    {"dy", NameMatch::kExact, ReadCoordinates<AltGlyphBody, &TextPositions::dy>},
    {"rotate", NameMatch::kExact, ReadRotate<AltGlyphBody>},
    {"glyphRef", NameMatch::kNoCase,
     [](AttributeScan&, AltGlyphBody& b, std::string_view v) {
         return CopyTrimmedInto(v, b.glyphRef);
     }},
    {"format", NameMatch::kNoCase,
     [](AttributeScan&, AltGlyphBody& b, std::string_view v) {
         return CopyTrimmedInto(v, b.format);
     }},
};

// altGlyph cannot use kSpanAttributes, since its body has neither textLength nor lengthAdjust; its
// own table leaves them out and adds glyphRef and format.
constexpr ElementSpec<AltGlyphBody> kAltGlyphSpec{
    .kind = ElementKind::kAltGlyph,
    .core = kTextCore | kLinkCore,
    .groups = presentation_sets::kTextChild,
    .own = kAltGlyphAttributes,
    .ignored = {},
};

// altGlyphDef, altGlyphItem --------------------------------------------------

constexpr ElementSpec<AltGlyphDefBody> kAltGlyphDefSpec{
    .kind = ElementKind::kAltGlyphDef,
    .core = core::kId | core::kXmlBase,
    .groups = kNoGroups,
    .own = {},
    .ignored = {},
};

// Uses the body type of altGlyphDef; the two specs differ in kind alone, so a change to that body
// affects both elements.
constexpr ElementSpec<AltGlyphDefBody> kAltGlyphItemSpec{
    .kind = ElementKind::kAltGlyphItem,
    .core = core::kId | core::kXmlBase,
    .groups = kNoGroups,
    .own = {},
    .ignored = {},
};

// glyphRef -------------------------------------------------------------------

template <double GlyphRefBody::*Member>
Status ReadPlainNumber(AttributeScan&, GlyphRefBody& body, std::string_view value) {
    // The text is checked before it is converted, so DecimalToDouble sees only accepted numbers
    // and a failure leaves the member at its earlier value, 0 in a fresh body.
    const Status status = CheckNumber(value);
    if (status == kOk) {
        body.*Member = DecimalToDouble(value);
    }
    return status;
}

// Here x and y are single lengths and dx and dy single plain numbers, so the list readers of the
// other text elements do not apply.
constexpr OwnAttribute<GlyphRefBody> kGlyphRefAttributes[] = {
    {"glyphRef", NameMatch::kNoCase,
     [](AttributeScan&, GlyphRefBody& b, std::string_view v) {
         return CopyTrimmedInto(v, b.glyphRef);
     }},
    {"format", NameMatch::kNoCase,
     [](AttributeScan&, GlyphRefBody& b, std::string_view v) {
         return CopyTrimmedInto(v, b.format);
     }},
    {"x", NameMatch::kExact, ReadLengthInto<GlyphRefBody, &GlyphRefBody::x>},
    {"y", NameMatch::kExact, ReadLengthInto<GlyphRefBody, &GlyphRefBody::y>},
    {"dx", NameMatch::kExact, ReadPlainNumber<&GlyphRefBody::dx>},
    {"dy", NameMatch::kExact, ReadPlainNumber<&GlyphRefBody::dy>},
};

// Built from single core flags and not from kTextCore, because GlyphRefBody has no fields for
// conditions, xml:space, xml:lang or externalResourcesRequired.
constexpr ElementSpec<GlyphRefBody> kGlyphRefSpec{
    .kind = ElementKind::kGlyphRef,
    .core = core::kId | core::kXmlBase | kLinkCore | core::kClass | core::kStyle,
    .groups = presentation_sets::kGlyphRef,
    .own = kGlyphRefAttributes,
    .ignored = {},
};

}  // namespace

// This and the entry points below differ only in the spec they pass; its type selects the body
// that ParseElement works with. A new attribute therefore belongs in a table above, not here.
Status ParseTextElement(ParseContext& context, const XmlElement& element) {
    return ParseElement(context, element, kTextSpec);
}
Status ParseTSpanElement(ParseContext& context, const XmlElement& element) {
    return ParseElement(context, element, kTSpanSpec);
}
Status ParseTRefElement(ParseContext& context, const XmlElement& element) {
    return ParseElement(context, element, kTRefSpec);
}
Status ParseTextPathElement(ParseContext& context, const XmlElement& element) {
    return ParseElement(context, element, kTextPathSpec);
}
Status ParseAltGlyphElement(ParseContext& context, const XmlElement& element) {
    return ParseElement(context, element, kAltGlyphSpec);
}
Status ParseAltGlyphDefElement(ParseContext& context, const XmlElement& element) {
    return ParseElement(context, element, kAltGlyphDefSpec);
}
Status ParseAltGlyphItemElement(ParseContext& context, const XmlElement& element) {
    return ParseElement(context, element, kAltGlyphItemSpec);
}
Status ParseGlyphRefElement(ParseContext& context, const XmlElement& element) {
    return ParseElement(context, element, kGlyphRefSpec);
}

}  // namespace svgf
