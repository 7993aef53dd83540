// The XML parser: one pass over one byte buffer into an XmlDocument.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "xml/limits.h"
#include "xml/xml_exception.h"
#include "xml/xml_tree.h"

namespace AdvXMLParser {

// Sees the tree while a parse builds it, so that a reader may consume the
// root's content piece by piece instead of waiting for the whole tree. Both
// calls run inside the parse; what they throw ends it and leaves the parse.
class ParseObserver {
  public:
    virtual ~ParseObserver() = default;
    // The root's start tag has been read: its name and attributes are
    // complete, its children not yet read.
    virtual void rootStarted(XmlDocument& document, XmlElement& root) = 0;
    // `child`, a child of the root, is complete with its whole subtree. The
    // observer may reset it (or take it); it is then left out of the root's
    // children. A child kept stays in place, in document order.
    virtual void rootChildDone(std::unique_ptr<XmlNode>& child) = 0;
};

// Parses XML 1.0 for well-formedness (the document type declaration is read
// for syntax; only its general entity values are kept). Bytes are taken as
// they are: no byte-order mark is skipped, no encoding applied; names and
// texts are copied byte for byte. Entity references are kept by name, never
// resolved. One parser object serves one parse; parsers share no state, so
// any number may run in parallel threads.
class XmlParser {
  public:
    XmlParser() = default;
    virtual ~XmlParser() = default;
    XmlParser(const XmlParser&) = delete;
    XmlParser& operator=(const XmlParser&) = delete;

    // Parses `length` bytes at `data` (no terminating zero needed; a zero byte
    // inside reads as the end of input). Returns the document, owned by the
    // caller, or throws ParsingException with the code, line and column of
    // the first fault; then nothing of the partial tree survives. Elements
    // nested deeper than kMaxNestingDepth give kErrNestingTooDeep.
    std::unique_ptr<XmlDocument> parse(const char* data, std::size_t length);
    std::unique_ptr<XmlDocument> parse(std::string_view data) {
        return parse(data.data(), data.size());
    }
    // The same, showing `observer` the root and each of its finished
    // children as they are read. A parse that fails afterwards still throws:
    // what the observer saw counts only when the parse returns.
    std::unique_ptr<XmlDocument> parse(const char* data, std::size_t length,
                                       ParseObserver& observer);
};

}  // namespace AdvXMLParser
