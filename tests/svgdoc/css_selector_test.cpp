// Selector lists and declaration blocks as the full profile's style sheet
// reader takes them, and what it reports of a sheet it passes over in part.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "svgdoc/css_selector.h"
#include "svgdoc/css_sheet.h"
#include "svgdoc/element_bodies.h"
#include "svgdoc/limits.h"
#include "svgdoc/parse_context.h"
#include "svgdoc/parse_document.h"

namespace svgf {
namespace {

// Drives the style sheet reader at three levels: selector lists through css::ParseSelectorList,
// declaration text through css::ReadDeclarations, and whole documents through ParseBuffer under
// the full profile. The first two compare returned values directly, while the document tests fill
// a ParseContext and then look at its element bodies, problems or custom-property counters. Those
// documents are loaded with the tolerant flag set, so a sheet that is passed over in part must
// still end in kOk. Each test builds its own input and context, so nothing carries over between
// them.
struct SelectorCase {
    const char* text;
    bool valid;
    std::vector<std::uint32_t> specificity;  // of each selector of the list
};

TEST(CssSelector, ListsAndSpecificity) {
    // A weight packs three counts, one per byte: ids, then classes with attributes and
    // pseudo-classes, then element names with pseudo-elements. "g > rect.a:first-child" has no id,
    // one class plus one pseudo-class, and two names, hence 0x000202.
    const SelectorCase cases[] = {
        {"rect", true, {0x000001}},
        {"*", true, {0}},
        {".st0", true, {0x000100}},
        {"#a", true, {0x010000}},
        {"g > rect.a:first-child", true, {0x000202}},
        {"svg g  rect", true, {0x000003}},
        {"[fill] , [a=\"b c\"], [a~=b][a^=c][a$=d][a*=e][a|=f]", true, {0x100, 0x100, 0x500}},
        {"a:hover", true, {0x000101}},
        {"rect::before", true, {0x000002}},
        {"a + b ~ c", true, {0x000003}},
        {"", false, {}},
        {"a,", false, {}},
        {".1a", false, {}},
        {"a:nth-child(2)", true, {0x000101}},
        {"a:nth-last-of-type( -n + 3 ):last-child", true, {0x000201}},
        {":root, :empty, :only-child", true, {0x100, 0x100, 0x100}},
        // :not() weighs as its most specific member
        {"rect:not(.a, #b)", true, {0x010001}},
        {"a:not(:nth-child(odd))", true, {0x000101}},
        {"a:nth-child(2n+)", false, {}},
        {"a:nth-child(n2)", false, {}},
        {"a:nth-child(2", false, {}},
        {"a:not(b c)", false, {}},
        {"a:not(:not(b))", false, {}},
        {"a::nth-child(1)", false, {}},
        {"a:unknown", false, {}},
        {"svg|rect", false, {}},
        {"[a=]", false, {}},
        {"a >", false, {}},
    };
    for (const SelectorCase& c : cases) {
        const auto list = css::ParseSelectorList(c.text);
        ASSERT_EQ(list.has_value(), c.valid) << c.text;
        if (!list) {
            continue;
        }
        std::vector<std::uint32_t> specificity;
        // Weights are gathered in list order, so the comparison below also checks how many
        // selectors came back and in what order.
        for (const css::Selector& s : *list) {
            specificity.push_back(s.specificity);
        }
        EXPECT_EQ(specificity, c.specificity) << c.text;
    }
}

TEST(CssSheet, DeclarationsKeepStringsAndImportance) {
    std::vector<css::Declaration> out;
    css::ReadDeclarations(" fill : red ; ; font-family:'a;b' ;stroke:blue ! IMPORTANT;bare;x:",
                          out);
    // Of the pieces between semicolons, the blank one, "bare" without a colon and "x:" without a
    // value give no declaration.
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].name, "fill");
    EXPECT_EQ(out[0].value, "red");
    // A semicolon inside quotes does not end the declaration.
    EXPECT_EQ(out[1].value, "'a;b'");
    EXPECT_FALSE(out[1].important);
    EXPECT_EQ(out[2].value, "blue");
    EXPECT_TRUE(out[2].important);
    // Each comment, and each of the marks <!-- and -->, leaves one space so that its neighbours do
    // not join; an unclosed comment runs to the end, and quoted text is untouched.
    EXPECT_EQ(css::WithoutComments("a/*x*/b'/*kept*/'<!--c-->/*open"), "a b'/*kept*/' c  ");
}

