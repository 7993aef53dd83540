// svgfilter render's output: standard streams, sizes with units, zoom and
// dpi, backgrounds with alpha, and the vector formats.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <filesystem>

#include "tools/cli_runner.h"

namespace svgf::test {
namespace {

// 100 by 50: a red rectangle at (10, 5) of 30 by 20, and a line of text.
constexpr const char* kSvg =
    "<?xml version=\"1.0\"?>\n"
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"50\">\n"
    "  <rect x=\"10\" y=\"5\" width=\"30\" height=\"20\" fill=\"#ff0000\"/>\n"
    "  <text x=\"50\" y=\"40\" font-size=\"10\">Pdf words</text>\n"
    "</svg>\n";

// A PNG read whole as 8-bit RGBA, with whether the file had an alpha channel.
struct RgbaPng {
    // Stays false when the file cannot be opened or decoded. Check it before calling At, as pixels
    // may then be empty.
    bool ok = false;
    bool alpha = false;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    // Uses libpng's simplified interface in its required order: clear the structure, set the
    // version, read the header, choose the output format, then decode. A failure while reading the
    // header returns early with the size still 0 by 0.
    explicit RgbaPng(const std::string& path) {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
            return;
        }
        // Has to be read before the next line replaces the format: from then on the structure
        // describes the wanted output, which has alpha for any file.
        alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
        image.format = PNG_FORMAT_RGBA;
        // PNG_IMAGE_SIZE depends on the format just set, so the buffer gets four bytes for each
        // pixel whatever the file stores.
        pixels.resize(PNG_IMAGE_SIZE(image));
        // The row stride of 0 asks for tightly packed rows, which At relies on. No background is
        // needed as the alpha channel is kept.
        ok = png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) != 0;
        width = static_cast<int>(image.width);
        height = static_cast<int>(image.height);
    }
    // 0xRRGGBBAA.
    std::uint32_t At(int x, int y) const {
        // Rows are packed, so in a picture 100 wide the pixel (20, 10) starts at byte (10 * 100 +
        // 20) * 4 = 4080. There is no range check: x and y must lie inside a picture that was
        // decoded.
        const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
        // The first byte is widened to unsigned before the shift, since a value of 0x80 or more
        // moved up by 24 bits would not fit a signed int.
        return (std::uint32_t{p[0]} << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
    }
};

// dir comes first because the other two members are built from it. Most runs of a test write to
// the same png, so a picture has to be decoded before the next run replaces it.
class CliOutput : public ::testing::Test {
  protected:
    TempDir dir;
    std::string svg = dir.Write("a.svg", kSvg);
    std::string png = dir.Path("out.png");
};

// The last argument of RunCli names the file fed to standard input, and the one before it the
// folder to run in. A dash then stands for standard input as the document and for standard output
// after -o.
TEST_F(CliOutput, StandardInputAndOutput) {
    const CliResult render = RunCli(dir, {"render", "-", "-o", "-"}, "", svg);
    ASSERT_EQ(render.exitCode, 0) << render.err;
    // The eight bytes every PNG starts with. Comparing them shows that the picture itself, with no
    // message before it, went to standard output.
    EXPECT_EQ(render.out.substr(0, 8), "\x89PNG\r\n\x1a\n");
    const CliResult convert = RunCli(dir, {"convert", "-", "-o", "-"}, "", svg);
    ASSERT_EQ(convert.exitCode, 0) << convert.err;
    EXPECT_EQ(convert.out.rfind("<?xml", 0), 0u) << convert.out;
    for (const char* command : {"info", "objects", "check"}) {
        const CliResult r = RunCli(dir, {command, "-"}, "", svg);
        EXPECT_EQ(r.exitCode, 0) << command << r.err;
    }
    // Images named by standard input's document are looked for in the
    // current folder.
    TempDir folder;
    const std::string red = folder.Write(
        "red.svg",
        "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" "
        "height=\"4\"><rect width=\"4\" height=\"4\" fill=\"#ff0000\"/></svg>\n");
    // Makes red.png in a second folder, while the page that names it is written into dir. The
    // picture can therefore be found only through the current folder of the next run, not beside
    // the page.
    ASSERT_EQ(RunCli(folder, {"render", red, "-o", folder.Path("red.png")}).exitCode, 0);
    const std::string page =
        dir.Write("page.svg",
                  "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
                  "xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"10\" height=\"10\"><image "
                  "xlink:href=\"red.png\" width=\"10\" height=\"10\"/></svg>\n");
    const CliResult image = RunCli(dir, {"render", "-", "-o", png, "-q"}, folder.Path(""), page);
    ASSERT_EQ(image.exitCode, 0) << image.err;
    EXPECT_EQ(RgbaPng(png).At(5, 5), 0xFF0000FFu);
    // Standard input is one file, never part of a batch.
    EXPECT_EQ(RunCli(dir, {"render", "-", "--out-dir", dir.Path("o")}, "", svg).exitCode, 2);
    EXPECT_EQ(RunCli(dir, {"check", svg, "-"}, "", svg).exitCode, 2);
    // Messages name standard input so.
    const std::string bad = dir.Write("bad.svg", "<?xml version=\"1.0\"?>\n<svg><rect></g>");
    const CliResult broken = RunCli(dir, {"render", "-", "-o", png}, "", bad);
    EXPECT_EQ(broken.exitCode, 1);
    EXPECT_EQ(broken.err.rfind("svgfilter: <stdin>:", 0), 0u) << broken.err;
    // In a real pipeline.
    const std::string command =
        "cat '" + svg + "' | '" + CliPath() + "' render - -o - | cat > '" + png + "'";
    // The shell reports the status of the last command of a pipeline, here cat, so it is the
    // decoded picture below that shows whether render worked.
    ASSERT_EQ(std::system(command.c_str()), 0);
    const RgbaPng piped(png);
    ASSERT_TRUE(piped.ok);
    EXPECT_EQ(piped.width, 100);
    EXPECT_EQ(piped.At(20, 10), 0xFF0000FFu);
}

TEST_F(CliOutput, SizesWithUnitsZoomAndDpi) {
    struct Case {
        std::vector<std::string> options;
        int width, height;
    };
    // One side alone sets the other through the 2 to 1 shape: a height of 25.5 gives a width of 51
    // and is itself rounded up to 26. Units follow 96 pixels to the inch, so 1in, 2.54cm and 72pt
    // all give 96. A dpi of 192 doubles both the natural size and an inch, and a percentage is
    // taken of the natural side.
    const Case cases[] = {
        {{}, 100, 50},
        {{"-w", "200"}, 200, 100},
        {{"--height", "25.5"}, 51, 26},
        {{"--width", "1in"}, 96, 48},
        {{"-w", "2.54cm"}, 96, 48},
        {{"-w", "72pt"}, 96, 48},
        {{"-h", "50%"}, 50, 25},
        {{"--zoom", "1.5"}, 150, 75},
        {{"--dpi", "192"}, 200, 100},
        {{"--dpi", "192", "-w", "1in"}, 192, 96},
        {{"-w", "300", "-h", "300"}, 300, 300},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"render", svg, "-o", png};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const CliResult r = RunCli(dir, args);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const RgbaPng image(png);
        ASSERT_TRUE(image.ok);
        EXPECT_EQ(image.width, c.width) << ::testing::PrintToString(c.options);
        EXPECT_EQ(image.height, c.height) << ::testing::PrintToString(c.options);
    }
    // Zero, a negative number, a word, an unknown unit and a unit without a number all have to be
    // refused with the same hint.
    for (const char* bad : {"0", "-3", "abc", "10qq", "in"}) {
        const CliResult r = RunCli(dir, {"render", svg, "-o", png, "-w", bad});
        EXPECT_EQ(r.exitCode, 2) << bad;
        EXPECT_NE(r.err.find("needs a size"), std::string::npos) << r.err;
    }
    EXPECT_EQ(RunCli(dir, {"render", svg, "-o", png, "--zoom", "0"}).exitCode, 2);
    // Stretching needs both sides; with only the width given the command line is refused.
    EXPECT_EQ(RunCli(dir, {"render", svg, "-o", png, "--stretch", "-w", "9"}).exitCode, 2);
}

