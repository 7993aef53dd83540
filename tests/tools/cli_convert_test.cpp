// svgfilter convert: the saved document is well-formed XML and draws the same
// picture when it is rendered again.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "tools/cli_runner.h"

namespace svgf::test {
namespace {

constexpr const char* kSvg =
    "<?xml version=\"1.0\"?>\n"
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"60\" height=\"40\" viewBox=\"0 0 60 "
    "40\">\n"
    "  <rect x=\"10\" y=\"10\" width=\"20\" height=\"20\" fill=\"#ff0000\" stroke=\"none\"/>\n"
    "  <g transform=\"translate(30,0)\">\n"
    "    <circle cx=\"15\" cy=\"20\" r=\"8\" fill=\"#0000ff\" stroke=\"none\"/>\n"
    "  </g>\n"
    "</svg>\n";

bool HaveXmllint() {
    return std::system("command -v xmllint >/dev/null 2>&1") == 0;
}

TEST(CliConvert, WritesWellFormedSvgThatRendersAlike) {
    TempDir dir;
    const std::string out = dir.Path("out.svg");
    const CliResult r = RunCli(dir, {"convert", dir.Write("a.svg", kSvg), "-o", out});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "");
    const std::string text = ReadFile(out);
    EXPECT_EQ(text.rfind("<?xml", 0), 0u);
    EXPECT_NE(text.find("<svg"), std::string::npos);
    if (HaveXmllint()) {
        EXPECT_EQ(std::system(("xmllint --noout '" + out + "'").c_str()), 0);
    }

    // Rendered again at the original size, the saved drawing still shows both
    // shapes, the group's circle moved right by its placement. (The saved root
    // has no size of its own, so the picture is fitted to its content; the
    // spots checked lie inside the shapes whether it is fitted or not.)
    const std::string png = dir.Path("again.png");
    const CliResult again =
        RunCli(dir, {"render", out, "-o", png, "--width", "60", "--height", "40"});
    ASSERT_EQ(again.exitCode, 0) << again.err;
    DecodedPng image(png);
    ASSERT_TRUE(image.ok());
    EXPECT_EQ(image.Pixel(20, 20), 0xFF0000u);
    EXPECT_EQ(image.Pixel(45, 20), 0x0000FFu);
    EXPECT_EQ(image.Pixel(3, 3), 0xFFFFFFu);

    EXPECT_EQ(RunCli(dir, {"convert", out, "-o", dir.Path("b.svg"), "--embed-images"}).exitCode, 0);
}

TEST(CliConvert, NameWithoutSlashGoesToTheCurrentDirectory) {
    TempDir dir;
    const CliResult r =
        RunCli(dir, {"convert", dir.Write("a.svg", kSvg), "-o", "plain.svg"}, dir.Path(""));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(FileExists(dir.Path("plain.svg")));
}

TEST(CliConvert, FailuresFollowTheStatusConventions) {
    TempDir dir;
    const std::string bad = dir.Write("bad.txt", "no XML here");
    const CliResult r = RunCli(dir, {"convert", bad, "-o", dir.Path("out.svg")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "svgfilter: " + bad + ": status -9: not an SVG file or malformed XML\n");
    EXPECT_FALSE(FileExists(dir.Path("out.svg")));

    // An output that cannot be made or written: the system's reason and exit
    // code 2, as render gives them.
    const std::string blocked = dir.Path("no/such/dir/out");
    const std::string svg = dir.Write("a.svg", kSvg);
    for (const char* command : {"convert", "render"}) {
        const std::string out = blocked + (command[0] == 'c' ? ".svg" : ".png");
        const CliResult save = RunCli(dir, {command, svg, "-o", out});
        EXPECT_EQ(save.exitCode, 2) << command;
        EXPECT_EQ(save.err, "svgfilter: " + out + ": No such file or directory\n") << command;
        const CliResult full = RunCli(dir, {command, svg, "-o", "/dev/full"});
        EXPECT_EQ(full.exitCode, 2) << command;
        EXPECT_EQ(full.err, "svgfilter: /dev/full: No space left on device\n") << command;
    }
}

// The document replaces a regular file whole, with the permissions a new file
// gets from the umask, and goes straight into a device.
TEST(CliConvert, OutputFilesAreReplacedSafely) {
    TempDir dir;
    const std::string svg = dir.Write("a.svg", kSvg);
    const mode_t old = ::umask(022);
    const CliResult made = RunCli(dir, {"convert", svg, "-o", dir.Path("new.svg")});
    ::umask(old);
    ASSERT_EQ(made.exitCode, 0) << made.err;
    EXPECT_EQ(std::filesystem::status(dir.Path("new.svg")).permissions(),
              std::filesystem::perms(0644));
    const CliResult null = RunCli(dir, {"convert", svg, "-o", "/dev/null"});
    EXPECT_EQ(null.exitCode, 0) << null.err;
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
}

}  // namespace
}  // namespace svgf::test
