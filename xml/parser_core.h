// The parser's reading primitives and grammar (internal to the XML layer).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "xml/char_class.h"
#include "xml/limits.h"
#include "xml/xml_exception.h"
#include "xml/xml_tree.h"

namespace AdvXMLParser {
class ParseObserver;
}

namespace AdvXMLParser::detail {

// A position of the reader, for match()'s restore and for backtracking.
struct ReadState {
    const char* cursor;
    std::int64_t line;
    std::int64_t column;
    std::int64_t previousColumn;
    bool pastEnd;
};

class ParserCore {
  public:
    // `observer` may be null.
    ParserCore(const char* data, std::size_t length, ParseObserver* observer)
        : start_(data), cursor_(data), end_(data + length), observer_(observer) {}

    ~ParserCore() {
        // After a failure, pending nodes go before the document and its arena.
        pendingAttributes_.clear();
        releaseNodes(pendingChildren_.data(), pendingChildren_.size());
    }
    ParserCore(const ParserCore&) = delete;
    ParserCore& operator=(const ParserCore&) = delete;

    std::unique_ptr<XmlDocument> parseDocument();

    // Parses `entity`'s replacement text as content of `parent`, an element
    // of `document` nested `depth` deep (root = 1), into nodes whose parent
    // is `parent`, from the document's arena. Positions count from where
    // the entity's literal was written. Throws ParsingException when the
    // text is not well-formed content or would nest elements deeper than
    // kMaxNestingDepth; the document's depth takes the new nodes in.
    static std::vector<std::unique_ptr<XmlNode>> parseFragment(
        XmlDocument& document, XmlElement& parent, std::int32_t depth,
        const XmlDocument::EntityText& entity);

  private:
    // --- reading primitives ---------------------------------------------
    // Next character, 0 at the end (where the reader then stays) and for a
    // zero byte. CR LF and a lone CR read as one line feed.
    char nextChar() {
        if (cursor_ >= end_) {
            pastEnd_ = true;
            return 0;
        }
        previousColumn_ = column_;
        char c = *cursor_++;
        if (classOf(c) & kLineOrZero) {
            if (c == '\r') {
                if (cursor_ < end_ && *cursor_ == '\n') {
                    ++cursor_;
                }
                c = '\n';
            }
            if (c == '\n') {
                ++line_;
                column_ = 0;
                return c;
            }
        }
        ++column_;
        return c;
    }

    // Steps back over the character last read (one step of history).
    void unget() {
        if (pastEnd_) {
            return;
        }
        if (cursor_ == start_) {
            line_ = column_ = previousColumn_ = 1;
            return;
        }
        --cursor_;
        if (*cursor_ == '\n') {
            if (cursor_ > start_ && cursor_[-1] == '\r') {
                --cursor_;
            }
            --line_;
        } else if (*cursor_ == '\r') {
            --line_;  // a lone carriage return was read as a line end too
        }
        column_ = previousColumn_;
    }

    ReadState save() const { return {cursor_, line_, column_, previousColumn_, pastEnd_}; }
    void restore(const ReadState& s) {
        cursor_ = s.cursor;
        line_ = s.line;
        column_ = s.column;
        previousColumn_ = s.previousColumn;
        pastEnd_ = s.pastEnd;
    }

    // Consumes `literal` exactly, or restores the position and returns false.
    bool match(std::string_view literal) {
        // Literals hold no line ends, so a byte comparison is the same as
        // reading them one by one.
        if (pastEnd_ || static_cast<std::size_t>(end_ - cursor_) < literal.size() ||
            std::string_view(cursor_, literal.size()) != literal) {
            return false;
        }
        cursor_ += literal.size();
        previousColumn_ = column_ + static_cast<std::int64_t>(literal.size()) - 1;
        column_ += static_cast<std::int64_t>(literal.size());
        return true;
    }

    bool matchChar(char c) {
        if (nextChar() == c && c != 0) {
            return true;
        }
        unget();
        return false;
    }

    // Eq: optional whitespace, '=', optional whitespace.
    bool eq() {
        skipSpace();
        if (!matchChar('=')) {
            return false;
        }
        skipSpace();
        return true;
    }

    bool peekIs(char c) const { return !pastEnd_ && cursor_ < end_ && *cursor_ == c; }

    bool skipSpace() {
        bool any = false;
        while (cursor_ < end_ && (classOf(*cursor_) & kSpace)) {
            nextChar();
            any = true;
        }
        return any;
    }