// Both sides given: the picture fits inside, centred, or --stretch fills them.
TEST_F(CliOutput, FittedOrStretched) {
    // The 100 by 50 drawing is scaled by 3, the smaller of 300 / 100 and 300 / 50, to 300 by 150,
    // which leaves 75 rows free above and below. The rectangle then covers x 30 to 120 and y 90 to
    // 150, so (75, 120) is red.
    ASSERT_EQ(RunCli(dir, {"render", svg, "-o", png, "-w", "300", "-h", "300"}).exitCode, 0);
    const RgbaPng fitted(png);
    EXPECT_EQ(fitted.At(75, 40), 0xFFFFFFFFu);  // above the centred picture
    EXPECT_EQ(fitted.At(75, 120), 0xFF0000FFu);
    // Now x grows by 3 and y by 6, so the rectangle covers y 30 to 150: (75, 40) falls inside it
    // and (75, 160) just below.
    ASSERT_EQ(
        RunCli(dir, {"render", svg, "-o", png, "-w", "300", "-h", "300", "--stretch"}).exitCode, 0);
    const RgbaPng stretched(png);
    EXPECT_EQ(stretched.At(75, 40), 0xFF0000FFu);  // the rectangle six times as tall
    EXPECT_EQ(stretched.At(75, 160), 0xFFFFFFFFu);
}

