// The document type declaration: read for syntax; only general entity values
// are kept, in the document's entity table.
#include <algorithm>
#include <limits>
#include <memory>
#include <utility>

#include "xml/limits.h"
#include "xml/parser_core.h"

namespace AdvXMLParser::detail {

// Reads a document type declaration by recursive descent: the name, an optional external id, an
// optional internal subset in square brackets, then the closing angle bracket. internalSubset
// recognises each declaration by its keyword and hands the rest to the matching method, which
// reads through its own closing bracket. Loops and checks rely on fail not returning. Methods that
// return bool answer false when their construct is absent, leaving the caller to try an
// alternative or fail. External ids are checked, but nothing is loaded from them. Only entityDecl
// stores anything in the document.
void ParserCore::doctype() {
    if (!skipSpace() || readName().empty()) {
        fail(kErrBadDoctype);
    }
    skipSpace();
    externalId();
    skipSpace();
    if (matchChar('[')) {
        internalSubset();
        skipSpace();
    }
    if (!matchChar('>')) {
        fail(kErrBadDoctype);
    }
}

// False means neither keyword was there, so the caller may try something else. Once SYSTEM or
// PUBLIC has been read, a missing part is an error instead.
bool ParserCore::externalId() {
    if (match("SYSTEM")) {
        if (!skipSpace() || !systemLiteral()) {
            fail(kErrBadExternalId);
        }
        return true;
    }
    if (match("PUBLIC")) {
        if (!skipSpace() || !publicIdLiteral() || !skipSpace() || !systemLiteral()) {
            fail(kErrBadExternalId);
        }
        return true;
    }
    return false;
}

bool ParserCore::systemLiteral() {
    return quotedLiteral(false);
}

bool ParserCore::publicIdLiteral() {
    return quotedLiteral(true);
}

// A literal in single or double quotes; a public id allows only its own
// character set.
bool ParserCore::quotedLiteral(bool publicId) {
    const char quote = nextChar();
    if (quote != '"' && quote != '\'') {
        unget();
        return false;
    }
    for (;;) {
        const char c = nextChar();
        // The closing quote is tested before the character set: the double quote is not in kPubid,
        // so the other order would reject the end of a double-quoted public id. An apostrophe is
        // in the set and may stand inside double quotes, but it ends a literal that one opened.
        if (c == quote) {
            return true;
        }
        if (c == 0) {
            fail(kErrUnexpectedEnd);
        }
        if (publicId && !(classOf(c) & kPubid)) {
            fail(kErrBadPubidChar);
        }
    }
}

void ParserCore::internalSubset() {
    for (;;) {
        // Each pass consumes something, returns or fails. At the end of input nothing matches, so
        // the last branch ends the loop with an error.
        if (skipSpace()) {
            continue;
        }
        if (matchChar(']')) {
            return;
        }
        if (match("<!ELEMENT")) {
            elementDecl();
        } else if (match("<!ATTLIST")) {
            attlistDecl();
        } else if (match("<!ENTITY")) {
            entityDecl();
        } else if (match("<!NOTATION")) {
            notationDecl();
        } else if (matchChar('%')) {
            // The reference is only checked; the declarations it stands for are not read in.
            peReferenceRest();
        } else {
            fail(kErrBadDoctype);
        }
    }
}

void ParserCore::peReferenceRest() {
    if (readName().empty() || !matchChar(';')) {
        fail(kErrBadPeReference);
    }
}

void ParserCore::elementDecl() {
    if (!skipSpace() || readName().empty() || !skipSpace()) {
        fail(kErrBadElementDecl);
    }
    if (match("EMPTY") || match("ANY")) {
        // nothing more to the content model
    } else if (matchChar('(')) {
        skipSpace();
        if (match("#PCDATA")) {
            mixedContentRest();
        } else {
            contentGroupRest(1);
        }
    } else {
        fail(kErrBadElementDecl);
    }
    skipSpace();
    if (!matchChar('>')) {
        fail(kErrBadElementDecl);
    }
}

// After "(#PCDATA": ")*", ")", or ('|' name)* closed by ")*". A name missing
// after '|' is let through.
void ParserCore::mixedContentRest() {
    skipSpace();
    // Without names the asterisk is optional. After a name only the ending with an asterisk will
    // do: (#PCDATA|b) leaves a parenthesis where the loop expects '|', and fails with
    // kErrMixedSeparator.
    if (match(")*") || matchChar(')')) {
        return;
    }
    for (;;) {
        if (!matchChar('|')) {
            fail(kErrMixedSeparator);
        }
        skipSpace();
        readName();
        skipSpace();
        if (match(")*")) {
            return;
        }
    }
}

// After '(' of a content group (and the whitespace after it): particles with
// one separator character throughout, ')', an optional '?', '*' or '+'.
void ParserCore::contentGroupRest(std::int32_t depth) {
    // contentGroupRest and contentParticle call each other, so this limit bounds the call stack.
    // The outermost group counts as 1, and a group at exactly kMaxNestingDepth still passes.
    if (depth > kMaxNestingDepth) {
        fail(kErrNestingTooDeep);
    }
    contentParticle(depth);
    char separator = 0;
    for (;;) {
        skipSpace();
        const char c = nextChar();
        if (c == 0) {
            fail(kErrUnexpectedEnd);
        }
        if (c == ')') {
            break;
        }
        // Zero can mean "no separator yet" because a zero byte has already failed above. In
        // (a,b|c) the comma is remembered, and the bar then fails with kErrGroupSeparator.
        if (separator == 0) {
            separator = c;
        } else if (c != separator) {
            fail(separator == '|' ? kErrMixedSeparator : kErrGroupSeparator);
        }
        skipSpace();
        contentParticle(depth);
    }
    if (!matchChar('?') && !matchChar('*')) {
        matchChar('+');
    }
}

void ParserCore::contentParticle(std::int32_t depth) {
    const char c = nextChar();
    if (c == 0) {
        fail(kErrUnexpectedEnd);
    }
    if (c == '(') {
        skipSpace();
        contentGroupRest(depth + 1);  // takes its own suffix
        return;
    }
    unget();
    if (readName().empty()) {
        fail(kErrMissingParticle);
    }
    if (!matchChar('?') && !matchChar('*')) {
        matchChar('+');
    }
}

void ParserCore::attlistDecl() {
    if (!skipSpace() || readName().empty()) {
        fail(kErrBadAttlistDecl);
    }
    for (;;) {
        // The whitespace read next may lead to another attribute or merely precede the closing
        // bracket. When no name follows, the position goes back and the code after the loop reads
        // that space again.
        const ReadState before = save();
        if (!skipSpace() || readName().empty()) {
            restore(before);
            break;
        }
        if (!skipSpace()) {
            fail(kErrBadAttributeDef);
        }
        attributeType();
        if (!skipSpace()) {
            fail(kErrBadAttributeDef);
        }
        defaultDecl();
    }
    skipSpace();
    if (!matchChar('>')) {
        fail(kErrBadAttlistDecl);
    }
}

void ParserCore::attributeType() {
    // Longer keywords stand before their own prefixes. Were ID tried first, IDREFS would match it
    // and leave REFS, where attlistDecl demands whitespace and fails.
    for (std::string_view type :
         {"CDATA", "IDREFS", "IDREF", "ID", "ENTITIES", "ENTITY", "NMTOKENS", "NMTOKEN"}) {
        if (match(type)) {
            return;
        }
    }
    if (match("NOTATION")) {
        if (!skipSpace() || !matchChar('(')) {
            fail(kErrBadNotationType);
        }
        for (;;) {
            skipSpace();
            if (readName().empty()) {
                fail(kErrBadNotationType);
            }
            skipSpace();
            if (matchChar(')')) {
                return;
            }
            if (!matchChar('|')) {
                fail(kErrBadNotationType);
            }
        }
    }
    if (matchChar('(')) {
        for (;;) {
            skipSpace();
            // Enumerated values are name tokens, which may begin with a digit, so (1|2) passes
            // here; the notation names above must be full names.
            if (readNmtoken().empty()) {
                fail(kErrBadEnumeration);
            }
            skipSpace();
            if (matchChar(')')) {
                return;
            }
            if (!matchChar('|')) {
                fail(kErrBadEnumeration);
            }
        }
    }
    fail(kErrBadAttributeDef);
}

void ParserCore::defaultDecl() {
    if (match("#REQUIRED") || match("#IMPLIED")) {
        return;
    }
    // Whitespace is demanded only after #FIXED; a plain default goes straight on to its value.
    if (match("#FIXED") && !skipSpace()) {
        fail(kErrFixedWithoutSpace);
    }
    // The default value is checked like an attribute value and dropped.
    if (!attributeValue(nullptr)) {
        fail(kErrBadAttributeDef);
    }
}

void ParserCore::entityDecl() {
    if (!skipSpace()) {
        fail(kErrBadEntityDecl);
    }
    if (matchChar('%')) {
        if (!skipSpace() || readName().empty() || !skipSpace()) {
            fail(kErrBadEntityDecl);
        }
        // With null arguments the value is checked but not collected, so parameter entities do not
        // reach the entity tables.
        if (!entityValue(nullptr, nullptr) && !externalId()) {
            fail(kErrBadEntityDecl);
        }
    } else {
        const std::string_view name = readName();
        if (name.empty() || !skipSpace()) {
            fail(kErrBadEntityDecl);
        }
        std::string value;
        XmlDocument::EntityText replacement;
        replacement.line = static_cast<std::int32_t>(
            std::min<std::int64_t>(line_, std::numeric_limits<std::int32_t>::max()));
        // The quote is read next; the literal starts after it.
        replacement.column = static_cast<std::uint32_t>(
            std::min<std::int64_t>(column_ + (line_ == 1 ? 0 : 1) + 1, XmlElement::kMaxColumn));
        if (!entityValue(&value, &replacement.text)) {
            // An external entity leaves both strings empty but is still stored below. Its name
            // therefore counts as declared, and ExpandContentEntities replaces a reference to it
            // with no nodes.
            if (!externalId()) {
                fail(kErrBadEntityDecl);
            }
            skipSpace();
            if (match("NDATA") && (!skipSpace() || readName().empty())) {
                fail(kErrBadNdata);
            }
        }
        skipSpace();
        if (!matchChar('>')) {
            fail(kErrBadEntityDecl);
        }
        // Reached only after the closing bracket, so a malformed declaration stores nothing.
        document_->entityTable.insert_or_assign(std::string(name), std::move(value));
        document_->entityReplacements.insert_or_assign(std::string(name), std::move(replacement));
        return;
    }
    skipSpace();
    if (!matchChar('>')) {
        fail(kErrBadEntityDecl);
    }
}

// A quoted entity value. Every character read is appended to `out`; after a
// '%' or '&' the rest of the parameter-entity, character or entity reference
// is checked and skipped without being appended. `replacement` receives the
// replacement text: character references by their character (UTF-8),
// entity and parameter-entity references as written.
bool ParserCore::entityValue(std::string* out, std::string* replacement) {
    const char quote = nextChar();
    if (quote != '"' && quote != '\'') {
        unget();
        return false;
    }
    for (;;) {
        const char* here = cursor_;
        const char c = nextChar();
        if (c == 0) {
            fail(kErrUnexpectedEnd);
        }
        if (c == quote) {
            return true;
        }
        // For the value x&#65;%p; this collects x&% while replacement becomes xA%p; with the
        // parameter-entity reference copied whole from here.
        if (out != nullptr) {
            out->push_back(c);
        }
        if (c == '%') {
            peReferenceRest();
            if (replacement != nullptr) {
                replacement->append(here, cursor_);
            }
        } else if (c == '&') {
            const std::unique_ptr<XmlReference> reference = referenceRest(nullptr);
            if (replacement != nullptr) {
                // An empty name marks a character reference, whose character goes in as ordinary
                // text. So &#38;lt; becomes &lt; in the replacement, which parseFragment later
                // reads as a reference.
                if (reference->name.empty()) {
                    replacement->append(reference->characters());
                } else {
                    replacement->append(here, cursor_);
                }
            }
        } else if (replacement != nullptr) {
            replacement->push_back(c);
        }
    }
}

// The name and id are checked and dropped, so names after NDATA or in a NOTATION type are not
// compared with declared notations.
void ParserCore::notationDecl() {
    if (!skipSpace() || readName().empty() || !skipSpace() || !externalId()) {
        fail(kErrBadNotationDecl);
    }
    skipSpace();
    if (!matchChar('>')) {
        fail(kErrBadNotationDecl);
    }
}

}  // namespace AdvXMLParser::detail
