// The XML parser on any bytes: a document or a ParsingException, nothing else.
#include <cstddef>
#include <cstdint>

#include "xml/xml_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        AdvXMLParser::XmlParser parser;
        const auto document = parser.parse(reinterpret_cast<const char*>(data), size);
    } catch (const AdvXMLParser::ParsingException&) {
    }
    return 0;
}
