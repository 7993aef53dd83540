// font, glyph, missing-glyph, hkern, vkern, font-face, font-face-src,
// font-face-uri, font-face-format, font-face-name and definition-src.
#include "svgdoc/element_parser.h"
#include "svgdoc/element_parsers.h"
#include "svgdoc/font_bodies.h"
#include "svgdoc/path_data.h"
#include "svgdoc/style_keywords.h"
#include "svgdoc/value_parsers.h"
#include "svgdoc/value_split.h"

namespace svgf {
namespace {

// The order counts: ReadKeywordInto stores the index ParseKeyword reports for the matched word, so
// reordering a list changes the stored values.
constexpr std::array kArabicFormKeywords = {"initial"sv, "medial"sv, "terminal"sv, "isolated"sv};
constexpr std::array kOrientationKeywords = {"h"sv, "v"sv};

// Parses into a local int and writes `out` only on success, so a refused keyword leaves the field
// as it was. The index is narrowed to 8 bits, which bounds how long a keyword list may be.
Status ReadKeywordInto(std::string_view value, KeywordList keywords, std::uint8_t& out) {
    int index = 0;
    const Status status = ParseKeyword(value, keywords, index);
    if (status == kOk) {
        out = static_cast<std::uint8_t>(index);
    }
    return status;
}

// A plain number (-776 for anything else).
Status ReadNumber(std::string_view value, double& out) {
    // The text is checked first and converted only when it passed. On failure `out` is untouched,
    // so a font's horizAdvX, for example, stays at 1.0.
    const Status status = CheckNumber(value);
    if (status == kOk) {
        out = DecimalToDouble(value);
    }
    return status;
}

// The field is a template argument, so each instantiation is a plain function with the signature
// the attribute tables need, and no reader has to be written per field. The scan goes unused
// because a plain number needs nothing but its own text.
template <class Body, double Body::*Member>
Status ReadNumberInto(AttributeScan&, Body& body, std::string_view value) {
    return ReadNumber(value, body.*Member);
}

}  // namespace

// Defined outside the unnamed namespaces, so it has external linkage, unlike the readers around
// it. "a, b  c" becomes "a b c". Reports kOk for whatever value it is given.
Status JoinList(std::string_view value, std::string& text) {
    // Drops what the string held, including a default such as the one of panose1, so a value
    // without items leaves it empty. `value` must not be a view of `text`.
    text.clear();
    ForEachItem(value, kWhiteSpaceAndComma, [&](std::string_view item) {
        // Text already present means that an earlier item was added, so the separator goes between
        // items and not before the first.
        if (!text.empty()) {
            text += ' ';
        }
        text += item;
        return true;
    });
    return kOk;
}

namespace {

// Joins into a local string first, because RareText is handed a finished string instead of being
// appended to.
Status JoinInto(std::string_view value, RareText& out) {
    std::string joined;
    const Status status = JoinList(value, joined);
    out.take(std::move(joined));
    return status;
}

// The JoinInto counterpart of ReadNumberInto, for the RareText fields of any body. JoinList has no
// failing case, so neither has this.
template <class Body, RareText Body::*Member>
Status ReadJoined(AttributeScan&, Body& body, std::string_view value) {
    return JoinInto(value, body.*Member);
}

// For values kept as one piece of text instead of a joined list. The member is replaced only when
// the copy succeeded, so a failure leaves it as it was.
template <class Body, RareText Body::*Member>
Status ReadTrimmed(AttributeScan&, Body& body, std::string_view value) {
    std::string copy;
    const Status status = CopyValue(value, true, copy);
    if (status == kOk) {
        (body.*Member).take(std::move(copy));
    }
    return status;
}

// font -----------------------------------------------------------------------

constexpr OwnAttribute<FontBody> kFontAttributes[] = {
    {"horiz-origin-x", NameMatch::kNoCase, ReadNumberInto<FontBody, &FontBody::horizOriginX>},
    {"horiz-origin-y", NameMatch::kNoCase, ReadNumberInto<FontBody, &FontBody::horizOriginY>},
    {"horiz-adv-x", NameMatch::kNoCase, ReadNumberInto<FontBody, &FontBody::horizAdvX>},
    {"vert-adv-y", NameMatch::kNoCase, ReadNumberInto<FontBody, &FontBody::vertAdvY>},
    {"vert-origin-x", NameMatch::kNoCase, ReadNumberInto<FontBody, &FontBody::vertOriginX>},
    {"vert-origin-y", NameMatch::kNoCase, ReadNumberInto<FontBody, &FontBody::vertOriginY>},
};

// FontBody has no field for these names; they are listed so that the spec knows them without a
// reader.
constexpr IgnoredName kFontIgnored[] = {
    {"fullFontName", true}, {"fontVariant", true}, {"fontWeight", true}};

// The spec is all that ParseElement is given about the element: its kind, the shared attributes
// chosen by the core bits and groups, and the table of its own attributes. A new attribute needs a
// field in the body and a row in the table, not a new parser.
constexpr ElementSpec<FontBody> kFontSpec{
    .kind = ElementKind::kFont,
    .core = core::kId | core::kXmlBase | core::kExternalResources | core::kClass | core::kStyle,
    .groups = kAllGroups,
    .own = kFontAttributes,
    .ignored = kFontIgnored,
};

// glyph, missing-glyph -------------------------------------------------------

constexpr std::uint32_t kGlyphCore = core::kId | core::kXmlBase | core::kClass | core::kStyle;

// The rows mix template readers with small lambdas. The lambdas capture nothing, so they convert
// to plain function pointers and can stand in a constexpr table.
constexpr OwnAttribute<GlyphBody> kGlyphAttributes[] = {
    {"unicode", NameMatch::kExact,
     [](AttributeScan&, GlyphBody& b, std::string_view v) {
         // Copied verbatim, not joined or trimmed: a glyph for the space character has unicode="
         // ", which either treatment would turn into an empty string.
         b.unicode.assign(v);
         return kOk;
     }},
    {"glyph-name", NameMatch::kExact, ReadJoined<GlyphBody, &GlyphBody::glyphName>},
    {"d", NameMatch::kExact,
     [](AttributeScan& s, GlyphBody& b, std::string_view v) {
         // Path data is the one value here whose reader is also given the scan.
         return ReadPathDataInto(s, v, b.d);
     }},
    {"orientation", NameMatch::kNoCase,
     [](AttributeScan&, GlyphBody& b, std::string_view v) {
         return ReadKeywordInto(v, kOrientationKeywords, b.orientation);
     }},
    {"arabic-form", NameMatch::kNoCase,
     [](AttributeScan&, GlyphBody& b, std::string_view v) {
         return ReadKeywordInto(v, kArabicFormKeywords, b.arabicForm);
     }},
    {"lang", NameMatch::kExact, ReadJoined<GlyphBody, &GlyphBody::lang>},
    {"horiz-adv-x", NameMatch::kNoCase, ReadNumberInto<GlyphBody, &GlyphBody::horizAdvX>},
    {"vert-origin-x", NameMatch::kNoCase, ReadNumberInto<GlyphBody, &GlyphBody::vertOriginX>},
    {"vert-origin-y", NameMatch::kNoCase, ReadNumberInto<GlyphBody, &GlyphBody::vertOriginY>},
    {"vert-adv-y", NameMatch::kNoCase, ReadNumberInto<GlyphBody, &GlyphBody::vertAdvY>},
};

// No attribute is marked as required here, in contrast to the kerning specs below. A glyph without
// "d" keeps the default PathData of its body.
constexpr ElementSpec<GlyphBody> kGlyphSpec{
    .kind = ElementKind::kGlyph,
    .core = kGlyphCore,
    .groups = kAllGroups,
    .own = kGlyphAttributes,
    .ignored = {},
};

// Repeats the outline and metric rows of the glyph table, because the member pointers are typed by
// the body and cannot be shared between GlyphBody and MissingGlyphBody. A change to one of these
// rows usually belongs in both tables.
constexpr OwnAttribute<MissingGlyphBody> kMissingGlyphAttributes[] = {
    {"d", NameMatch::kExact,
     [](AttributeScan& s, MissingGlyphBody& b, std::string_view v) {
         return ReadPathDataInto(s, v, b.d);
     }},
    {"horiz-adv-x", NameMatch::kNoCase,
     ReadNumberInto<MissingGlyphBody, &MissingGlyphBody::horizAdvX>},
    {"vert-origin-x", NameMatch::kNoCase,
     ReadNumberInto<MissingGlyphBody, &MissingGlyphBody::vertOriginX>},
    {"vert-origin-y", NameMatch::kNoCase,
     ReadNumberInto<MissingGlyphBody, &MissingGlyphBody::vertOriginY>},
    {"vert-adv-y", NameMatch::kNoCase,
     ReadNumberInto<MissingGlyphBody, &MissingGlyphBody::vertAdvY>},
};

// Uses the same core bits and groups as glyph, so the two elements differ only in kind, body and
// own attributes.
constexpr ElementSpec<MissingGlyphBody> kMissingGlyphSpec{
    .kind = ElementKind::kMissingGlyph,
    .core = kGlyphCore,
    .groups = kAllGroups,
    .own = kMissingGlyphAttributes,
    .ignored = {},
};

// hkern, vkern ---------------------------------------------------------------

constexpr OwnAttribute<KernBody> kKernAttributes[] = {
    {"u1", NameMatch::kExact, ReadJoined<KernBody, &KernBody::u1>},
    {"g1", NameMatch::kExact, ReadJoined<KernBody, &KernBody::g1>},
    {"u2", NameMatch::kExact, ReadJoined<KernBody, &KernBody::u2>},
    {"g2", NameMatch::kExact, ReadJoined<KernBody, &KernBody::g2>},
    {"k", NameMatch::kExact, ReadNumberInto<KernBody, &KernBody::k>},
};

// Own(4) refers to a row of kKernAttributes by position, counted from 0: u1, g1, u2, g2, then k at
// 4. Moving or inserting rows before k means changing the number here and in kVKernSpec. KernBody
// has no style record, which goes with kNoGroups and the missing class and style bits.
constexpr ElementSpec<KernBody> kHKernSpec{
    .kind = ElementKind::kHkern,
    .core = core::kId | core::kXmlBase,
    .groups = kNoGroups,
    .own = kKernAttributes,
    .ignored = {},
    .required = Own(4),
};

// Shares table and body with hkern; the kind alone tells the two apart afterwards.
constexpr ElementSpec<KernBody> kVKernSpec{
    .kind = ElementKind::kVkern,
    .core = core::kId | core::kXmlBase,
    .groups = kNoGroups,
    .own = kKernAttributes,
    .ignored = {},
    .required = Own(4),
};

// font-face ------------------------------------------------------------------

template <std::size_t Index>
Status ReadMetric(AttributeScan&, FontFaceBody& body, std::string_view value) {
    // Index is the slot in the order listed at FontFaceBody::metrics and must stay below 23, since
    // operator[] of std::array need not check it.
    return ReadNumber(value, body.metrics[Index]);
}

// The keyword list is taken by reference as a template argument, so lists of different lengths,
// each a type of its own, fit the same template.
template <std::uint8_t FontFaceBody::*Member, const auto& Keywords>
Status ReadFaceKeyword(AttributeScan&, FontFaceBody& body, std::string_view value) {
    return ReadKeywordInto(value, Keywords, body.*Member);
}

// For the two joined lists that are plain strings with a default, unicodeRange and panose1. An
// attribute that is present replaces the whole default.
template <std::string FontFaceBody::*Member>
Status ReadJoinedText(AttributeScan&, FontFaceBody& body, std::string_view value) {
    return JoinList(value, body.*Member);
}

// The number given to ReadMetric chooses the slot, not the position of the row: "ascent" writes
// slot 3 and "units-per-em" slot 10, the one that unitsPerEm() reads and that starts at 1000. Rows
// may stand in a different order from the slots, but two rows with the same number would overwrite
// each other.
constexpr OwnAttribute<FontFaceBody> kFontFaceAttributes[] = {
    {"font-family", NameMatch::kNoCase, ReadTrimmed<FontFaceBody, &FontFaceBody::fontFamily>},
    {"font-style", NameMatch::kNoCase,
     ReadFaceKeyword<&FontFaceBody::fontStyle, kFontStyleKeywords>},
    {"font-variant", NameMatch::kNoCase,
     ReadFaceKeyword<&FontFaceBody::fontVariant, kFontVariantKeywords>},
    {"font-weight", NameMatch::kNoCase,
     ReadFaceKeyword<&FontFaceBody::fontWeight, kFontWeightKeywords>},
    {"font-stretch", NameMatch::kNoCase,
     ReadFaceKeyword<&FontFaceBody::fontStretch, kFontStretchKeywords>},
    {"font-size", NameMatch::kNoCase, ReadLengthInto<FontFaceBody, &FontFaceBody::fontSize>},
    {"unicode-range", NameMatch::kExact, ReadJoinedText<&FontFaceBody::unicodeRange>},
    {"units-per-em", NameMatch::kNoCase, ReadMetric<10>},
    {"panose-1", NameMatch::kExact, ReadJoinedText<&FontFaceBody::panose1>},
    {"stemv", NameMatch::kNoCase, ReadMetric<0>},
    {"stemh", NameMatch::kNoCase, ReadMetric<1>},
    {"slope", NameMatch::kNoCase, ReadMetric<2>},
    {"cap-height", NameMatch::kNoCase, ReadMetric<9>},
    {"x-height", NameMatch::kNoCase, ReadMetric<4>},
    {"accent-height", NameMatch::kNoCase, ReadMetric<13>},
    {"ascent", NameMatch::kNoCase, ReadMetric<3>},
    {"descent", NameMatch::kNoCase, ReadMetric<5>},
    {"widths", NameMatch::kNoCase, ReadTrimmed<FontFaceBody, &FontFaceBody::widths>},
    {"bbox", NameMatch::kNoCase, ReadTrimmed<FontFaceBody, &FontFaceBody::bbox>},
    {"ideographic", NameMatch::kNoCase, ReadMetric<11>},
    {"alphabetic", NameMatch::kNoCase, ReadMetric<8>},
    {"mathematical", NameMatch::kNoCase, ReadMetric<15>},
    {"hanging", NameMatch::kNoCase, ReadMetric<6>},
    {"v-ideographic", NameMatch::kNoCase, ReadMetric<14>},
    {"v-alphabetic", NameMatch::kNoCase, ReadMetric<12>},
    {"v-mathematical", NameMatch::kNoCase, ReadMetric<16>},
    {"v-hanging", NameMatch::kNoCase, ReadMetric<7>},
    {"underline-position", NameMatch::kNoCase, ReadMetric<19>},
    {"underline-thickness", NameMatch::kNoCase, ReadMetric<20>},
    {"strikethrough-position", NameMatch::kNoCase, ReadMetric<21>},
    {"strikethrough-thickness", NameMatch::kNoCase, ReadMetric<22>},
    {"overline-position", NameMatch::kNoCase, ReadMetric<17>},
    {"overline-thickness", NameMatch::kNoCase, ReadMetric<18>},
};

// The font properties have rows of their own in the table above and land in FontFaceBody, so no
// style groups are asked for.
constexpr ElementSpec<FontFaceBody> kFontFaceSpec{
    .kind = ElementKind::kFontFace,
    .core = core::kId | core::kXmlBase,
    .groups = kNoGroups,
    .own = kFontFaceAttributes,
    .ignored = {},
};

// font-face-src, font-face-uri, definition-src, font-face-format,
// font-face-name -------------------------------------------------------------

constexpr ElementSpec<FontFaceSrcBody> kFontFaceSrcSpec{
    .kind = ElementKind::kFontFaceSrc,
    .core = core::kId | core::kXmlBase,
    .groups = kNoGroups,
    .own = {},
    .ignored = {},
};

// Shared by font-face-uri and definition-src. Both specs have an empty own table, so the href and
// link fields of their body depend on these bits.
constexpr std::uint32_t kUriCore =
    core::kId | core::kXmlBase | core::kXmlnsXlink | core::kLink | core::kHref;

// Differs from kDefinitionSrcSpec only in its kind, so a change to how the reference is read
// should be made to both.
constexpr ElementSpec<FontFaceUriBody> kFontFaceUriSpec{
    .kind = ElementKind::kFontFaceUri,
    .core = kUriCore,
    .groups = kNoGroups,
    .own = {},
    .ignored = {},
};

// Reuses FontFaceUriBody, so code that looks at the body alone cannot tell this element from
// font-face-uri; the record's kind can.
constexpr ElementSpec<FontFaceUriBody> kDefinitionSrcSpec{
    .kind = ElementKind::kDefinitionSrc,
    .core = kUriCore,
    .groups = kNoGroups,
    .own = {},
    .ignored = {},
};

// Copies the characters, since `value` is only a view, and keeps leading and trailing white space.
// There is no failing case.
Status ReadUntrimmed(AttributeScan&, FontFaceTextBody& body, std::string_view value) {
    body.text.assign(value);
    return kOk;
}

// This table and the next fill the same field, `text`, from differently named attributes: "string"
// here, "name" for font-face-name.
constexpr OwnAttribute<FontFaceTextBody> kFontFaceFormatAttributes[] = {
    {"string", NameMatch::kExact, ReadUntrimmed}};
constexpr OwnAttribute<FontFaceTextBody> kFontFaceNameAttributes[] = {
    {"name", NameMatch::kExact, ReadUntrimmed}};

// Nothing is required, so the element is accepted without its attribute as far as this spec goes,
// and `text` then stays empty.
constexpr ElementSpec<FontFaceTextBody> kFontFaceFormatSpec{
    .kind = ElementKind::kFontFaceFormat,
    .core = core::kId | core::kXmlBase,
    .groups = kNoGroups,
    .own = kFontFaceFormatAttributes,
    .ignored = {},
};

// Shares body and reader with font-face-format, but must keep its own attribute table, as the two
// elements name their text differently.
constexpr ElementSpec<FontFaceTextBody> kFontFaceNameSpec{
    .kind = ElementKind::kFontFaceName,
    .core = core::kId | core::kXmlBase,
    .groups = kNoGroups,
    .own = kFontFaceNameAttributes,
    .ignored = {},
};

}  // namespace

// Like the other entry points below, it is reached through the name table in element_table.cpp,
// whose function pointer type fixes this signature. EnterElement has already added the record by
// then, and DispatchElement counts it after the return. A failure other than kUnknownElement ends
// the walk of the whole document, not just of this element.
Status ParseFontElement(ParseContext& context, const XmlElement& element) {
    return ParseElement(context, element, kFontSpec);
}
Status ParseGlyphElement(ParseContext& context, const XmlElement& element) {
    return ParseElement(context, element, kGlyphSpec);
}
Status ParseMissingGlyphElement(ParseContext& context, const XmlElement& element) {
    return ParseElement(context, element, kMissingGlyphSpec);
}
// Uses the spec in which k is required; vkern below does the same with its own kind.
Status ParseHKernElement(ParseContext& context, const XmlElement& element) {
    return ParseElement(context, element, kHKernSpec);
}
Status ParseVKernElement(ParseContext& context, const XmlElement& element) {
    return ParseElement(context, element, kVKernSpec);
}
Status ParseFontFaceElement(ParseContext& context, const XmlElement& element) {
    return ParseElement(context, element, kFontFaceSpec);
}
Status ParseFontFaceSrcElement(ParseContext& context, const XmlElement& element) {
    return ParseElement(context, element, kFontFaceSrcSpec);
}
Status ParseFontFaceUriElement(ParseContext& context, const XmlElement& element) {
    return ParseElement(context, element, kFontFaceUriSpec);
}
Status ParseFontFaceFormatElement(ParseContext& context, const XmlElement& element) {
    return ParseElement(context, element, kFontFaceFormatSpec);
}
Status ParseFontFaceNameElement(ParseContext& context, const XmlElement& element) {
    return ParseElement(context, element, kFontFaceNameSpec);
}
// Has the kUriCore spec of its own kind, not that of font-face-uri, so that the two stay
// distinguishable.
Status ParseDefinitionSrcElement(ParseContext& context, const XmlElement& element) {
    return ParseElement(context, element, kDefinitionSrcSpec);
}

}  // namespace svgf
