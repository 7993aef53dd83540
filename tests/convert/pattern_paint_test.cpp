// Patterns as the full profile resolves them: attributes and content
// through href chains.
#include <gtest/gtest.h>

#include <string>

#include "convert/pattern_paint.h"
#include "svgdoc/parse_document.h"

namespace svgf {
namespace {

// The expected outcome after the whole href chain is followed, not what p itself declares.
struct ChainCase {
    const char* what;
    const char* defs;  // the pattern under test has id "p"
    // True when the tile's x, y, width and height are fractions of the painted shape's bounding
    // box (patternUnits), false for user units.
    bool boxUnits;
    // The same choice for the children, from patternContentUnits, whose default is the opposite
    // one.
    bool contentBox;
    double width;           // as written, in its units
    const char* contentId;  // the pattern whose children are drawn, null none
    bool hasViewBox;
};

TEST(PatternPaint, AttributesAndContentThroughHrefChains) {
    // Attributes and children are inherited separately. In the third case p keeps its own width 2
    // and box units over q's 9 and user units, yet draws q's children. In the loop case p leads to
    // q and back to p, so the search must stop, leaving p's width 4 and no content.
    const ChainCase cases[] = {
        {"defaults: the box's units for the tile, user units for the content",
         "<pattern id='p' width='0.5' height='0.5'><rect width='1' height='1'/></pattern>", true,
         false, 0.5, "p", false},
        {"width, units, viewBox and children from the referenced pattern",
         "<pattern id='p' href='#q'/><pattern id='q' width='7' height='7' "
         "patternUnits='userSpaceOnUse' patternContentUnits='objectBoundingBox' "
         "viewBox='0 0 1 1'><rect width='1' height='1'/></pattern>",
         false, true, 7, "q", true},
        {"a value written equal to the default still wins over the chain",
         "<pattern id='p' xlink:href='#q' patternUnits='objectBoundingBox' width='2'/>"
         "<pattern id='q' width='9' height='9' patternUnits='userSpaceOnUse'>"
         "<rect width='1' height='1'/></pattern>",
         true, false, 2, "q", false},
        {"own children win over the referenced ones",
         "<pattern id='p' href='#q'><circle r='1'/></pattern>"
         "<pattern id='q' width='3' height='3'><rect width='1' height='1'/></pattern>",
         true, false, 3, "p", false},
        {"a loop ends the chain; without children there is no content",
         "<pattern id='p' href='#q' width='4' height='4'/><pattern id='q' href='#p'/>", true, false,
         4, nullptr, false},
        {"a reference to something else ends it",
         "<pattern id='p' href='#r' width='5' height='5'/><rect id='r' width='1' height='1'/>",
         true, false, 5, nullptr, false},
    };
    for (const ChainCase& c : cases) {
        // A fresh context for each case, since the ids p and q are used again and must not find
        // elements of an earlier document.
        ParseContext context;
        context.profile = Profile::kFull;
        context.diagnostics.tolerant = true;
        // The xlink prefix is declared on the root because one case writes xlink:href where the
        // others use plain href.
        const std::string xml = std::string(
                                    "<svg xmlns='http://www.w3.org/2000/svg' "
                                    "xmlns:xlink='http://www.w3.org/1999/xlink'><defs>") +
                                c.defs + "</defs></svg>";
        ASSERT_EQ(ParseBuffer(context, xml), kOk) << c.what;
        const std::int32_t p = PatternElement(context, "p");
        // A negative index means no such pattern; stopping here keeps it from reaching
        // ResolvePattern.
        ASSERT_GE(p, 0) << c.what;
        PatternGeometry g;
        ASSERT_TRUE(ResolvePattern(context, p, g)) << c.what;
        EXPECT_EQ(g.boxUnits, c.boxUnits) << c.what;
        EXPECT_EQ(g.contentBox, c.contentBox) << c.what;
        // Exact comparison is fine: 0.5 and the small whole numbers used have exact double values.
        EXPECT_EQ(g.width.value, c.width) << c.what;
        EXPECT_EQ(g.hasViewBox, c.hasViewBox) << c.what;
        // The expected id is looked up in the same context, so the test doesn't depend on how
        // elements are numbered; -1 stands for a pattern with nothing to draw.
        EXPECT_EQ(g.content, c.contentId ? FindElementById(context, c.contentId) : -1) << c.what;
    }
}

}  // namespace
}  // namespace svgf
