// path, rect, circle, ellipse, line, polyline and polygon.
#include "svgdoc/element_parser.h"
#include "svgdoc/element_parsers.h"
#include "svgdoc/path_data.h"
#include "svgdoc/point_list.h"
#include "svgdoc/value_parsers.h"

namespace svgf {
namespace {

// Attributes that every shape takes.
constexpr std::uint32_t kShapeCore = core::kId | core::kXml | core::kConditional |
                                     core::kExternalResources | core::kClass | core::kStyle |
                                     core::kTransform | core::kEvents;

// path -----------------------------------------------------------------------

constexpr OwnAttribute<PathBody> kPathAttributes[] = {
    {"d", NameMatch::kExact,
     [](AttributeScan& s, PathBody& b, std::string_view v) { return ReadPathDataInto(s, v, b.d); }},
    {"pathLength", NameMatch::kExact,
     [](AttributeScan&, PathBody& b, std::string_view v) {
         // A path keeps its length in its own body, in both profiles and as parsed; the checks for
         // sign and percent in ReadShapePathLength do not apply to it.
         return ParseNumberValue(v, false, b.pathLength);
     }},
};

// True marks a prefix and false a whole name: "font" passes over every name that begins with it,
// "title" only itself.
constexpr IgnoredName kPathIgnored[] = {
    {"i:", true}, {"font", true}, {"a:", true}, {"enable-background", true}, {"title", false}};

// Own(n) is the bit of row n in the `own` table, so Own(0) requires "d". Reordering
// kPathAttributes would change which attribute is required.
constexpr ElementSpec<PathBody> kPathSpec{
    .kind = ElementKind::kPath,
    .core = kShapeCore,
    .groups = presentation_sets::kPath,
    .own = kPathAttributes,
    .ignored = kPathIgnored,
    .required = Own(0),
};

// Basic shapes take pathLength in the full profile, as browsers do (paths
// take it in both profiles); it lives beside the table, as few shapes set it.
template <class Body>
Status ReadShapePathLength(AttributeScan& scan, Body&, std::string_view value) {
    // The name stands in the shape's table, so the classic profile has to disown it here: the flag
    // and the status together report an unknown name, not a bad value.
    if (!scan.context.full()) {
        scan.nameUnknown = true;
        return kUnknownAttribute;
    }
    // Parsed into a local first, so a malformed value returns its error with nothing stored.
    NumberValue length;
    if (const Status s = ParseNumberValue(value, false, length); s != kOk) {
        return s;
    }
    // Zero, negative and percentage lengths are accepted but not stored, as if the attribute were
    // absent: "50" stores 50, "0" stores nothing and still returns kOk. The entry is keyed by the
    // element's index, since these bodies have no field for it.
    if (length.value > 0.0 && !length.isPercent) {
        scan.context.shapePathLengths[scan.index] = length.value;
    }
    return kOk;
}

// rect -----------------------------------------------------------------------

constexpr OwnAttribute<RectBody> kRectAttributes[] = {
    {"x", NameMatch::kExact, ReadLengthInto<RectBody, &RectBody::x>},
    {"y", NameMatch::kExact, ReadLengthInto<RectBody, &RectBody::y>},
    {"width", NameMatch::kExact, ReadLengthInto<RectBody, &RectBody::width>},
    {"height", NameMatch::kExact, ReadLengthInto<RectBody, &RectBody::height>},
    {"rx", NameMatch::kExact, ReadLengthInto<RectBody, &RectBody::rx>},
    {"ry", NameMatch::kExact, ReadLengthInto<RectBody, &RectBody::ry>},
    {"pathLength", NameMatch::kExact, ReadShapePathLength<RectBody>},
};
// The numbers are the positions of "rx" and "ry" in kRectAttributes. A row inserted above them
// shifts both, and also the required bits in kRectSpec.
constexpr std::uint32_t kRxGiven = Own(4);
constexpr std::uint32_t kRyGiven = Own(5);

// A lone radius stands for both; each is limited to half its side (the
// numbers as written, whatever their units).
Status FinishRect(AttributeScan& scan, RectBody& body) {
    // Presence is taken from the seen bits, not from the values, because an explicit zero differs
    // from a missing radius: rx="0" ry="5" keeps 0 and 5, while ry="5" alone gives 5 and 5.
    const bool rx = (scan.ownSeen & kRxGiven) != 0;
    const bool ry = (scan.ownSeen & kRyGiven) != 0;
    if (rx && !ry) {
        body.ry = body.rx;
    } else if (ry && !rx) {
        body.rx = body.ry;
    }
    // The copy has to come before the limits, so that each radius is held to its own side. With
    // width 100, height 40 and only rx="30", ry becomes 30 as well; rx stays below 50, and ry is
    // cut to 20. It also needs the final width and height, which may be written after the radii.
    if (rx || ry) {
        if (body.rx.value > body.width.value / 2) {
            body.rx.value = body.width.value / 2;
        }
        if (body.ry.value > body.height.value / 2) {
            body.ry.value = body.height.value / 2;
        }
    }
    return kOk;
}

// Rows 2 and 3, width and height, are required; position and radii may be left out.
constexpr ElementSpec<RectBody> kRectSpec{
    .kind = ElementKind::kRect,
    .core = kShapeCore,
    .groups = presentation_sets::kBasicShape,
    .own = kRectAttributes,
    .ignored = {},
    .required = Own(2) | Own(3),
    .finish = FinishRect,
};

// circle ---------------------------------------------------------------------

constexpr OwnAttribute<CircleBody> kCircleAttributes[] = {
    {"r", NameMatch::kExact, ReadLengthInto<CircleBody, &CircleBody::r>},
    {"cx", NameMatch::kExact, ReadLengthInto<CircleBody, &CircleBody::cx>},
    {"cy", NameMatch::kExact, ReadLengthInto<CircleBody, &CircleBody::cy>},
    {"pathLength", NameMatch::kExact, ReadShapePathLength<CircleBody>},
};

// Used by circle and line alone; the other basic shapes have an empty list, so these prefixes are
// not passed over there.
constexpr IgnoredName kFontAndIllustratorIgnored[] = {{"i:", true}, {"font", true}};

// Only "r" is required, and it stands first in the table for that bit; a missing centre keeps the
// body's initial values.
constexpr ElementSpec<CircleBody> kCircleSpec{
    .kind = ElementKind::kCircle,
    .core = kShapeCore,
    .groups = presentation_sets::kBasicShape,
    .own = kCircleAttributes,
    .ignored = kFontAndIllustratorIgnored,
    .required = Own(0),
};

// ellipse --------------------------------------------------------------------

constexpr OwnAttribute<EllipseBody> kEllipseAttributes[] = {
    {"rx", NameMatch::kExact, ReadLengthInto<EllipseBody, &EllipseBody::rx>},
    {"ry", NameMatch::kExact, ReadLengthInto<EllipseBody, &EllipseBody::ry>},
    {"cx", NameMatch::kExact, ReadLengthInto<EllipseBody, &EllipseBody::cx>},
    {"cy", NameMatch::kExact, ReadLengthInto<EllipseBody, &EllipseBody::cy>},
    {"pathLength", NameMatch::kExact, ReadShapePathLength<EllipseBody>},
};

// Both radii are required here, unlike on a rect, where one can stand for the other. There is no
// finish step, so neither is derived or limited.
constexpr ElementSpec<EllipseBody> kEllipseSpec{
    .kind = ElementKind::kEllipse,
    .core = kShapeCore,
    .groups = presentation_sets::kBasicShape,
    .own = kEllipseAttributes,
    .ignored = {},
    .required = Own(0) | Own(1),
};

// line -----------------------------------------------------------------------

constexpr OwnAttribute<LineBody> kLineAttributes[] = {
    {"x1", NameMatch::kExact, ReadLengthInto<LineBody, &LineBody::x1>},
    {"y1", NameMatch::kExact, ReadLengthInto<LineBody, &LineBody::y1>},
    {"x2", NameMatch::kExact, ReadLengthInto<LineBody, &LineBody::x2>},
    {"y2", NameMatch::kExact, ReadLengthInto<LineBody, &LineBody::y2>},
    {"pathLength", NameMatch::kExact, ReadShapePathLength<LineBody>},
};

// Nothing is required: a line without some of its coordinates passes and keeps the body's initial
// values for them.
constexpr ElementSpec<LineBody> kLineSpec{
    .kind = ElementKind::kLine,
    .core = kShapeCore,
    .groups = presentation_sets::kMarkedShape,
    .own = kLineAttributes,
    .ignored = kFontAndIllustratorIgnored,
};

// polyline, polygon ----------------------------------------------------------

constexpr OwnAttribute<PolyBody> kPolyAttributes[] = {
    {"points", NameMatch::kExact,
     [](AttributeScan& s, PolyBody& b, std::string_view v) {
         // When the scan wants the good start of a bad value kept, this reader settles that
         // itself: ReadPointList gets the same flag and reports through `prefixKept` whether it
         // kept one. The flag is set before the call, so it holds on failure too.
         s.prefixDecided = s.keepPrefix;
         return ReadPointList(v, b.points, s.keepPrefix, &s.prefixKept);
     }},
    {"pathLength", NameMatch::kExact, ReadShapePathLength<PolyBody>},
};

// Missing "points" is no error by this spec, as no bit is required.
constexpr ElementSpec<PolyBody> kPolylineSpec{
    .kind = ElementKind::kPolyline,
    .core = kShapeCore,
    .groups = presentation_sets::kMarkedShape,
    .own = kPolyAttributes,
    .ignored = {},
};

// Differs from kPolylineSpec in `kind` alone. The points are read alike and no closing point is
// added, so later code must go by the kind to close the outline.
constexpr ElementSpec<PolyBody> kPolygonSpec{
    .kind = ElementKind::kPolygon,
    .core = kShapeCore,
    .groups = presentation_sets::kMarkedShape,
    .own = kPolyAttributes,
    .ignored = {},
};

}  // namespace

// The entry points only pair an element with its spec; a change in what an element accepts belongs
// in the spec or its table.
Status ParsePathElement(ParseContext& context, const XmlElement& element) {
    return ParseElement(context, element, kPathSpec);
}
Status ParseRectElement(ParseContext& context, const XmlElement& element) {
    return ParseElement(context, element, kRectSpec);
}
Status ParseCircleElement(ParseContext& context, const XmlElement& element) {
    return ParseElement(context, element, kCircleSpec);
}
Status ParseEllipseElement(ParseContext& context, const XmlElement& element) {
    return ParseElement(context, element, kEllipseSpec);
}
Status ParseLineElement(ParseContext& context, const XmlElement& element) {
    return ParseElement(context, element, kLineSpec);
}
// Any nonzero `isPolyline` selects the polyline, zero the polygon.
Status ParsePolyElement(ParseContext& context, const XmlElement& element, int isPolyline) {
    return ParseElement(context, element, isPolyline != 0 ? kPolylineSpec : kPolygonSpec);
}

}  // namespace svgf
