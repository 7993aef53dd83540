// SVG fixtures painted through the filter's exports, compared with the
// pictures that rsvg-convert made of them (tests/data/reference, made by
// make_references.sh there). The tolerance lets anti-aliasing, the kernel's
// round joins and caps and its whole-unit pen widths pass, but not a shape in
// the wrong place or the wrong colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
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

// A channel differing by more than this marks a pixel as different.
constexpr int kThreshold = 64;
// At most this mean difference per channel and this share of different
// pixels. The fixtures come within a third of either; a 120 by 120 picture
// with one 45 by 30 rectangle moved by 4 units exceeds both.
constexpr double kMaxMean = 1.5;
constexpr double kMaxShare = 0.008;

bool Passes(const Difference& d) {
    return d.meanChannel <= kMaxMean && d.shareOver <= kMaxShare;
}

std::string Describe(const Difference& d) {
    std::ostringstream s;
    s << "mean channel difference " << d.meanChannel << " (at most " << kMaxMean
      << "), pixels differing by more than " << kThreshold << ": " << d.shareOver * 100
      << "% (at most " << kMaxShare * 100 << "%)";
    return s.str();
}

// Writes the three pictures of a failed comparison into the build folder.
void KeepPictures(const std::string& name, const Image& expected, const Image& actual) {
    const std::filesystem::path dir =
        std::filesystem::path(SVGF_BINARY_DIR) / "reference_render_failures";
    std::filesystem::create_directories(dir);
    Image diff;
    Compare(actual, expected, kThreshold, &diff);
    test::WritePng((dir / (name + "-expected.png")).string(), expected);
    test::WritePng((dir / (name + "-actual.png")).string(), actual);
    test::WritePng((dir / (name + "-difference.png")).string(), diff);
    ADD_FAILURE() << "pictures written to " << dir.string() << "/" << name << "-*.png";
}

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
        KeepPictures(name, expected, actual);
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ReferenceRender,
                         ::testing::Values("rects", "rounded_rects", "circles", "lines", "polys",
                                           "path_lines", "path_curves", "path_arcs", "groups",
                                           "strokes", "dashes", "fill_rules", "viewbox",
                                           "nested_groups", "named_colours",
                                           // Whole transforms, exact points, the root viewport.
                                           "transformed_shapes", "transformed_groups",
                                           "half_unit_polygon", "viewport_aspect", "viewport_slice",
                                           "viewport_stretch", "open_paths", "viewport_clip",
                                           "graphviz", "images"));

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
        KeepPictures("viewport_clip_margins", expected, middle);
    }
}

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
        KeepPictures("matplotlib_scatter", expected, actual);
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

}  // namespace
}  // namespace svgf
