// svgfilter render|convert FILE... --out-dir DIR.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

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
    std::vector<std::string> args = {"render", "--classic"};
    for (const char* name :
         {"f0", "f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "fa", "fb"}) {
        args.push_back(dir.Write(std::string(name) + ".svg", kSvg));
    }
    const std::string bad = dir.Write("bad.svg", kNoD);
    args.push_back(bad);
    args.insert(args.end(), {"--out-dir", dir.Path("out")});
    const CliResult r = RunCli(dir, args);
    EXPECT_EQ(r.exitCode, 1);
    for (std::size_t i = 2; i < 14; ++i) {
        std::string png = args[i].substr(0, args[i].size() - 4);
        png.insert(png.rfind('/'), "/out");
        EXPECT_TRUE(FileExists(png + ".png")) << png;
    }
    EXPECT_FALSE(FileExists(dir.Path("out/bad.png")));
    std::string expected = "svgfilter: ";
    expected += bad;
    expected += ":3:3: status -778: a required attribute is missing: path needs \"d\"\nsvgfilter: ";
    expected += bad;
    expected +=
        ": --tolerant, or the full profile (no --classic), loads it anyway, passing over "
        "such problems\n";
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
    // The same file name in another folder, so that both inputs would be written to the same
    // output.
    const std::string otherA = dir.Write("sub/a.svg", kSvg);
    const CliResult r = RunCli(dir, {"convert", a, "--out-dir", dir.Path("out")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(FileExists(dir.Path("out/a.svg")));

    // Two inputs for one output, an input as an output, -o with --out-dir.
    EXPECT_EQ(RunCli(dir, {"render", a, otherA, "--out-dir", dir.Path("out")}).exitCode, 2);
    // The output folder is the one that holds the input, so the result would land on a.svg itself.
    // Such layouts give exit code 2, while a file that fails to load gives 1.
    const CliResult self = RunCli(dir, {"convert", a, "--out-dir", dir.Path("")});
    EXPECT_EQ(self.exitCode, 2);
    // The refusal has to come before anything is written, so the input still has its old bytes.
    EXPECT_EQ(ReadFile(a), kSvg);
    EXPECT_EQ(RunCli(dir, {"render", a, "-o", "x.png", "--out-dir", "out"}).exitCode, 2);
    EXPECT_EQ(RunCli(dir, {"render", a, otherA, "-o", "x.png"}).exitCode, 2);
}

// A converted document's image folder is its output without ".svg": the
// inputs foo.svg and foo.svg.svg give the outputs foo.svg and foo.svg.svg,
// and the second one's pictures would go into a folder named foo.svg, the
// first one's output. Refused before anything is written, unless the images
// are embedded.
TEST(CliBatch, AnImageFolderThatIsAnotherOutputIsRefused) {
    TempDir dir;
    std::filesystem::create_directory(dir.Path("a"));
    const std::string foo = dir.Write("a/foo.svg", kSvg);
    const std::string fooSvg = dir.Write("a/foo.svg.svg", kSvg);
    const CliResult r = RunCli(dir, {"convert", foo, fooSvg, "--out-dir", dir.Path("out")});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("would put its images in"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir.Path("out")));
    const CliResult embedded =
        RunCli(dir, {"convert", foo, fooSvg, "--embed-images", "--out-dir", dir.Path("out")});
    EXPECT_EQ(embedded.exitCode, 0) << embedded.err;
    EXPECT_TRUE(FileExists(dir.Path("out/foo.svg")));
    EXPECT_TRUE(FileExists(dir.Path("out/foo.svg.svg")));
}

// `prefix` followed by the number `i`.
std::string Numbered(const char* prefix, int i) {
    std::string text = prefix;
    text += std::to_string(i);
    return text;
}

// Each document finds the pictures it names beside itself, also while the
// other files of the batch are loaded at the same time from other folders.
TEST(CliBatch, ImagesAreLookedForBesideEachDocument) {
    TempDir dir;
    // The macro expands to a string literal, which the compiler joins with the path after it.
    const std::string picture = SVGF_SOURCE_DIR "/tests/data/images/pattern.png";
    const std::string svg =
        "<?xml version=\"1.0\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
        "width=\"60\" height=\"50\">\n"
        "  <image x=\"10\" y=\"10\" width=\"40\" height=\"30\" xlink:href=\"pic.png\"/>\n"
        "</svg>\n";
    std::vector<std::string> args = {"render"};
    constexpr int kFolders = 16;
    for (int i = 0; i < kFolders; ++i) {
        const std::string folder = Numbered("d", i);
        std::filesystem::create_directory(dir.Path(folder));
        // Only the even folders get the picture. A lookup in a neighbour's folder would then show
        // up as a picture where none belongs, or as a missing one.
        if (i % 2 == 0) {
            std::filesystem::copy_file(picture, dir.Path(folder) + "/pic.png");
        }
        const std::string name = folder + Numbered("/f", i).append(".svg");
        dir.Write(name, svg);
        args.push_back(name);  // relative to `dir`
    }
    args.insert(args.end(), {"--out-dir", "out"});
    // The files and the output folder are given as relative names, so the program has to run with
    // `dir` as its working directory.
    const CliResult r = RunCli(dir, args, dir.Path(""));
    // A picture that can't be found does not make its document fail, so the batch ends with 0
    // although half of the pictures are missing.
    ASSERT_EQ(r.exitCode, 0) << r.err;
    for (int i = 0; i < kFolders; ++i) {
        DecodedPng image(dir.Path(Numbered("out/f", i).append(".png")));
        ASSERT_TRUE(image.ok()) << i;
        // The picture's top left corner is black; without it the page is white.
        if (i % 2 == 0) {
            // The image starts at (10, 10), so this pixel is just inside its corner. The shift
            // leaves the top byte of the colour, and a limit of 0x40 allows for a black that is
            // not exact after scaling.
            EXPECT_LT(image.Pixel(11, 11) >> 16, 0x40u) << i;
        } else {
            EXPECT_EQ(image.Pixel(11, 11), 0xFFFFFFu) << i;
        }
    }
}

// Runs svgfilter with its stderr on a terminal (stdout to /dev/null) and
// returns what the terminal showed.
std::string RunOnTerminal(const std::vector<std::string>& args) {
    int master = -1;
    // In the child, stdin, stdout and stderr are all the new terminal; the parent reads its other
    // end through master.
    const pid_t pid = ::forkpty(&master, nullptr, nullptr, nullptr);
    if (pid == 0) {
        // Only stderr is to reach the terminal, so stdout is turned away before the program
        // starts.
        const int null = ::open("/dev/null", O_WRONLY);
        if (null < 0 || ::dup2(null, 1) < 0) {
            ::_exit(127);
        }
        // argv holds pointers into these strings, so the list must be complete before the pointers
        // are taken: growing it later could move them.
        std::vector<std::string> words{CliPath()};
        words.insert(words.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& w : words) {
            argv.push_back(w.data());
        }
        // execv finds the end of the arguments by this null pointer.
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    std::string shown;
    char buffer[4096];
    // Everything is read before waitpid, because a program that fills the terminal's buffer would
    // block, and the two would wait for each other.
    for (;;) {
        const ssize_t got = ::read(master, buffer, sizeof buffer);
        if (got <= 0) {
            break;  // EIO once the program has gone
        }
        shown.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(master);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return shown;
}

TEST(CliBatch, ProgressLineOnATerminal) {
    TempDir dir;
    std::vector<std::string> args = {"render", "--classic"};
    for (const char* name : {"a", "b", "c", "d"}) {
        args.push_back(dir.Write(std::string(name) + ".svg", kSvg));
    }
    args.push_back(dir.Write("bad.svg", kNoD));
    args.insert(args.end(), {"--out-dir", dir.Path("out")});
    const std::string shown = RunOnTerminal(args);
    EXPECT_NE(shown.find("\rsvgfilter: 5/5 files, 1 failed, about 0 s left"), std::string::npos)
        << shown;
    // The line is cleared before the messages and the summary.
    EXPECT_NE(shown.find("\r\033[K"), std::string::npos);
    EXPECT_NE(shown.find("svgfilter: 5 files, 4 done, 1 failed"), std::string::npos);
    // Without a terminal there is no progress line.
    const CliResult plain = RunCli(dir, args);
    EXPECT_EQ(plain.err.find('\r'), std::string::npos);
}

}  // namespace
}  // namespace svgf::test
