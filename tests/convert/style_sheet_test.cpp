// Style sheets in the full profile: selectors, specificity, importance and
// the order of presentation attributes, sheets and style attributes, each
// beside what the classic profile draws of the same document (tolerantly: a
// strict classic load refuses a sheet of class rules).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "convert/convert_fixture.h"
#include "host/vector_records.h"

namespace svgf {
namespace {

using test::ConvertSvg;
using test::Doc;

// Converts small SVG documents that carry style sheets and compares the brush colours of the
// rectangles that come out. With puts a sheet in front of some shapes, RectFills converts the
// result under one profile and gathers the colours in drawing order, and the tests hold that
// vector against the one in their table. Comparing whole vectors checks the number of rectangles
// as well as their colours. A shape that no rule or attribute reaches is expected in black. The
// constants have red in the lowest byte and blue in the highest, the reverse of an SVG hex colour.
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kGreen = 0x008000;
constexpr std::uint32_t kRed = 0x0000FF;

// The fill colours of the rectangles drawn, in order.
std::vector<std::uint32_t> RectFills(std::string_view body, Profile profile) {
    // The third argument asks for the tolerant load, which the classic runs need to get past
    // sheets of class rules.
    auto drawn = ConvertSvg(Doc(body), profile, true);
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and cannot
    // stand in a function that returns a vector. After a failed load the caller still gets
    // whatever was drawn.
    EXPECT_EQ(drawn->status, kOk) << body;
    std::vector<std::uint32_t> fills;
    for (const test::HeldObject* o : drawn->Shapes()) {
        // Other shapes are passed over, so a row can place a circle among its rectangles to shift
        // the child count without adding a colour to the expected list.
        if (o->type() == kObjRectangle) {
            fills.push_back(o->As<RectangleObject>().brush.colour);
        }
    }
    return fills;
}

// The first rectangle answers to #x and .a, the second to #y and .b. Rows that rely on this pair
// read their two colours in that order, so {kGreen, kBlack} means that only x was matched.
constexpr const char* kTwo = R"(<rect id="x" class="a" width="5" height="5"/>
    <rect id="y" class="b" width="5" height="5"/>)";

// The style element comes before the shapes and is itself a child of the root, which counts for
// selectors such as :first-child. Rows that need the sheet elsewhere, or other attributes on it,
// build their body by hand.
std::string With(const char* sheet, const char* shapes = kTwo) {
    return std::string("<style type=\"text/css\">") + sheet + "</style>" + shapes;
}

// The rows go from single selectors to combinators and structural pseudo-classes, then to
// conflicts between rules, attributes and !important, and last to syntax and the placing of
// sheets. In the conflict rows green is the colour that should win and red the one that should
// lose.
TEST(StyleSheet, SelectorsCascadeAsCss) {
    struct Row {
        // Printed when a comparison fails, since the loop runs many documents through the same two
        // lines.
        const char* what;
        std::string body;
        // One colour for each rectangle in drawing order, so the length follows the shapes of the
        // body and not the number of rules.
        std::vector<std::uint32_t> full;
        // Stays black where only the sheet gives a colour. Where an attribute gives one it may
        // differ from the full result: with style="fill:green" followed by fill="red", full draws
        // green and classic red.
        std::vector<std::uint32_t> classic;
    };
    // Two rows need counting. In a group of four rectangles 2n+3 gives 3, 5 and so on, so the
    // third turns red, while the fourth is green as the last child. In the group of a circle and
    // three rectangles, nth-of-type(2) skips the circle and takes the middle rectangle;
    // nth-last-child(odd) counts from the end, where the rectangles are third, second and first,
    // so the outer two turn red. A selector that is not understood takes its whole list with it:
    // .a:has(rect), .b colours neither class.
    const Row rows[] = {
        {"type", With("rect{fill:green}"), {kGreen, kGreen}, {kBlack, kBlack}},
        {"class", With(".a{fill:green}"), {kGreen, kBlack}, {kBlack, kBlack}},
        {"id", With("#y{fill:green}"), {kBlack, kGreen}, {kBlack, kBlack}},
        {"universal", With("*{fill:green}"), {kGreen, kGreen}, {kBlack, kBlack}},
        {"attribute present", With("[class]{fill:green}"), {kGreen, kGreen}, {kBlack, kBlack}},
        {"attribute equals", With("[class=\"b\"]{fill:green}"), {kBlack, kGreen}, {kBlack, kBlack}},
        {"attribute word",
         With("[class~=b]{fill:green}", R"(<rect class="ab" width="5" height="5"/>
              <rect class="a b" width="5" height="5"/>)"),
         {kBlack, kGreen},
         {kBlack, kBlack}},
        {"attribute prefix", With("[id^=x]{fill:green}"), {kGreen, kBlack}, {kBlack, kBlack}},
        {"attribute suffix",
         With("[id$=yz]{fill:green}", R"(<rect id="xyz" width="5" height="5"/>
              <rect id="yzx" width="5" height="5"/>)"),
         {kGreen, kBlack},
         {kBlack, kBlack}},
        {"attribute contains",
         With("[id*=mid]{fill:green}", R"(<rect id="amidb" width="5" height="5"/>
              <rect id="mi-d" width="5" height="5"/>)"),
         {kGreen, kBlack},
         {kBlack, kBlack}},
        {"descendant",
         With("svg g rect{fill:green}",
              R"(<g><g><rect width="5" height="5"/></g></g><rect width="5" height="5"/>)"),
         {kGreen, kBlack},
         {kBlack, kBlack}},
        {"child",
         With("svg > rect{fill:green}", R"(<g><rect width="5" height="5"/></g>
              <rect width="5" height="5"/>)"),
         {kBlack, kGreen},
         {kBlack, kBlack}},
        {"first child",
         With("rect:first-child{fill:green}", R"(<rect width="5" height="5"/>
              <rect width="5" height="5"/>)"),
         // the style element is the root's first child
         {kBlack, kBlack},
         {kBlack, kBlack}},
        {"first child of a group",
         With("rect:first-child{fill:green}",
              R"(<g><rect width="5" height="5"/><rect width="5" height="5"/></g>)"),
         {kGreen, kBlack},
         {kBlack, kBlack}},
        {"adjacent sibling", With(".a + rect{fill:green}"), {kBlack, kGreen}, {kBlack, kBlack}},
        {"last child and nth child",
         With("rect:last-child{fill:green} rect:nth-child(2n+3){fill:red}",
              R"(<g><rect width="5" height="5"/><rect width="5" height="5"/>)"
              R"(<rect width="5" height="5"/><rect width="5" height="5"/></g>)"),
         {kBlack, kBlack, kRed, kGreen},
         {kBlack, kBlack, kBlack, kBlack}},
        {"nth of type and nth last child",
         With("rect:nth-of-type(2){fill:green} rect:nth-last-child(odd){fill:red}",
              R"(<g><circle r="1"/><rect width="5" height="5"/><rect width="5" height="5"/>)"
              R"(<rect width="5" height="5"/></g>)"),
         {kRed, kGreen, kRed},
         {kBlack, kBlack, kBlack}},
        {"not, root and empty",
         With("rect:not(.a, [id=x]){fill:green} :root rect:empty.a{fill:red}"),
         {kRed, kGreen},
         {kBlack, kBlack}},
        {"selector list", With(".b, #x{fill:green}"), {kGreen, kGreen}, {kBlack, kBlack}},
        {"id over class over type",
         With("#x{fill:green} .a{fill:red} rect{fill:red}"),
         {kGreen, kRed},
         {kBlack, kBlack}},
        {"class over type, whatever the order",
         With(".a{fill:green} rect{fill:red}"),
         {kGreen, kRed},
         {kBlack, kBlack}},
        {"two classes over one",
         With(".a.a{fill:green} .a{fill:red}"),
         {kGreen, kBlack},
         {kBlack, kBlack}},
        {"the later of equals",
         With(".a{fill:red} .a{fill:green}"),
         {kGreen, kBlack},
         {kBlack, kBlack}},
        {"important over id",
         With(".a{fill:green !important} #x{fill:red}"),
         {kGreen, kBlack},
         {kBlack, kBlack}},
        {"sheet over presentation attribute",
         With(".a{fill:green}", R"(<rect class="a" fill="red" width="5" height="5"/>)"),
         {kGreen},
         {kRed}},
        {"style attribute over sheet",
         With("#x{fill:red}", R"(<rect id="x" style="fill:green" width="5" height="5"/>)"),
         {kGreen},
         {kGreen}},
        {"style attribute over a later presentation attribute",
         With("", R"(<rect style="fill:green" fill="red" width="5" height="5"/>)"),
         {kGreen},
         {kRed}},
        {"important sheet over style attribute",
         With("#x{fill:green!important}",
              R"(<rect id="x" style="fill:red" width="5" height="5"/>)"),
         {kGreen},
         {kRed}},
        {"important style attribute over important sheet",
         With("#x{fill:red!important}",
              R"(<rect id="x" style="fill:green !important" width="5" height="5"/>)"),
         {kGreen},
         {kBlack}},
        {"comments anywhere",
         With("/*a*/.a/*b*/{/*c*/fill/*d*/:/*e*/green/*f*/}/*g*/"),
         {kGreen, kBlack},
         {kBlack, kBlack}},
        {"media screen and all",
         With("@media screen{.a{fill:green}} @media all{.b{fill:green}}"),
         {kGreen, kGreen},
         {kBlack, kBlack}},
        {"other media",
         With("@media print{.a{fill:red}} .b{fill:green}"),
         {kBlack, kGreen},
         {kBlack, kBlack}},
        {"import passed over",
         With("@import url(other.css); .a{fill:green}"),
         {kGreen, kBlack},
         {kBlack, kBlack}},
        {"other at-rules skipped",
         With("@font-face{font-family:x} @keyframes k{from{fill:red}} .a{fill:green}"),
         {kGreen, kBlack},
         {kBlack, kBlack}},
        {"an unknown selector drops its rule",
         With(".a:has(rect), .b{fill:red} .b{fill:green}"),
         {kBlack, kGreen},
         {kBlack, kBlack}},
        {"hover never matches", With(".a:hover{fill:red}"), {kBlack, kBlack}, {kBlack, kBlack}},
        {"an invalid declaration leaves the lower one",
         With(".a{fill:green} #x{fill:url(#a}"),
         {kGreen, kBlack},
         {kBlack, kBlack}},
        {"groups pass it on",
         With(".g{fill:green}", R"(<g class="g"><rect width="5" height="5"/></g>)"),
         {kGreen},
         {kBlack}},
        {"sheet after the elements",
         std::string(kTwo) + "<style type=\"text/css\">.a{fill:green}</style>",
         {kGreen, kBlack},
         {kBlack, kBlack}},
        {"CDATA",
         std::string("<style type=\"text/css\"><![CDATA[ .a{fill:green} ]]></style>") + kTwo,
         {kGreen, kBlack},
         {kBlack, kBlack}},
        {"media attribute of another medium",
         std::string("<style type=\"text/css\" media=\"print\">.a{fill:red}</style>") + kTwo,
         {kBlack, kBlack},
         {kBlack, kBlack}},
    };
    // Each row is converted twice from the same body, and a mismatch in one does not keep the
    // later rows from running.
    for (const Row& row : rows) {
        EXPECT_EQ(RectFills(row.body, Profile::kFull), row.full) << row.what;
        EXPECT_EQ(RectFills(row.body, Profile::kClassic), row.classic) << row.what;
    }
}

// Custom properties and var() in the full profile, as browsers resolve them:
// declared by sheets and style attributes, inherited down the tree, used in
// declarations and presentation attributes, with fallbacks.
TEST(StyleSheet, CustomPropertiesReachVarReferences) {
    // Blue sits in the high byte here, as red sits in the low byte of kRed.
    constexpr std::uint32_t kBlue = 0xFF0000;
    // Bodies that hold var(...) right before a quote use the R"x( delimiter, because the
    // characters )" would end a plain raw string in the middle of the attribute.
    const struct {
        const char* what;
        std::string body;
        // Expected under the full profile only; the table has no classic column.
        std::vector<std::uint32_t> fills;
    } rows[] = {
        {"from a root rule", With(":root{--c:green} .a{fill:var(--c)}"), {kGreen, kBlack}},
        {"fallback of a missing one", With(".a{fill:var(--none, green)}"), {kGreen, kBlack}},
        {"nested fallbacks", With(".a{fill:var(--x, var(--y, green))}"), {kGreen, kBlack}},
        {"no fallback leaves the value unset",
         With(".a{fill:green} #x{fill:var(--none)}"),
         {kGreen, kBlack}},
        {"inherited from a group's style attribute",
         R"x(<g style="--c: green"><rect style="fill: var(--c)" width="5" height="5"/></g>)x",
         {kGreen}},
        {"in a presentation attribute, declared on the element",
         R"x(<rect fill="var(--c, red)" style="--c:green" width="5" height="5"/>)x",
         {kGreen}},
        {"a presentation attribute's fallback",
         R"x(<rect fill="var(--fill-0, blue)" width="5" height="5"/>)x",
         {kBlue}},
        {"a property of a property",
         With(":root{--b:green; --c:var(--b)} rect{fill:var(--c)}"),
         {kGreen, kGreen}},
        {"a property that refers to itself is void",
         With(":root{--c:var(--c)} rect{fill:var(--c, green)}"),
         {kGreen, kGreen}},
        {"the later of equals and the closer declaration",
         R"x(<g style="--c:red"><rect style="--c:blue; --c:green; fill:var(--c)" )x"
         R"x(width="5" height="5"/></g>)x",
         {kGreen}},
    };
    // A property defined through itself counts as missing, so var(--c, green) falls back to green
    // just as an undeclared name does.
    for (const auto& row : rows) {
        EXPECT_EQ(RectFills(row.body, Profile::kFull), row.fills) << row.what;
    }
    // The classic profile knows neither: no fallback reaches its brush.
    EXPECT_NE(
        RectFills(R"x(<rect fill="var(--c, blue)" width="5" height="5"/>)x", Profile::kClassic),
        std::vector<std::uint32_t>{kBlue});
}

// Doubling definitions stop at the length bound instead of growing on.
TEST(StyleSheet, CustomPropertiesAreBounded) {
    // --v0 is the seed text that the loop below multiplies; it names no colour, so the expansion
    // could not paint anything even if it were finished.
    std::string sheet = ":root{--v0:xxxxxxxxxxxxxxxx;";
    for (int i = 1; i < 40; ++i) {
        // Each property names the one before it twice, so --v1 is two copies of the seed, --v2
        // four, and --v39 would be 2^39, about 550 billion. Expanding without a bound would run
        // out of memory or time long before that.
        sheet += "--v" + std::to_string(i) + ":var(--v" + std::to_string(i - 1) + ")var(--v" +
                 std::to_string(i - 1) + ");";
    }
    // The fallback makes the outcome visible: once the chain is given up, --v39 has no usable
    // value and var() yields green.
    sheet += "} .a{fill:var(--v39, green)}";
    // RectFills also expects kOk, so reaching the bound must cost only the property and not the
    // load. The second rectangle has class b, which the sheet does not mention, and stays black.
    EXPECT_EQ(RectFills(With(sheet.c_str()), Profile::kFull),
              (std::vector<std::uint32_t>{kGreen, kBlack}));
}

}  // namespace
}  // namespace svgf
