/*
 * Turns a parse error code into a short English phrase that a caller can put into a message. The
 * lookup is a single switch without state, so calls may come in any order and from any thread.
 * Each phrase is a string literal, which lives as long as the program and must not be freed or
 * written to. Several codes share a phrase, so the text cannot be mapped back to one code.
 */
#include "xml/parse_error_text.h"

#include "xml/xml_exception.h"

namespace AdvXMLParser {

const char* ParseErrorText(std::int32_t code) {
    switch (code) {
        // The reader's nextChar() gives 0 both at the end of the input and for a zero byte, so one
        // phrase has to cover both.
        case kErrUnexpectedEnd:
            return "the text ends (or holds a zero byte) inside markup";
        case kErrMissingEq:
            return "an attribute name without \"=\"";
        case kErrMissingAttributeValue:
            return "an attribute value missing or not quoted";
        case kErrLessThanInAttribute:
            return "\"<\" inside an attribute value";
        case kErrMalformedReference:
            return "\"&\" not starting a reference closed by \";\"";
        case kErrMissingHexDigits:
            return "\"&#x\" without hexadecimal digits";
        case kErrMissingDecimalDigits:
            return "\"&#\" without digits";
        case kErrMissingName:
            return "\"<\" not followed by a name";
        case kErrSlashWithoutGreater:
            return "\"/\" in a start tag not followed by \">\"";
        case kErrTagNotClosed:
            return "a tag not closed by \">\"";
        case kErrEndTagMismatch:
            return "an end tag that does not match its start tag";
        case kErrCDataEndInText:
            return "\"]]>\" in text";
        case kErrNoRootElement:
            return "no root element";
        case kErrBadVersion:
            return "an XML declaration without a well-formed version";
        case kErrDeclarationNotClosed:
            return "an XML declaration not closed by \"?>\"";
        case kErrEncodingNotQuoted:
        case kErrBadEncoding:
            return "a malformed encoding in the XML declaration";
        case kErrStandaloneNotQuoted:
        case kErrBadStandalone:
            return "a malformed standalone in the XML declaration";
        case kErrDoubleHyphenInComment:
            return "\"--\" inside a comment";
        case kErrPiWithoutTarget:
        case kErrReservedPiTarget:
            return "a processing instruction without a usable target";
        // Sixteen codes end in this one phrase; a caller that must tell them apart has to keep the
        // number.
        case kErrBadDoctype:
        case kErrBadPeReference:
        case kErrBadPubidChar:
        case kErrBadElementDecl:
        case kErrMixedSeparator:
        case kErrGroupSeparator:
        case kErrMissingParticle:
        case kErrBadAttlistDecl:
        case kErrBadAttributeDef:
        case kErrBadNotationType:
        case kErrBadEnumeration:
        case kErrFixedWithoutSpace:
        case kErrBadEntityDecl:
        case kErrBadNdata:
        case kErrBadNotationDecl:
        case kErrBadExternalId:
            return "a malformed document type declaration";
        case kErrContentAfterRoot:
            return "content after the root element";
        case kErrNestingTooDeep:
            return "elements nested too deep";
        // The parameter is a plain integer, so a new code without a case still compiles and lands
        // here; test for null before making a std::string of the result.
        default:
            return nullptr;
    }
}

}  // namespace AdvXMLParser
