// svgfilter render at the natural size against rsvg-convert's picture of the
// same file at its own: the same size, and the same picture within the
// tolerance of the reference renders.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "convert/render_fixture.h"
#include "tools/cli_runner.h"

namespace svgf::test {
namespace {

const std::string kCorpus = SVGF_SOURCE_DIR "/tests/data/corpus/";
const std::string kReferences = SVGF_SOURCE_DIR "/tests/data/reference/";

bool HaveRsvgConvert() {
    return std::system("command -v rsvg-convert >/dev/null 2>&1") == 0;
}

// rsvg-convert's picture of `svg` at its natural size, on white.
bool RenderWithRsvg(const std::string& svg, const std::string& png, Image& out) {
    const std::string command = "rsvg-convert -b white -o '" + png + "' '" + svg + "' 2>/dev/null";
    return std::system(command.c_str()) == 0 && ReadPng(png, out);
}

// svgfilter's picture of `svg` without a size given.
void RenderNatural(const TempDir& dir, const std::string& svg, Image& out) {
    const std::string png = dir.Path("ours.png");
    const CliResult r = RunCli(dir, {"render", svg, "-o", png});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_TRUE(ReadPng(png, out)) << svg;
}

void ExpectAlike(const std::string& name, const Image& actual, const Image& expected) {
    EXPECT_EQ(actual.width, expected.width) << name;
    EXPECT_EQ(actual.height, expected.height) << name;
    const Difference d = Compare(actual, expected, kThreshold);
    EXPECT_TRUE(Passes(d)) << name << ": " << Describe(d);
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// matplotlib sizes its figures in points around a viewBox in points: the
// picture is 4/3 as large in pixels as the viewBox is in units.
TEST(CliRenderReference, MatplotlibFilesHaveThePeersSizeAndPicture) {
    if (!HaveRsvgConvert()) {
        GTEST_SKIP() << "rsvg-convert is not installed (librsvg2-bin)";
    }
    TempDir dir;
    for (const char* name : {"matplotlib_bars", "matplotlib_pie", "matplotlib_scatter"}) {
        const std::string svg = kCorpus + name + ".svg";
        Image expected, actual;
        ASSERT_TRUE(RenderWithRsvg(svg, dir.Path("peer.png"), expected)) << name;
        RenderNatural(dir, svg, actual);
        ExpectAlike(name, actual, expected);
    }
    // A size that is no whole number of pixels: 345.6pt is 460.8 pixels,
    // which the peer rounds up, and the viewBox is scaled by 1.6 more.
    const std::string pie = ReadFile(kCorpus + "matplotlib_pie.svg");
    const std::string scaled = dir.Write(
        "scaled_pie.svg",
        Replaced(pie, R"(width="216pt" height="216pt")", R"(width="345.6pt" height="345.6pt")"));
    Image expected, actual;
    ASSERT_TRUE(RenderWithRsvg(scaled, dir.Path("peer.png"), expected));
    EXPECT_EQ(expected.width, 461);
    EXPECT_EQ(expected.height, 461);
    RenderNatural(dir, scaled, actual);
    ExpectAlike("scaled_pie", actual, expected);
}

// A viewport of another aspect than its viewBox's, met, sliced and
// stretched, fills the picture of the viewport's size as the peer's does.
TEST(CliRenderReference, ViewportsOfAnotherAspect) {
    TempDir dir;
    for (const char* name : {"viewport_aspect", "viewport_slice", "viewport_stretch"}) {
        Image expected, actual;
        ASSERT_TRUE(ReadPng(kReferences + name + ".png", expected)) << name;
        RenderNatural(dir, kReferences + name + ".svg", actual);
        ExpectAlike(name, actual, expected);
    }
}

}  // namespace
}  // namespace svgf::test
