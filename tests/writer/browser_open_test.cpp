// Saved documents opened in a real browser: headless Chromium takes a
// screenshot of a file that the filter saved, and the screenshot must show
// the picture that rsvg-convert draws of the same file. A saved root without
// the SVG namespace is shown by a browser as an XML tree in text, which the
// comparison tells apart.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "filter/host_fixture.h"
#include "round_trip_support.h"
#include "writer_test_support.h"

namespace svgf {
namespace {

namespace fs = std::filesystem;

// The browser's name on this machine, or empty.
std::string FindChromium() {
    for (const char* name : {"chromium", "chromium-browser"}) {
        if (test::HaveProgram(name)) {
            return name;
        }
    }
    return {};
}

// Runs `args` without a shell; the exit status, or -1 when it did not run.
int Run(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid < 0) {
        return -1;
    }
    if (pid == 0) {
        // The browser's own chatter (no session bus here) is not the test's.
        if (std::FILE* null = std::freopen("/dev/null", "w", stderr); null == nullptr) {
            _exit(127);
        }
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

// A screenshot of `svg` at width by height through headless Chromium, with a
// fresh profile; empty when the browser could not take it.
test::Image Screenshot(const std::string& browser, const std::string& svg, int width, int height,
                       const test::ScratchDir& dir, const std::string& name) {
    const std::string profile = dir.file(name + "-profile");
    fs::create_directories(profile);
    const std::string png = dir.file(name + ".png");
    // A window of the document's size leaves part of a small document
    // unpainted in the screenshot; a larger window shows it whole in its top
    // left corner, which is cut out.
    const int windowWidth = std::max(width, 400) + 100;
    const int windowHeight = std::max(height, 400) + 100;
    std::vector<std::string> args = {
        "timeout",
        "120",
        browser,
        "--headless",
        "--disable-gpu",
        "--no-first-run",
        "--disable-background-networking",
        "--disable-component-update",
        "--disable-sync",
        "--hide-scrollbars",
        "--user-data-dir=" + profile,
        "--window-size=" + std::to_string(windowWidth) + "," + std::to_string(windowHeight),
        "--screenshot=" + png};
    // The browser's sandbox refuses to start as root.
    if (geteuid() == 0) {
        args.push_back("--no-sandbox");
    }
    args.push_back("file://" + fs::absolute(svg).string());
    if (Run(args) != 0 || !fs::exists(png)) {
        return {};
    }
    const test::Image window = test::ReadPng(png);
    if (window.width < width || window.height < height) {
        return {};
    }
    test::Image shot;
    shot.width = width;
    shot.height = height;
    // The file library delivers the bottom row first: the top rows of the
    // window are its last ones.
    for (int y = window.height - height; y < window.height; ++y) {
        const auto row = window.rgb.begin() + static_cast<std::ptrdiff_t>(y) * window.width * 3;
        shot.rgb.insert(shot.rgb.end(), row, row + static_cast<std::ptrdiff_t>(width) * 3);
    }
    return shot;
}

// The reference tolerance: at most 1.5 mean difference per channel and 0.8%
// of the pixels differing by more than 64 in some channel.
::testing::AssertionResult WithinReferenceTolerance(const test::Image& a, const test::Image& b) {
    if (a.width == 0 || a.width != b.width || a.height != b.height ||
        a.rgb.size() != b.rgb.size()) {
        return ::testing::AssertionFailure()
               << "sizes " << a.width << "x" << a.height << " and " << b.width << "x" << b.height;
    }
    double total = 0;
    std::size_t over = 0;
    for (std::size_t i = 0; i < a.rgb.size(); i += 3) {
        int worst = 0;
        for (std::size_t c = 0; c < 3; ++c) {
            const int d = std::abs(int(a.rgb[i + c]) - int(b.rgb[i + c]));
            total += d;
            worst = std::max(worst, d);
        }
        over += worst > 64;
    }
    const double mean = total / static_cast<double>(a.rgb.size());
    const double share = static_cast<double>(over) / static_cast<double>(a.rgb.size() / 3);
    if (mean > 1.5 || share > 0.008) {
        return ::testing::AssertionFailure()
               << "mean channel difference " << mean << ", share over 64: " << share * 100 << "%";
    }
    return ::testing::AssertionSuccess() << "mean " << mean << ", share " << share * 100 << "%";
}

TEST(BrowserOpensSavedFile, ScreenshotMatchesThePeersPicture) {
    const std::string browser = FindChromium();
    if (browser.empty()) {
        GTEST_SKIP() << "headless Chromium is not installed (Debian package chromium, "
                        "tools/setup.sh installs it): saved files are not opened in a browser";
    }
    if (!test::HaveRsvgConvert()) {
        GTEST_SKIP() << "rsvg-convert is not installed (librsvg2-bin)";
    }
    test::ScratchDir dir;
    for (const char* fixture : {"transformed_groups", "rects", "path_curves"}) {
        SCOPED_TRACE(fixture);
        test::HostHandle loaded;
        ASSERT_EQ(
            test::LoadInto(SVGF_SOURCE_DIR "/tests/data/reference/" + std::string(fixture) + ".svg",
                           loaded.handle),
            kOk);
        const std::string saved = dir.file(std::string(fixture) + ".svg");
        ASSERT_EQ(test::SaveThroughFilter(loaded.handle, saved), kOk);
        const test::Frame frame = test::SavedFrame(loaded.handle);
        ASSERT_GT(frame.width(), 0);
        ASSERT_GT(frame.height(), 0);

        const test::Image peer = test::RenderWithRsvg(saved, frame.width(), frame.height(),
                                                      dir.file(std::string(fixture) + "-peer.png"));
        const test::Image shot =
            Screenshot(browser, saved, frame.width(), frame.height(), dir, fixture);
        if (shot.width == 0) {
            GTEST_SKIP() << browser << " could not take a screenshot here (it may need a "
                         << "display or a sandbox this machine lacks)";
        }
        EXPECT_TRUE(WithinReferenceTolerance(shot, peer));

        // The same file without the SVG namespace is shown as text, and the
        // comparison must see that.
        std::string text = test::ReadFile(saved);
        const std::string ns = " xmlns=\"http://www.w3.org/2000/svg\"";
        const std::size_t at = text.find(ns);
        ASSERT_NE(at, std::string::npos);
        text.erase(at, ns.size());
        const std::string plain = dir.file(std::string(fixture) + "-plain.svg");
        std::ofstream(plain, std::ios::binary) << text;
        const test::Image asText = Screenshot(browser, plain, frame.width(), frame.height(), dir,
                                              std::string(fixture) + "-plain");
        ASSERT_NE(asText.width, 0);
        EXPECT_FALSE(WithinReferenceTolerance(asText, peer));
    }
}

}  // namespace
}  // namespace svgf
