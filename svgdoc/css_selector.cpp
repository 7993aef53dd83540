/*
 * Turns the text of a selector list into compounds and tests them against elements of the XML
 * tree. ParseSelectorList runs a SelectorReader, a descent over one cursor in which each level
 * leaves the cursor after what it took, and a single syntax error rejects the whole list. The
 * weights met on the way gather in counters of the reader and are packed into the specificity of
 * each selector. Matches works the other way round: it tests the last compound on the element
 * itself and then moves left through parents and earlier siblings. One step budget, passed by
 * reference through all of these searches, bounds their total work.
 */
#include "svgdoc/css_selector.h"

#include <algorithm>

#include "svgdoc/limits.h"
#include "svgdoc/value_parsers.h"
#include "xml/xml_tree.h"

namespace svgf::css {
namespace {

using AdvXMLParser::XmlElement;
using AdvXMLParser::XmlNode;
using AdvXMLParser::XmlParentNode;

// Bytes from 0x80 up count as name characters, so a UTF-8 name passes through whole without being
// decoded. The cast is needed because plain char may be signed, and such bytes would then compare
// as negative.
bool IsNameChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || u >= 0x80;
}

// Pseudo-classes of interaction and links: valid, but no still picture has
// an element they apply to.
constexpr std::string_view kDynamicPseudoClasses[] = {
    "hover", "active", "focus", "visited", "link", "target", "focus-within", "focus-visible",
};
// Pseudo-elements (also in their CSS 2 single-colon form): they style boxes
// that SVG elements do not have.
constexpr std::string_view kPseudoElements[] = {"before", "after", "first-line", "first-letter"};

// Compares without regard to ASCII case, so ":HOVER" is found as "hover".
bool IsOneOf(std::string_view name, std::span<const std::string_view> names) {
    return std::any_of(names.begin(), names.end(),
                       [&](std::string_view n) { return EqualsNoCase(n, name); });
}

// Reads one selector list; every member returns false on a syntax error.
class SelectorReader {
  public:
    // Keeps only a view of the text: the characters must outlive the reader.
    explicit SelectorReader(std::string_view text) : text_(text) {}

    // Reads selectors up to the end of the text. After a comma another selector must follow, so
    // "a," fails in ReadSelector, which finds no compound there. On failure `out` may already hold
    // the earlier selectors; ParseSelectorList throws them away.
    bool ReadList(std::vector<Selector>& out) {
        while (true) {
            SkipSpace();
            Selector selector;
            if (!ReadSelector(selector)) {
                return false;
            }
            out.push_back(std::move(selector));
            if (AtEnd()) {
                return true;
            }
            if (text_[pos_] != ',') {
                return false;
            }
            ++pos_;
        }
    }

  private:
    bool AtEnd() const { return pos_ >= text_.size(); }
    // Gives NUL at the end of the text, which equals none of the delimiters and is no name
    // character, so callers can compare the result without a bounds check of their own.
    char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
    // The result matters to ReadSelector: white space between two compounds is itself the
    // descendant combinator.
    bool SkipSpace() {
        const std::size_t start = pos_;
        while (!AtEnd() && IsWhiteSpace(text_[pos_])) {
            ++pos_;
        }
        return pos_ > start;
    }
    // Returns an empty name both when no name character is at the cursor and when the name starts
    // wrongly. In the second case the cursor has already moved past it, so callers have to take an
    // empty name as an error and not try something else at the same place.
    std::string_view ReadName() {
        const std::size_t start = pos_;
        while (!AtEnd() && IsNameChar(text_[pos_])) {
            ++pos_;
        }
        const std::string_view name = text_.substr(start, pos_ - start);
        // A name does not start with a digit, nor with "-" and a digit.
        if (!name.empty() &&
            ((name[0] >= '0' && name[0] <= '9') ||
             (name.size() > 1 && name[0] == '-' && name[1] >= '0' && name[1] <= '9'))) {
            return {};
        }
        return name;
    }