TEST_F(CliOutput, BackgroundsAndAlpha) {
    struct Case {
        const char* background;
        bool alpha;
        std::uint32_t corner;
    };
    // The alpha flag tells whether the file has to have an alpha channel at all: opaque
    // backgrounds, however they are spelled, give a PNG without one.
    const Case cases[] = {
        {"none", true, 0x00000000u},
        {"transparent", true, 0x00000000u},
        {"#00ff0080", true, 0x00FF0080u},
        {"rgba(0, 255, 0, 0.5)", true, 0x00FF0080u},
        {"blue", false, 0x0000FFFFu},
        {"rgb(0 0 255)", false, 0x0000FFFFu},
        {"hsl(240, 100%, 50%)", false, 0x0000FFFFu},
        {"LightGrey", false, 0xD3D3D3FFu},
        {"white", false, 0xFFFFFFFFu},
    };
    for (const Case& c : cases) {
        const CliResult r = RunCli(dir, {"render", svg, "-o", png, "--background", c.background});
        ASSERT_EQ(r.exitCode, 0) << c.background << r.err;
        const RgbaPng image(png);
        ASSERT_TRUE(image.ok) << c.background;
        EXPECT_EQ(image.alpha, c.alpha) << c.background;
        // Alpha may be off by one, because 0.5 of 255 is 127.5 and can go either way. The colour
        // above it is compared exactly in the next line.
        EXPECT_NEAR(static_cast<double>(image.At(0, 0) & 0xFF), c.corner & 0xFF, 1) << c.background;
        EXPECT_EQ(image.At(0, 0) >> 8, c.corner >> 8) << c.background;
        EXPECT_EQ(image.At(20, 10), 0xFF0000FFu) << c.background;  // painted on it, opaque
    }
    const CliResult bad = RunCli(dir, {"render", svg, "-o", png, "-b", "notacolour"});
    EXPECT_EQ(bad.exitCode, 2);
}

// Every zlib level gives the same pixels, on the host's white PNG and on one
// painted with a background; more compression never gives a larger file.
TEST_F(CliOutput, PngCompressionLevels) {
    for (const char* background : {"white", "none"}) {
        std::vector<std::uint8_t> first;
        // Zero means that no level has been written yet. It and first start afresh for each
        // background, as the two backgrounds give different pixels and sizes.
        std::uintmax_t previous = 0;
        // The levels must stay in rising order, because each file is compared only with the one
        // before it.
        for (const char* level : {"0", "1", "6", "9"}) {
            const std::string out = dir.Path(std::string("level") + level + ".png");
            const CliResult r = RunCli(dir, {"render", svg, "-o", out, "-w", "400", "-b",
                                             background, "--png-compression", level});
            ASSERT_EQ(r.exitCode, 0) << level << r.err;
            const RgbaPng image(out);
            ASSERT_TRUE(image.ok) << level;
            if (first.empty()) {
                first = image.pixels;
            } else {
                EXPECT_EQ(image.pixels, first) << background << " level " << level;
            }
            const std::uintmax_t size = std::filesystem::file_size(out);
            if (previous != 0) {
                // Equal sizes are allowed, as a higher level need not find anything more to save.
                EXPECT_LE(size, previous) << background << " level " << level;
            }
            previous = size;
        }
    }
    for (const char* bad : {"10", "-1", "x", "", "1.5"}) {
        const CliResult r = RunCli(dir, {"render", svg, "-o", png, "--png-compression", bad});
        EXPECT_EQ(r.exitCode, 2) << bad;
        EXPECT_NE(r.err.find("--png-compression"), std::string::npos) << r.err;
    }
}

