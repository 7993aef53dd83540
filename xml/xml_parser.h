// The XML parser: one pass over one byte buffer into an XmlDocument.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "xml/limits.h"
#include "xml/xml_exception.h"
#include "xml/xml_tree.h"

namespace AdvXMLParser {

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
};

}  // namespace AdvXMLParser
