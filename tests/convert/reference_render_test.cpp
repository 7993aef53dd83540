// SVG fixtures painted through the filter's exports, compared with the
// pictures that rsvg-convert made of them (tests/data/reference, made by
// make_references.sh there). The tolerance lets anti-aliasing, the kernel's
// round joins and caps and its whole-unit pen widths pass, but not a shape in
// the wrong place or the wrong colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "convert/render_fixture.h"

namespace svgf {
namespace {

using test::Compare;
using test::Difference;
using test::Image;

const std::string kReferences = SVGF_SOURCE_DIR "/tests/data/reference/";

// The tolerance (render_fixture.h).
using test::Describe;
using test::kThreshold;
using test::Passes;

// The reference of `name` and the filter's picture of `svgPath` at its size.
void Render(const std::string& name, const std::string& svgPath, Image& expected, Image& actual) {
    ASSERT_TRUE(test::ReadPng(kReferences + name + ".png", expected)) << name;
    ASSERT_EQ(test::RenderThroughExports(svgPath, expected.width, expected.height, actual), kOk)
        << name;
}

class ReferenceRender : public ::testing::TestWithParam<const char*> {};

TEST_P(ReferenceRender, MatchesThePeerRenderer) {
    const std::string name = GetParam();
    Image expected, actual;
    Render(name, kReferences + name + ".svg", expected, actual);
    const Difference d = Compare(actual, expected, kThreshold);
    EXPECT_TRUE(Passes(d)) << name << ": " << Describe(d);
    if (!Passes(d)) {
        test::KeepFailurePictures("", name, expected, actual);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, ReferenceRender,
    ::testing::Values("rects", "rounded_rects", "circles", "lines", "polys", "path_lines",
                      "path_curves", "path_arcs", "groups", "strokes", "dashes", "fill_rules",
                      "viewbox", "nested_groups", "named_colours",
                      // Whole transforms, exact points, the root viewport.
                      "transformed_shapes", "transformed_groups", "half_unit_polygon",
                      "viewport_aspect", "viewport_slice", "viewport_stretch", "open_paths",
                      "viewport_clip", "graphviz", "images",
                      // Icon sets: a root filled in currentColor.
                      "current_color_icon",
                      // Real files' grammar: arc flags without separators,
                      // pairs after a moveto, numbers glued in transform
                      // lists, a document without an XML declaration.
                      "compact_arcs", "moveto_pairs", "transform_numbers", "declarationless_icon"));

// A picture wider than the viewport: the viewport is centred in it, and
// nothing reaching past the viewport is painted into the margins. The middle
// matches the peer's picture of the viewport alone.
TEST(ReferenceRenderViewport, NothingIsPaintedOutsideTheViewport) {
    Image expected;
    ASSERT_TRUE(test::ReadPng(kReferences + "viewport_clip.png", expected));
    const int margin = expected.width;  // as wide as the viewport on either side
    Image actual;
    ASSERT_EQ(test::RenderThroughExports(kReferences + "viewport_clip.svg", 3 * expected.width,
                                         expected.height, actual),
              kOk);
    int painted = 0;
    for (int y = 0; y < actual.height; ++y) {
        for (int x = 0; x < actual.width; ++x) {
            if (x >= margin && x < 2 * margin) {
                continue;
            }
            const std::uint8_t* p = actual.Pixel(x, y);
            painted += p[0] != 255 || p[1] != 255 || p[2] != 255;
        }
    }
    EXPECT_EQ(painted, 0) << "pixels painted in the margins";
    Image middle;
    middle.width = expected.width;
    middle.height = expected.height;
    middle.rgb.resize(expected.rgb.size());
    for (int y = 0; y < middle.height; ++y) {
        std::copy_n(actual.Pixel(margin, y), 3 * middle.width, middle.Pixel(0, y));
    }
    const Difference d = Compare(middle, expected, kThreshold);
    EXPECT_TRUE(Passes(d)) << Describe(d);
    if (!Passes(d)) {
        test::KeepFailurePictures("", "viewport_clip_margins", expected, middle);
    }
}

// Clip paths, in their own folder: saved documents carry no clip paths, so
// these are not round-trip fixtures.
INSTANTIATE_TEST_SUITE_P(
    PaintServers, ReferenceRender,
    ::testing::Values("paint_servers/rect_by_circle", "paint_servers/plot_area",
                      "paint_servers/clip_in_group", "paint_servers/clip_units",
                      "paint_servers/clip_transformed", "paint_servers/clip_image",
                      "paint_servers/clipped_uses", "paint_servers/clip_shared",
                      "paint_servers/clipped_instances", "paint_servers/clip_inherited",
                      "paint_servers/clip_nested_groups"));

// A gradient is drawn in the mean colour of its stops: in the middle of a
// shape that the gradient spans evenly, the peer's colour is that mean too.
TEST(ReferenceRenderGradients, MiddleShowsTheMeanOfTheStops) {
    Image expected, actual;
    Render("paint_servers/gradients", kReferences + "paint_servers/gradients.svg", expected,
           actual);
    struct Probe {
        int x, y;
        int r, g, b;
    };
    for (const Probe& p : {Probe{40, 30, 128, 0, 128}, Probe{120, 30, 128, 128, 128}}) {
        const std::uint8_t* e = expected.Pixel(p.x, p.y);
        const std::uint8_t* a = actual.Pixel(p.x, p.y);
        const int want[] = {p.r, p.g, p.b};
        for (int c = 0; c < 3; ++c) {
            EXPECT_NEAR(a[c], want[c], 1) << "at " << p.x << "," << p.y << " channel " << c;
            EXPECT_NEAR(e[c], want[c], 4) << "peer at " << p.x << "," << p.y << " channel " << c;
        }
        // Away from the middle the filter keeps the same solid colour.
        const std::uint8_t* side = actual.Pixel(p.x - 25, p.y);
        EXPECT_TRUE(side[0] == a[0] && side[1] == a[1] && side[2] == a[2]);
    }
}

// Text: glyphs are anti-aliased at fractional positions here and at whole
// pixels by the peer, which moves the grey of every glyph edge. Both
// pictures are compared after a 3 by 3 box blur, which evens that out but
// keeps a label moved by a few pixels, another face or another size apart.
Image Blurred(const Image& in) {
    Image out = in;
    for (int y = 0; y < in.height; ++y) {
        for (int x = 0; x < in.width; ++x) {
            for (int c = 0; c < 3; ++c) {
                int sum = 0;
                int n = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int sx = x + dx;
                        const int sy = y + dy;
                        if (sx >= 0 && sy >= 0 && sx < in.width && sy < in.height) {
                            sum += in.Pixel(sx, sy)[c];
                            ++n;
                        }
                    }
                }
                out.Pixel(x, y)[c] = static_cast<std::uint8_t>(sum / n);
            }
        }
    }
    return out;
}

Difference CompareText(const Image& actual, const Image& expected) {
    return Compare(Blurred(actual), Blurred(expected), kThreshold);
}

class TextReferenceRender : public ::testing::TestWithParam<const char*> {};

TEST_P(TextReferenceRender, MatchesThePeerRenderer) {
    const std::string name = GetParam();
    Image expected, actual;
    Render(name, kReferences + name + ".svg", expected, actual);
    const Difference d = CompareText(actual, expected);
    EXPECT_TRUE(Passes(d)) << name << ": " << Describe(d);
    if (!Passes(d)) {
        test::KeepFailurePictures("", name, expected, actual);
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, TextReferenceRender,
                         ::testing::Values("text_labels", "text_rotated", "text_tspans",
                                           "text_anchors", "text_styles", "text_plot_gnuplot",
                                           "text_plot_matplotlib", "text_characters"));

// Content drawn again: use, symbol and nested svg viewports, markers.
INSTANTIATE_TEST_SUITE_P(Instances, ReferenceRender, ::testing::Values("use", "symbol", "markers"));

// Real matplotlib output (tests/data/matplotlib, made by make_scatter.py
// there): its scatter markers and the glyphs of its text are paths in defs
// placed by use, inside clip paths.
TEST(ReferenceRenderMatplotlib, ScatterPlotMatchesThePeerRenderer) {
    const std::string dir = SVGF_SOURCE_DIR "/tests/data/matplotlib/";
    Image expected, actual;
    ASSERT_TRUE(test::ReadPng(dir + "scatter.png", expected));
    ASSERT_EQ(
        test::RenderThroughExports(dir + "scatter.svg", expected.width, expected.height, actual),
        kOk);
    const Difference d = Compare(actual, expected, kThreshold);
    EXPECT_TRUE(Passes(d)) << Describe(d);
    if (!Passes(d)) {
        test::KeepFailurePictures("", "matplotlib_scatter", expected, actual);
    }
}

// Every colour keyword has the peer's colour exactly: the squares of the
// fixture lie on whole pixels, so their centres are not blended.
TEST(ReferenceRenderColours, EveryKeywordMatchesExactly) {
    Image expected, actual;
    Render("named_colours", kReferences + "named_colours.svg", expected, actual);
    int cells = 0;
    for (int y = 5; y < expected.height; y += 10) {
        for (int x = 5; x < expected.width; x += 10) {
            const std::uint8_t* e = expected.Pixel(x, y);
            const std::uint8_t* a = actual.Pixel(x, y);
            EXPECT_TRUE(e[0] == a[0] && e[1] == a[1] && e[2] == a[2])
                << "square " << cells << ": expected " << int(e[0]) << "," << int(e[1]) << ","
                << int(e[2]) << " got " << int(a[0]) << "," << int(a[1]) << "," << int(a[2]);
            ++cells;
        }
    }
    EXPECT_EQ(cells, 140);
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The tolerance is not so loose that wrong pictures pass: another fixture's
// reference, a shape moved by a few units and a shape in the wrong colour all
// fail it.
TEST(ReferenceRenderTolerance, WrongPicturesFail) {
    struct Wrong {
        const char* what;
        const char* fixture;
        const char* from;
        const char* to;
        const char* reference;
    };
    const Wrong cases[] = {
        {"another fixture's reference", "rounded_rects", "", "", "rects"},
        {"a group placed elsewhere", "groups", "translate(60,60)", "translate(56,60)", "groups"},
        {"a rectangle moved by 4", "rects", R"(x="65" y="50")", R"(x="69" y="50")", "rects"},
        {"a circle in another colour", "circles", "crimson", "darkorange", "circles"},
        {"the other fill rule", "fill_rules", R"(fill="navy" fill-rule="evenodd")",
         R"(fill="navy" fill-rule="nonzero")", "fill_rules"},
        {"a thin stroke drawn thick", "lines", R"(stroke="blue" stroke-width="6")",
         R"(stroke="blue" stroke-width="10")", "lines"},
        {"the viewBox shifted", "viewbox", R"(viewBox="-40 -30 80 60")",
         R"(viewBox="-36 -30 80 60")", "viewbox"},
        {"a plot drawn unclipped", "paint_servers/plot_area",
         R"(<rect x="20" y="15" width="125" height="90"/></clipPath>)",
         R"(<rect x="0" y="0" width="160" height="120"/></clipPath>)", "paint_servers/plot_area"},
    };
    test::TempDir dir;
    for (const Wrong& c : cases) {
        std::string text = ReadText(kReferences + c.fixture + ".svg");
        if (*c.from != '\0') {
            const std::size_t at = text.find(c.from);
            ASSERT_NE(at, std::string::npos) << c.what;
            text.replace(at, std::string(c.from).size(), c.to);
        }
        Image expected, actual;
        Render(c.reference, dir.Write("wrong.svg", text), expected, actual);
        if (c.reference != std::string(c.fixture)) {
            // Another size would fail for the wrong reason: paint at the reference's.
            ASSERT_EQ(test::RenderThroughExports(dir.Path("wrong.svg"), expected.width,
                                                 expected.height, actual),
                      kOk);
        }
        const Difference d = Compare(actual, expected, kThreshold);
        EXPECT_FALSE(Passes(d)) << c.what << " passes: " << Describe(d);
    }
}

// Many faces painted on many bands at once: each face stays usable on every
// thread however many the drawing holds.
TEST(TextPainting, ManyFacesOnManyBands) {
    std::string svg = R"(<?xml version="1.0"?><svg xmlns="http://www.w3.org/2000/svg" )"
                      R"(width="1024" height="768">)";
    const char* faces[] = {"Arial", "Times New Roman",  "Courier New",     "DejaVu Sans",
                           "serif", "DejaVu Sans Mono", "Liberation Serif"};
    for (int i = 0; i < 600; ++i) {
        svg +=
            "<text x='" + std::to_string(i * 37 % 1000) + "' y='" +
            std::to_string(10 + i * 53 % 750) + "' font-family='" + faces[i % 7] + "' font-size='" +
            std::to_string(8 + i % 17) + "'" + (i % 3 == 0 ? " font-weight='bold'" : "") +
            (i % 4 == 0 ? " font-style='italic'" : "") + ">label " + std::to_string(i) + "</text>";
    }
    svg += "</svg>";
    test::TempDir dir;
    Image picture;
    ASSERT_EQ(test::RenderThroughExports(dir.Write("faces.svg", svg), 1024, 768, picture), kOk);
    int dark = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            dark += picture.Pixel(x, y)[0] < 128 ? 1 : 0;
        }
    }
    EXPECT_GT(dark, 5000);
}

// The text comparison still tells a label moved by a few pixels, in
// another face, at another size or with another anchor.
TEST(ReferenceRenderTolerance, WrongTextFails) {
    struct Wrong {
        const char* what;
        const char* fixture;
        const char* from;
        const char* to;
    };
    const Wrong cases[] = {
        {"a label moved by 3", "text_labels", R"(x="20" y="40")", R"(x="23" y="40")"},
        {"a label moved down by 3", "text_anchors", R"(y="70")", R"(y="73")"},
        {"a serif face for a sans one", "text_labels", R"(x="20" y="40" font-family="Arial")",
         R"(x="20" y="40" font-family="Times New Roman")"},
        {"a larger size", "text_tspans", R"(font-size="18")", R"(font-size="20")"},
        {"another anchor", "text_anchors", R"(text-anchor="middle")", R"(text-anchor="start")"},
        {"upright instead of italic", "text_styles", R"(font-style="italic">Italic)", ">Italic"},
        {"rotated the other way", "text_rotated", "rotate(-90 30 100)", "rotate(90 30 100)"},
    };
    test::TempDir dir;
    for (const Wrong& c : cases) {
        std::string text = ReadText(kReferences + c.fixture + ".svg");
        const std::size_t at = text.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.what;
        text.replace(at, std::string(c.from).size(), c.to);
        Image expected, actual;
        Render(c.fixture, dir.Write("wrong.svg", text), expected, actual);
        const Difference d = CompareText(actual, expected);
        EXPECT_FALSE(Passes(d)) << c.what << " passes: " << Describe(d);
    }
}

}  // namespace
}  // namespace svgf
