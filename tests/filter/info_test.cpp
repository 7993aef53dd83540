// fltInfo on real SVG files, and the drawing it leaves attached for fltLoad.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "filter/host_fixture.h"
#include "host/filter_extensions.h"
#include "host/status.h"

namespace {

using svgf::test::Get;
using svgf::test::HostHandle;
using svgf::test::Record;

constexpr const char* kSquare =
    "<?xml version=\"1.0\"?>\n"
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"30\">\n"
    "  <rect x=\"0\" y=\"0\" width=\"40\" height=\"10\" fill=\"red\"/>\n"
    "</svg>\n";

std::int32_t CountObject(VectorHandle*, const ObjectHeader*, void* userData) {
    ++*static_cast<int*>(userData);
    return 1;
}

int ObjectCount(VectorHandle* handle) {
    int count = 0;
    EXPECT_EQ(vkEnumerateObjects(handle, CountObject, &count, 0), svgf::kOk);
    return count;
}

// A host asking fltInfo about one file.
class Info : public ::testing::Test {
  protected:
    svgf::test::TempDir dir;
    std::unique_ptr<InfoRequest> request = Record<InfoRequest>();
    std::unique_ptr<FileInfoRecord> info = Record<FileInfoRecord>();
    std::unique_ptr<HostFileRecord> hostFile = Record<HostFileRecord>();
    std::int32_t file = -1;