    // Reads compounds and the combinators between them until the end or a comma, which is left for
    // ReadList. For "#a .b > c:not(.d, #e)" the ids count 1 for "#a" and 1 for the heaviest member
    // of :not(), the others 1 for ".b" and the types 1 for "c", which gives the specificity
    // 0x020101.
    bool ReadSelector(Selector& selector) {
        Combinator combinator = Combinator::kNone;
        std::uint32_t ids = 0, others = 0, types = 0;
        while (true) {
            // Tested before the compound is added. The limit also bounds the recursion of
            // MatchUpTo, which goes one level deeper for each compound.
            if (selector.compounds.size() >= limits::kMaxSelectorCompounds) {
                return false;
            }
            Compound& compound = selector.compounds.emplace_back();
            // The combinator read at the end of the previous turn belongs to the compound that
            // follows it; the first compound keeps kNone.
            compound.combinator = combinator;
            if (!ReadCompound(compound, types)) {
                return false;
            }
            // ReadCompound adds to `types` directly, while ids, classes and attributes are counted
            // from the finished compound. Pseudo-classes and :not() weights come from the reader's
            // counters, since the compound does not record them as weights.
            ids += static_cast<std::uint32_t>(compound.ids.size()) + negatedIds_;
            others +=
                static_cast<std::uint32_t>(compound.classes.size() + compound.attributes.size()) +
                pseudoClasses_ + negatedOthers_;
            types += negatedTypes_;
            // These counters hold the weight of one compound only; left standing, they would be
            // added again for the next one.
            pseudoClasses_ = negatedIds_ = negatedOthers_ = negatedTypes_ = 0;
            // The order of the tests below matters. In "a > b" the space before ">" is no
            // descendant combinator, and in "a , b" the space before the comma ends the selector,
            // so `spaced` is looked at only after both.
            const bool spaced = SkipSpace();
            const char c = Peek();
            if (c == '>' || c == '+' || c == '~') {
                combinator = c == '>'   ? Combinator::kChild
                             : c == '+' ? Combinator::kAdjacent
                                        : Combinator::kSibling;
                ++pos_;
                // After a combinator a compound has to follow: for "a >" the next turn calls
                // ReadCompound at the end of the text, which fails.
                SkipSpace();
            } else if (AtEnd() || c == ',') {
                break;
            } else if (spaced) {
                combinator = Combinator::kDescendant;
            } else {
                return false;
            }
        }
        // Without the cap a count would spill into the next byte: 300 classes are 0x12C, and
        // shifted by 8 they would set a bit of the id byte.
        const auto cap = [](std::uint32_t n) { return std::min<std::uint32_t>(n, 255); };
        selector.specificity = cap(ids) << 16 | cap(others) << 8 | cap(types);
        return true;
    }

    // Reads an optional type or "*", then any number of "#", ".", "[" and ":" parts with no space
    // between them. Stops at the first character that starts none of these and leaves it to the
    // caller. Fails when nothing was read, which is how an empty list member or a missing compound
    // after a combinator is noticed.
    bool ReadCompound(Compound& compound, std::uint32_t& types) {
        bool any = false;
        // "*" leaves `type` empty, which matches any element, and adds nothing to the specificity.
        if (Peek() == '*') {
            ++pos_;
            any = true;
        } else if (IsNameChar(Peek())) {
            const std::string_view name = ReadName();
            if (name.empty()) {
                return false;
            }
            compound.type.assign(name);
            ++types;
            any = true;
        }
        if (Peek() == '|') {
            return false;  // namespace prefixes: no namespace is declared to the sheet
        }
        while (!AtEnd()) {
            const char c = text_[pos_];
            if (c == '#' || c == '.') {
                ++pos_;
                const std::string_view name = ReadName();
                if (name.empty()) {
                    return false;
                }
                (c == '#' ? compound.ids : compound.classes).emplace_back(name);
            } else if (c == '[') {
                ++pos_;
                if (!ReadAttribute(compound)) {
                    return false;
                }
            } else if (c == ':') {
                ++pos_;
                if (!ReadPseudo(compound, types)) {
                    return false;
                }
            } else {
                break;
            }
            any = true;
        }
        return any;
    }

