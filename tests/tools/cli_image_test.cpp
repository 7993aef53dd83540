// svgfilter on a document that names a picture beside it, run from another
// folder: objects lists the raster object, render shows the picture, convert
// writes it embedded or as a file in the folder beside the output.
#include <gtest/gtest.h>

#include <filesystem>

#include "tools/cli_runner.h"

namespace svgf::test {
namespace {

const std::string kPicture = SVGF_SOURCE_DIR "/tests/data/images/pattern.png";

// A 60 by 50 document with the 40 by 30 picture at (10, 10).
constexpr const char* kSvg =
    "<?xml version=\"1.0\"?>\n"
    "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
    "width=\"60\" height=\"50\">\n"
    "  <image x=\"10\" y=\"10\" width=\"40\" height=\"30\" xlink:href=\"pic.png\"/>\n"
    "</svg>\n";

class CliImage : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(dir_.Path("doc"));
        std::filesystem::copy_file(kPicture, dir_.Path("doc/pic.png"));
        document_ = dir_.Write("doc/drawing.svg", kSvg);
    }
    CliResult Run(const std::vector<std::string>& args) { return RunCli(dir_, args, "/"); }

    TempDir dir_;
    std::string document_;
};

TEST_F(CliImage, ObjectsListsTheRasterWithItsBitmapSize) {
    const CliResult r = Run({"objects", document_});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("\"type\":15"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"corners\":[[10,-10],[50,-40]],\"bitmap\":{\"width\":40,\"height\":30}"),
              std::string::npos)
        << r.out;
}

TEST_F(CliImage, RenderShowsThePicture) {
    const std::string png = dir_.Path("out.png");
    const CliResult r = Run({"render", document_, "-o", png});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    DecodedPng image(png);
    ASSERT_TRUE(image.ok());
    EXPECT_EQ(image.Pixel(5, 5), 0xFFFFFFu);  // outside the picture
    // The picture's top left corner is black, its top right one red.
    EXPECT_LT(image.Pixel(11, 11) >> 16, 0x40u);
    EXPECT_GT(image.Pixel(48, 11) >> 16, 0xC0u);
}

TEST_F(CliImage, ConvertEmbedsOrWritesTheImageBesideTheOutput) {
    const std::string embedded = dir_.Path("embedded.svg");
    CliResult r = Run({"convert", document_, "-o", embedded, "--embed-images"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::string text = ReadFile(embedded);
    EXPECT_NE(text.find("<image id=\"Image001\" width=\"40\" height=\"30\" "
                        "xlink:href=\"data:image/png;base64,\r\niVBORw0KGgo"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("<use xlink:href=\"#Image001\" />"), std::string::npos);

    const std::string external = dir_.Path("external.svg");
    r = Run({"convert", document_, "-o", external});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    text = ReadFile(external);
    const std::size_t at = text.find("xlink:href=\"./external/");
    ASSERT_NE(at, std::string::npos) << text;
    const std::size_t start = at + std::string("xlink:href=\".").size();
    const std::string name = text.substr(start, text.find('"', start) - start);
    DecodedPng copy(dir_.Path(name.substr(1)));
    ASSERT_TRUE(copy.ok()) << name;
    EXPECT_EQ(copy.width(), 40);
    EXPECT_EQ(copy.height(), 30);
    EXPECT_EQ(name, "/external/Image001.png");
}

// A file where the image folder would go fails the convert (it once exited
// 0 with the images left out) and says why; the old output stays.
TEST_F(CliImage, ConvertFailsWhenTheImageFolderCannotBeMade) {
    const std::string out = dir_.Write("out.svg", "old");
    dir_.Write("out", "a file where the folder would go");
    const CliResult r = Run({"convert", document_, "-o", out});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err, "svgfilter: " + out + ": its image folder '" + dir_.Path("out") +
                         "' cannot be made: a file of that name is there\n");
    EXPECT_EQ(ReadFile(out), "old");
}

}  // namespace
}  // namespace svgf::test
