#include "xml/xml_parser.h"

namespace AdvXMLParser {

std::unique_ptr<XmlDocument> XmlParser::parse(const char* /*data*/, std::size_t /*length*/) {
    throw ParsingException(kErrNoRootElement, 1, 1);
}

}  // namespace AdvXMLParser
