// Entity references in element content replaced by the nodes they stand for.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "xml/entity_content.h"
#include "xml/limits.h"
#include "xml/xml_parser.h"

using namespace AdvXMLParser;

namespace {

struct Expanded {
    std::unique_ptr<XmlDocument> document;
    std::vector<EntityContentProblem> problems;
};

// Expansion works on the parsed tree in place, and problems are copied in the order they are
// reported, which is the order the tests compare. A test that wants a bound to bite passes a
// smaller one.
Expanded Expand(std::string_view text, std::size_t bytes = 1u << 20, std::int32_t levels = 8) {
    Expanded result;
    result.document = XmlParser().parse(text);
    EntityContentBounds bounds{bytes, levels};
    ExpandContentEntities(*result.document, bounds, [&result](const EntityContentProblem& p) {
        result.problems.push_back(p);
    });
    return result;
}

// The tree below `node` as one line: elements as <name a=v>...</name>,
// text as written, references as &name;.
std::string Outline(const XmlNode& node) {
    if (node.isKind(kTextNode)) {
        return node.value();
    }
    // A character reference has an empty name, so it comes out as a bare "&;" and its value does
    // not show.
    if (node.isKind(kReferenceNode)) {
        return "&" + node.name + ";";
    }
    if (!node.isKind(kElementNode)) {
        return "";
    }
    const auto& element = static_cast<const XmlElement&>(node);
    std::string out = "<" + element.name;
    for (const auto& attribute : element.attributes) {
        out += " " + attribute->name + "=" + attribute->text();
    }
    out += ">";
    for (const auto& child : element.children) {
        // Checking the parent here makes each outline also a test that spliced nodes are linked to
        // the element they now sit in.
        EXPECT_EQ(child->parent, &element) << child->name;
        out += Outline(*child);
    }
    return out + "</" + element.name + ">";
}

TEST(EntityReplacementText, ResolvesCharacterReferencesAndKeepsEntityReferences) {
    auto doc = XmlParser().parse(
        "<!DOCTYPE svg [\n"
        "  <!ENTITY e \"gr&e2;n &#38;#60; &#x41;&amp;\">\n"
        "<!ENTITY r '<rect/>'>\n"
        "]><svg/>");
    const auto& e = doc->entityReplacements.at("e");
    // One pass only: &#38; gives an ampersand, and the "#60;" behind it then looks like a
    // reference but is not resolved again. &#x41; becomes A, while &e2; and &amp; stay as written.
    EXPECT_EQ(e.text, "gr&e2;n &#60; A&amp;");
    EXPECT_EQ(e.line, 2);
    // The indent, keyword, name, blanks and quote take 14 characters, so the text starts at 15; r
    // has no indent and starts at 13.
    EXPECT_EQ(e.column, 15u);  // after the quote
    EXPECT_EQ(doc->entityReplacements.at("r").column, 13u);
    EXPECT_EQ(doc->entityReplacements.at("r").line, 3);
    // The table the classic readers use keeps what it always kept.
    EXPECT_EQ(doc->entityTable.at("e"), "gr&n &#60; &&");
}

TEST(ExpandContentEntities, ReplacesReferencesByElementsAndText) {
    const Expanded x = Expand(
        "<!DOCTYPE svg [\n"
        "<!ENTITY Rect \"<rect fill='&c;' width=&#34;5&#34;/>\">\n"
        "<!ENTITY c 'green'>\n"
        "<!ENTITY Two '&Rect;<g>&Rect;&Txt;</g>'>\n"
        "<!ENTITY Txt 'Hi &amp; &#60;b/>'>\n"
        "]>\n"
        "<svg>&Two;<text>&Txt;&#65;</text></svg>");
    EXPECT_TRUE(x.problems.empty());
    // The &#60; in Txt was resolved at its declaration, so it opens a real b element. The &c;
    // stays because it sits in an attribute value, and the &#65; of the document remains a
    // reference node.
    EXPECT_EQ(Outline(*x.document->root),
              "<svg><rect fill=&c; width=5></rect><g><rect fill=&c; width=5></rect>"
              "Hi &amp; <b></b></g><text>Hi &amp; <b></b>&;</text></svg>");
    // Elements made from an entity stand where their markup was written.
    const XmlNode* first = nullptr;
    for (const auto& child : x.document->root->children) {
        if (first == nullptr && child->isKind(kElementNode)) {
            first = child.get();
        }
    }
    ASSERT_NE(first, nullptr);
    const auto& rect = static_cast<const XmlElement&>(*first);
    EXPECT_EQ(rect.name, "rect");
    EXPECT_EQ(rect.line, 2);
    EXPECT_EQ(rect.column, 16u);
    EXPECT_EQ(rect.attributes[0]->line, 2);
    EXPECT_EQ(rect.attributes[0]->column, 22u);
}

TEST(ExpandContentEntities, PassesOverWhatItCannotReplace) {
    using Reason = EntityContentProblem::Reason;
    const std::string doctype =
        "<!DOCTYPE svg [\n"
        "<!ENTITY open '<g>'>\n"
        "<!ENTITY close '</g>'>\n"
        "<!ENTITY wrapper 'a</x><x>b'>\n"
        "<!ENTITY self '<g>&self;</g>'>\n"
        "<!ENTITY big '<rect/><rect/><rect/><rect/>'>\n"
        "<!ENTITY twice '&big;&big;'>\n"
        "]>\n";
    struct Case {
        const char* content;
        std::vector<Reason> reasons;
        const char* outline;  // of the root after the pass
    };
    const Case cases[] = {
        {"&nope;", {Reason::kUndeclared}, "<svg>&nope;</svg>"},
        {"<g>&open;</g>", {Reason::kMalformed}, "<svg><g>&open;</g></svg>"},
        {"&close;", {Reason::kMalformed}, "<svg>&close;</svg>"},
        {"&wrapper;", {Reason::kMalformed}, "<svg>&wrapper;</svg>"},
        // A reference to itself meets the level bound once, and says so once.
        {"&self;&self;",
         {Reason::kTooDeep},
         "<svg><g><g><g>&self;</g></g></g><g><g><g>&self;</g></g></g></svg>"},
        // 28 bytes each: a budget of 60 takes two.
        {"&big;&big;&big;",
         {Reason::kOverBudget},
         "<svg><rect></rect><rect></rect><rect></rect><rect></rect><rect></rect><rect></rect>"
         "<rect></rect><rect></rect>&big;</svg>"},
        {"&twice;",
         {Reason::kOverBudget},
         "<svg><rect></rect><rect></rect><rect></rect><rect></rect>&big;</svg>"},
        {"&amp;&#65;", {}, "<svg>&amp;&;</svg>"},
    };
    for (const Case& c : cases) {
        const std::string_view content = c.content;
        // "&twice;" does not contain "big" but needs the small budget too. Its own 10 bytes and
        // one big of 28 make 38; a second big would make 66, over 60, so that reference stays.
        const bool small = content.find("big") != content.npos || content == "&twice;";
        const Expanded x =
            Expand(doctype + "<svg>" + c.content + "</svg>", small ? 60 : 1u << 20, 3);
        std::vector<Reason> reasons;
        for (const EntityContentProblem& p : x.problems) {
            reasons.push_back(p.reason);
            EXPECT_NE(p.element, nullptr);
        }
        EXPECT_EQ(reasons, c.reasons) << c.content;
        EXPECT_EQ(Outline(*x.document->root), c.outline) << c.content;
    }
    // A malformed text's fault stands in its declaration.
    const Expanded open = Expand(doctype + "<svg>&open;</svg>");
    ASSERT_EQ(open.problems.size(), 1u);
    EXPECT_EQ(open.problems[0].name, "open");
    EXPECT_EQ(open.problems[0].line, 2);
    EXPECT_EQ(open.problems[0].errorCode, kErrEndTagMismatch);
}

TEST(ExpandContentEntities, KeepsNestingWithinTheParsersBound) {
    // Ten levels of 500 nested groups each would pass the parser's nesting
    // bound; the replacement that would cross it is passed over.
    std::string groups;
    for (int i = 0; i < 500; ++i) {
        groups += "<g>";
    }
    std::string doctype = "<!DOCTYPE svg [\n";
    for (int level = 0; level < 10; ++level) {
        std::string inner = level < 9 ? "&l" + std::to_string(level + 1) + ";" : "";
        std::string closing;
        for (int i = 0; i < 500; ++i) {
            closing += "</g>";
        }
        doctype += "<!ENTITY l" + std::to_string(level) + " '" + groups + inner + closing + "'>\n";
    }
    doctype += "]>\n";
    // Sixteen levels and 16 MiB leave room for all ten entities, so the nesting bound is what
    // stops the pass.
    const Expanded x = Expand(doctype + "<svg>&l0;</svg>", 1u << 24, 16);
    ASSERT_EQ(x.problems.size(), 1u);
    EXPECT_EQ(x.problems[0].reason, EntityContentProblem::Reason::kMalformed);
    EXPECT_EQ(x.problems[0].errorCode, kErrNestingTooDeep);
    std::int32_t depth = 1;
    const XmlElement* element = x.document->root;
    // Walks down by loop through the first element child of each level. The deeper flag makes the
    // remaining siblings of the old level pass by once the element has moved on.
    for (bool deeper = true; deeper;) {
        deeper = false;
        for (const auto& child : element->children) {
            if (!deeper && child->isKind(kElementNode)) {
                element = static_cast<const XmlElement*>(child.get());
                ++depth;
                deeper = true;
            }
        }
    }
    EXPECT_LE(depth, kMaxNestingDepth);
    // The root and the groups of l0 to l7 make 4001 levels; l8 would make 4501. The test therefore
    // holds for a parser bound from 4001 to 4500, and a change beyond that needs other numbers
    // here.
    EXPECT_EQ(depth, 1 + 8 * 500);
}

}  // namespace