    // Starts after the "[" and ends after the "]". White space is allowed around the name, the
    // operator and the value, but not inside a two-character operator such as "^=".
    bool ReadAttribute(Compound& compound) {
        SkipSpace();
        AttributeCondition condition;
        condition.name.assign(ReadName());
        if (condition.name.empty()) {
            return false;
        }
        // xlink:href and the like are written with an escaped colon.
        while (Peek() == '\\' && pos_ + 1 < text_.size() && text_[pos_ + 1] == ':') {
            pos_ += 2;
            condition.name += ':';
            condition.name.append(ReadName());
        }
        SkipSpace();
        const char c = Peek();
        // No operator: the condition keeps its default test, kPresent, and its value is not used.
        if (c == ']') {
            ++pos_;
            compound.attributes.push_back(std::move(condition));
            return true;
        }
        if (c == '=') {
            condition.test = AttributeTest::kEquals;
            ++pos_;
        } else {
            // The other operators are two characters long and end in "=". This bounds test also
            // catches the end of the text, where `c` is NUL.
            if (pos_ + 1 >= text_.size() || text_[pos_ + 1] != '=') {
                return false;
            }
            switch (c) {
                case '~':
                    condition.test = AttributeTest::kIncludes;
                    break;
                case '^':
                    condition.test = AttributeTest::kPrefix;
                    break;
                case '$':
                    condition.test = AttributeTest::kSuffix;
                    break;
                case '*':
                    condition.test = AttributeTest::kContains;
                    break;
                case '|':
                    condition.test = AttributeTest::kDashMatch;
                    break;
                default:
                    return false;
            }
            pos_ += 2;
        }
        SkipSpace();
        const char quote = Peek();
        if (quote == '"' || quote == '\'') {
            // Only the same quote character closes the value, so "]" or the other kind of quote
            // may stand inside it.
            const std::size_t end = text_.find(quote, pos_ + 1);
            if (end == std::string_view::npos) {
                return false;
            }
            condition.value.assign(text_.substr(pos_ + 1, end - pos_ - 1));
            pos_ = end + 1;
        } else {
            // An unquoted value must be a valid name: [a=5] fails, while [a="5"] is accepted. An
            // empty value can only be written with quotes.
            condition.value.assign(ReadName());
            if (condition.value.empty()) {
                return false;
            }
        }
        SkipSpace();
        if (Peek() != ']') {
            return false;
        }
        ++pos_;
        compound.attributes.push_back(std::move(condition));
        return true;
    }

    // Starts after the first ":"; a second one marks a pseudo-element. An unknown name is an error
    // and so drops the whole list, whereas a known name that cannot apply only sets `never`.
    bool ReadPseudo(Compound& compound, std::uint32_t& types) {
        const bool element = Peek() == ':';
        if (element) {
            ++pos_;
        }
        const std::string_view name = ReadName();
        if (name.empty()) {
            return false;
        }
        if (Peek() == '(') {
            ++pos_;
            // Functional forms are accepted with a single colon only.
            return !element && ReadFunctionalPseudo(name, compound);
        }
        if (IsOneOf(name, kPseudoElements)) {
            // The selector stays valid but matches nothing, so in "a:before, b" the selector "b"
            // still takes effect. A pseudo-element weighs as a type, not as a pseudo-class.
            compound.never = true;
            ++types;
            return true;
        }
        if (element) {
            return false;
        }
        struct Structural {
            std::string_view name;
            bool fromEnd;
            bool ofType;
            bool only;  // first and last at once
        };
        static constexpr Structural kStructural[] = {
            {"first-child", false, false, false}, {"last-child", true, false, false},
            {"only-child", false, false, true},   {"first-of-type", false, true, false},
            {"last-of-type", true, true, false},  {"only-of-type", false, true, true},
        };
        for (const Structural& s : kStructural) {
            if (EqualsNoCase(name, s.name)) {
                // a = 0 and b = 1 ask for index 1 exactly. For ":only-child" the same is asked
                // from both ends, and an element that is first from both sides has no siblings.
                // The pair still counts as one pseudo-class.
                compound.positions.push_back({0, 1, s.fromEnd, s.ofType});
                if (s.only) {
                    compound.positions.push_back({0, 1, true, s.ofType});
                }
                ++pseudoClasses_;
                return true;
            }
        }
        if (EqualsNoCase(name, "root") || EqualsNoCase(name, "empty")) {
            (EqualsNoCase(name, "root") ? compound.root : compound.empty) = true;
            ++pseudoClasses_;
            return true;
        }
        if (IsOneOf(name, kDynamicPseudoClasses)) {
            // Inside :not() this turns round: a negated compound that never matches excludes
            // nothing, so ":not(:hover)" holds for every element.
            compound.never = true;
            ++pseudoClasses_;
            return true;
        }
        return false;
    }

