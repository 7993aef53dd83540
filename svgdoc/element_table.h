// Building the element table from the XML tree.
#pragma once

#include <cstdint>
#include <memory>

#include "host/status.h"
#include "svgdoc/parse_context.h"
#include "xml/xml_parser.h"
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
// has its records, so that the tree shrinks while the table grows. The tree
// keeps its root, its document-level parts (entities) and every node that is
// not an element; only the dispatched element's own parser reads an element,
// so nothing misses what is gone.
Status BuildElementTableReleasing(ParseContext& context, AdvXMLParser::XmlElement& element,
                                  std::int32_t drawFlag, std::int32_t parentIndex);

// Builds the same table as BuildElementTable from the root down while the
// XML parser reads the document: the root is dispatched as soon as its start
// tag is read, and each child of the root as soon as it is complete. Each
// such child, and each of its element children, is deleted from the tree
// once its subtree has its records, and so are the root's other children
// (text, comments, ...), so the tree never holds more than one child of the
// root besides what is left out. A root that is not exactly "svg" gives
// -771 (noted as the document's failure). After the first failure the walk
// stops and the tree is kept whole from there. status() counts only once the
// parse has returned: a document that turns out malformed is malformed,
// whatever the table said.
class TableBuildingObserver final : public AdvXMLParser::ParseObserver {
  public:
    explicit TableBuildingObserver(ParseContext& context);
    void rootStarted(AdvXMLParser::XmlDocument& document, AdvXMLParser::XmlElement& root) override;
    void rootChildDone(std::unique_ptr<AdvXMLParser::XmlNode>& child) override;
    Status status() const { return status_; }

  private:
    ParseContext& context_;
    Status status_ = kOk;
    bool walking_ = false;  // the root was dispatched and its children are walked
    std::int32_t rootIndex_ = -1;
    std::int32_t rootDrawFlag_ = 1;
};

// Runs the parser of the element's name on record context.elementCount and
// counts the record unless no parser takes the name (-773). The flow
// elements (div, p, span, region, br, solidColor) are known only while the
// document's version is exactly 1.1.
Status DispatchElement(ParseContext& context, const AdvXMLParser::XmlElement& element);

}  // namespace svgf