    void TearDown() override {
        ikClose(file);
        if (hostFile->cache != nullptr) {
            EXPECT_EQ(fltFreeData(hostFile->cache, 0), svgf::kOk);
        }
    }
    std::int32_t Run(const std::string& contents) {
        ikClose(file);
        const std::string path = dir.Write("picture.svg", contents);
        file = ikOpen(path.c_str(), 0x8000, 0x100);
        EXPECT_GE(file, 0);
        request->file = file;
        request->info = info.get();
        request->hostFile = hostFile.get();
        return fltInfo(request.get());
    }
};

TEST_F(Info, FillsTheFileInfoRecordAndAttachesTheDrawing) {
    request->width = 0;
    request->height = -5;
    request->sizeMode = 1;
    request->valueA = 508;
    request->valueB = 512;
    ASSERT_EQ(Run(kSquare), svgf::kOk);
    EXPECT_EQ(Get(info->format), 247);
    EXPECT_EQ(Get(info->field64), 1);
    EXPECT_EQ(Get(info->field68), 1);
    EXPECT_EQ(Get(info->width), 640);
    EXPECT_EQ(Get(info->height), 480);
    EXPECT_EQ(Get(info->bitsPerPixel), 24);
    EXPECT_EQ(Get(info->imageBytes), 640 * 3 * 480);
    EXPECT_EQ(Get(info->valueA), 508);
    EXPECT_EQ(Get(info->valueB), 512);
    DrawingCache* cache = hostFile->cache;
    ASSERT_NE(cache, nullptr);
    EXPECT_EQ(Get(cache->owned), 1);
    ASSERT_NE(Get(cache->handle), nullptr);
    EXPECT_GT(ObjectCount(cache->handle), 0);
}

TEST_F(Info, SizesAsRequested) {
    struct Case {
        std::int32_t width, height, mode, outWidth, outHeight, imageBytes;
    } cases[] = {
        {800, 600, 1, 800, 600, 2400 * 600},
        {641, 3, 1, 641, 3, 1924 * 3},  // 1923 bytes of pixels padded to 1924
        {1, 1, 1, 1, 1, 4},
        {0, 0, 2, 40, 30, 120 * 30},  // the drawing's natural size
    };
    for (const Case& c : cases) {
        request->width = c.width;
        request->height = c.height;
        request->sizeMode = c.mode;
        ASSERT_EQ(Run(kSquare), svgf::kOk) << c.width;
        EXPECT_EQ(Get(info->width), c.outWidth);
        EXPECT_EQ(Get(info->height), c.outHeight);
        EXPECT_EQ(Get(info->imageBytes), c.imageBytes) << c.width;
        EXPECT_EQ(fltFreeData(hostFile->cache, 0), svgf::kOk);
        hostFile->cache = nullptr;
    }
}

TEST_F(Info, ByteOrderMarkBeforeTheDeclarationIsAccepted) {
    request->sizeMode = 1;
    EXPECT_EQ(Run(std::string("\xEF\xBB\xBF") + kSquare), svgf::kOk);
    EXPECT_NE(Get(hostFile->cache), nullptr);
}

TEST_F(Info, HostHandleReceivesTheDrawingAndOutlivesTheCache) {
    HostHandle host;
    request->handle = host.handle;
    request->sizeMode = 1;
    ASSERT_EQ(Run(kSquare), svgf::kOk);
    ASSERT_NE(Get(hostFile->cache), nullptr);
    EXPECT_EQ(Get(hostFile->cache->handle), host.handle);
    EXPECT_EQ(Get(hostFile->cache->owned), 0);
    const int objects = ObjectCount(host.handle);
    EXPECT_GT(objects, 0);
    EXPECT_EQ(fltFreeData(hostFile->cache, 0), svgf::kOk);
    hostFile->cache = nullptr;
    EXPECT_EQ(ObjectCount(host.handle), objects);  // still the host's, still whole
}

TEST_F(Info, WithoutAHostFileRecordNothingStaysAttached) {
    request->sizeMode = 1;
    const std::string path = dir.Write("picture.svg", kSquare);
    file = ikOpen(path.c_str(), 0x8000, 0x100);
    request->file = file;
    request->info = info.get();
    request->hostFile = nullptr;
    EXPECT_EQ(fltInfo(request.get()), svgf::kOk);  // the leak check sees the drawing go
    EXPECT_EQ(Get(info->format), 247);
}

TEST_F(Info, FailedLoadsAttachNothingAndLeaveTheRecordAlone) {
    for (const std::string contents : {
             "<?xml version=\"1.0\"?><html/>",
             "<?xml version=\"1.0\"?><svg><rect width=\"1\"",
             "<?xml version=\"1.0\"?>",
         }) {
        HostHandle host;
        request->handle = host.handle;
        EXPECT_NE(Run(contents), svgf::kOk) << contents;
        EXPECT_EQ(Get(hostFile->cache), nullptr);
        EXPECT_EQ(Get(info->format), 0);
    }
    request->handle = nullptr;
    EXPECT_EQ(Run("<?xml version=\"1.0\"?><html/>"), svgf::kRootNotSvg);
    EXPECT_EQ(Get(hostFile->cache), nullptr);
}

// fltLoad after fltInfo: the attached drawing is painted, the file not read again.
struct Lines {
    std::vector<std::vector<unsigned char>> rows;
    std::vector<std::int32_t> flags;
    std::size_t bytes = 0;
};

std::int32_t KeepLine(void*, BitmapRecord*, void* line, std::int32_t flags, std::int32_t,
                      std::int32_t, void* userData) {
    auto* lines = static_cast<Lines*>(userData);
    const auto* p = static_cast<unsigned char*>(line);
    lines->rows.emplace_back(p, p + lines->bytes);
    lines->flags.push_back(flags);
    return 1;
}

TEST_F(Info, LoadPaintsTheAttachedDrawingTopLineFirst) {
    request->sizeMode = 1;
    ASSERT_EQ(Run(kSquare), svgf::kOk);
    ikClose(file);
    file = -1;
    std::filesystem::remove(dir.Path("picture.svg"));  // never opened again

    auto load = Record<LoadRequest>();
    BitmapRecord destination{};
    Lines lines;
    lines.bytes = 4 * 3;
    load->fileName = "/nonexistent/picture.svg";
    load->destination = &destination;
    load->callback = KeepLine;
    load->userData = &lines;
    load->hostFile = hostFile.get();
    load->paintWidth = 4;
    load->paintHeight = 3;
    ASSERT_EQ(fltLoad(load.get()), svgf::kOk);
    ASSERT_EQ(lines.rows.size(), 3u);
    EXPECT_EQ(lines.flags, (std::vector<std::int32_t>{7, 3, 11}));
    // The red band covers the top third: line 0 is red (B, G, R = 0, 0, 255), line 2 white.
    EXPECT_EQ(lines.rows[0],
              (std::vector<unsigned char>{0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 255}));
    EXPECT_EQ(lines.rows[2], std::vector<unsigned char>(12, 255));
}

}  // namespace

