// The cascade of the full profile: the rules of the document's style sheets
// and the style attribute, applied above the presentation attributes.
#pragma once

#include "host/status.h"

namespace AdvXMLParser {
class XmlElement;
}  // namespace AdvXMLParser

namespace svgf {

struct ParseContext;

// Reads every `style` element of the tree under `root` whose type is CSS (or
// not given) and whose media include the screen, in document order, into
// context.styleSheet (left empty when there are no rules). Problems are
// passed over with a warning at the style element.
Status CollectStyleSheets(ParseContext& context, const AdvXMLParser::XmlElement& root);

}  // namespace svgf
