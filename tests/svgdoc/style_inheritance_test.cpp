// Style records of whole documents: inheritance from the parent, the order of
// presentation attributes and style declarations, and the statuses a load
// ends with.
#include <gtest/gtest.h>

#include "doc_fixture.h"
#include "svgdoc/element_bodies.h"
#include "svgdoc/shared_style.h"

namespace svgf {
namespace {

using test::Load;
using test::Svg;

// A child reads its parent's record until it changes a property; the change
// is made in a copy of its own and reaches neither the parent nor a sibling.
TEST(StyleInheritance, ChildrenShareTheParentsRecordUntilTheyChangeIt) {
    // Numbered in document order, the outer g is 1, its three rects are 2 to 4, the inner g is 5
    // and its rect is 6.
    const auto loaded =
        Load(Svg("<g fill='red'><rect width='1' height='1'/>"
                 "<rect width='1' height='1' fill='blue'/>"
                 "<rect width='1' height='1' style='stroke: green'/>"
                 "<g><rect width='1' height='1'/></g></g>"));
    ASSERT_EQ(loaded.status, kOk);
    // The shape of the tree is asserted first, because every index below relies on it.
    ASSERT_EQ(test::Describe(*loaded.context), "svg(g(rect rect rect g(rect)))");
    ParseContext& c = *loaded.context;
    const SharedStyle& g = c.BodyOf<ContainerBody>(1).style;
    // Taking the address of the dereferenced style compares the records themselves and not their
    // contents, so two equal copies would not pass for a shared one. The group sets fill and
    // therefore must have left the root's record.
    EXPECT_NE(&*g, &*c.BodyOf<SvgBody>(0).style);
    EXPECT_EQ(g->fill.color.text, "red");
    EXPECT_EQ(g->stroke.kind, kPaintNone);
    // Plain children, however deep, read the one record.
    EXPECT_EQ(&*c.BodyOf<RectBody>(2).style, &*g);
    EXPECT_EQ(&*c.BodyOf<ContainerBody>(5).style, &*g);
    EXPECT_EQ(&*c.BodyOf<RectBody>(6).style, &*g);
    // Changed ones hold their own.
    EXPECT_TRUE(c.BodyOf<RectBody>(3).style.Owned());
    EXPECT_EQ(c.BodyOf<RectBody>(3).style->fill.color.text, "blue");
    EXPECT_TRUE(c.BodyOf<RectBody>(4).style.Owned());
    // This rect changed only its stroke. The red fill shows that its own record began as a copy of
    // the group's and not of the defaults.
    EXPECT_EQ(c.BodyOf<RectBody>(4).style->fill.color.text, "red");
    EXPECT_EQ(c.BodyOf<RectBody>(4).style->stroke.color.text, "green");
}

// An element's own marks survive a change made while something else holds
// its record: only a copy of the parent's record starts without them.
TEST(StyleInheritance, OwnPropertiesSurviveACopyOfTheElementsOwnRecord) {
    SharedStyle parent;
    parent.Edit().own.set(0);
    SharedStyle child;
    child.ShareFrom(parent);
    child.Edit().own.set(1);
    EXPECT_FALSE(child->own.test(0)) << "the parent's marks are not the child's";
    const SharedStyle holder = child;  // a second holder of the child's record
    child.Edit().own.set(2);
    EXPECT_TRUE(child->own.test(1));
    EXPECT_TRUE(child->own.test(2));
    EXPECT_FALSE(holder->own.test(2));
}

TEST(StyleInheritance, ChildStartsFromItsParentsFinishedRecord) {
    const auto loaded =
        Load(Svg("<g fill='red' stroke='blue' stroke-dasharray='5 3' display='none' "
                 "clip-path='url(#c)' marker-end='url(#m)' stop-opacity='0.5' "
                 "style='font-family: Serif; stroke-width: 3'>"
                 "<rect width='1' height='1'/></g>"));
    ASSERT_EQ(loaded.status, kOk);
    ASSERT_EQ(test::Describe(*loaded.context), "svg(g(rect))");

    const StyleRecord& root = *loaded.context->BodyOf<SvgBody>(0).style;
    EXPECT_EQ(root.fill.kind, kPaintColor);
    EXPECT_EQ(root.fill.color.text, "black");
    EXPECT_EQ(root.stroke.kind, kPaintNone);
    EXPECT_EQ(root.strokeWidth.value, 1);
    EXPECT_EQ(root.fontSize.value, 12);
    EXPECT_EQ(root.fontSize.unit, LengthUnit::kNone);

    // Every field is inherited, also those that CSS does not inherit.
    const StyleRecord& rect = *loaded.context->BodyOf<RectBody>(2).style;
    EXPECT_EQ(rect.fill.color.text, "red");
    EXPECT_EQ(rect.stroke.kind, kPaintColor);
    EXPECT_EQ(rect.stroke.color.text, "blue");
    EXPECT_EQ(rect.strokeWidth.value, 3);
    EXPECT_EQ(rect.fontFamily, "Serif");
    ASSERT_EQ(rect.strokeDasharray.count(), 2);
    EXPECT_EQ(rect.strokeDasharray.entries[1].value, 3);
    EXPECT_EQ(KeywordIndex(rect.display), 16);
    EXPECT_EQ(rect.clipPath.mode, 1);
    EXPECT_EQ(rect.clipPath.id, "c");
    EXPECT_EQ(rect.markerEnd.id, "m");
    EXPECT_EQ(rect.stopOpacity, 0.5f);
}

struct DocumentCase {
    const char* name;
    const char* body;
    const char* rootAttributes;
    Status status;
    // Null skips the colour check. The cases whose element is a g need that, since the check reads
    // element 1 as a RectBody.
    const char* fill;  // colour text of record 1's fill when the load succeeds
};

class StyleStatusCase : public ::testing::TestWithParam<DocumentCase> {};

TEST_P(StyleStatusCase, EndsTheLoadWith) {
    const DocumentCase& c = GetParam();
    const auto loaded = Load(Svg(c.body, c.rootAttributes));
    // A failed load must end the test here, before the body of element 1 is read.
    ASSERT_EQ(loaded.status, c.status) << c.body;
    if (c.status == kOk && c.fill != nullptr) {
        EXPECT_EQ(loaded.context->BodyOf<RectBody>(1).style->fill.color.text, c.fill) << c.body;
    }
}

const DocumentCase kStatusCases[] = {
    {"AttributeAfterStyleWins", "<rect width='1' height='1' style='fill:red' fill='blue'/>", "",
     kOk, "blue"},
    {"StyleAfterAttributeWins", "<rect width='1' height='1' fill='blue' style='fill:red'/>", "",
     kOk, "red"},
    {"UpperCasePropertyName", "<rect width='1' height='1' style='FILL:green'/>", "", kOk, "green"},
    {"UpperCaseAttributeName", "<rect width='1' height='1' FILL='green'/>", "", kUnknownAttribute,
     nullptr},
    {"ColorAttribute", "<rect width='1' height='1' color='red'/>", "", kOk, "black"},
    // A color declaration loads like the attribute (it was refused as an
    // unknown property, which failed every icon that sets its colour so).
    {"ColorProperty", "<rect width='1' height='1' style='color:red'/>", "", kOk, "black"},
    {"FillReferenceWithoutParenthesis", "<rect width='1' height='1' fill='url(#g1'/>", "",
     kMalformedValue, nullptr},
    {"FillRuleInherit", "<rect width='1' height='1' fill-rule='inherit'/>", "", kMalformedValue,
     nullptr},
    {"LinecapWithCaseAndSpace", "<rect width='1' height='1' stroke-linecap=' Round '/>", "", kOk,
     "black"},
    {"DashArrayTwoCommas", "<rect width='1' height='1' stroke-dasharray='5,,3'/>", "",
     kMalformedValue, nullptr},
    {"UnknownUnit", "<rect width='1' height='1' stroke-dashoffset='3 px'/>", "", kUnknownAttribute,
     nullptr},
    {"GroupNotTakenByRect", "<rect width='1' height='1' font-size='10'/>", "", kUnknownAttribute,
     nullptr},
    {"StyleIsNotADuplicateOfTheAttribute",
     "<rect width='1' height='1' fill='red' style='fill:blue' />", "", kOk, "blue"},
    {"AutosenseScriptIn10", "<g dominant-baseline='autosense-script'/>", "version='1.0'", kOk,
     nullptr},
    {"AutosenseScriptIn11", "<g dominant-baseline='autosense-script'/>", "", kMalformedValue,
     nullptr},
    {"UseScriptIn10", "<g dominant-baseline='use-script'/>", "version='1.0'", kMalformedValue,
     nullptr},
    {"InterpolationFiltersIn11", "<g color-interpolation-filters='linearRGB'/>", "", kOk, nullptr},
    {"InterpolationFiltersIn10", "<g color-interpolation-filters='linearRGB'/>", "version='1.0'",
     kUnknownAttribute, nullptr},
    {"InterpolationFiltersPropertyIn12", "<g style='color-interpolation-filters:auto'/>",
     "version='1.2'", kUnknownAttribute, nullptr},
};

// The name of each case becomes part of the test name, so it must be unique and made of letters
// and digits only.
INSTANTIATE_TEST_SUITE_P(Snippets, StyleStatusCase, ::testing::ValuesIn(kStatusCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace svgf