namespace {

// A side of 32,768 pixels or more is beyond one Cairo surface: what fltInfo
// accepts, fltLoad paints, in tiles that meet without a seam.
TEST_F(Info, PicturesBeyondOneSurfaceArePaintedWhole) {
    struct Case {
        std::int32_t width, height;
        bool wide;
    } cases[] = {{40000, 4, true}, {4, 40000, false}};
    for (const Case& c : cases) {
        const std::string size =
            "width=\"" + std::to_string(c.width) + "\" height=\"" + std::to_string(c.height) + "\"";
        request->width = c.width;
        request->height = c.height;
        request->sizeMode = 1;
        ASSERT_EQ(Run("<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" " + size +
                      "><rect " + size + " fill=\"red\"/></svg>"),
                  svgf::kOk)
            << c.width;
        EXPECT_EQ(Get(info->width), c.width);
        EXPECT_EQ(Get(info->height), c.height);

        auto load = Record<LoadRequest>();
        BitmapRecord destination{};
        Lines lines;
        lines.bytes = static_cast<std::size_t>((c.width * 3 + 3) / 4 * 4);
        load->fileName = "/nonexistent/picture.svg";
        load->destination = &destination;
        load->callback = KeepLine;
        load->userData = &lines;
        load->hostFile = hostFile.get();
        load->paintWidth = c.width;
        load->paintHeight = c.height;
        ASSERT_EQ(fltLoad(load.get()), svgf::kOk) << c.width;
        ASSERT_EQ(lines.rows.size(), static_cast<std::size_t>(c.height));
        // The fitted rectangle (4/5 of the long side, centred) spans the
        // 32,767th pixel; pixels on both sides of it are red.
        int red = 0;
        for (int i = 32700; i < 32840; ++i) {
            const std::vector<unsigned char>& row =
                lines.rows[static_cast<std::size_t>(c.wide ? 2 : i)];
            const std::size_t x = static_cast<std::size_t>(c.wide ? i : 2) * 3;
            red += row[x] == 0 && row[x + 1] == 0 && row[x + 2] == 255;
        }
        EXPECT_EQ(red, 140) << c.width;
        EXPECT_EQ(fltFreeData(hostFile->cache, 0), svgf::kOk);
        hostFile->cache = nullptr;
    }
}

}  // namespace

namespace {

// A natural side that rounds to 0 is one pixel, as 0.3 is; a drawing
// without any size still reports 0 by 0.
TEST_F(Info, NaturalSizeIsAtLeastOnePixelASide) {
    struct Case {
        const char* attributes;
        std::int32_t width, height;
    } cases[] = {
        {"width=\"0\" height=\"10\"", 1, 10},      {"width=\"1e-400\" height=\"10\"", 1, 10},
        {"width=\"0.4%\" height=\"10\"", 1, 10},   {"width=\"0.3\" height=\"10\"", 1, 10},
        {"width=\"10\" height=\"1e-400\"", 10, 1}, {"", 0, 0},
    };
    for (const Case& c : cases) {
        request->sizeMode = 2;
        ASSERT_EQ(Run(std::string("<?xml version=\"1.0\"?>\n<svg "
                                  "xmlns=\"http://www.w3.org/2000/svg\" ") +
                      c.attributes + "/>"),
                  svgf::kOk)
            << c.attributes;
        EXPECT_EQ(Get(info->width), c.width) << c.attributes;
        EXPECT_EQ(Get(info->height), c.height) << c.attributes;
        EXPECT_EQ(fltFreeData(hostFile->cache, 0), svgf::kOk);
        hostFile->cache = nullptr;
    }
}

}  // namespace

