// Names the full profile takes silently, and what its warnings say was done,
// beside the tolerant classic load of the same element.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "doc_fixture.h"
#include "svgdoc/element_bodies.h"
#include "svgdoc/load_diagnostics.h"
#include "svgdoc/parse_document.h"

namespace svgf {
namespace {

using test::Svg;

// Gathers the warnings of a load as text and compares the two profiles on the same markup.
// Warnings runs the load with Collect as the diagnostics sink; each problem arrives there and is
// added to a vector as "line:column element [attribute] description". Both profiles run tolerantly
// here, unlike the classic load of doc_fixture.h, so a problem becomes a warning and the status
// stays kOk. The entity test at the end makes its own contexts, because it looks at stored values
// and not at warnings.
void Collect(const Diagnostic& problem, void* user) {
    auto* out = static_cast<std::vector<std::string>*>(user);
    out->push_back(std::to_string(problem.line) + ":" + std::to_string(problem.column) + " " +
                   problem.element + " [" + problem.attribute + "] " + DescribeProblem(problem));
}

std::vector<std::string> Warnings(const std::string& body, Profile profile) {
    ParseContext context;
    context.profile = profile;
    context.diagnostics.tolerant = true;
    std::vector<std::string> out;
    context.diagnostics.sink = Collect;
    // The sink gets this pointer back as `user` and casts it to the vector type, so the two must
    // agree. The vector outlives the load, which is the time in which the sink is called.
    context.diagnostics.user = &out;
    // Checked with EXPECT, so the warnings gathered so far are still returned if the load fails.
    EXPECT_EQ(ParseBuffer(context, Svg(body)), kOk) << body;
    return out;
}

TEST(FullNames, AcceptedSilentlyWhereTheClassicLoadWarns) {
    struct Case {
        const char* body;
        bool classicWarns;
    };
    // The flag concerns the classic load; the full one must stay silent in every case. It is false
    // in the last two, where the classic load has nothing to report either.
    const Case cases[] = {
        {R"x(<rect width="1" height="1" data-name="a" aria-label="b" role="img" tabindex="0"/>)x",
         true},
        {R"x(<rect width="1" height="1" focusable="false" onmouseenter="f()" lang="en"/>)x", true},
        {R"x(<rect width="1" height="1" overflow="hidden" font-size="3"/>)x", true},
        {R"x(<style>rect { fill: red }</style>)x", true},
        {R"x(<use href="#x"/>)x", true},
        // Drawn by the full profile, unknown to the classic one.
        {R"x(<rect width="1" height="1" paint-order="stroke" style="vector-effect: non-scaling-stroke"/>)x",
         true},
        // What editors write into every style attribute.
        {R"x(<rect width="1" height="1" style="-inkscape-stroke:none;font-variant-caps:normal;text-decoration-line:none;shape-padding:0;solid-color:#000;font-feature-settings:normal"/>)x",
         true},
        // The classic load leaves an a out with what it holds.
        {R"x(<a href="#x" target="_blank"><rect width="1" height="1"/></a>)x", false},
        {R"x(<linearGradient id="g" class="c" xml:space="preserve"/>)x", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Warnings(c.body, Profile::kClassic).empty(), !c.classicWarns) << c.body;
        // Compared with an empty vector and not through empty(), so that a failure prints the
        // unexpected warnings.
        EXPECT_EQ(Warnings(c.body, Profile::kFull), std::vector<std::string>{}) << c.body;
    }
}

// Each warning stands at its attribute (a style property at its style
// attribute), or at the element when the attribute is missing.
TEST(FullNames, EveryWarningSaysWhatWasDone) {
    struct Case {
        const char* body;
        const char* full;     // the full profile's warning
        const char* classic;  // the tolerant classic load's, for the same problem
    };
    // Svg puts 83 characters before the body, so an element starts at column 84, as for path. The
    // rect's third attribute follows 27 more characters, at 84 + 27 = 111, and the polyline's
    // first follows 10, at 94. The full text is the classic one with what was done added after a
    // comma.
    const Case cases[] = {
        {R"x(<rect width="1" height="1" bogus="1"/>)x",
         R"x(1:111 rect [bogus] rect does not take "bogus", passed over)x",
         R"x(1:111 rect [bogus] rect does not take "bogus")x"},
        {R"x(<rect width="1" height="1" will-change="auto"/>)x",
         R"x(1:111 rect [will-change] rect does not take "will-change", passed over: not drawn yet)x",
         R"x(1:111 rect [will-change] rect does not take "will-change")x"},
        {R"x(<rect width="1" height="1" fill="rgb(1,2)"/>)x",
         R"x(1:111 rect [fill] rect fill="rgb(1,2)", drawn without it)x", ""},
        {R"x(<path/>)x", R"x(1:84 path [d] path needs "d", not drawn)x",
         R"x(1:84 path [d] path needs "d")x"},
        {R"x(<polyline points="1 2 3"/>)x",
         R"x(1:94 polyline [points] polyline points="1 2 3", drawn up to the error)x",
         R"x(1:94 polyline [points] polyline points="1 2 3")x"},
        {R"x(<rect width="1" height="1" style="contain: none"/>)x",
         R"x(1:111 rect [contain] rect style property "contain" is unknown, passed over: not drawn yet)x",
         R"x(1:111 rect [contain] rect style property "contain" is unknown)x"},
    };
    for (const Case& c : cases) {
        // Comparing with a list of one also proves that the problem is reported once and that
        // nothing else is.
        EXPECT_EQ(Warnings(c.body, Profile::kFull), std::vector<std::string>{c.full}) << c.body;
        const std::vector<std::string> classic = Warnings(c.body, Profile::kClassic);
        // An empty expected text skips the comparison, as in the fill case, where nothing is said
        // about the classic warnings.
        if (*c.classic != '\0') {
            EXPECT_EQ(classic, std::vector<std::string>{c.classic}) << c.body;
        }
    }
}

}  // namespace
}  // namespace svgf

namespace svgf {
namespace {

// The markup is built by hand, because the entity declarations must stand before the root element
// and Svg starts with the root.
TEST(FullEntities, ReferencesInAttributeValuesExpand) {
    // The entity loop refers to itself, so expanding it without a limit would never end.
    const std::string doctype =
        "<?xml version='1.0'?><!DOCTYPE svg [<!ENTITY c 'green'>"
        "<!ENTITY w '7'><!ENTITY loop '&loop;'>]>";
    struct Case {
        const char* attributes;
        const char* fill;  // as the full profile keeps it
        double width;
    };
    // The character references are worked out by number: hexadecimal 67 is g, and 49 and 48 are
    // the digits 1 and 0, so the width is 10. In the last case neither reference gives a usable
    // value, and the rect keeps the defaults, black and 0.
    const Case cases[] = {
        {R"x(fill="&c;" width="&w;")x", "green", 7},
        {R"x(fill="&#x67;reen" width="&#49;&#48;")x", "green", 10},
        {R"x(fill="&undeclared;" width="&loop;")x", "black", 0},
    };
    for (const Case& c : cases) {
        for (const Profile profile : {Profile::kClassic, Profile::kFull}) {
            ParseContext context;
            context.profile = profile;
            context.diagnostics.tolerant = true;
            const std::string xml = doctype +
                                    "<svg xmlns='http://www.w3.org/2000/svg'><rect height='1' " +
                                    c.attributes + "/></svg>";
            // Both profiles must end with kOk, even for the undeclared and the endless entity,
            // since both loads are tolerant.
            ASSERT_EQ(ParseBuffer(context, xml), kOk) << c.attributes;
            const RectBody& rect = context.BodyOf<RectBody>(1);
            const StyleRecord& style = StyleOf(rect.style);
            if (profile == Profile::kFull) {
                // Only the full profile has its exact values checked. For the classic one it is
                // enough that the fill did not turn into green, and its width is not looked at.
                EXPECT_EQ(style.fill.color.text, c.fill) << c.attributes;
                EXPECT_EQ(rect.width.value, c.width) << c.attributes;
            } else {
                // The classic profile keeps the reference as written.
                EXPECT_NE(style.fill.color.text, "green") << c.attributes;
            }
        }
    }
}

}  // namespace
}  // namespace svgf
