// svgfilter objects: one JSON line per object of the loaded drawing.
#include <gtest/gtest.h>

#include <sstream>

#include "tools/cli_runner.h"

namespace svgf::test {
namespace {

constexpr const char* kSvg =
    "<?xml version=\"1.0\"?>\n"
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"50\" viewBox=\"0 0 100 "
    "50\">\n"
    "  <rect x=\"10\" y=\"5\" width=\"30\" height=\"20\" fill=\"#ff8000\" stroke=\"#0000ff\" "
    "stroke-width=\"2\"/>\n"
    "  <g transform=\"translate(50,10.5)\">\n"
    "    <rect x=\"0\" y=\"0\" width=\"10\" height=\"10\" fill=\"#00ff00\" stroke=\"none\"/>\n"
    "  </g>\n"
    "</svg>\n";

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

TEST(CliObjects, RectangleAndTranslatedGroup) {
    TempDir dir;
    const CliResult r = RunCli(dir, {"objects", dir.Write("a.svg", kSvg)});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 4u) << r.out;
    // The viewport frame comes first: a clip-flagged path, never painted.
    EXPECT_EQ(lines[0].rfind("{\"type\":13,\"id\":1,\"flags\":16,\"clip\":-1,\"group\":null,", 0),
              0u)
        << lines[0];
    EXPECT_EQ(lines[1],
              "{\"type\":3,\"id\":2,\"flags\":0,\"clip\":-1,\"group\":null,"
              "\"points\":[[10,-5],[40,-25]],"
              "\"pen\":{\"style\":0,\"width\":2,\"colour\":\"#0000FF\"},"
              "\"brush\":{\"style\":0,\"colour\":\"#FF8000\",\"hatch\":0}}");
    // The member keeps its own coordinates and names its group; the placement
    // carries the translation with y negated.
    EXPECT_EQ(lines[2].rfind("{\"type\":3,\"id\":3,\"flags\":0,\"clip\":-1,\"group\":1,"
                             "\"points\":[[0,0],[10,-10]],\"pen\":{\"style\":5,",
                             0),
              0u)
        << lines[2];
    EXPECT_NE(lines[2].find("\"brush\":{\"style\":0,\"colour\":\"#00FF00\",\"hatch\":0}}"),
              std::string::npos)
        << lines[2];
    EXPECT_EQ(lines[3],
              "{\"type\":17,\"id\":4,\"flags\":0,\"clip\":-1,\"group\":null,"
              "\"translate\":[50,-10.5],\"scale\":[1,1],\"rotate\":0,\"groupId\":1}");
}

TEST(CliObjects, NotSvgExitsOneWithNothingPrinted) {
    TempDir dir;
    const std::string bad = dir.Write("bad.txt", "plain text");
    const CliResult r = RunCli(dir, {"objects", bad});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "svgfilter: " + bad + ": status -9: not an SVG file or malformed XML\n");
    EXPECT_EQ(RunCli(dir, {"objects", dir.Path("none.svg")}).exitCode, 2);
}

}  // namespace
}  // namespace svgf::test