    // Consumes bytes that lack every class bit in `stops` (and are no line
    // end or zero byte). Callers then read the stopping byte with nextChar.
    // `Stop...` are the bytes of those classes, besides '\r', '\n' and 0:
    // with SSE2, blocks of 16 bytes are tested against them at once.
    template <char... Stop>
    void skipPlain(std::uint8_t stops) {
        const std::uint8_t mask = static_cast<std::uint8_t>(stops | kLineOrZero);
        const char* p = cursor_;
#ifdef __SSE2__
        while (end_ - p >= 16) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            __m128i hits = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(block, _mm_set1_epi8('\r')),
                                                     _mm_cmpeq_epi8(block, _mm_set1_epi8('\n'))),
                                        _mm_cmpeq_epi8(block, _mm_setzero_si128()));
            ((hits = _mm_or_si128(hits, _mm_cmpeq_epi8(block, _mm_set1_epi8(Stop)))), ...);
            const int bits = _mm_movemask_epi8(hits);
            if (bits != 0) {
                p += __builtin_ctz(static_cast<unsigned>(bits));
                advanceColumns(p);
                return;
            }
            p += 16;
        }
#endif
        while (p < end_ && !(classOf(*p) & mask)) {
            ++p;
        }
        advanceColumns(p);
    }

    void advanceColumns(const char* to) {
        const std::int64_t n = to - cursor_;
        if (n > 0) {
            column_ += n;
            previousColumn_ = column_ - 1;
            cursor_ = to;
        }
    }

    // The input bytes from `first` up to `last`.
    static std::string_view span(const char* first, const char* last) {
        return {first, static_cast<std::size_t>(last - first)};
    }

    // A name; empty (and nothing consumed) when none starts here.
    std::string_view readName();
    // A name token of at least one character; empty when none.
    std::string_view readNmtoken();

    [[noreturn]] void fail(std::int32_t code) const;
    [[noreturn]] void fail(std::int32_t code, std::string detail) const;

    // --- grammar --------------------------------------------------------
    void xmlDeclaration();
    void misc();
    void doctype();
    bool externalId();
    bool systemLiteral();
    bool publicIdLiteral();
    bool quotedLiteral(bool publicId);
    void internalSubset();
    void peReferenceRest();
    void elementDecl();
    void mixedContentRest();
    void contentGroupRest(std::int32_t depth);
    void contentParticle(std::int32_t depth);
    void attlistDecl();
    void attributeType();
    void defaultDecl();
    void entityDecl();
    bool entityValue(std::string* out, std::string* replacement);
    void notationDecl();

    // After '<': the start tag. Returns the element; `open` tells whether
    // content follows (">" rather than "/>").
    std::unique_ptr<XmlElement> startTag(XmlNode* parent, bool& open);
    bool attributeValue(XmlAttribute* attribute);
    void content(XmlElement* element);
    // Shows the last pending node to the observer when it is a finished
    // child of the root, and drops its slot when the observer took it.
    void offerRootChild();
    std::unique_ptr<XmlReference> referenceRest(XmlNode* parent);
    std::unique_ptr<XmlComment> commentRest(XmlNode* parent);
    std::unique_ptr<XmlCDataSection> cdataRest(XmlNode* parent);
    std::unique_ptr<XmlProcessingInstruction> processingInstructionRest(XmlNode* parent);

    const char* start_;
    const char* cursor_;
    const char* end_;
    std::int64_t line_ = 1;
    std::int64_t column_ = 1;
    std::int64_t previousColumn_ = 0;
    bool pastEnd_ = false;  // a read hit the end; the reader stays there
    ParseObserver* observer_;
    // Elements that may be open at once (a fragment's wrapper counts for
    // the element it is parsed into).
    std::size_t maxOpen_ = static_cast<std::size_t>(kMaxNestingDepth);
    // The document being built. Declared before the pending lists so that,
    // when a parse fails, the nodes still pending go before the document and
    // its arena.
    std::unique_ptr<XmlDocument> ownedDocument_;
    XmlDocument* document_ = nullptr;
    // Attributes of the start tag being read, moved into its element at once.
    std::vector<std::unique_ptr<XmlAttribute>> pendingAttributes_;
    // An element open while content is read, and where its children start in
    // pendingChildren_.
    struct OpenElement {
        XmlElement* element;
        std::size_t firstChild;
    };
    // Open elements, innermost last.
    std::vector<OpenElement> open_;
    // The children read so far of every open element, outermost first; an
    // element's run moves into its child list, sized exactly, at its end tag.
    std::vector<std::unique_ptr<XmlNode>> pendingChildren_;
};

}  // namespace AdvXMLParser::detail
