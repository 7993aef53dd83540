// The parser's entry, prolog, elements, content and the reading helpers.
#include "xml/xml_parser.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <string>
#include <utility>

#include "base/ascii.h"
#include "xml/limits.h"
#include "xml/node_arena.h"
#include "xml/parser_core.h"
#include "xml/whitespace.h"

namespace AdvXMLParser {

std::unique_ptr<XmlDocument> XmlParser::parse(const char* data, std::size_t length) {
    // Null data is read as empty input, whatever length came with it; the parse then ends with
    // kErrNoRootElement.
    if (data == nullptr) {
        length = 0;
        data = "";
    }
    detail::ParserCore core(data, length, nullptr);
    return core.parseDocument();
}

std::unique_ptr<XmlDocument> XmlParser::parse(const char* data, std::size_t length,
                                              ParseObserver& observer) {
    if (data == nullptr) {
        length = 0;
        data = "";
    }
    detail::ParserCore core(data, length, &observer);
    return core.parseDocument();
}

namespace detail {

namespace {

// Positions are counted in 64 bits but reported in 32; a count out of range stays at the limit
// instead of wrapping.
std::int32_t clampPosition(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

// Reports where the reader stands at the moment of the call. A caller that has already read the
// offending character therefore reports the position after that read.
void ParserCore::fail(std::int32_t code) const {
    throw ParsingException(code, clampPosition(line_), clampPosition(column_));
}

void ParserCore::fail(std::int32_t code, std::string detail) const {
    throw ParsingException(code, clampPosition(line_), clampPosition(column_), std::move(detail));
}

// Returns a view into the input buffer, not a copy. An empty view means that no name starts here
// and nothing was consumed, so callers test for empty and choose the error code themselves.
std::string_view ParserCore::readName() {
    if (pastEnd_ || cursor_ >= end_ || !(classOf(*cursor_) & kNameStart)) {
        return {};
    }
    const char* first = cursor_;
    const char* p = cursor_ + 1;
    while (p < end_ && (classOf(*p) & kNameChar)) {
        ++p;
    }
    advanceColumns(p);
    return {first, static_cast<std::size_t>(p - first)};
}

// Differs from readName() in the first byte: any name character may start the token, not just a
// kNameStart one.
std::string_view ParserCore::readNmtoken() {
    const char* first = cursor_;
    const char* p = cursor_;
    while (!pastEnd_ && p < end_ && (classOf(*p) & kNameChar)) {
        ++p;
    }
    advanceColumns(p);
    return {first, static_cast<std::size_t>(p - first)};
}

// Runs the grammar in its fixed order: declaration, misc, doctype, misc, root, misc, end. The
// document stays in ownedDocument_ until the last check has passed, so an exception at any step
// leaves it with the parser core, which destroys it.
std::unique_ptr<XmlDocument> ParserCore::parseDocument() {
    ownedDocument_ = std::make_unique<XmlDocument>();
    document_ = ownedDocument_.get();
    document_->arena_ = std::make_unique<NodeArena>();
    // Opened before the first step that can create a node, and held until the function is left, by
    // return or by exception.
    const ArenaScope scope(document_->arena_.get());

    if (match("<?xml")) {
        xmlDeclaration();
    }
    misc();
    if (match("<!DOCTYPE")) {
        doctype();
        misc();
    }
    skipSpace();
    if (!matchChar('<')) {
        fail(kErrNoRootElement);
    }
    // Until its content is complete the root has no children: they wait in
    // pendingChildren_.
    document_->depth_ = 1;
    bool open = false;
    auto root = startTag(document_, open);
    // The pointer is taken before ownership moves to the document. The root is attached before its
    // content is read, so the observer sees it in place.
    XmlElement* rootElement = root.get();
    document_->appendChild(std::move(root));
    document_->root = rootElement;
    if (observer_ != nullptr) {
        observer_->rootStarted(*document_, *rootElement);
    }
    if (open) {
        content(rootElement);
    }
    misc();
    // nextChar() gives 0 at the end of input, so "<a/>x" fails here while "<a/>" followed by
    // comments and whitespace passes.
    if (nextChar() != 0) {
        fail(kErrContentAfterRoot);
    }
    return std::move(ownedDocument_);
}

// Every branch that loops has consumed something, so the loop ends at the first character that
// starts none of the three. Comments and instructions become children of the document, in order
// around the root; whitespace is dropped.
void ParserCore::misc() {
    for (;;) {
        if (match("<!--")) {
            document_->appendChild(commentRest(document_));
        } else if (match("<?")) {
            document_->appendChild(processingInstructionRest(document_));
        } else if (!skipSpace()) {
            return;
        }
    }
}

// Reads version, encoding and standalone in exactly this order; only version is required. The
// caller has consumed "<?xml".
void ParserCore::xmlDeclaration() {
    if (!skipSpace() || !match("version")) {
        fail(kErrBadVersion);
    }
    if (!eq()) {
        fail(kErrMissingEq);
    }
    const char quote = nextChar();
    if (quote != '"' && quote != '\'') {
        fail(kErrBadVersion);
    }
    // The loop reads one character too many, and unget() gives it back so that matchChar() can
    // test it as the closing quote. The version is the bytes between first and last.
    const char* first = cursor_;
    for (;;) {
        const char c = nextChar();
        if (!(isAsciiLetter(c) || isAsciiDigit(c) || c == '_' || c == '.' || c == ':' ||
              c == '-')) {
            unget();
            break;
        }
    }
    const char* last = cursor_;
    if (last == first || !matchChar(quote)) {
        fail(kErrBadVersion);
    }
    document_->version.assign(first, last);

    // Remembers whether whitespace came before the next keyword. With version="1.0"encoding="x" it
    // is false, the keyword is not tried, and the missing "?>" gives kErrDeclarationNotClosed.
    bool spaced = skipSpace();
    if (spaced && match("encoding")) {
        if (!eq()) {
            fail(kErrMissingEq);
        }
        const char q = nextChar();
        if (q != '"' && q != '\'') {
            fail(kErrEncodingNotQuoted);
        }
        const char* name = cursor_;
        if (!isAsciiLetter(nextChar())) {
            fail(kErrBadEncoding);
        }
        for (;;) {
            const char c = nextChar();
            if (!(isAsciiLetter(c) || isAsciiDigit(c) || c == '.' || c == '_' || c == '-')) {
                unget();
                break;
            }
        }
        const char* nameEnd = cursor_;
        if (!matchChar(q)) {
            fail(kErrBadEncoding);
        }
        document_->encoding.assign(name, nameEnd);
        spaced = skipSpace();
    }
    if (spaced && match("standalone")) {
        if (!eq()) {
            fail(kErrMissingEq);
        }
        const char q = nextChar();
        if (q != '"' && q != '\'') {
            fail(kErrStandaloneNotQuoted);
        }
        // Only the start of the value is matched here; the quote test below rejects longer words
        // such as "yess".
        if (match("yes")) {
            document_->standalone = 1;
        } else if (match("no")) {
            document_->standalone = 0;
        } else {
            fail(kErrBadStandalone);
        }
        if (!matchChar(q)) {
            fail(kErrBadStandalone);
        }
    }
    skipSpace();
    if (!match("?>")) {
        fail(kErrDeclarationNotClosed);
    }
}

// The caller has consumed "<" and must attach the returned element itself. When `open` comes back
// true, the content and the end tag are still to be read; false means the tag closed itself with
// "/>".
std::unique_ptr<XmlElement> ParserCore::startTag(XmlNode* parent, bool& open) {
    // The "<" has been read: the reader's column counts one further on the
    // first line than on the others. Both counts start at 1 and only grow.
    const auto line = static_cast<std::int32_t>(
        std::min<std::int64_t>(line_, std::numeric_limits<std::int32_t>::max()));
    // For <a b="1"> at the very start of the input, column_ is 2 after the "<", which gives column
    // 1 for the element. Before b it is 4, which is already the attribute's column.
    const auto column = static_cast<std::uint32_t>(
        std::min<std::int64_t>(column_ - (line_ == 1 ? 1 : 0), XmlElement::kMaxColumn));
    const std::string_view name = readName();
    if (name.empty()) {
        fail(kErrMissingName);
    }
    auto element = std::make_unique<XmlElement>(parent, name);
    element->line = line;
    element->column = column;
    // One list serves all start tags of the parse. That works because a tag is read to its end
    // before the next one starts; the element receives its attributes in a single move below.
    pendingAttributes_.clear();
    // An attribute needs whitespace before it. In <a b="1"c="2"> the loop stops after the first
    // value, and the c then gives kErrTagNotClosed. Whitespace before ">" or "/>" leaves through
    // the empty name.
    while (skipSpace()) {
        // The name's first byte is the next one read (the column counts one
        // further on the first line, as above).
        const std::int64_t attributeLine = line_;
        const std::int64_t attributeColumn = column_ + (line_ == 1 ? 0 : 1);
        const std::string_view attributeName = readName();
        if (attributeName.empty()) {
            break;
        }
        if (!eq()) {
            fail(kErrMissingEq);
        }
        auto attribute = std::make_unique<XmlAttribute>(element.get(), attributeName);
        attribute->line = static_cast<std::int32_t>(
            std::min<std::int64_t>(attributeLine, std::numeric_limits<std::int32_t>::max()));
        attribute->column = static_cast<std::uint32_t>(
            std::min<std::int64_t>(attributeColumn, XmlElement::kMaxColumn));
        if (!attributeValue(attribute.get())) {
            fail(kErrMissingAttributeValue);
        }
        // Any value other than "preserve" sets 0. Without the attribute the field keeps the value
        // it was constructed with.
        if (attributeName == "xml:space") {
            element->preserveSpace = attribute->text() == "preserve" ? 1 : 0;
        }
        pendingAttributes_.push_back(std::move(attribute));
    }
    if (!pendingAttributes_.empty()) {
        element->attributes.assign(std::make_move_iterator(pendingAttributes_.begin()),
                                   std::make_move_iterator(pendingAttributes_.end()));
        pendingAttributes_.clear();
    }
    if (matchChar('/')) {
        if (!matchChar('>')) {
            fail(kErrSlashWithoutGreater);
        }
        open = false;
    } else if (matchChar('>')) {
        open = true;
    } else {
        fail(kErrTagNotClosed);
    }
    return element;
}

// A quoted value: the raw bytes between the quotes become the attribute's one
// text child. Returns false, consuming nothing, when no quote starts here.
bool ParserCore::attributeValue(XmlAttribute* attribute) {
    const char quote = nextChar();
    if (quote != '"' && quote != '\'') {
        unget();
        return false;
    }
    const char* first = cursor_;
    for (;;) {
        skipPlain<'"', '\'', '<'>(kQuote | kLess);
        // Taken before the next character is read, so the span ends in front of the closing quote.
        // A quote of the other kind passes all the tests below and stays in the value.
        const char* here = cursor_;
        const char c = nextChar();
        if (c == quote) {
            // With a null attribute the value is still checked in full, but not stored.
            if (attribute != nullptr) {
                attribute->appendText(span(first, here));
            }
            return true;
        }
        if (c == '<') {
            fail(kErrLessThanInAttribute);
        }
        if (c == 0) {
            fail(kErrUnexpectedEnd);
        }
    }
}

void ParserCore::content(XmlElement* element) {
    // Content is read without recursion: the open elements are a stack, and
    // the children of all of them wait in one list until their element ends.
    // Until then that list owns them, so a failing parse frees them all.
    open_.clear();
    pendingChildren_.clear();
    // The number is the index in pendingChildren_ where the element's children begin. An index
    // stays valid while the list grows.
    open_.push_back({element, 0});
    XmlElement* current = element;
    std::int32_t depth = 1;  // deepest element with content, root = 1
    const char* mark = cursor_;
    for (;;) {
        skipPlain<'<', '&', ']'>(kTextStop);
        const char* here = cursor_;
        const char c = nextChar();
        switch (c) {
            case 0:
                fail(kErrUnexpectedEnd);
            case ']':
                // A lone "]" is text: mark does not move, so the run goes on. In "]]]>" the first
                // bracket passes and the second one fails.
                if (match("]>")) {
                    fail(kErrCDataEndInText);
                }
                continue;
            case '&':
                // "a&lt;b" becomes text, reference, text. The text node is made even when it is
                // empty, and each node is offered before the next is pushed because
                // offerRootChild() looks only at the last one.
                pendingChildren_.push_back(std::make_unique<XmlText>(current, span(mark, here)));
                offerRootChild();
                pendingChildren_.push_back(referenceRest(current));
                offerRootChild();
                mark = cursor_;
                continue;
            case '<':
                break;
            default:
                continue;
        }
        // Closes the text run before any markup, empty or not: <a><b/></a> gives a an empty text,
        // b and another empty text.
        pendingChildren_.push_back(std::make_unique<XmlText>(current, span(mark, here)));
        offerRootChild();
        if (matchChar('/')) {
            const std::string_view name = readName();
            if (name.empty()) {
                fail(kErrMissingName);
            }
            if (name != current->name) {
                // Both tags, and where the open one is, say what to mend.
                std::string detail = "</" + std::string(name) + "> does not match <" +
                                     std::string(current->name) + ">";
                if (current->line > 0) {
                    detail += " of line " + std::to_string(current->line);
                }
                fail(kErrEndTagMismatch, std::move(detail));
            }
            skipSpace();
            if (!matchChar('>')) {
                fail(kErrTagNotClosed);
            }
            // Everything from firstChild to the end of the list belongs to the closing element. In
            // <a><b>x</b></a> the list is then empty text, b, x, and b's children start at index
            // 2. Erasing them leaves b itself last, which is what offerRootChild() needs after the
            // pop.
            const auto first =
                pendingChildren_.begin() + static_cast<std::ptrdiff_t>(open_.back().firstChild);
            current->children.assign(std::make_move_iterator(first),
                                     std::make_move_iterator(pendingChildren_.end()));
            pendingChildren_.erase(first, pendingChildren_.end());
            open_.pop_back();
            if (open_.empty()) {
                // Childless elements sit one level below the deepest open one.
                document_->depth_ = depth + 1;
                return;
            }
            current = open_.back().element;
            offerRootChild();
        } else if (match("!--")) {
            pendingChildren_.push_back(commentRest(current));
            offerRootChild();
        } else if (match("![CDATA[")) {
            pendingChildren_.push_back(cdataRest(current));
            offerRootChild();
        } else if (matchChar('?')) {
            pendingChildren_.push_back(processingInstructionRest(current));
            offerRootChild();
        } else {
            // The new element would sit one level below the open ones. The test comes before its
            // tag is read, so it applies to self-closing elements too.
            if (open_.size() >= maxOpen_) {
                fail(kErrNestingTooDeep);
            }
            bool open = false;
            auto child = startTag(current, open);
            XmlElement* childElement = child.get();
            pendingChildren_.push_back(std::move(child));
            if (open) {
                // The size is taken after the child was pushed, so its own children start right
                // behind it. An open child is offered later, at its end tag, once its subtree is
                // complete.
                open_.push_back({childElement, pendingChildren_.size()});
                current = childElement;
                depth = std::max(depth, static_cast<std::int32_t>(open_.size()));
            } else {
                offerRootChild();
            }
        }
        // The next text run starts right behind the markup just read.
        mark = cursor_;
    }
}

// Call this after each push. It acts only while the root is the sole open element, because only
// then is the last pending node a finished child of the root.
void ParserCore::offerRootChild() {
    if (observer_ == nullptr || open_.size() != 1) {
        return;
    }
    observer_->rootChildDone(pendingChildren_.back());
    // The observer got the list's own slot. If it emptied it, the slot is removed so that no null
    // child reaches the root.
    if (pendingChildren_.back() == nullptr) {
        pendingChildren_.pop_back();
    }
}

std::unique_ptr<XmlReference> ParserCore::referenceRest(XmlNode* parent) {
    if (matchChar('#')) {
        // A number beyond the last character is malformed, however its low
        // bits read; the running value stops growing once past it.
        std::uint32_t number = 0;
        bool any = false;
        // For "&#x100000041;" the value sticks at 0x1000000 after seven digits and is rejected
        // below. Without the test it would wrap round to 0x41 and pass as "A".
        const auto add = [&number](std::uint32_t base, std::uint32_t digit) {
            if (number <= kMaxCodePoint) {
                number = number * base + digit;
            }
        };
        // Only a small x marks hexadecimal: "&#X41;" goes to the decimal branch and gives
        // kErrMissingDecimalDigits.
        if (matchChar('x')) {
            for (;;) {
                const int digit = svgf::HexDigit(nextChar());
                if (digit < 0) {
                    unget();
                    break;
                }
                add(16u, static_cast<std::uint32_t>(digit));
                any = true;
            }
            if (!any) {
                fail(kErrMissingHexDigits);
            }
        } else {
            for (;;) {
                const char c = nextChar();
                if (!isAsciiDigit(c)) {
                    unget();
                    break;
                }
                add(10u, static_cast<std::uint32_t>(c - '0'));
                any = true;
            }
            if (!any) {
                fail(kErrMissingDecimalDigits);
            }
        }
        if (!matchChar(';') || number > kMaxCodePoint) {
            fail(kErrMalformedReference);
        }
        // The constructor takes just the low byte; the full number goes into codePoint. "&#x20AC;"
        // gives 0xAC and 0x20AC.
        auto reference =
            std::make_unique<XmlCharReference>(parent, static_cast<unsigned char>(number & 0xFFu));
        reference->codePoint = number;
        return reference;
    }
    const std::string_view name = readName();
    // A bare ampersand, as in "a & b", ends here because no name follows it.
    if (name.empty() || !matchChar(';')) {
        fail(kErrMalformedReference);
    }
    return std::make_unique<XmlEntityReference>(parent, name);
}

std::unique_ptr<XmlComment> ParserCore::commentRest(XmlNode* parent) {
    const char* first = cursor_;
    for (;;) {
        // Runs over plain bytes without calling nextChar(), so it keeps both column fields up to
        // date itself. It stops at line and zero bytes, which are left to nextChar().
        while (cursor_ < end_ && *cursor_ != '-' && !(classOf(*cursor_) & kLineOrZero)) {
            ++cursor_;
            previousColumn_ = column_++;
        }
        const char* here = cursor_;
        const char c = nextChar();
        if (c == 0) {
            fail(kErrUnexpectedEnd);
        }
        // A single hyphen is part of the text. After two, only ">" may follow, so "<!--a--->"
        // fails. `here` lies before the first of the two, which keeps them out of the comment.
        if (c == '-' && matchChar('-')) {
            if (!matchChar('>')) {
                fail(kErrDoubleHyphenInComment);
            }
            return std::make_unique<XmlComment>(parent, span(first, here));
        }
    }
}

std::unique_ptr<XmlCDataSection> ParserCore::cdataRest(XmlNode* parent) {
    const char* first = cursor_;
    for (;;) {
        while (cursor_ < end_ && *cursor_ != ']' && !(classOf(*cursor_) & kLineOrZero)) {
            ++cursor_;
            previousColumn_ = column_++;
        }
        const char* here = cursor_;
        const char c = nextChar();
        if (c == 0) {
            fail(kErrUnexpectedEnd);
        }
        // With "a]]]>" the first bracket does not complete the end mark and stays in the section;
        // the second one does, and the text is "a]".
        if (c == ']' && match("]>")) {
            return std::make_unique<XmlCDataSection>(parent, span(first, here));
        }
    }
}

std::unique_ptr<XmlProcessingInstruction> ParserCore::processingInstructionRest(XmlNode* parent) {
    const std::string_view target = readName();
    if (target.empty()) {
        fail(kErrPiWithoutTarget);
    }
    // Setting bit 0x20 turns capital letters into small ones, so "XML" and "Xml" are caught as
    // well. Longer targets that merely begin with these letters pass.
    if (target.size() == 3 && (target[0] | 0x20) == 'x' && (target[1] | 0x20) == 'm' &&
        (target[2] | 0x20) == 'l') {
        fail(kErrReservedPiTarget);
    }
    // Whitespace between target and data is dropped, but whitespace before "?>" is kept: "<?t  a?b
    // ?>" has the data "a?b ", since a "?" without ">" does not end it.
    skipSpace();
    const char* first = cursor_;
    for (;;) {
        while (cursor_ < end_ && *cursor_ != '?' && !(classOf(*cursor_) & kLineOrZero)) {
            ++cursor_;
            previousColumn_ = column_++;
        }
        const char* here = cursor_;
        const char c = nextChar();
        if (c == 0) {
            fail(kErrUnexpectedEnd);
        }
        if (c == '?' && matchChar('>')) {
            return std::make_unique<XmlProcessingInstruction>(parent, target, span(first, here));
        }
    }
}

}  // namespace detail
}  // namespace AdvXMLParser
