// Building the element table from the XML tree.
#pragma once

#include <cstdint>

#include "host/status.h"
#include "svgdoc/parse_context.h"
#include "xml/xml_tree.h"

namespace svgf {

// Gives `element` and each element below it, in pre-order, a record of the
// table (children of a defs or clipPath get drawFlag 0, as those do
// themselves). An element that no parser takes is left out with its
// subtree, and the walk goes on. The first other failure ends the walk and is
// returned; the records made so far stay for the teardown. The walk does not
// recurse, so its depth is bounded only by the XML layer's nesting limit.
Status BuildElementTable(ParseContext& context, const AdvXMLParser::XmlElement& element,
                         std::int32_t drawFlag, std::int32_t parentIndex);

// The same, deleting each element child from the tree as soon as its subtree
// has its records, so that the tree shrinks while the table grows (what a
// deleted node held returns at once, unless the XML layer keeps the node's
// own memory until the document goes). The tree keeps its root, its
// document-level parts (entities) and every node that is not an element;
// only the dispatched element's own parser reads an element, so nothing
// misses what is gone.
Status BuildElementTableReleasing(ParseContext& context, AdvXMLParser::XmlElement& element,
                                  std::int32_t drawFlag, std::int32_t parentIndex);

// Runs the parser of the element's name on record context.elementCount and
// counts the record unless no parser takes the name (-773). The flow
// elements (div, p, span, region, br, solidColor) are known only while the
// document's version is exactly 1.1.
Status DispatchElement(ParseContext& context, const AdvXMLParser::XmlElement& element);

}  // namespace svgf
