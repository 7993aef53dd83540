// svgfilter render|convert FILE... --out-dir DIR.
#include <gtest/gtest.h>

#include <filesystem>

#include "tools/cli_runner.h"

namespace svgf::test {
namespace {

constexpr const char* kSvg =
    "<?xml version=\"1.0\"?>\n"
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">\n"
    "  <rect width=\"5\" height=\"5\" fill=\"red\"/>\n"
    "</svg>\n";

constexpr const char* kNoD =
    "<?xml version=\"1.0\"?>\n"
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">\n"
    "  <path/>\n"
    "</svg>\n";

TEST(CliBatch, EveryFileIntoTheDirectoryWithASummary) {
    TempDir dir;
    std::vector<std::string> args = {"render"};
    for (const char* name :
         {"f0", "f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "fa", "fb"}) {
        args.push_back(dir.Write(std::string(name) + ".svg", kSvg));
    }
    const std::string bad = dir.Write("bad.svg", kNoD);
    args.push_back(bad);
    args.insert(args.end(), {"--out-dir", dir.Path("out")});
    const CliResult r = RunCli(dir, args);
    EXPECT_EQ(r.exitCode, 1);
    for (std::size_t i = 1; i < 13; ++i) {
        std::string png = args[i].substr(0, args[i].size() - 4);
        png.insert(png.rfind('/'), "/out");
        EXPECT_TRUE(FileExists(png + ".png")) << png;
    }
    EXPECT_FALSE(FileExists(dir.Path("out/bad.png")));
    std::string expected = "svgfilter: ";
    expected += bad;
    expected += ":3:3: status -778: a required attribute is missing: path needs \"d\"\nsvgfilter: ";
    expected += bad;
    expected += ": --tolerant loads it anyway, passing over such problems\n";
    expected += "svgfilter: 13 files, 12 done, 1 failed\n";
    EXPECT_EQ(r.err, expected);

    args.push_back("--tolerant");
    args.push_back("-q");
    const CliResult tolerant = RunCli(dir, args);
    EXPECT_EQ(tolerant.exitCode, 0) << tolerant.err;
    EXPECT_TRUE(FileExists(dir.Path("out/bad.png")));
    EXPECT_EQ(tolerant.err, "svgfilter: 13 files, 13 done, 0 failed\n");
}

TEST(CliBatch, ConvertAndRefusedLayouts) {
    TempDir dir;
    const std::string a = dir.Write("a.svg", kSvg);
    std::filesystem::create_directory(dir.Path("sub"));
    const std::string otherA = dir.Write("sub/a.svg", kSvg);
    const CliResult r = RunCli(dir, {"convert", a, "--out-dir", dir.Path("out")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(FileExists(dir.Path("out/a.svg")));

    // Two inputs for one output, an input as an output, -o with --out-dir.
    EXPECT_EQ(RunCli(dir, {"render", a, otherA, "--out-dir", dir.Path("out")}).exitCode, 2);
    const CliResult self = RunCli(dir, {"convert", a, "--out-dir", dir.Path("")});
    EXPECT_EQ(self.exitCode, 2);
    EXPECT_EQ(ReadFile(a), kSvg);
    EXPECT_EQ(RunCli(dir, {"render", a, "-o", "x.png", "--out-dir", "out"}).exitCode, 2);
    EXPECT_EQ(RunCli(dir, {"render", a, otherA, "-o", "x.png"}).exitCode, 2);
}

}  // namespace
}  // namespace svgf::test
