// One parser per element kind. Each parses `element` into record
// context.elementCount following the protocol of element_parser.h and returns
// its status.
#pragma once

#include "host/status.h"
#include "svgdoc/parse_context.h"
#include "xml/xml_tree.h"

namespace svgf {

using AdvXMLParser::XmlElement;

// Structural elements.
Status ParseSvgElement(ParseContext& context, const XmlElement& element);
Status ParseGElement(ParseContext& context, const XmlElement& element);
Status ParseSymbolElement(ParseContext& context, const XmlElement& element);
Status ParseUseElement(ParseContext& context, const XmlElement& element);
Status ParseImageElement(ParseContext& context, const XmlElement& element);

// Style sheets.
Status ParseStyleElement(ParseContext& context, const XmlElement& element);

// Shapes.
Status ParsePathElement(ParseContext& context, const XmlElement& element);
Status ParseRectElement(ParseContext& context, const XmlElement& element);
Status ParseCircleElement(ParseContext& context, const XmlElement& element);
Status ParseEllipseElement(ParseContext& context, const XmlElement& element);
Status ParseLineElement(ParseContext& context, const XmlElement& element);
// isPolyline 1 for polyline, 0 for polygon.
Status ParsePolyElement(ParseContext& context, const XmlElement& element, int isPolyline);

// marker: id, xml:base (1.1 only), xml:lang, xml:space,
// externalResourcesRequired, class, style, viewBox, preserveAspectRatio,
// refX, refY, markerUnits, markerWidth, markerHeight, orient ("auto" or an
// angle) and every presentation attribute; nothing is required.
Status ParseMarkerElement(ParseContext& context, const XmlElement& element);

// Other elements.
Status ParseDefsElement(ParseContext& context, const XmlElement& element);
Status ParseSwitchElement(ParseContext& context, const XmlElement& element);
// kind is ElementKind::kDesc or kTitle.
Status ParseDescElement(ParseContext& context, const XmlElement& element, ElementKind kind);
Status ParseColorProfileElement(ParseContext& context, const XmlElement& element);
Status ParseSolidColorElement(ParseContext& context, const XmlElement& element);
// kind is one of div, p, span, region, br.
Status ParseFlowElement(ParseContext& context, const XmlElement& element, ElementKind kind);

}  // namespace svgf
