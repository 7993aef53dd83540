// Selectors of style sheets: what they are made of, how they are read and
// how they are matched against the elements of the XML tree.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace AdvXMLParser {
class XmlElement;
}  // namespace AdvXMLParser

namespace svgf::css {

// How an attribute selector compares the attribute's value.
enum class AttributeTest : std::uint8_t {
    kPresent,    // [a]
    kEquals,     // [a=v]
    kIncludes,   // [a~=v]: one of its white-space separated words
    kPrefix,     // [a^=v]
    kSuffix,     // [a$=v]
    kContains,   // [a*=v]
    kDashMatch,  // [a|=v]: v itself or v followed by "-"
};

struct AttributeCondition {
    std::string name;
    AttributeTest test = AttributeTest::kPresent;
    std::string value;
};

// How a compound relates to the one written before it.
enum class Combinator : std::uint8_t {
    kNone,        // the first compound
    kDescendant,  // "a b"
    kChild,       // "a > b"
    kAdjacent,    // "a + b"
    kSibling,     // "a ~ b"
};

// A place among the element's siblings: the element is the (a*n + b)-th for
// some n >= 0, counted from the first sibling or from the last, among all
// siblings or those of its own type (:first-child, :nth-last-of-type(2n+1)...).
struct Position {
    std::int32_t a = 0;
    std::int32_t b = 1;
    bool fromEnd = false;
    bool ofType = false;
};

// Conditions on one element, all of which must hold.
struct Compound {
    Combinator combinator = Combinator::kNone;  // towards the previous compound
    std::string type;                           // empty: any element
    std::vector<std::string> ids;
    std::vector<std::string> classes;
    std::vector<AttributeCondition> attributes;
    std::vector<Position> positions;
    std::vector<Compound> negations;  // :not(...): none of them may match
    bool root = false;                // :root
    bool empty = false;               // :empty
    bool never = false;               // a pseudo-class that no static picture has (:hover, ...)
};

// Whether matching `compound` looks at the element's siblings.
bool LooksAtSiblings(const Compound& compound);

// One selector of a list, its compounds in the order written.
struct Selector {
    std::vector<Compound> compounds;
    // Ids, then classes, attributes and pseudo-classes, then types, a byte
    // each (capped at 255).
    std::uint32_t specificity = 0;
};

// The selectors of a comma-separated list, or nothing when one of them is
// not valid (the whole rule is then dropped, as CSS asks).
std::optional<std::vector<Selector>> ParseSelectorList(std::string_view text);

// Whether `element` matches `selector`. `budget` counts the steps of the
// descendant and sibling searches; when it runs out, the rest of the matches
// fail, so that a hostile sheet cannot make one load quadratic in depth.
bool Matches(const Selector& selector, const AdvXMLParser::XmlElement& element,
             std::int64_t& budget);

}  // namespace svgf::css
