// The shape of the element table: statuses of whole loads, kinds, parents,
// child lists and draw flags.
#include "svgdoc/element_table.h"

#include <gtest/gtest.h>

#include <string>

#include "doc_fixture.h"
#include "svgdoc/parse_document.h"
#include "xml/limits.h"
#include "xml/xml_parser.h"

namespace svgf {
namespace {

using test::Describe;
using test::Load;
using test::Svg;

// One document with its expected outcome. The table is compared for failing loads too, which pins
// down the element at which a load stopped.
struct Case {
    const char* name;
    // A string and not a pointer, because most rows build their text with Svg() and the row has to
    // own the result.
    std::string xml;
    Status status;
    const char* table;  // Describe() of the table; checked for every status
};

class TableCase : public ::testing::TestWithParam<Case> {};

// Loads the row's document, then compares the status and the description of the table. Describe()
// also checks parent links and child order, so each row tests those as well.
TEST_P(TableCase, GivesStatusAndTable) {
    const Case& c = GetParam();
    const auto loaded = Load(c.xml);
    EXPECT_EQ(loaded.status, c.status);
    EXPECT_EQ(Describe(*loaded.context), c.table);
    // The XML tree is gone once a load ends, whatever its status, so later code must work from the
    // records alone.
    EXPECT_EQ(loaded.context->document, nullptr);
}

// A failure in an element leaves that element as the last record, while a bad root name or
// malformed XML leaves none. A "~" marks records not drawn: under defs or clipPath the flag is
// cleared for the whole subtree, and a later sibling is drawn again. A document without a version
// follows the 1.1 rules, so div is kept there but left out in 1.0 and 1.2. In
// RectWithoutHeightBeforeUnknown the missing height is reported rather than the unknown foo. In
// DuplicateId, ' a\t' equals 'a' once the white space is trimmed.
const Case kCases[] = {
    {"MalformedXml", "<svg><g></svg>", kNotSvg, ""},
    {"RootInCapitals", "<SVG/>", kRootNotSvg, ""},
    {"PrefixedRoot", "<s:svg xmlns:s=\"http://www.w3.org/2000/svg\"/>", kRootNotSvg, ""},
    {"OtherRoot", "<html/>", kRootNotSvg, ""},
    {"EmptyRoot", "<svg/>", kOk, "svg"},
    {"Nested", Svg("<g><rect width='1' height='1'/><g><circle r='2'/></g></g><path d='M0 0'/>"),
     kOk, "svg(g(rect g(circle)) path)"},
    {"UnknownElementsLeftOutWithSubtree",
     Svg("<a><rect width='1' height='1'/></a><metadata><g/></metadata><ellipse rx='1' "
         "ry='1'/><foreignObject/><script/><filter/>"),
     kOk, "svg(ellipse)"},
    {"PrefixedElementLeftOut", Svg("<x:rect xmlns:x='urn:x' width='1' height='1'/><line/>"), kOk,
     "svg(line)"},
    {"TextKinds", Svg("<text>hi<tspan>x</tspan></text><polyline/>"), kOk,
     "svg(text(tspan) polyline)"},
    {"DefsClearDrawFlagAtAnyDepth",
     Svg("<defs><g><rect width='1' height='1'/></g></defs><g><polygon/></g>"), kOk,
     "svg(defs~(g~(rect~)) g(polygon))"},
    {"ClipPathClearsDrawFlagOfItsSubtree",
     Svg("<clipPath><g><rect width='1' height='1'/></g></clipPath><rect width='1' height='1'/>"),
     kOk, "svg(clipPath~(g~(rect~)) rect)"},
    {"ContainersAndDescriptions",
     Svg("<switch><desc>a</desc><title>b</title></switch><symbol><use/></symbol><style "
         "type='text/css'/><color-profile name='p'/>"),
     kOk, "svg(switch(desc title) symbol(use) style color-profile)"},
    {"FlowElementsInVersion11", Svg("<div><p><span/><br/></p><region/></div><solidColor/>"), kOk,
     "svg(div(p(span br) region) solidColor)"},
    {"FlowElementsExplicit11", Svg("<div/><p/>", "version='1.1'"), kOk, "svg(div p)"},
    {"FlowElementsLeftOutIn12",
     Svg("<div><rect width='1' height='1'/></div><p/><g/>", "version='1.2'"), kOk, "svg(g)"},
    {"FlowElementsLeftOutIn10", Svg("<span/><region/><br/><solidColor/><g/>", "version='1.0'"), kOk,
     "svg(g)"},
    // The first failing element ends the load; it and the records before it
    // stay for the teardown, its children and everything after do not.
    {"FailureKeepsRecordsSoFar",
     Svg("<g><rect width='1' height='1'/><rect height='1'><g/></rect><circle r='1'/></g>"),
     kMissingAttribute, "svg(g(rect rect))"},
    {"ForeignAttributeOnRect", Svg("<rect x:y='1' xmlns:x='urn:x' width='1' height='1'/>"),
     kUnknownAttribute, "svg(rect)"},
    {"UnknownAttribute", Svg("<circle r='1' foo='2'/>"), kUnknownAttribute, "svg(circle)"},
    {"IdTwiceInOneElement", Svg("<rect id='a' ID='b' width='1' height='1'/>"), kDuplicateAttribute,
     "svg(rect)"},
    {"SameAttributeTwice", Svg("<rect width='1' width='2' height='1'/>"), kDuplicateAttribute,
     "svg(rect)"},
    {"DuplicateId", Svg("<g id='a'/><g id=' a\t'/>"), kDuplicateId, "svg(g g)"},
    {"IdsDifferingInCase", Svg("<g id='a'/><g id='A'/>"), kOk, "svg(g g)"},
    {"FeaturesWithExternalResources",
     Svg("<rect requiredFeatures='org.w3c.svg.static' externalResourcesRequired='true' "
         "width='1' height='1'/>"),
     kOk, "svg(rect)"},
    {"RectWithoutHeightBeforeUnknown", Svg("<rect foo='1' width='2'/>"), kMissingAttribute,
     "svg(rect)"},
    {"DescWithFill", Svg("<desc fill='red'/>"), kUnknownAttribute, "svg(desc)"},
    {"DescWithStyle", Svg("<desc style='fill:red'/>"), kOk, "svg(desc)"},
    {"ColorProfileWithoutName", Svg("<color-profile local='x'/>"), kMissingAttribute,
     "svg(color-profile)"},
    {"ColorProfileOtherNamespace", Svg("<color-profile name='p' xmlns:foo='urn:x'/>"),
     kUnknownAttribute, "svg(color-profile)"},
    {"DivTransformList", Svg("<div transform='translate(1,2)'/>"), kMalformedValue, "svg(div)"},
    {"BrWithClass", Svg("<br class='a'/>"), kUnknownAttribute, "svg(br)"},
    {"GPassesOverR",
     Svg("<g requiredFeatures='bogus' rx='1' keyfield='k' name='n' i:x='1' "
         "onmouseup='a' onmouseup2='b'/>"),
     kOk, "svg(g)"},
    {"SvgIgnoredPrefixes", Svg("", "i:viewOrigin='1' d1p1:x='2' title='t'"), kOk, "svg"},
    {"SvgUnknownAttribute", Svg("", "foo='1'"), kUnknownAttribute, "svg"},
    {"ZoomInVersion11", Svg("", "zoomAndPan='zoom'"), kMalformedValue, "svg"},
    {"ZoomInVersion10", Svg("", "version='1.0' zoomAndPan='zoom'"), kOk, "svg"},
    {"XmlBaseOnlyIn11", Svg("<g xml:base='http://a/'/>", "version='1.0'"), kUnknownAttribute,
     "svg(g)"},
    {"OtherXmlName", Svg("<g xml:foo='1'/>"), kUnknownAttribute, "svg(g)"},
    {"OtherXlinkName", Svg("<use xlink:foo='1'/>"), kUnknownAttribute, "svg(use)"},
    {"LinkTypeIn11", Svg("<use xlink:type='extended'/>"), kMalformedValue, "svg(use)"},
    {"LinkShowEmbedIn11", Svg("<use xlink:show='embed'/>"), kMalformedValue, "svg(use)"},
    {"LinkShowOtherIn10", Svg("<use xlink:show='other'/>", "version='1.0'"), kMalformedValue,
     "svg(use)"},
    {"LinkShowInOtherIn11", Svg("<use xlink:show='Other' xlink:actuate='onLoad'/>"), kOk,
     "svg(use)"},
    {"SwitchRefusesNamespaces", Svg("<switch xmlns:a='urn:a'/>"), kUnknownAttribute, "svg(switch)"},
    {"DefsIgnoresNamespaces", Svg("<defs xmlns:a='urn:a' xmlns:xlink='urn:b'/>"), kOk,
     "svg(defs~)"},
    {"OddPointList", Svg("<polygon points='1,2,3'/>"), kOddPointList, "svg(polygon)"},
    {"PointListLeadingComma", Svg("<polyline points=',1 2'/>"), kPointListCommas, "svg(polyline)"},
    {"PathWithoutD", Svg("<path/>"), kMissingAttribute, "svg(path)"},
    {"MalformedPathData", Svg("<path d='M1E2 3'/>"), kMissing, "svg(path)"},
    {"StyleWithoutType", Svg("<style media='print'/>"), kMissingAttribute, "svg(style)"},
    {"StyleOtherType", Svg("<style type='text/xsl'/>"), kMalformedValue, "svg(style)"},
    {"StyleSpaceDefault", Svg("<style type='text/css' xml:space='default'/>"), kMalformedValue,
     "svg(style)"},
    {"StyleMediaTwice", Svg("<style type='text/css' media='screen,screen'/>"), kMalformedValue,
     "svg(style)"},
    {"FillRuleInherit", Svg("<rect fill-rule='inherit' width='1' height='1'/>"), kMalformedValue,
     "svg(rect)"},
};

// The row's name becomes the last part of the test name, as in
// Snippets/TableCase.GivesStatusAndTable/Nested. GoogleTest therefore needs the names to be unique
// and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Snippets, TableCase, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Well-formed comments and processing instructions without an element have a status of their own,
// distinct from the kNotSvg of malformed text.
TEST(ElementTable, DocumentWithoutElementHasNoRoot) {
    for (const char* xml : {"<!-- nothing -->", "<?xml version='1.0'?>\n<!-- a -->\n<?pi x?>"}) {
        const auto loaded = Load(xml);
        EXPECT_EQ(loaded.status, kNoRoot) << xml;
        EXPECT_TRUE(loaded.context->elements.empty());
    }
}

// The flag hasChildren tells that the XML element had child elements, not that any became records.
// Code that walks children must go by childCount(): here it is 0 while the flag is 1.
TEST(ElementTable, LeftOutChildLeavesHasChildrenSet) {
    const auto loaded = Load(Svg("<g><a/></g>"));
    ASSERT_EQ(loaded.status, kOk);
    // The svg and the g; the a between the g tags gets no record.
    ASSERT_EQ(loaded.context->elementCount, 2);
    const ElementRecord& g = loaded.context->elements[1];
    EXPECT_EQ(g.childCount(), 0);
    EXPECT_EQ(g.acceptedChildCount(), 0);
    EXPECT_EQ(g.hasChildren, 1);
    EXPECT_EQ(loaded.context->elements[0].hasChildren, 1);
}

TEST(ElementTable, DeepestDocumentTheXmlLayerAccepts) {
    // Root plus nested groups up to the nesting limit, a rect at the bottom.
    const int groups = AdvXMLParser::kMaxNestingDepth - 2;
    // Written out instead of using Svg(), because the whole string is wrapped in one more element
    // at the end of the test.
    std::string xml = "<svg>";
    for (int i = 0; i < groups; ++i) {
        xml += "<g>";
    }
    xml += "<rect width='1' height='1'/>";
    for (int i = 0; i < groups; ++i) {
        xml += "</g>";
    }
    xml += "</svg>";
    const auto loaded = Load(xml);
    ASSERT_EQ(loaded.status, kOk);
    const auto& elements = loaded.context->elements;
    // The root, the groups and the rect each give a record. With groups two below the limit, the
    // rect sits exactly at the deepest level allowed.
    ASSERT_EQ(elements.size(), static_cast<std::size_t>(groups + 2));
    EXPECT_EQ(elements.back().kind, ElementKind::kRect);
    // The root has index 0 and the groups 1 to groups, so the innermost group has the index groups
    // and the rect the one after it.
    EXPECT_EQ(elements.back().parentIndex, groups);

    // One level more is the XML layer's refusal.
    EXPECT_EQ(Load("<g>" + xml + "</g>").status, kNotSvg);
}

// The subtree of an unknown element is passed over whole, however deep it is. The rect behind it
// shows that building goes on with the next sibling afterwards.
TEST(ElementTable, DeepestSubtreeLeftOut) {
    // An unknown element holding the deepest subtree the XML layer allows.
    const int depth = AdvXMLParser::kMaxNestingDepth - 3;
    std::string xml = "<svg><a>";
    for (int i = 0; i < depth; ++i) {
        xml += "<g>";
    }
    for (int i = 0; i < depth; ++i) {
        xml += "</g>";
    }
    xml += "</a><rect width='1' height='1'/></svg>";
    const auto loaded = Load(xml);
    ASSERT_EQ(loaded.status, kOk);
    // None of the nested g elements shows up, although g is a known kind: being inside a left-out
    // element is enough.
    EXPECT_EQ(Describe(*loaded.context), "svg(rect)");
}

TEST(ElementTable, BuildOnAKeptTreeGivesTheSameTable) {
    // ParseBuffer deletes the tree's elements while it builds; building on a
    // tree that stays whole gives the same records and statuses.
    for (const std::string& xml :
         {Svg("<g><a><rect/></a><rect width='1' height='1'/><defs><g/></defs></g><div/>"),
          Svg("<g><circle r='1'/><circle/><g/></g>")}) {
        const auto released = Load(xml);
        // The tree is owned by this variable and the context gets only a plain pointer to it. The
        // context is declared later and so destroyed first, which keeps that pointer valid for its
        // whole life.
        const auto tree = AdvXMLParser::XmlParser().parse(xml.data(), xml.size());
        ParseContext kept;
        kept.document = tree.get();
        // Statuses are compared with the first load and not with kOk, so that a snippet may also
        // be one that fails; the records must then stop at the same element.
        EXPECT_EQ(BuildElementTable(kept, *tree->root, 1, -1), released.status);
        EXPECT_EQ(Describe(kept), Describe(*released.context));
        ASSERT_FALSE(tree->root->children.empty());
        // The first child is still in place after the build, where ParseBuffer would have deleted
        // it. This shows that the second table really came from a tree left whole.
        EXPECT_NE(tree->root->children.front(), nullptr);
    }
}

// Class lists are split at any run of white space, and each name has one entry that collects the
// indices of its elements. The second g names b before a, yet it joins the two entries that the
// first g made instead of adding new ones.
TEST(ElementTable, ClassesInAnyOrder) {
    const auto loaded = Load(Svg("<g class='a  b'/><g class=' b\t\na '/><g class='c'/>"));
    ASSERT_EQ(loaded.status, kOk);
    const ParseContext& c = *loaded.context;
    ASSERT_EQ(c.classCount(), 3);
    EXPECT_EQ(c.classes[0].name, "a");
    EXPECT_EQ(c.classes[1].name, "b");
    // Members are element indices. The svg root is 0, so the three groups are 1, 2 and 3.
    EXPECT_EQ(c.classes[0].members, (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(c.classes[1].members, (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(c.classes[2].members, (std::vector<std::int32_t>{3}));
}

// Records are numbered in document order: svg 0, defs 1, g 2, rect 3 and the last g 4. White space
// around an id is ignored both in the document and in the id asked for, but case counts, and an
// unknown id gives -1.
TEST(ElementTable, IdsFoundInsideDefs) {
    auto loaded =
        Load(Svg("<defs><g><rect id=' r1 ' width='1' height='1'/></g></defs><g id='x'/>"));
    ASSERT_EQ(loaded.status, kOk);
    const ParseContext& c = *loaded.context;
    EXPECT_EQ(FindElementById(c, "r1"), 3);
    EXPECT_EQ(FindElementById(c, "\tr1 "), 3);
    EXPECT_EQ(FindElementById(c, "R1"), -1);
    EXPECT_EQ(FindElementById(c, "x"), 4);
    // A record that is not drawn can still be found by its id.
    EXPECT_EQ(c.elements[3].drawFlag, 0);
}

// The records are svg 0, style 1, g 2 and br 3. The function gives null for an index outside the
// table as well as for a kind without style properties, so callers must test the result before
// using it.
TEST(ElementTable, ParentStyleOnlyForKindsWithStyle) {
    auto loaded = Load(Svg("<style type='text/css'/><g/><br/>"));
    ASSERT_EQ(loaded.status, kOk);
    ParseContext& c = *loaded.context;
    // The root's parentIndex is -1, so asking for the style of the root's parent is an ordinary
    // case.
    EXPECT_EQ(ParentStyle(c, -1), nullptr);
    EXPECT_NE(ParentStyle(c, 0), nullptr);
    EXPECT_EQ(ParentStyle(c, 1), nullptr);  // style
    EXPECT_NE(ParentStyle(c, 2), nullptr);  // g
    EXPECT_EQ(ParentStyle(c, 3), nullptr);  // br
    EXPECT_EQ(ParentStyle(c, 4), nullptr);  // out of range
}

// The space mode is read at the root but takes effect in the text of a style element further down.
// With preserve the text is kept as written; otherwise each run of spaces shrinks to one,
// including those at the ends, so "  a   b  " becomes " a b ".
TEST(ElementTable, RootSpaceModeReachesTheFlattening) {
    auto loaded = Load(Svg("<style type='text/css'>  a   b  </style>", "xml:space='preserve'"));
    ASSERT_EQ(loaded.status, kOk);
    EXPECT_EQ(loaded.context->rootSpaceMode, 1);
    // The style is record 1, after the root. The type given to BodyOf has to be the one that
    // belongs to the record's kind.
    EXPECT_EQ(loaded.context->BodyOf<StyleBody>(1).content, "<STRING>  a   b  </STRING>");

    auto collapsed = Load(Svg("<style type='text/css'>  a   b  </style>"));
    ASSERT_EQ(collapsed.status, kOk);
    EXPECT_EQ(collapsed.context->BodyOf<StyleBody>(1).content, "<STRING> a b </STRING>");
}

TEST(ElementTable, TeardownReleasesAfterFailure) {
    // Leak checking under the sanitizers covers what each failing fixture
    // owned; here the context is also reused after a release.
    ParseContext context;
    EXPECT_EQ(ParseBuffer(context, Svg("<g style='stroke-dasharray:1 2'><path d='M0 0L1 1'/>"
                                       "<polygon points='1 2 3 4'/><rect/></g>")),
              kMissingAttribute);
    // The svg, g, path, polygon and the rect that failed. The failing element has its record
    // before its attributes are found wanting, so the teardown has to cope with a body that is
    // only partly filled.
    EXPECT_EQ(context.elementCount, 5);
    FreeElementTable(context);
    EXPECT_EQ(context.elementCount, 0);
    EXPECT_TRUE(context.elements.empty());
    // Capacity and not only size has to reach 0: releasing the table gives the memory of the
    // bodies back.
    EXPECT_EQ(context.bodies.CapacityBytes(), 0u);
}

}  // namespace
}  // namespace svgf
