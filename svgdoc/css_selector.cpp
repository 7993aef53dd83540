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

bool IsOneOf(std::string_view name, std::span<const std::string_view> names) {
    return std::any_of(names.begin(), names.end(),
                       [&](std::string_view n) { return EqualsNoCase(n, name); });
}

// Reads one selector list; every member returns false on a syntax error.
class SelectorReader {
  public:
    explicit SelectorReader(std::string_view text) : text_(text) {}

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
    char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
    bool SkipSpace() {
        const std::size_t start = pos_;
        while (!AtEnd() && IsWhiteSpace(text_[pos_])) {
            ++pos_;
        }
        return pos_ > start;
    }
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

    bool ReadSelector(Selector& selector) {
        Combinator combinator = Combinator::kNone;
        std::uint32_t ids = 0, others = 0, types = 0;
        while (true) {
            if (selector.compounds.size() >= limits::kMaxSelectorCompounds) {
                return false;
            }
            Compound& compound = selector.compounds.emplace_back();
            compound.combinator = combinator;
            if (!ReadCompound(compound, types)) {
                return false;
            }
            ids += static_cast<std::uint32_t>(compound.ids.size());
            others +=
                static_cast<std::uint32_t>(compound.classes.size() + compound.attributes.size()) +
                (compound.firstChild ? 1u : 0u) + pseudoClasses_;
            pseudoClasses_ = 0;
            const bool spaced = SkipSpace();
            const char c = Peek();
            if (c == '>' || c == '+' || c == '~') {
                combinator = c == '>'   ? Combinator::kChild
                             : c == '+' ? Combinator::kAdjacent
                                        : Combinator::kSibling;
                ++pos_;
                SkipSpace();
            } else if (AtEnd() || c == ',') {
                break;
            } else if (spaced) {
                combinator = Combinator::kDescendant;
            } else {
                return false;
            }
        }
        const auto cap = [](std::uint32_t n) { return std::min<std::uint32_t>(n, 255); };
        selector.specificity = cap(ids) << 16 | cap(others) << 8 | cap(types);
        return true;
    }

    bool ReadCompound(Compound& compound, std::uint32_t& types) {
        bool any = false;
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
        if (c == ']') {
            ++pos_;
            compound.attributes.push_back(std::move(condition));
            return true;
        }
        if (c == '=') {
            condition.test = AttributeTest::kEquals;
            ++pos_;
        } else {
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
            const std::size_t end = text_.find(quote, pos_ + 1);
            if (end == std::string_view::npos) {
                return false;
            }
            condition.value.assign(text_.substr(pos_ + 1, end - pos_ - 1));
            pos_ = end + 1;
        } else {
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

    bool ReadPseudo(Compound& compound, std::uint32_t& types) {
        const bool element = Peek() == ':';
        if (element) {
            ++pos_;
        }
        const std::string_view name = ReadName();
        if (name.empty() || Peek() == '(') {
            return false;  // functional pseudo-classes are not read
        }
        if (IsOneOf(name, kPseudoElements)) {
            compound.never = true;
            ++types;
            return true;
        }
        if (element) {
            return false;
        }
        if (EqualsNoCase(name, "first-child")) {
            compound.firstChild = true;
            return true;
        }
        if (IsOneOf(name, kDynamicPseudoClasses)) {
            compound.never = true;
            ++pseudoClasses_;
            return true;
        }
        return false;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    std::uint32_t pseudoClasses_ = 0;  // counted into the compound's specificity
};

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
    if (parent == nullptr || !(parent->isKind(AdvXMLParser::kElementNode) ||
                               parent->isKind(AdvXMLParser::kDocumentNode))) {
        return false;
    }
    const auto& children = static_cast<const XmlParentNode*>(parent)->children;
    auto at = std::find_if(children.begin(), children.end(),
                           [&](const auto& child) { return child.get() == &element; });
    budget -= at - children.begin();
    while (at != children.begin() && budget > 0) {
        --at;
        --budget;
        if (*at != nullptr && (*at)->isKind(AdvXMLParser::kElementNode) &&
            visit(static_cast<const XmlElement&>(**at))) {
            return true;
        }
    }
    return false;
}

bool IsFirstChild(const XmlElement& element) {
    const XmlNode* parent = element.parent;
    if (parent == nullptr || !(parent->isKind(AdvXMLParser::kElementNode) ||
                               parent->isKind(AdvXMLParser::kDocumentNode))) {
        return true;
    }
    for (const auto& child : static_cast<const XmlParentNode*>(parent)->children) {
        if (child != nullptr && child->isKind(AdvXMLParser::kElementNode)) {
            return child.get() == &element;
        }
    }
    return false;
}

const AdvXMLParser::XmlAttribute* FindAttribute(const XmlElement& element, std::string_view name) {
    for (const auto& attribute : element.attributes) {
        if (attribute->name == name) {
            return attribute.get();
        }
    }
    return nullptr;
}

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
            return value == wanted || (value.starts_with(wanted) && value.size() > wanted.size() &&
                                       value[wanted.size()] == '-');
    }
    return false;
}

bool CompoundMatches(const Compound& compound, const XmlElement& element) {
    if (compound.never || (!compound.type.empty() && compound.type != element.name)) {
        return false;
    }
    if (!compound.ids.empty()) {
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
    return !compound.firstChild || IsFirstChild(element);
}

// Whether compounds [0, last] match with compound `last` on `element`.
bool MatchUpTo(const Selector& selector, std::size_t last, const XmlElement& element,
               std::int64_t& budget) {
    if (--budget <= 0 || !CompoundMatches(selector.compounds[last], element)) {
        return false;
    }
    if (last == 0) {
        return true;
    }
    const std::size_t next = last - 1;
    switch (selector.compounds[last].combinator) {
        case Combinator::kNone:
            return true;
        case Combinator::kChild: {
            const XmlElement* parent = ParentElement(element);
            return parent != nullptr && MatchUpTo(selector, next, *parent, budget);
        }
        case Combinator::kDescendant:
            for (const XmlElement* up = ParentElement(element); up != nullptr && budget > 0;
                 up = ParentElement(*up)) {
                if (MatchUpTo(selector, next, *up, budget)) {
                    return true;
                }
            }
            return false;
        case Combinator::kAdjacent: {
            bool matched = false;
            VisitEarlierSiblings(element, budget, [&](const XmlElement& sibling) {
                matched = MatchUpTo(selector, next, sibling, budget);
                return true;  // only the nearest
            });
            return matched;
        }
        case Combinator::kSibling:
            return VisitEarlierSiblings(element, budget, [&](const XmlElement& sibling) {
                return MatchUpTo(selector, next, sibling, budget);
            });
    }
    return false;
}

}  // namespace

std::optional<std::vector<Selector>> ParseSelectorList(std::string_view text) {
    std::vector<Selector> selectors;
    SelectorReader reader(Trim(text));
    if (Trim(text).empty() || !reader.ReadList(selectors)) {
        return std::nullopt;
    }
    return selectors;
}

bool Matches(const Selector& selector, const AdvXMLParser::XmlElement& element,
             std::int64_t& budget) {
    return !selector.compounds.empty() &&
           MatchUpTo(selector, selector.compounds.size() - 1, element, budget);
}

}  // namespace svgf::css
