// Exceptions of the XML document layer and the parser's error codes.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace AdvXMLParser {

// Error codes carried by ParsingException::code. The numbers are stable.
enum ParseError : std::int32_t {
    kErrUnexpectedEnd = 1,           // end of input (or a zero byte) inside markup or content
    kErrMissingEq = 3,               // attribute name or declaration keyword without '='
    kErrMissingAttributeValue = 4,   // attribute value missing or not quoted
    kErrLessThanInAttribute = 5,     // '<' inside an attribute value
    kErrMalformedReference = 6,      // '&' not followed by a character reference or name and ';'
    kErrMissingHexDigits = 7,        // "&#x" without hexadecimal digits
    kErrMissingDecimalDigits = 8,    // "&#" without decimal digits
    kErrMissingName = 10,            // '<' or "</" not followed by a name
    kErrSlashWithoutGreater = 11,    // '/' in a start tag not followed by '>'
    kErrTagNotClosed = 12,           // start tag or end tag not closed by '>'
    kErrEndTagMismatch = 13,         // end-tag name differs from the start-tag name
    kErrCDataEndInText = 15,         // "]]>" in character data
    kErrNoRootElement = 16,          // no root element
    kErrBadVersion = 17,             // XML declaration without a well-formed version
    kErrDeclarationNotClosed = 18,   // XML declaration not closed by "?>"
    kErrEncodingNotQuoted = 19,      // encoding value not quoted
    kErrBadEncoding = 20,            // encoding name malformed or closed by another quote
    kErrStandaloneNotQuoted = 21,    // standalone value not quoted
    kErrBadStandalone = 22,          // standalone neither yes nor no, or closed by another quote
    kErrDoubleHyphenInComment = 23,  // "--" inside a comment not followed by '>'
    kErrPiWithoutTarget = 24,        // processing instruction without a target
    kErrReservedPiTarget = 25,       // processing instruction target "xml" in any letter case
    kErrBadDoctype = 26,             // malformed document type declaration or internal subset
    kErrBadPeReference = 27,         // malformed parameter-entity reference
    kErrBadPubidChar = 28,           // character outside PubidChar in a public-id literal
    kErrBadElementDecl = 29,         // malformed element type declaration
    kErrMixedSeparator = 30,         // '|' missing in mixed content, or not the first separator '|'
    kErrGroupSeparator = 31,         // separator differing from a first separator other than '|'
    kErrMissingParticle = 32,        // particle missing in a content group
    kErrBadAttlistDecl = 33,         // malformed attribute-list declaration
    kErrBadAttributeDef = 34,        // malformed attribute definition
    kErrBadNotationType = 35,        // malformed NOTATION attribute type
    kErrBadEnumeration = 36,         // malformed enumerated attribute type
    kErrFixedWithoutSpace = 37,      // "#FIXED" not followed by whitespace
    kErrBadEntityDecl = 38,          // malformed entity declaration
    kErrBadNdata = 39,               // "NDATA" not followed by whitespace and a name
    kErrBadNotationDecl = 40,        // malformed notation declaration
    kErrBadExternalId = 41,          // malformed external identifier
    kErrContentAfterRoot = 43,       // anything but whitespace, comments and PIs after the root
    kErrNestingTooDeep = 44,         // elements or content groups nested beyond kMaxNestingDepth
};

// Base of the layer's exceptions.
class Exception {
  public:
    virtual ~Exception() = default;
};

// Malformed XML: the code and the position (1-based line; column as the
// reader counts it) at which the parser found the fault.
class ParsingException : public Exception {
  public:
    ParsingException(std::int32_t code, std::int32_t line, std::int32_t column,
                     std::string detail = {})
        : code(code), line(line), column(column), detail(std::move(detail)) {}
    ~ParsingException() override = default;

    std::int32_t code;
    std::int32_t line;
    std::int32_t column;
    // The fault in this document's words where the code alone says too
    // little ("</g> does not match <rect> of line 4"); empty otherwise.
    std::string detail;
};

// A reference that failed a check. Declared for completeness: every reference
// name is accepted, so nothing raises it.
class InvalidRefException : public Exception {
  public:
    explicit InvalidRefException(std::string reference) : reference(std::move(reference)) {}
    ~InvalidRefException() override = default;

    std::string reference;
};

}  // namespace AdvXMLParser
