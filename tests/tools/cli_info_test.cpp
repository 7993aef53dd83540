// svgfilter info, the common options and the exit codes, run as a subprocess.
#include <gtest/gtest.h>

#include "tools/cli_runner.h"

namespace svgf::test {
namespace {

// Runs svgfilter as a subprocess, chiefly its info command, and compares the exit code, standard
// output and standard error with the expected texts. Each test starts from a folder holding one
// 100 by 50 drawing, adds options or further files, and hands the argument list to RunCli, whose
// result carries the three things compared. Exit code 0 comes with a result, 1 with a status from
// the filter, and 2 with an unusable file or command line.
constexpr const char* kSvg =
    "<?xml version=\"1.0\"?>\n"
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"50\" viewBox=\"0 0 100 "
    "50\">\n"
    "  <rect x=\"10\" y=\"5\" width=\"30\" height=\"20\" fill=\"red\"/>\n"
    "</svg>\n";

// The member order matters: svg is initialised by writing into dir, so dir has to be declared, and
// thus constructed, first. GoogleTest builds a new fixture for each test, so the drawing is
// written anew every time.
class CliInfo : public ::testing::Test {
  protected:
    TempDir dir;
    std::string svg = dir.Write("a.svg", kSvg);
};

// The probe's size (what a host asking for a size gets) and then the natural
// size (what render makes without one).
TEST_F(CliInfo, TextLinesForTheRequestedSize) {
    struct Case {
        std::vector<std::string> options;
        std::string expected;
    };
    // image-bytes counts rows padded to a multiple of four bytes: 641 pixels of 3 bytes are 1923,
    // padded to 1924, and three rows make 5772. The 640 wide rows need no padding, so 640 * 3 *
    // 480 = 921600. A zero or negative side falls back to the default here instead of being
    // refused, and -h is the height, not help.
    const Case cases[] = {
        {{},
         "format: 247\nwidth: 640\nheight: 480\nbits-per-pixel: 24\nimage-bytes: 921600\n"
         "natural-width: 100\nnatural-height: 50\n"},
        {{"--width", "641", "-h", "3"},
         "format: 247\nwidth: 641\nheight: 3\nbits-per-pixel: 24\nimage-bytes: 5772\n"
         "natural-width: 100\nnatural-height: 50\n"},
        {{"--width=0", "--height=-5"},
         "format: 247\nwidth: 640\nheight: 480\nbits-per-pixel: 24\nimage-bytes: 921600\n"
         "natural-width: 100\nnatural-height: 50\n"},
        // Size mode 2 asks the drawing for its natural size.
        {{"--size-mode", "2"},
         "format: 247\nwidth: 100\nheight: 50\nbits-per-pixel: 24\nimage-bytes: 15000\n"
         "natural-width: 100\nnatural-height: 50\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"info", svg};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const CliResult r = RunCli(dir, args);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.out, c.expected);
        EXPECT_EQ(r.err, "");
    }
}

TEST_F(CliInfo, JsonLine) {
    // The option stands before the file here and after it in the failure cases below, so both
    // orders have to parse.
    const CliResult r = RunCli(dir, {"info", "--json", svg});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out,
              "{\"status\":1,\"format\":247,\"width\":640,\"height\":480,\"bitsPerPixel\":24,"
              "\"imageBytes\":921600,\"naturalWidth\":100,\"naturalHeight\":50}\n");
}

TEST_F(CliInfo, FilterStatusesExitOneWithTheirMeaning) {
    struct Case {
        const char* contents;
        int status;
        const char* meaning;
    };
    const Case cases[] = {
        {"just some text, not XML\n", -9, "not an SVG file or malformed XML"},
        {"", -9, "not an SVG file or malformed XML"},
        {"<?xml version=\"1.0\"?><html/>", -771, "the root element is not svg"},
    };
    for (const Case& c : cases) {
        // Each round overwrites the same bad.txt, so both runs of a round see the contents of that
        // case.
        const std::string file = dir.Write("bad.txt", c.contents);
        const std::string line =
            "svgfilter: " + file + ": status " + std::to_string(c.status) + ": " + c.meaning + "\n";
        const CliResult text = RunCli(dir, {"info", file});
        EXPECT_EQ(text.exitCode, 1);
        EXPECT_EQ(text.out, "");
        EXPECT_EQ(text.err, line);
        const CliResult json = RunCli(dir, {"info", file, "--json"});
        EXPECT_EQ(json.exitCode, 1);
        // With --json the status also goes to standard output, while the message on standard error
        // stays the same as in text mode.
        EXPECT_EQ(json.out, "{\"status\":" + std::to_string(c.status) + "}\n");
        EXPECT_EQ(json.err, line);
    }
}

TEST_F(CliInfo, UnusableFilesAndBadOptionsExitTwo) {
    // Every entry must stop with code 2, an empty standard output and some message. A size of 0 is
    // an error for render though info accepts it, and the empty list at the end is a call without
    // a command.
    const std::vector<std::vector<std::string>> cases = {
        {"info", dir.Path("missing.svg")},
        {"info", dir.Path("")},  // a directory
        {"info", svg, "--bogus"},
        {"info", svg, "--width"},
        {"info", svg, "--width", "12px"},
        {"info", svg, "--height", "99999999999"},
        {"info", svg, "--json=1"},
        {"info"},
        {"info", svg, svg},
        {"paint", svg},
        {"render", svg},  // no -o
        {"render", svg, "-o", dir.Path("x.png"), "--json"},
        {"render", svg, "-o", dir.Path("x.png"), "--width", "0"},
        {"objects", svg, "--width", "10"},
        {"convert", svg},
        {},
    };
    for (const auto& args : cases) {
        const CliResult r = RunCli(dir, args);
        EXPECT_EQ(r.exitCode, 2) << testing::PrintToString(args);
        EXPECT_EQ(r.out, "") << testing::PrintToString(args);
        EXPECT_FALSE(r.err.empty()) << testing::PrintToString(args);
    }
    EXPECT_EQ(RunCli(dir, {"info", dir.Path("missing.svg")}).err,
              "svgfilter: " + dir.Path("missing.svg") + ": No such file or directory\n");
    // Two of the render cases name x.png as output, so its absence shows that a refused command
    // line leaves no file behind.
    EXPECT_FALSE(FileExists(dir.Path("x.png")));
}

TEST_F(CliInfo, HelpAndVersion) {
    const CliResult help = RunCli(dir, {"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(
        help.out.find("svgfilter info FILE [--width N] [--height N] [--size-mode N] [--json]"),
        std::string::npos);
    EXPECT_EQ(RunCli(dir, {"render", "--help"}).exitCode, 0);
    const CliResult version = RunCli(dir, {"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out.rfind("svgfilter ", 0), 0u);
}

// A file named "-" or starting with "-" is reachable after "--".
TEST_F(CliInfo, FileAfterDoubleDash) {
    const std::string file = dir.Write("-dash.svg", kSvg);
    // The bare name only resolves because the command runs in the folder of the file; a full path
    // would not begin with a dash.
    const CliResult r = RunCli(dir, {"info", "--json", "--", "-dash.svg"}, dir.Path(""));
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out.rfind("{\"status\":1,", 0), 0u);
}

}  // namespace
}  // namespace svgf::test