    // The argument of a functional pseudo-class, after its "(".
    bool ReadFunctionalPseudo(std::string_view name, Compound& compound) {
        // Looks for the ")" that balances the one already passed, so that in
        // ":not(:nth-child(2n))" the inner bracket does not end the argument. `pos_` stays before
        // the argument until it has been read and is then set past `close`.
        std::size_t close = pos_;
        for (int depth = 1; close < text_.size(); ++close) {
            depth += text_[close] == '(' ? 1 : text_[close] == ')' ? -1 : 0;
            if (depth == 0) {
                break;
            }
        }
        if (close >= text_.size()) {
            return false;
        }
        const std::string_view argument = Trim(text_.substr(pos_, close - pos_));
        struct Counted {
            std::string_view name;
            bool fromEnd;
            bool ofType;
        };
        static constexpr Counted kCounted[] = {
            {"nth-child", false, false},
            {"nth-last-child", true, false},
            {"nth-of-type", false, true},
            {"nth-last-of-type", true, true},
        };
        for (const Counted& c : kCounted) {
            if (EqualsNoCase(name, c.name)) {
                Position position{0, 0, c.fromEnd, c.ofType};
                if (!ReadAnPlusB(argument, position)) {
                    return false;
                }
                compound.positions.push_back(position);
                ++pseudoClasses_;
                pos_ = close + 1;
                return true;
            }
        }
        if (!EqualsNoCase(name, "not") || inNegation_) {
            // Also the way out for functional names that are not known.
            return false;
        }
        // :not() takes a list of compounds (no combinators); it weighs as its
        // most specific member.
        SelectorReader inner(argument);
        inner.inNegation_ = true;
        std::uint32_t best = 0;
        while (true) {
            inner.SkipSpace();
            Compound negated;
            std::uint32_t innerTypes = 0;
            if (!inner.ReadCompound(negated, innerTypes)) {
                // An empty argument or an empty member, as in ":not()" or ":not(a,)", ends here.
                return false;
            }
            inner.SkipSpace();
            // Packed like a specificity, so that one comparison ranks ids above classes and
            // classes above types: for ":not(.a, #b)" the weights are 0x000100 and 0x010000, and
            // the second is kept.
            const std::uint32_t weight =
                static_cast<std::uint32_t>(negated.ids.size()) << 16 |
                static_cast<std::uint32_t>(negated.classes.size() + negated.attributes.size() +
                                           inner.pseudoClasses_)
                    << 8 |
                innerTypes;
            // The counter goes on running in the inner reader; without the reset, the
            // pseudo-classes of one member would weigh on the next.
            inner.pseudoClasses_ = 0;
            best = std::max(best, weight);
            compound.negations.push_back(std::move(negated));
            if (inner.AtEnd()) {
                break;
            }
            if (inner.Peek() != ',') {
                // Combinators are turned away here: in ":not(a b)" the cursor stands on "b" after
                // the space is skipped, which is neither the end nor a comma.
                return false;
            }
            ++inner.pos_;
        }
        // Added, not assigned, because one compound may carry several :not(), each with its own
        // heaviest member.
        negatedIds_ += best >> 16;
        negatedOthers_ += (best >> 8) & 0xFF;
        negatedTypes_ += best & 0xFF;
        pos_ = close + 1;
        return true;
    }

    // "odd", "even", "3", "-n+2", "2n + 1", "+n"...
    static bool ReadAnPlusB(std::string_view text, Position& position) {
        if (EqualsNoCase(text, "odd")) {
            position.a = 2;
            position.b = 1;
            return true;
        }
        // Must be tested before the search for "n", as "even" contains that letter and would fail
        // as a formula.
        if (EqualsNoCase(text, "even")) {
            position.a = 2;
            position.b = 0;
            return true;
        }
        // Takes bare digits, since the callers handle the sign; a second sign as in "+-3"
        // therefore fails. At most six digits keep the value at or below 999999, far inside the
        // range of int32.
        const auto readInteger = [](std::string_view digits, std::int32_t& out) {
            if (digits.empty() || digits.size() > 6) {
                return false;
            }
            std::int32_t value = 0;
            for (const char c : digits) {
                if (c < '0' || c > '9') {
                    return false;
                }
                value = value * 10 + (c - '0');
            }
            out = value;
            return true;
        };
        const std::size_t n = text.find_first_of("nN");
        if (n == std::string_view::npos) {
            std::int32_t sign = 1;
            if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
                sign = text[0] == '-' ? -1 : 1;
                text.remove_prefix(1);
            }
            // A plain number is a formula with a = 0, so "3" asks for index 3 only.
            position.a = 0;
            if (!readInteger(text, position.b)) {
                return false;
            }
            position.b *= sign;
            return true;
        }
        std::string_view a = text.substr(0, n);
        // A missing number before the "n" means 1. With these forms and "-" handled, `a` is not
        // empty in the last branch, which reads a[0].
        if (a == "" || a == "+") {
            position.a = 1;
        } else if (a == "-") {
            position.a = -1;
        } else {
            std::int32_t sign = 1;
            if (a[0] == '+' || a[0] == '-') {
                sign = a[0] == '-' ? -1 : 1;
                a.remove_prefix(1);
            }
            if (!readInteger(a, position.a)) {
                return false;
            }
            position.a *= sign;
        }
        std::string_view rest = Trim(text.substr(n + 1));
        position.b = 0;
        if (rest.empty()) {
            return true;
        }
        // The second number needs a sign: "2n1" is an error, while "2n+1" and "2n + 1" are both
        // read.
        if (rest[0] != '+' && rest[0] != '-') {
            return false;
        }
        const std::int32_t sign = rest[0] == '-' ? -1 : 1;
        rest = Trim(rest.substr(1));
        if (!readInteger(rest, position.b)) {
            return false;
        }
        position.b *= sign;
        return true;
    }

