// marker.
#include <array>
#include <string_view>

#include "svgdoc/element_parser.h"
#include "svgdoc/element_parsers.h"
#include "svgdoc/marker_body.h"
#include "svgdoc/style_readers.h"
#include "svgdoc/value_parsers.h"

namespace svgf {
namespace {

using std::string_view_literals::operator""sv;

// The position of each word is the value stored: the index found by ParseKeyword is cast straight
// into markerUnits, so this order must follow kMarkerUnitsStrokeWidth (0) and
// kMarkerUnitsUserSpace (1).
constexpr std::array kMarkerUnitsKeywords = {"strokeWidth"sv, "userSpaceOnUse"sv};
constexpr std::array kAutoKeyword = {"auto"sv};

constexpr OwnAttribute<MarkerBody> kMarkerAttributes[] = {
    {"viewBox", NameMatch::kExact,
     [](AttributeScan&, MarkerBody& b, std::string_view v) { return ParseViewBox(v, b.viewBox); }},
    {"preserveAspectRatio", NameMatch::kExact,
     [](AttributeScan&, MarkerBody& b, std::string_view v) {
         return ParseAspectRatio(v, b.preserveAspectRatio);
     }},
    {"refX", NameMatch::kExact, ReadLengthInto<MarkerBody, &MarkerBody::refX>},
    {"refY", NameMatch::kExact, ReadLengthInto<MarkerBody, &MarkerBody::refY>},
    {"markerUnits", NameMatch::kExact,
     [](AttributeScan&, MarkerBody& b, std::string_view v) {
         int index = 0;
         const Status status = ParseKeyword(v, kMarkerUnitsKeywords, index);
         // On a failed match markerUnits keeps the value it had, which is "strokeWidth" unless
         // something set it, and the caller gets the status.
         if (status == kOk) {
             b.markerUnits = static_cast<std::uint8_t>(index);
         }
         return status;
     }},
    {"markerWidth", NameMatch::kExact, ReadLengthInto<MarkerBody, &MarkerBody::markerWidth>},
    {"markerHeight", NameMatch::kExact, ReadLengthInto<MarkerBody, &MarkerBody::markerHeight>},
    {"orient", NameMatch::kExact,
     [](AttributeScan& s, MarkerBody& b, std::string_view v) {
         // Both keywords are tried before the angle. The index goes unused, since a list of one
         // word needs only the status.
         int index = 0;
         if (ParseKeyword(v, kAutoKeyword, index) == kOk) {
             b.orientMode = kOrientAuto;
             return kOk;
         }
         // Outside the full profile this text falls through to ReadAngle like any other. The
         // comparison is case-sensitive.
         if (s.context.full() && Trim(v) == "auto-start-reverse") {
             b.orientMode = kOrientAutoStartReverse;
             return kOk;
         }
         // orientMode is not written on this path: it relies on the kOrientAngle that MarkerBody
         // starts with.
         return ReadAngle(v, b.orient);
     }},
};

constexpr ElementSpec<MarkerBody> kMarkerSpec{
    .kind = ElementKind::kMarker,
    .core = core::kId | core::kXml | core::kExternalResources | core::kClass | core::kStyle,
    .groups = kAllGroups,
    .own = kMarkerAttributes,
    .ignored = {},
};

}  // namespace

// What is particular to marker sits in kMarkerSpec, so a further attribute takes a row in
// kMarkerAttributes and a field in MarkerBody.
Status ParseMarkerElement(ParseContext& context, const XmlElement& element) {
    return ParseElement(context, element, kMarkerSpec);
}

}  // namespace svgf
