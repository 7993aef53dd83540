// svgfilter render: the PNG it streams, its size rules, and that nothing is
// left behind when it fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "tools/cli_runner.h"

namespace svgf::test {
namespace {

// 40 by 20: a red block in the middle and a blue one in the top left corner,
// which shows that the top line comes first.
constexpr const char* kSvg =
    "<?xml version=\"1.0\"?>\n"
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"20\" viewBox=\"0 0 40 "
    "20\">\n"
    "  <rect x=\"0\" y=\"0\" width=\"40\" height=\"20\" fill=\"white\" stroke=\"none\"/>\n"
    "  <rect x=\"10\" y=\"5\" width=\"20\" height=\"10\" fill=\"#ff0000\" stroke=\"none\"/>\n"
    "  <rect x=\"0\" y=\"0\" width=\"6\" height=\"4\" fill=\"#0000ff\" stroke=\"none\"/>\n"
    "</svg>\n";

constexpr std::uint32_t kRed = 0xFF0000, kBlue = 0x0000FF, kWhite = 0xFFFFFF;

class CliRender : public ::testing::Test {
  protected:
    TempDir dir;
    std::string svg = dir.Write("a.svg", kSvg);
    std::string png = dir.Path("out.png");

    // Files in the directory other than the inputs and the runner's own.
    std::vector<std::string> Leftovers() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path(""))) {
            const std::string name = entry.path().filename().string();
            if (name != "a.svg" && name != "bad.txt" && name[0] != '.') {
                names.push_back(name);
            }
        }
        return names;
    }
};

TEST_F(CliRender, NaturalSizeWithTheTopLineFirst) {
    const CliResult r = RunCli(dir, {"render", svg, "-o", png});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "");
    DecodedPng image(png);
    ASSERT_TRUE(image.ok());
    EXPECT_EQ(image.width(), 40);
    EXPECT_EQ(image.height(), 20);
    EXPECT_EQ(image.bits(), 24);  // 8-bit RGB, no alpha
    EXPECT_EQ(image.Pixel(20, 10), kRed);
    EXPECT_EQ(image.Pixel(2, 1), kBlue);
    EXPECT_EQ(image.Pixel(2, 18), kWhite);
    EXPECT_EQ(image.Pixel(37, 1), kWhite);
}

TEST_F(CliRender, SizeRules) {
    struct Case {
        std::vector<std::string> options;
        int width, height;
    };
    const Case cases[] = {
        {{"--width", "80", "--height", "40"}, 80, 40},
        {{"--width", "80"}, 80, 40},   // the height follows the aspect ratio
        {{"--height", "10"}, 20, 10},  // and the width likewise
        {{"--width", "7", "--height", "3"}, 7, 3},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"render", svg, "-o", png};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const CliResult r = RunCli(dir, args);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        DecodedPng image(png);
        ASSERT_TRUE(image.ok());
        EXPECT_EQ(image.width(), c.width);
        EXPECT_EQ(image.height(), c.height);
        EXPECT_EQ(image.Pixel(c.width / 2, c.height / 2), kRed);
    }
}

TEST_F(CliRender, EmptyDrawingGetsTheDefaultSize) {
    const std::string empty = dir.Write(
        "a.svg", "<?xml version=\"1.0\"?><svg xmlns=\"http://www.w3.org/2000/svg\"></svg>");
    const CliResult r = RunCli(dir, {"render", empty, "-o", png});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    DecodedPng image(png);
    ASSERT_TRUE(image.ok());
    EXPECT_EQ(image.width(), 640);
    EXPECT_EQ(image.height(), 480);
    EXPECT_EQ(image.Pixel(320, 240), kWhite);
}

TEST_F(CliRender, FailureLeavesTheOldFileAndNoTemporary) {
    const std::string bad = dir.Write("bad.txt", "not xml at all");
    dir.Write("out.png", "previous");
    const CliResult r = RunCli(dir, {"render", bad, "-o", png});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "svgfilter: " + bad + ": status -9: not an SVG file or malformed XML\n");
    EXPECT_EQ(ReadFile(png), "previous");
    EXPECT_EQ(Leftovers(), std::vector<std::string>{"out.png"});
}

TEST_F(CliRender, UnwritableOutputExitsTwo) {
    const CliResult r = RunCli(dir, {"render", svg, "-o", dir.Path("no/such/dir/out.png")});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("no/such/dir/out.png"), std::string::npos) << r.err;
    const CliResult onDir = RunCli(dir, {"render", svg, "-o", dir.Path("")});
    EXPECT_EQ(onDir.exitCode, 2);
    EXPECT_TRUE(Leftovers().empty());
}

// Only regular files are replaced: a device is written as it is (and a full
// one is an error), a symlink stays and its target gets the picture.
TEST_F(CliRender, OutputThatIsNoRegularFile) {
    const CliResult full = RunCli(dir, {"render", svg, "-o", "/dev/full"});
    EXPECT_EQ(full.exitCode, 2);
    EXPECT_EQ(full.err, "svgfilter: /dev/full: No space left on device\n");

    const CliResult null = RunCli(dir, {"render", svg, "-o", "/dev/null"});
    EXPECT_EQ(null.exitCode, 0) << null.err;
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));

    dir.Write("target.png", "old");
    std::filesystem::create_symlink("target.png", dir.Path("link.png"));
    const CliResult linked = RunCli(dir, {"render", svg, "-o", dir.Path("link.png")});
    EXPECT_EQ(linked.exitCode, 0) << linked.err;
    EXPECT_TRUE(std::filesystem::is_symlink(dir.Path("link.png")));
    EXPECT_EQ(ReadFile(dir.Path("target.png")).substr(1, 3), "PNG");
    std::vector<std::string> left = Leftovers();
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"link.png", "target.png"}));
}

// Pictures of 2^31 bytes or more are refused with "no memory" before anything
// is allocated for them: a huge natural size, and a side that follows the
// aspect from the one given.
TEST_F(CliRender, PicturesTooLargeAreRefused) {
    const std::string huge =
        dir.Write("huge.svg",
                  "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\">"
                  "<rect width=\"3e9\" height=\"3e9\"/></svg>\n");
    const CliResult natural = RunCli(dir, {"render", huge, "-o", png});
    EXPECT_EQ(natural.exitCode, 1);
    EXPECT_EQ(natural.err, "svgfilter: " + huge + ": status -1: no memory\n");
    const CliResult info = RunCli(dir, {"info", huge, "--size-mode", "2"});
    EXPECT_EQ(info.exitCode, 1);
    EXPECT_EQ(info.err, natural.err);
    // A size the output cannot take is refused up front, naming the limit.
    const CliResult followed = RunCli(dir, {"render", svg, "-o", png, "--width", "2147483647"});
    EXPECT_EQ(followed.exitCode, 2);
    EXPECT_EQ(followed.err.rfind("svgfilter: a picture of 2147483647 by 1073741824 pixels is "
                                 "beyond PNG's limit here of 1000000 pixels a side (libpng's)\n",
                                 0),
              0u)
        << followed.err;
    EXPECT_EQ(Leftovers(), std::vector<std::string>{"huge.svg"});
}

}  // namespace
}  // namespace svgf::test