    // A view of the caller's text. The reader of a :not() argument looks at a part of the same
    // characters.
    std::string_view text_;
    std::size_t pos_ = 0;
    bool inNegation_ = false;          // :not() does not nest
    // Raised by ReadPseudo and ReadFunctionalPseudo, then added up and cleared by ReadSelector
    // after each compound. Within a :not() the loop over its members does the clearing instead.
    std::uint32_t pseudoClasses_ = 0;  // counted into the compound's specificity
    std::uint32_t negatedIds_ = 0;     // the weight of the compound's :not()
    std::uint32_t negatedOthers_ = 0;
    std::uint32_t negatedTypes_ = 0;
};

// Null for the root, whose parent is the document and not an element, so that walks upward end
// there.
const XmlElement* ParentElement(const XmlElement& element) {
    const XmlNode* parent = element.parent;
    return parent != nullptr && parent->isKind(AdvXMLParser::kElementNode)
               ? static_cast<const XmlElement*>(parent)
               : nullptr;
}

// The element children of `element`'s parent before it, nearest first, as
// long as `visit` returns false; true when one returned true.
template <class Visit>
bool VisitEarlierSiblings(const XmlElement& element, std::int64_t& budget, Visit&& visit) {
    const XmlNode* parent = element.parent;
    // The document counts as a parent too, unlike in ParentElement.
    if (parent == nullptr || !(parent->isKind(AdvXMLParser::kElementNode) ||
                               parent->isKind(AdvXMLParser::kDocumentNode))) {
        return false;
    }
    const auto& children = static_cast<const XmlParentNode*>(parent)->children;
    auto at = std::find_if(children.begin(), children.end(),
                           [&](const auto& child) { return child.get() == &element; });
    // Finding the element costs time for each child before it, so the search is charged in
    // advance. This may take the budget below zero, hence the comparisons with "> 0" and not "!=
    // 0".
    budget -= at - children.begin();
    while (at != children.begin() && budget > 0) {
        --at;
        // Text and comment nodes cost a step as well, although only elements are shown to `visit`.
        --budget;
        if (*at != nullptr && (*at)->isKind(AdvXMLParser::kElementNode) &&
            visit(static_cast<const XmlElement&>(**at))) {
            return true;
        }
    }
    return false;
}

