#include <gtest/gtest.h>

#include <string>

#include "xml/whitespace.h"
#include "xml/xml_parser.h"

using namespace AdvXMLParser;

namespace {

std::unique_ptr<XmlDocument> parse(std::string_view text) {
    XmlParser parser;
    return parser.parse(text.data(), text.size());
}

// The text of the root's first element child.
std::string textOfFirst(std::string_view text) {
    auto doc = parse(text);
    for (const auto& child : doc->root->children) {
        if (child->isKind(kElementNode)) {
            return child->text();
        }
    }
    ADD_FAILURE() << "no element child";
    return {};
}

TEST(Whitespace, TrimAndCollapse) {
    struct Case {
        const char* in;
        const char* trimmed;
        const char* collapsed;
    };
    const Case cases[] = {
        {"", "", ""},
        {" \t\r\n", "", " "},
        {"  a b  ", "a b", " a b "},
        {"\ta\n\nb\r", "a\n\nb", " a b "},
        {"a\f\vb", "a\f\vb", "a\f\vb"},  // only the four XML spaces count
        {"x", "x", "x"},
    };
    for (const Case& c : cases) {
        std::string t = c.in;
        trim(t);
        EXPECT_EQ(t, c.trimmed) << '"' << c.in << '"';
        std::string k = c.in;
        collapse(k);
        EXPECT_EQ(k, c.collapsed) << '"' << c.in << '"';
    }
}

// The flattening of text with its markers belongs to the document layer now
// (tests/svgdoc/text_runs_test.cpp); an element's text here is its
// character data as written, whatever the element names.
TEST(ElementText, IsTheCharacterDataOfTheWholeSubtree) {
    struct Case {
        const char* svg;
        const char* text;
    };
    const Case cases[] = {
        {"<svg><text>Hello <tspan>big</tspan> world</text></svg>", "Hello big world"},
        {"<svg><text>\n  A  B\n</text></svg>", "\n  A  B\n"},
        // References give their characters; an entity that is not predefined
        // and a number that is no character give nothing.
        {"<svg><text>AT&amp;T&#65;&#x2212;&#0;&foo;</text></svg>", "AT&TA\xE2\x88\x92"},
        {"<svg><text>a<!--c--><![CDATA[<d>]]><?p q?><b>e<c>f</c></b></text></svg>", "a<d>ef"},
        {"<svg><text/></svg>", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(textOfFirst(c.svg), c.text) << c.svg;
    }
}

TEST(Tree, IsKindAnswersOnlyItsOwnNumber) {
    auto doc = parse("<svg a='1'>t<!--c--><![CDATA[d]]><?p x?>&#65;&e;<g/></svg>");
    const XmlElement& root = *doc->root;
    struct Expect {
        const XmlNode* node;
        XmlNodeKind kind;
    };
    const Expect expects[] = {
        {doc.get(), kDocumentNode},
        {&root, kElementNode},
        {root.attributes[0].get(), kAttributeNode},
        {root.children[0].get(), kTextNode},
        {root.children[1].get(), kCommentNode},
        {root.children[3].get(), kCDataSectionNode},
        {root.children[5].get(), kProcessingInstructionNode},
        {root.children[7].get(), kReferenceNode},
        {root.children[9].get(), kReferenceNode},
        {root.children[11].get(), kElementNode},
    };
    for (const Expect& e : expects) {
        for (XmlNodeKind k = 0; k <= 10; ++k) {
            EXPECT_EQ(e.node->isKind(k), k == e.kind) << e.node->name << " kind " << k;
        }
    }
    EXPECT_EQ(root.children[1]->name, "#comment");
    EXPECT_EQ(root.children[3]->name, "#cdata-section");
    EXPECT_EQ(root.children[0]->name, "#text");
    EXPECT_EQ(doc->name, "#document");
    EXPECT_EQ(root.value(), "");
    EXPECT_EQ(doc->value(), "");
}

TEST(Tree, GroupOfOneRectHasThreeChildren) {
    auto doc = parse("<svg><g><rect/></g></svg>");
    const auto& g = static_cast<const XmlElement&>(*doc->root->children[1]);
    ASSERT_EQ(g.children.size(), 3u);
    EXPECT_FALSE(g.children[0]->isKind(kElementNode));
    EXPECT_EQ(g.children[0]->value(), "");
    EXPECT_TRUE(g.children[1]->isKind(kElementNode));
    EXPECT_EQ(g.children[1]->name, "rect");
    EXPECT_FALSE(g.children[2]->isKind(kElementNode));
}

TEST(Tree, DocumentTextIsTrimmedAndCollapsed) {
    auto doc = parse("<!-- a  b --><svg>\n x </svg>");
    // The root's text is its character data (it was its flattening, markers
    // and all, before the document layer took the flattening over).
    EXPECT_EQ(doc->text(), "a b x");
}

TEST(Tree, PlaceholdersStandForNoNode) {
    XmlElement* element = placeholderElement();
    EXPECT_EQ(element->parent, element);
    for (const XmlNode* p : std::initializer_list<const XmlNode*>{
             placeholderAttribute(), placeholderComment(), placeholderProcessingInstruction(),
             placeholderCDataSection()}) {
        EXPECT_EQ(p->parent, element);
        EXPECT_TRUE(p->name.empty());
        EXPECT_TRUE(p->value().empty());
        EXPECT_TRUE(isPlaceholder(p));
        EXPECT_TRUE(isNoNode(p));
    }
    EXPECT_TRUE(isNoNode(nullptr));
    EXPECT_FALSE(isPlaceholder(nullptr));

    XmlDocument doc;
    EXPECT_FALSE(doc.hasRoot());
    doc.root = placeholderElement();
    EXPECT_FALSE(doc.hasRoot());
    XmlText orphan(nullptr, "x");
    EXPECT_EQ(orphan.parent, element);
    EXPECT_FALSE(isNoNode(&orphan));
}

TEST(Tree, BuildAndCloneByHand) {
    XmlDocument doc;
    auto root = std::make_unique<XmlElement>(&doc, "svg");
    XmlElement* svg = root.get();
    doc.root = svg;
    doc.appendChild(std::move(root));
    svg->preserveSpace = 1;
    auto attr = std::make_unique<XmlAttribute>(svg, "fill");
    attr->appendText(" red");
    attr->appendText("dish ");
    svg->addAttribute(std::move(attr));
    EXPECT_EQ(svg->attributes[0]->text(), "reddish");  // children joined, then trimmed
    svg->appendText("a");
    svg->appendText("");  // never merged, also when empty
    svg->appendChild(std::make_unique<XmlCharReference>(svg, 'B'));
    svg->appendChild(std::make_unique<XmlEntityReference>(svg, "amp"));
    svg->appendChild(std::make_unique<XmlProcessingInstruction>(svg, "pi", "data"));
    ASSERT_EQ(svg->children.size(), 5u);

    auto copy = svg->clone(nullptr);
    auto& cloned = static_cast<XmlElement&>(*copy);
    EXPECT_EQ(cloned.parent, placeholderElement());
    EXPECT_EQ(cloned.name, "svg");
    EXPECT_TRUE(cloned.attributes.empty());  // attributes and flag are not copied
    EXPECT_EQ(cloned.preserveSpace, 0);
    ASSERT_EQ(cloned.children.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(cloned.children[i]->parent, &cloned);
        EXPECT_EQ(cloned.children[i]->name, svg->children[i]->name);
        EXPECT_EQ(cloned.children[i]->value(), svg->children[i]->value());
        EXPECT_NE(cloned.children[i].get(), svg->children[i].get());
    }
    EXPECT_EQ(cloned.children[2]->value(), "B");

    auto attrCopy = svg->attributes[0]->clone(&cloned);
    EXPECT_EQ(attrCopy->parent, &cloned);
    EXPECT_EQ(attrCopy->text(), "reddish");

    auto docCopy = doc.clone(nullptr);
    const auto& d = static_cast<const XmlDocument&>(*docCopy);
    EXPECT_EQ(d.children.size(), 1u);
    EXPECT_FALSE(d.hasRoot());  // a cloned document starts from the defaults
}

TEST(Tree, ParsedTreeMixesWithHandBuiltNodes) {
    // A parsed tree lives in its document's memory; nodes built by hand, a
    // child list grown after the parse, nodes deleted one by one and copies
    // that outlive the document must all be freed correctly (AddressSanitizer
    // and LeakSanitizer check it).
    std::string text = "<svg>";
    for (int i = 0; i < 3000; ++i) {
        text += "<g a='" + std::string(40, 'x') + "'><rect/>text</g>";
    }
    text += "</svg>";
    auto doc = parse(text);
    XmlElement* svg = doc->root;
    std::unique_ptr<XmlNode> copy = svg->children[1]->clone(nullptr);
    for (int i = 0; i < 100; ++i) {
        svg->appendText(std::string(30, 'y'));  // grows the parsed list on the heap
    }
    auto* g = static_cast<XmlElement*>(svg->children[1].get());
    g->addAttribute(std::make_unique<XmlAttribute>(g, "b"));
    g->attributes.back()->appendText("1");
    // Deleted in document order, as a reader done with each part would.
    for (std::size_t i = 0; i + 200 < svg->children.size(); ++i) {
        svg->children[i].reset();
    }
    svg->children.erase(svg->children.begin(), svg->children.begin() + 10);
    doc.reset();
    const auto& kept = static_cast<const XmlElement&>(*copy);
    EXPECT_EQ(kept.name, "g");
    ASSERT_EQ(kept.children.size(), 3u);
    EXPECT_EQ(kept.children[2]->value(), "text");
}

}  // namespace