TEST_F(CliOutput, VectorFormats) {
    struct Case {
        std::vector<std::string> options;
        std::string start;
    };
    // The output name must stay second in each list, since the loop reads it from options[1].
    // Standard output has no file ending to go by, and .out names no format, so those two cases
    // state theirs.
    const Case cases[] = {
        {{"-o", dir.Path("o.pdf")}, "%PDF-"},
        {{"-o", dir.Path("o.ps")}, "%!PS"},
        {{"-o", dir.Path("o.svg")}, "<?xml"},
        {{"-o", "-", "--format", "pdf"}, "%PDF-"},
        {{"-o", dir.Path("o.out"), "-f", "svg"}, "<?xml"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"render", svg};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const CliResult r = RunCli(dir, args);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const std::string& out = c.options[1];
        const std::string text = out == "-" ? r.out : ReadFile(out);
        EXPECT_EQ(text.rfind(c.start, 0), 0u) << out;
    }
    EXPECT_NE(ReadFile(dir.Path("o.svg")).find("<svg"), std::string::npos);
    EXPECT_EQ(RunCli(dir, {"render", svg, "-o", png, "-f", "gif"}).exitCode, 2);
    // Sizes past Cairo's bound are refused before any work.
    const CliResult wide = RunCli(dir, {"render", svg, "-o", dir.Path("w.pdf"), "-w", "40000"});
    EXPECT_EQ(wide.exitCode, 2);
    EXPECT_NE(wide.err.find("32767 pixels a side"), std::string::npos) << wide.err;
}

// --languages picks the switch child drawn (a red one for French, else blue).
TEST_F(CliOutput, LanguagesChooseTheSwitchChild) {
    const std::string doc = dir.Write(
        "switch.svg",
        "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" "
        "height=\"10\"><switch><rect systemLanguage=\"fr\" width=\"10\" height=\"10\" "
        "fill=\"#ff0000\"/><rect width=\"10\" height=\"10\" fill=\"#0000ff\"/></switch></svg>\n");
    // fr-CA also picks the child marked fr, and the blank after the comma is accepted. Nothing
    // matches de, so the second child, which names no language, is drawn.
    const std::pair<const char*, std::uint32_t> cases[] = {
        {"fr", 0xFF0000FFu}, {"fr-CA, en", 0xFF0000FFu}, {"de", 0x0000FFFFu}};
    for (const auto& [languages, colour] : cases) {
        const CliResult r = RunCli(dir, {"render", doc, "-o", png, "--languages", languages});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(RgbaPng(png).At(5, 5), colour) << languages;
    }
    // A list with only blanks and a comma names no language and counts as a bad option.
    EXPECT_EQ(RunCli(dir, {"render", doc, "-o", png, "--languages", " , "}).exitCode, 2);
}

// Text stays text in a PDF: pdftotext reads it back.
TEST_F(CliOutput, PdfTextReadsBack) {
    if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    }
    const std::string pdf = dir.Path("t.pdf");
    // The format comes from the .pdf ending alone.
    ASSERT_EQ(RunCli(dir, {"render", svg, "-o", pdf}).exitCode, 0);
    const std::string text = dir.Path("t.txt");
    ASSERT_EQ(std::system(("pdftotext '" + pdf + "' '" + text + "'").c_str()), 0);
    EXPECT_NE(ReadFile(text).find("Pdf words"), std::string::npos) << ReadFile(text);
}

}  // namespace
}  // namespace svgf::test