// Whether the element stands where `position` says among its parent's
// element children. The root counts as the only child of the document.
bool StandsAt(const Position& position, const XmlElement& element, std::int64_t& budget) {
    std::int64_t index = 1;
    const XmlNode* parent = element.parent;
    if (parent != nullptr && parent->isKind(AdvXMLParser::kElementNode)) {
        const auto& children = static_cast<const XmlParentNode*>(parent)->children;
        // Generic over the iterator, so the same count runs forward or backward. It stops at the
        // element itself, leaving `index` as its place starting at 1.
        const auto count = [&](auto begin, auto end) {
            for (auto at = begin; at != end && budget > 0; ++at, --budget) {
                const XmlNode* child = at->get();
                if (child == &element) {
                    return;
                }
                // With `ofType` only siblings of the same name advance the index, but the others
                // still cost a step.
                if (child != nullptr && child->isKind(AdvXMLParser::kElementNode) &&
                    (!position.ofType ||
                     static_cast<const XmlElement*>(child)->name == element.name)) {
                    ++index;
                }
            }
        };
        if (position.fromEnd) {
            count(children.rbegin(), children.rend());
        } else {
            count(children.begin(), children.end());
        }
        // The count may have stopped early, so its index cannot be relied on.
        if (budget <= 0) {
            return false;
        }
    }
    // index == a * n + b for some n >= 0
    const std::int64_t offset = index - position.b;
    if (position.a == 0) {
        return offset == 0;
    }
    // With "-n+2" (a = -1, b = 2) index 1 has offset -1 and n = 1, index 2 has offset 0 and n = 0,
    // and index 3 has offset 1 and n = -1, which is refused. The division is exact because the
    // remainder is tested first.
    return offset % position.a == 0 && offset / position.a >= 0;
}

bool IsRoot(const XmlElement& element) {
    return element.parent == nullptr || element.parent->isKind(AdvXMLParser::kDocumentNode);
}

// No element and no text children (comments and processing instructions do
// not count).
bool IsEmpty(const XmlElement& element) {
    for (const auto& child : element.children) {
        if (child != nullptr &&
            (child->isKind(AdvXMLParser::kElementNode) || child->isKind(AdvXMLParser::kTextNode) ||
             child->isKind(AdvXMLParser::kCDataSectionNode) ||
             child->isKind(AdvXMLParser::kReferenceNode))) {
            return false;
        }
    }
    return true;
}

// Compares the full name with its case. Null when the element has no such attribute; the result is
// owned by the element.
const AdvXMLParser::XmlAttribute* FindAttribute(const XmlElement& element, std::string_view name) {
    for (const auto& attribute : element.attributes) {
        if (attribute->name == name) {
            return attribute.get();
        }
    }
    return nullptr;
}

// Compares whole words with their case: "big" is found in "big red" but not in "bigger". An empty
// `word` is never found, since empty stretches are skipped.
bool HasWord(std::string_view words, std::string_view word) {
    std::size_t start = 0;
    while (start < words.size()) {
        while (start < words.size() && IsWhiteSpace(words[start])) {
            ++start;
        }
        std::size_t end = start;
        while (end < words.size() && !IsWhiteSpace(words[end])) {
            ++end;
        }
        if (end > start && words.substr(start, end - start) == word) {
            return true;
        }
        start = end;
    }
    return false;
}

// The tests for a non-empty `wanted` are needed because any string starts with, ends with and
// contains the empty one, so [a^=""] would otherwise match every value. kEquals has no such test:
// [a=""] matches an attribute that is present but empty.
bool Passes(const AttributeCondition& condition, std::string_view value) {
    const std::string_view wanted = condition.value;
    switch (condition.test) {
        case AttributeTest::kPresent:
            return true;
        case AttributeTest::kEquals:
            return value == wanted;
        case AttributeTest::kIncludes:
            return !wanted.empty() && HasWord(value, wanted);
        case AttributeTest::kPrefix:
            return !wanted.empty() && value.starts_with(wanted);
        case AttributeTest::kSuffix:
            return !wanted.empty() && value.ends_with(wanted);
        case AttributeTest::kContains:
            return !wanted.empty() && value.find(wanted) != std::string_view::npos;
        case AttributeTest::kDashMatch:
            // "en" matches "en" and "en-US" but not "english". The size is compared before the
            // character after the prefix is read.
            return value == wanted || (value.starts_with(wanted) && value.size() > wanted.size() &&
                                       value[wanted.size()] == '-');
    }
    return false;
}

