// References in attribute values, which the XML layer keeps as written.
#pragma once

#include <string>
#include <string_view>

namespace AdvXMLParser {
class XmlDocument;
}

namespace svgf {

struct ParseContext;

// `text` with its references replaced, as the full profile reads attribute
// values: general entities of the document's internal subset by their
// replacement text (references inside it too, up to a few levels deep),
// the five predefined entities and character references by their
// characters (UTF-8). A reference to an entity that is not declared stays
// as written. Every replacement counts against the document-wide expansion
// budget that style attributes share; past it references stay as written.
std::string ExpandReferences(ParseContext& context, std::string_view text);

// Replaces the references to general entities in the element content of
// `document` by the elements and text they stand for, as browsers do for
// drawings that declare shapes as entities (`&Rect;`). Bounded by
// limits::kMaxEntityContentBytes and limits::kMaxEntityNestingLevels; each
// reference that is not replaced is warned about and draws nothing.
void ExpandContentReferences(ParseContext& context, AdvXMLParser::XmlDocument& document);

}  // namespace svgf
