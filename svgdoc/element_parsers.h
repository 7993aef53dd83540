// One parser per element kind. Each parses `element` into record
// context.elementCount following the protocol of element_parser.h and returns
// its status.
#pragma once

#include <string>
#include <string_view>

#include "host/status.h"
#include "svgdoc/parse_context.h"
#include "xml/xml_tree.h"

namespace svgf {

using AdvXMLParser::XmlElement;

// Structural elements.
Status ParseSvgElement(ParseContext& context, const XmlElement& element);
Status ParseGElement(ParseContext& context, const XmlElement& element);
// `a`, which the full profile draws as a group (kind g).
Status ParseLinkElement(ParseContext& context, const XmlElement& element);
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

// Paint servers and clipping.
Status ParseLinearGradientElement(ParseContext& context, const XmlElement& element);
Status ParseRadialGradientElement(ParseContext& context, const XmlElement& element);
Status ParseStopElement(ParseContext& context, const XmlElement& element);
Status ParsePatternElement(ParseContext& context, const XmlElement& element);
Status ParseClipPathElement(ParseContext& context, const XmlElement& element);
// Full profile only.
Status ParseMaskElement(ParseContext& context, const XmlElement& element);
Status ParseFilterElement(ParseContext& context, const XmlElement& element);
Status ParseFilterPrimitiveElement(ParseContext& context, const XmlElement& element);
bool IsFilterPrimitiveName(std::string_view name);

// marker: id, xml:base (1.1 only), xml:lang, xml:space,
// externalResourcesRequired, class, style, viewBox, preserveAspectRatio,
// refX, refY, markerUnits, markerWidth, markerHeight, orient ("auto" or an
// angle) and every presentation attribute; nothing is required.
Status ParseMarkerElement(ParseContext& context, const XmlElement& element);

// Text content elements.
Status ParseTextElement(ParseContext& context, const XmlElement& element);
Status ParseTSpanElement(ParseContext& context, const XmlElement& element);
Status ParseTRefElement(ParseContext& context, const XmlElement& element);
Status ParseTextPathElement(ParseContext& context, const XmlElement& element);
Status ParseAltGlyphElement(ParseContext& context, const XmlElement& element);
Status ParseAltGlyphDefElement(ParseContext& context, const XmlElement& element);
Status ParseAltGlyphItemElement(ParseContext& context, const XmlElement& element);
Status ParseGlyphRefElement(ParseContext& context, const XmlElement& element);

// Font elements.
Status ParseFontElement(ParseContext& context, const XmlElement& element);
Status ParseGlyphElement(ParseContext& context, const XmlElement& element);
Status ParseMissingGlyphElement(ParseContext& context, const XmlElement& element);
Status ParseHKernElement(ParseContext& context, const XmlElement& element);
Status ParseVKernElement(ParseContext& context, const XmlElement& element);
Status ParseFontFaceElement(ParseContext& context, const XmlElement& element);
Status ParseFontFaceSrcElement(ParseContext& context, const XmlElement& element);
Status ParseFontFaceUriElement(ParseContext& context, const XmlElement& element);
Status ParseFontFaceFormatElement(ParseContext& context, const XmlElement& element);
Status ParseFontFaceNameElement(ParseContext& context, const XmlElement& element);
Status ParseDefinitionSrcElement(ParseContext& context, const XmlElement& element);
// The value's items (split at commas and white space) joined by single
// spaces into `text`; no item leaves it empty. Returns 1.
Status JoinList(std::string_view value, std::string& text);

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