// Each part of the compound can only refuse; what passes them all matches. The tests that spend
// budget, positions and negations, come last, so that an element of the wrong type, id or class
// costs no steps.
bool CompoundMatches(const Compound& compound, const XmlElement& element, std::int64_t& budget) {
    if (compound.never || (!compound.type.empty() && compound.type != element.name)) {
        return false;
    }
    if (!compound.ids.empty()) {
        // Every id named must equal the one value, so "#a#b" matches no element.
        const auto* id = FindAttribute(element, "id");
        if (id == nullptr) {
            return false;
        }
        const std::string value = id->text();
        for (const std::string& wanted : compound.ids) {
            if (value != wanted) {
                return false;
            }
        }
    }
    if (!compound.classes.empty()) {
        const auto* classes = FindAttribute(element, "class");
        if (classes == nullptr) {
            return false;
        }
        const std::string value = classes->text();
        for (const std::string& wanted : compound.classes) {
            if (!HasWord(value, wanted)) {
                return false;
            }
        }
    }
    for (const AttributeCondition& condition : compound.attributes) {
        const auto* attribute = FindAttribute(element, condition.name);
        if (attribute == nullptr || !Passes(condition, attribute->text())) {
            return false;
        }
    }
    if ((compound.root && !IsRoot(element)) || (compound.empty && !IsEmpty(element))) {
        return false;
    }
    for (const Position& position : compound.positions) {
        if (!StandsAt(position, element, budget)) {
            return false;
        }
    }
    for (const Compound& negated : compound.negations) {
        // Runs the same test on the same element, so a negated compound may hold positions of its
        // own, which draw on the same budget. One match among the negations is enough to refuse.
        if (CompoundMatches(negated, element, budget)) {
            return false;
        }
    }
    return true;
}

// Whether compounds [0, last] match with compound `last` on `element`.
bool MatchUpTo(const Selector& selector, std::size_t last, const XmlElement& element,
               std::int64_t& budget) {
    // Takes one step per call, so trying many ancestors or siblings uses up the budget even where
    // no position is counted.
    if (--budget <= 0 || !CompoundMatches(selector.compounds[last], element, budget)) {
        return false;
    }
    if (last == 0) {
        return true;
    }
    const std::size_t next = last - 1;
    // The combinator is stored with the right-hand compound, so that of `last` says where to look
    // for the one before it.
    switch (selector.compounds[last].combinator) {
        case Combinator::kNone:
            return true;
        case Combinator::kChild: {
            const XmlElement* parent = ParentElement(element);
            return parent != nullptr && MatchUpTo(selector, next, *parent, budget);
        }
        case Combinator::kDescendant:
            // Goes on to farther ancestors when a nearer one fails. In ".x > g path" the nearest
            // "g" may not be a child of ".x" while an outer "g" is, so stopping at the first "g"
            // would miss a match.
            for (const XmlElement* up = ParentElement(element); up != nullptr && budget > 0;
                 up = ParentElement(*up)) {
                if (MatchUpTo(selector, next, *up, budget)) {
                    return true;
                }
            }
            return false;
        case Combinator::kAdjacent: {
            bool matched = false;
            // The visitor returns true in any case to end the walk after one element, so the
            // result of the walk says nothing about the match; that is carried out in `matched`.
            VisitEarlierSiblings(element, budget, [&](const XmlElement& sibling) {
                matched = MatchUpTo(selector, next, sibling, budget);
                return true;  // only the nearest
            });
            return matched;
        }
        case Combinator::kSibling:
            // Here the result of the match is the visitor's answer, so the walk goes on past
            // siblings that fail.
            return VisitEarlierSiblings(element, budget, [&](const XmlElement& sibling) {
                return MatchUpTo(selector, next, sibling, budget);
            });
    }
    return false;
}

}  // namespace

// Looks into negations too, as ":not(:first-child)" depends on the siblings just as ":first-child"
// does. The "+" and "~" combinators are not considered here; StyleSheet::Index tests them
// separately.
bool LooksAtSiblings(const Compound& compound) {
    return !compound.positions.empty() ||
           std::any_of(compound.negations.begin(), compound.negations.end(),
                       [](const Compound& negated) { return LooksAtSiblings(negated); });
}

// Valid as a whole or not at all: "a, 5b" gives nothing, though "a" alone could be read. Every
// selector returned has at least one compound, which StyleSheet::Index relies on when it takes the
// last one.
std::optional<std::vector<Selector>> ParseSelectorList(std::string_view text) {
    std::vector<Selector> selectors;
    SelectorReader reader(Trim(text));
    if (Trim(text).empty() || !reader.ReadList(selectors)) {
        return std::nullopt;
    }
    return selectors;
}

// Without the first test, size() - 1 would wrap round for a selector with no compounds. The steps
// spent stay taken from the caller's `budget`, so several calls can share one allowance.
bool Matches(const Selector& selector, const AdvXMLParser::XmlElement& element,
             std::int64_t& budget) {
    return !selector.compounds.empty() &&
           MatchUpTo(selector, selector.compounds.size() - 1, element, budget);
}

}  // namespace svgf::css