namespace {

// Size mode 2 gives the size the root's width and height give the picture,
// in pixels at 96 per inch, rounded up as rsvg-convert rounds; the viewBox's
// size only where they are percentages or absent.
TEST_F(Info, NaturalSizeIsTheRootsWidthAndHeightInPixels) {
    struct Case {
        const char* attributes;
        std::int32_t width, height;
    } cases[] = {
        // matplotlib's default figure: 614.4 by 460.8 pixels.
        {R"(width="460.8pt" height="345.6pt" viewBox="0 0 460.8 345.6")", 615, 461},
        {R"(width="72pt" height="36pt" viewBox="0 0 72 36")", 96, 48},  // not 97 by 49
        {R"(width="2in" height="1in" viewBox="0 0 200 100")", 192, 96},
        {R"(width="50mm" height="25mm" viewBox="0 0 200 100")", 189, 95},
        {R"(width="400px" height="100px" viewBox="0 0 200 100")", 400, 100},
        // Graphviz: points around a viewBox of another scale.
        {R"(width="540pt" height="132pt" viewBox="0 0 405 99")", 720, 176},
        // Another aspect than the viewBox's: the viewport's size all the same.
        {R"(width="400" height="100" viewBox="0 0 200 100")", 400, 100},
        {R"(width="100%" height="100%" viewBox="0 0 200 100")", 200, 100},
        {R"(width="50%" height="50%" viewBox="0 0 200 100")", 200, 100},
        {R"(viewBox="0 0 200 100")", 200, 100},
        // One length: the other follows the viewBox's aspect.
        {R"(width="400" viewBox="0 0 200 100")", 400, 200},
        {R"(width="400" height="50%" viewBox="0 0 200 100")", 400, 200},
        {R"(height="3in" viewBox="0 0 200 100")", 576, 288},
        // Without a viewBox, width and height are its user units.
        {R"(width="10.4" height="10.6")", 11, 11},
        {R"(width="5cm" height="2.5cm")", 189, 95},
        // A width of 0 gives no size: the extents answer, as without one.
        {R"(width="0" height="100" viewBox="0 0 10 10")", 10, 10},
    };
    for (const Case& c : cases) {
        request->sizeMode = 2;
        ASSERT_EQ(Run(std::string("<?xml version=\"1.0\"?>\n<svg "
                                  "xmlns=\"http://www.w3.org/2000/svg\" ") +
                      c.attributes + "><rect x=\"1\" y=\"1\" width=\"5\" height=\"5\"/></svg>"),
                  svgf::kOk)
            << c.attributes;
        EXPECT_EQ(Get(info->width), c.width) << c.attributes;
        EXPECT_EQ(Get(info->height), c.height) << c.attributes;
        EXPECT_EQ(Get(info->imageBytes), (c.width * 3 + 3) / 4 * 4 * c.height) << c.attributes;
        EXPECT_EQ(fltFreeData(hostFile->cache, 0), svgf::kOk);
        hostFile->cache = nullptr;
    }
}

// Without width, height or viewBox the drawing's extents are its size, and
// other size modes still go to the kernel.
TEST_F(Info, OtherSizesAreTheKernels) {
    const std::string drawn =
        "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\">"
        "<rect x=\"10\" y=\"10\" width=\"50\" height=\"30\"/></svg>";
    request->sizeMode = 2;
    ASSERT_EQ(Run(drawn), svgf::kOk);
    EXPECT_EQ(Get(info->width), 50);
    EXPECT_EQ(Get(info->height), 30);
    EXPECT_EQ(fltFreeData(hostFile->cache, 0), svgf::kOk);
    hostFile->cache = nullptr;

    // Mode 3 fits the requested size to the viewport's aspect.
    request->sizeMode = 3;
    request->width = 300;
    request->height = 300;
    ASSERT_EQ(Run("<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
                  "width=\"400pt\" height=\"100pt\" viewBox=\"0 0 200 100\"/>"),
              svgf::kOk);
    EXPECT_EQ(Get(info->width), 300);
    EXPECT_EQ(Get(info->height), 75);
}

// One probe answers both sizes: the options ask for the natural size beside
// the size mode the request gives, and a record of the earlier size, or a
// failing probe, leaves it as it was.
TEST_F(Info, OptionsReceiveTheNaturalSizeBesideTheRequestedOne) {
    const std::string path = dir.Write(
        "sized.svg",
        "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"72pt\" "
        "height=\"36pt\"><rect width=\"5\" height=\"5\"/></svg>");
    const std::string broken = dir.Write("broken.svg", "<?xml version=\"1.0\"?>\n<svg");
    struct Case {
        const std::string* file;
        std::uint32_t size;
        bool loads;
        std::int32_t width, height;
    } cases[] = {
        {&path, sizeof(SvgLoadOptions), true, 96, 48},
        {&path, kSvgLoadOptionsSize2, true, -1, -1},  // the 32-bit size before the field
        {&broken, sizeof(SvgLoadOptions), false, -1, -1},
    };
    for (const Case& c : cases) {
        ikClose(file);
        file = ikOpen(c.file->c_str(), 0x8000, 0x100);
        request->file = file;
        request->info = info.get();
        request->hostFile = nullptr;
        request->sizeMode = 1;
        request->width = 300;
        request->height = 200;
        SvgNaturalSize natural{-1, -1};
        const SvgLoadOptions options{c.size, 0, nullptr, nullptr, nullptr, nullptr, &natural};
        const std::int32_t status = fltInfoEx(request.get(), &options);
        if (c.loads) {
            ASSERT_EQ(status, svgf::kOk) << *c.file;
            EXPECT_EQ(Get(info->width), 300);
            EXPECT_EQ(Get(info->height), 200);
        } else {
            EXPECT_LT(status, 0);
        }
        EXPECT_EQ(natural.width, c.width) << *c.file << " " << c.size;
        EXPECT_EQ(natural.height, c.height) << *c.file << " " << c.size;
    }
}

}  // namespace