void Collect(const Diagnostic& problem, void* user) {
    // The user pointer is untyped, so it must be the address of a std::vector<Diagnostic>.
    static_cast<std::vector<Diagnostic>*>(user)->push_back(problem);
}

TEST(CssSheet, WarnsAtTheStyleElementOfWhatItPassesOver) {
    const char* xml =
        "<svg xmlns='http://www.w3.org/2000/svg'>\n"
        "<style type='text/css'>@import 'a.css'; a:has(b){fill:red} .a{bogus:1;fill:red}\n"
        "</style><rect class='a' width='1' height='1'/></svg>";
    ParseContext context;
    context.profile = Profile::kFull;
    context.diagnostics.tolerant = true;
    std::vector<Diagnostic> problems;
    context.diagnostics.sink = Collect;
    context.diagnostics.user = &problems;
    ASSERT_EQ(ParseBuffer(context, xml), kOk);
    ASSERT_EQ(problems.size(), 3u);
    for (const Diagnostic& p : problems) {
        EXPECT_EQ(p.element, "style");
        EXPECT_EQ(p.line, 2);
    }
    EXPECT_EQ(DescribeProblem(problems[0]), "@import: style sheet not fetched; passed over");
    EXPECT_EQ(DescribeProblem(problems[1]),
              "selector \"a:has(b)\" not understood; its rule passed over");
    EXPECT_EQ(problems[2].attribute, "bogus");
    EXPECT_EQ(problems[2].status, kUnknownAttribute);
    // Elements count from 0 in document order: svg, style, rect. The unknown property costs only
    // itself, so the rest of its rule still colours the rect.
    EXPECT_EQ(context.BodyOf<RectBody>(2).style->fill.color.text, "red");
}

TEST(CssSheet, StyleAttributeEntitiesExpandInTheFullProfile) {
    const char* xml =
        "<!DOCTYPE svg [<!ENTITY st1 'fill: red; stroke: blue'>]>"
        "<svg xmlns='http://www.w3.org/2000/svg'>"
        "<g style='&st1; stroke: green'/></svg>";
    ParseContext context;
    context.profile = Profile::kFull;
    context.diagnostics.tolerant = true;
    ASSERT_EQ(ParseBuffer(context, xml), kOk);
    const StyleRecord& style = *context.BodyOf<ContainerBody>(1).style;
    EXPECT_EQ(style.fill.color.text, "red");
    // The entity stands for two declarations; the stroke written after it overrides the blue one
    // inside it.
    EXPECT_EQ(style.stroke.color.text, "green");
}

// Every element that declares a custom property holds the whole set it
// inherits: a wide set declared again and again stops at the document's
// bound, with a warning, and the load goes on.
TEST(CssSheet, CustomPropertiesAreBoundedForTheDocument) {
    std::string root = "<svg xmlns='http://www.w3.org/2000/svg' style='";
    // 200 values of 8000 bytes make about 1.6 MB, which 100 rects inheriting the whole set would
    // multiply to about 160 MB.
    for (int i = 0; i < 200; ++i) {
        root += "--p" + std::to_string(i) + ": " + std::string(8000, 'x') + ";";
    }
    root += "'>";
    std::string xml = root;
    for (int i = 0; i < 100; ++i) {
        xml += "<rect width='1' height='1' style='--q: 1; fill: var(--q, red)'/>";
    }
    xml += "</svg>";
    ParseContext context;
    context.profile = Profile::kFull;
    context.diagnostics.tolerant = true;
    ASSERT_EQ(ParseBuffer(context, xml), kOk);
    EXPECT_TRUE(context.customPropertiesExhausted);
    EXPECT_LE(context.customPropertyBytes, limits::kMaxCustomPropertyBytes);
    // The root and the 100 rects all declare a property, so a count below 100 shows that storing
    // stopped early.
    EXPECT_LT(context.customProperties.size(), 100u);
}

}  // namespace
}  // namespace svgf
