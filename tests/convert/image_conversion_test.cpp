// Raster objects of image elements: corners, pictures from data URIs and
// from files, and the files a document may not make the filter read.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "convert/convert_fixture.h"
#include "svgdoc/reference_resolver.h"

namespace svgf {
namespace {

using test::Doc;
using test::Drawn;

// Builds small SVG documents around image elements, converts them and checks the raster objects
// that come out. Most tests embed a sample picture as a base64 data URI and go through
// test::ConvertSvg; the tests of picture files convert through ConvertIn, which also tells the
// converter the document's folder. Rasters then picks the raster objects out of the drawing, and
// ExpectCorners compares their corners. The expected y values are negative because SVG counts y
// downwards and the drawing upwards. The last test calls LocalImagePath directly, without
// converting anything.
const std::string kImages = SVGF_SOURCE_DIR "/tests/data/images/";

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

// Encodes three bytes at a time into four characters and pads the rest with "=". The single byte
// 0x4D, for example, becomes v = 0x4D0000, whose top two groups of six bits are 19 and 16, giving
// "TQ==".
std::string Base64(const std::string& bytes) {
    static constexpr char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        // The casts to unsigned char matter where char is signed: a byte such as 0x89 would
        // otherwise widen to a negative number and set the bits above its own eight.
        const unsigned v = static_cast<unsigned char>(bytes[i]) << 16 |
                           static_cast<unsigned char>(bytes[i + 1]) << 8 |
                           static_cast<unsigned char>(bytes[i + 2]);
        for (int k = 18; k >= 0; k -= 6) {
            out += kAlphabet[(v >> k) & 63];
        }
    }
    if (i < bytes.size()) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) {
            v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        }
        // No mask is needed here, since v holds at most 24 bits and the shift leaves six.
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        // With two bytes left the third character carries their last four bits; with one byte left
        // there is nothing to carry and it is padding.
        out += i + 1 < bytes.size() ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::string DataUri(const std::string& type, const std::string& bytes) {
    return "data:image/" + type + ";base64," + Base64(bytes);
}

// The href is pasted in without XML escaping, so callers must not pass quotes or ampersands.
// Base64 text contains neither.
std::string Image(const std::string& attributes, const std::string& href) {
    return "<image " + attributes + " xlink:href=\"" + href + "\"/>";
}

std::string ImageDoc(const std::string& body) {
    return Doc(body, R"(xmlns:xlink="http://www.w3.org/1999/xlink" width="200" height="200")");
}

// Converts `xml` as a document of the folder `folder` would be.
std::unique_ptr<Drawn> ConvertIn(const std::string& xml, const std::string& folder) {
    auto drawn = std::make_unique<Drawn>();
    ParseContext context;
    // The folder goes into the context before parsing, because the same context is handed to the
    // parser and then to the converter.
    context.documentFolder = folder;
    drawn->status = ParseBuffer(context, xml);
    // A failed parse leaves its own status and an empty object list. Once parsing succeeds, the
    // objects are collected whatever ConvertTable returned, so a test can look at both.
    if (drawn->status == kOk) {
        drawn->status = ConvertTable(drawn->host.handle, context);
        EXPECT_EQ(vkEnumerateObjects(drawn->host.handle, test::detail::Collect, drawn.get(), 0),
                  kOk);
    }
    return drawn;
}

// Keeps the order in which the drawing enumerates its objects, which the tests rely on to match
// rasters[i] with the i-th image. Check the size with ASSERT_EQ before indexing.
std::vector<RasterObject> Rasters(const Drawn& drawn) {
    std::vector<RasterObject> out;
    for (const auto& o : drawn.objects) {
        if (o.type() == kObjRaster) {
            out.push_back(o.As<RasterObject>());
        }
    }
    return out;
}

void ExpectCorners(const RasterObject& r, double x1, double y1, double x2, double y2) {
    // Copies: the record's fields are not aligned for references to them.
    const VkPoint a = r.corner1;
    const VkPoint b = r.corner2;
    // The comparison is exact, without a tolerance. Putting all six coordinates into one vector
    // makes a failure print both corners whole.
    EXPECT_EQ(std::vector<double>({a.x, a.y, a.z, b.x, b.y, b.z}),
              std::vector<double>({x1, y1, 0, x2, y2, 0}));
}

TEST(ImageConversion, EmbeddedPicturesGiveRasterObjectsWithTheirCorners) {
    const std::string png = DataUri("png", ReadBytes(kImages + "pattern.png"));
    const std::string jpeg = DataUri("jpeg", ReadBytes(kImages + "pattern.jpg"));
    const auto drawn = test::ConvertSvg(
        ImageDoc(Image(R"(x="10" y="20" width="100" height="50" preserveAspectRatio="none")", png) +
                 Image(R"x(x="10" y="20" width="100" height="50" preserveAspectRatio="none" )x"
                       R"x(transform="translate(5,5)")x",
                       jpeg)));
    ASSERT_EQ(drawn->status, kOk);
    const auto rasters = Rasters(*drawn);
    ASSERT_EQ(rasters.size(), 2u);
    ExpectCorners(rasters[0], 10, -20, 110, -70);
    // The translation by (5,5) moves the box from (10,20) to (15,25), so y runs from -25 to -75.
    ExpectCorners(rasters[1], 15, -25, 115, -75);
    for (const RasterObject& r : rasters) {
        EXPECT_EQ(test::Get(r.header.size), 256);
        EXPECT_EQ(test::Get(r.value168), 168);
        // The bitmap keeps the picture's own 40 by 30 pixels; the 100 by 50 box shows only in the
        // corners.
        EXPECT_EQ(test::Get(r.bitmap.width), 40);
        EXPECT_EQ(test::Get(r.bitmap.height), 30);
        EXPECT_EQ(test::Get(r.header.flags) & kFlagHidden, 0);
    }
}

// The 40 by 30 picture in a 120 by 60 box: stretched with "none", else 80 by
// 60 placed by the alignment.
TEST(ImageConversion, PictureKeepsItsAspectRatioInTheBox) {
    const std::string png = DataUri("png", ReadBytes(kImages + "pattern.png"));
    const std::string box = R"(x="30" y="90" width="120" height="60" )";
    const auto drawn = test::ConvertSvg(ImageDoc(
        Image(box, png) + Image(box + R"(preserveAspectRatio="none")", png) +
        Image(box + R"(preserveAspectRatio="xMaxYMin slice")", png) +
        Image(R"(x="0" y="0" width="40" height="90" preserveAspectRatio="xMinYMax")", png)));
    ASSERT_EQ(drawn->status, kOk);
    const auto rasters = Rasters(*drawn);
    ASSERT_EQ(rasters.size(), 4u);
    // Without the attribute the picture is centred: the scale is min(120/40, 60/30) = 2, which
    // leaves 120 - 80 = 40 units across, 20 on each side, so x runs from 50 to 130.
    ExpectCorners(rasters[0], 50, -90, 130, -150);
    ExpectCorners(rasters[1], 30, -90, 150, -150);
    // "slice" is expected to fit the picture inside the box just as "meet" does, here against the
    // right edge. Covering the box would take scale 3 and give 120 by 90.
    ExpectCorners(rasters[2], 70, -90, 150, -150);
    // Here the width limits the scale to 1, and YMax puts the 30 high picture at the bottom of the
    // 90 high box, from y 60 to 90.
    ExpectCorners(rasters[3], 0, -60, 40, -90);
}

// Scale and translation place the corners; a mirroring scale swaps them; a
// rotation keeps the upright box of the picture's size around its centre.
TEST(ImageConversion, TransformsPlaceTheCorners) {
    const std::string png = DataUri("png", ReadBytes(kImages + "pattern.png"));
    const std::string box = R"(x="10" y="20" width="40" height="30" )";
    const auto drawn =
        test::ConvertSvg(ImageDoc(Image(box + R"x(transform="matrix(2 0 0 3 5 6)")x", png) +
                                  Image(box + R"x(transform="scale(-1 1)")x", png) +
                                  Image(box + R"x(transform="rotate(90 30 35)")x", png) +
                                  "<g transform=\"translate(100 0)\">" + Image(box, png) + "</g>"));
    ASSERT_EQ(drawn->status, kOk);
    const auto rasters = Rasters(*drawn);
    ASSERT_EQ(rasters.size(), 4u);
    // x goes to 2x + 5 and y to 3y + 6, so (10,20) becomes (25,66) and (50,50) becomes (105,156).
    ExpectCorners(rasters[0], 25, -66, 105, -156);
    ExpectCorners(rasters[1], -10, -20, -50, -50);
    // The rotation centre (30,35) is the centre of the box, so the corners come out unchanged. The
    // bounding box of the turned picture would be 30 by 40 instead.
    ExpectCorners(rasters[2], 10, -20, 50, -50);
    // Inside a group the corners stay the element's own: the group's
    // placement moves them.
    ExpectCorners(rasters[3], 10, -20, 50, -50);
}

// A negative width or height drops that image but does not fail the load.
TEST(ImageConversion, NegativeSizeLeavesNoObject) {
    const std::string png = DataUri("png", ReadBytes(kImages + "pattern.png"));
    const auto drawn = test::ConvertSvg(ImageDoc(Image(R"(width="-40" height="30")", png) +
                                                 Image(R"(width="40" height="-30")", png)));
    ASSERT_EQ(drawn->status, kOk);
    EXPECT_TRUE(Rasters(*drawn).empty());
}

TEST(ImageConversion, Base64WrappedOverLinesDecodes) {
    std::string text = Base64(ReadBytes(kImages + "pattern.png"));
    // Breaks the text after every 60 characters. The step is 62 because each inserted CR LF pair
    // shifts the rest by two.
    for (std::size_t at = 60; at < text.size(); at += 62) {
        text.insert(at, "\r\n");
    }
    const auto drawn = test::ConvertSvg(
        ImageDoc(Image(R"(width="40" height="30")", "data:image/png;base64,\n" + text)));
    ASSERT_EQ(drawn->status, kOk);
    ASSERT_EQ(Rasters(*drawn).size(), 1u);
    EXPECT_EQ(test::Get(Rasters(*drawn)[0].bitmap.width), 40);
}

// An image in defs is kept in the drawing for what refers to it, but not
// drawn where defs stands.
TEST(ImageConversion, ImageInDefsIsAddedNotDrawn) {
    const std::string png = DataUri("png", ReadBytes(kImages + "pattern.png"));
    const auto drawn = test::ConvertSvg(
        ImageDoc("<defs>" + Image(R"(id="i" width="40" height="30")", png) + "</defs>"));
    ASSERT_EQ(drawn->status, kOk);
    const auto rasters = Rasters(*drawn);
    ASSERT_EQ(rasters.size(), 1u);
    EXPECT_NE(test::Get(rasters[0].header.flags) & kFlagHidden, 0);
}

// A picture shown many times (an image drawn again through use) is decoded
// once: every raster object holds the same storage.
TEST(ImageConversion, APictureShownManyTimesIsDecodedOnce) {
    const std::string png = DataUri("png", ReadBytes(kImages + "pattern.png"));
    const auto drawn = test::ConvertSvg(ImageDoc(
        "<defs>" + Image(R"(id="i" width="40" height="30")", png) + "</defs>" +
        R"(<use xlink:href="#i"/><use xlink:href="#i" x="50"/><g id="g"><use xlink:href="#i" y="50"/></g>)"
        R"(<use xlink:href="#g" x="100"/>)"));
    ASSERT_EQ(drawn->status, kOk);
    const auto rasters = Rasters(*drawn);
    ASSERT_EQ(rasters.size(), 5u);
    const unsigned char* first = rasters[0].bitmap.storage;  // copies of packed fields
    for (const RasterObject& r : rasters) {
        const unsigned char* storage = r.bitmap.storage;
        EXPECT_EQ(storage, first);
        EXPECT_EQ(+r.bitmap.width, 40);
    }
}

// A broken embedded picture fails the whole load, unlike a broken picture file, which merely
// leaves its image out (see MissingOrUndecodableFilesLeaveNoObject).
TEST(ImageConversion, PictureDataThatCannotBeDecodedFailsTheLoad) {
    // Not base64 at all: the element's value is refused.
    EXPECT_NE(
        test::ConvertSvg(ImageDoc(Image(R"(width="4" height="4")", "data:image/png;base64,@@@@")))
            ->status,
        kOk);
    // Good base64 of a truncated PNG: the picture is refused.
    const std::string cut = ReadBytes(kImages + "pattern.png").substr(0, 100);
    EXPECT_EQ(
        test::ConvertSvg(ImageDoc(Image(R"(width="4" height="4")", DataUri("png", cut))))->status,
        kBadPicture);
}

// The test pictures with headers that claim pictures beyond the bitmap
// limits: a PNG of 60000 by 60000, a JPEG of 65000 by 65000.
std::string HugePng() {
    std::string png = ReadBytes(kImages + "pattern.png");
    // IHDR width and height (bytes 16 to 23) set to 60000 by 60000; the CRC
    // is left wrong, which libpng's reader reports only as a warning for
    // ancillary chunks, so correct it.
    const unsigned char size[8] = {0, 0, 0xEA, 0x60, 0, 0, 0xEA, 0x60};
    png.replace(16, 8, reinterpret_cast<const char*>(size), 8);
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 12; i < 29; ++i) {
        crc ^= static_cast<unsigned char>(png[i]);
        for (int k = 0; k < 8; ++k) {
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    crc ^= 0xFFFFFFFFu;
    for (int k = 0; k < 4; ++k) {
        png[29 + k] = static_cast<char>(crc >> (24 - 8 * k));
    }
    return png;
}

std::string HugeJpeg() {
    std::string jpeg = ReadBytes(kImages + "pattern.jpg");
    // The SOF0 frame's height and width, 65000 each.
    const std::size_t sof = jpeg.find("\xFF\xC0");
    EXPECT_NE(sof, std::string::npos);
    const unsigned char dims[4] = {0xFD, 0xE8, 0xFD, 0xE8};
    jpeg.replace(sof + 5, 4, reinterpret_cast<const char*>(dims), 4);
    return jpeg;
}

// PNG and JPEG headers claiming pictures beyond the bitmap limits fail at
// once, without allocating for them.
TEST(ImageConversion, HugeDimensionsFailWithoutAllocating) {
    for (const std::string& uri : {DataUri("png", HugePng()), DataUri("jpeg", HugeJpeg())}) {
        const auto start = std::chrono::steady_clock::now();
        const auto drawn = test::ConvertSvg(ImageDoc(Image(R"(width="4" height="4")", uri)));
        EXPECT_EQ(drawn->status, kNoMemory);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    }
}

// A scratch folder holding the document's pictures, and a second folder
// beside it that the document must not reach.
class ImageFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "svgf-images-XXXXXX").string();
        // mkdtemp replaces the X's in the string's own buffer, so root_ can be set only after it
        // has succeeded.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        folder_ = root_ / "doc";
        outside_ = root_ / "outside";
        std::filesystem::create_directories(folder_ / "sub");
        std::filesystem::create_directories(outside_);
        std::filesystem::copy_file(kImages + "pattern.png", folder_ / "pic.png");
        std::filesystem::copy_file(kImages + "pattern.jpg", folder_ / "sub" / "my pic.jpg");
        // A valid picture, so that a count of zero in the tests means it was not read rather than
        // that it could not be decoded.
        std::filesystem::copy_file(kImages + "pattern.png", outside_ / "secret.png");
    }
    // remove_all deletes symbolic links themselves and does not follow them, so the links the
    // tests make leave their targets alone.
    void TearDown() override { std::filesystem::remove_all(root_); }

    // The number of raster objects of a document with one image naming `href`.
    std::size_t RastersFor(const std::string& href) {
        const auto drawn =
            ConvertIn(ImageDoc(Image(R"(width="40" height="30")", href)), folder_.string());
        // An image that cannot be used must still leave the load successful, so this is checked
        // for accepted and refused names alike.
        EXPECT_EQ(drawn->status, kOk) << href;
        return Rasters(*drawn).size();
    }

    std::filesystem::path root_, folder_, outside_;
};

TEST_F(ImageFiles, NamesResolveAgainstTheDocumentsFolder) {
    const std::string abs = (folder_ / "pic.png").string();
    // Absolute paths and ".." are accepted as long as they end up inside the folder. Percent
    // escapes are decoded in file: URLs, while the plain name is written with a real space.
    for (const std::string& href :
         {std::string("pic.png"), std::string("./sub/my pic.jpg"), std::string("file:pic.png"),
          "file://" + abs, "file://localhost" + abs, std::string("file:sub/my%20pic.jpg"), abs,
          std::string("sub/../pic.png")}) {
        EXPECT_EQ(RastersFor(href), 1u) << href;
    }
}

TEST_F(ImageFiles, AFileNamedManyTimesIsReadAndDecodedOnce) {
    const auto drawn =
        ConvertIn(ImageDoc(Image(R"(width="40" height="30")", "pic.png") +
                           Image(R"(x="50" width="40" height="30")", "pic.png") +
                           Image(R"(id="i" y="50" width="4" height="3")", "pic.png") +
                           R"(<use xlink:href="#i" x="9"/>)"),
                  folder_.string());
    ASSERT_EQ(drawn->status, kOk);
    const auto rasters = Rasters(*drawn);
    ASSERT_EQ(rasters.size(), 4u);
    const unsigned char* first = rasters[0].bitmap.storage;  // copies of packed fields
    for (const RasterObject& r : rasters) {
        const unsigned char* storage = r.bitmap.storage;
        EXPECT_EQ(storage, first);
    }
}

// A file whose picture cannot be decoded for want of memory fails the load,
// as embedded data do: it is not left out in silence.
TEST_F(ImageFiles, FilesThatRunOutOfMemoryFailTheLoad) {
    std::ofstream(folder_ / "huge.png", std::ios::binary) << HugePng();
    std::ofstream(folder_ / "huge.jpg", std::ios::binary) << HugeJpeg();
    for (const char* href : {"huge.png", "huge.jpg"}) {
        const auto drawn = ConvertIn(ImageDoc(Image(R"(width="4" height="4")", "pic.png") +
                                              Image(R"(width="4" height="4")", href)),
                                     folder_.string());
        EXPECT_EQ(drawn->status, kNoMemory) << href;
    }
}

TEST_F(ImageFiles, MissingOrUndecodableFilesLeaveNoObject) {
    std::ofstream(folder_ / "text.png") << "not a picture";
    for (const char* href : {"missing.png", "text.png", "sub", "#pic", "http://example.com/a.png",
                             "file://otherhost/pic.png"}) {
        EXPECT_EQ(RastersFor(href), 0u) << href;
    }
}

TEST_F(ImageFiles, FilesOutsideTheFolderDevicesAndFifosAreNotRead) {
    // Opening a fifo that has no writer blocks a plain read-only open, so the converter has to
    // avoid waiting on it.
    ASSERT_EQ(mkfifo((folder_ / "fifo.png").c_str(), 0600), 0);
    std::filesystem::create_symlink(outside_ / "secret.png", folder_ / "link.png");
    std::filesystem::create_symlink(outside_, folder_ / "linkdir");
    // The links have names inside the folder but targets outside it, so comparing the path text
    // alone would let them through. /dev/zero also never reaches an end.
    std::filesystem::create_symlink("/dev/zero", folder_ / "zero.png");
    const std::string secret = (outside_ / "secret.png").string();
    const auto start = std::chrono::steady_clock::now();
    for (const std::string& href :
         {std::string("../outside/secret.png"), "file://" + secret, secret, std::string("link.png"),
          std::string("linkdir/secret.png"), std::string("fifo.png"), std::string("zero.png"),
          std::string("/dev/zero"), std::string("file:///dev/urandom")}) {
        EXPECT_EQ(RastersFor(href), 0u) << href;
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST(ImageReference, LocalPaths) {
    struct Case {
        const char* href;
        std::optional<std::string> path;
    };
    // The scheme is matched in any letter case, and for file: URLs the fragment is cut and valid
    // escapes are decoded; the malformed "%zz" stays as it is. An escaped NUL, a foreign host or
    // an empty path gives no path, and "c:" is taken as part of a name, not as a scheme.
    const Case cases[] = {
        {"pic.png", "pic.png"},
        {"my%20pic.png", "my%20pic.png"},  // a plain name is taken as it stands
        {"file:pic.png", "pic.png"},
        {"FILE:/a/b.png", "/a/b.png"},
        {"file:///a/my%20b.png", "/a/my b.png"},
        {"file://localhost/a.png", "/a.png"},
        {"file:///a.png#frag", "/a.png"},
        {"file:%zz.png", "%zz.png"},
        {"c:pic.png", "c:pic.png"},
        {"file://host/a.png", std::nullopt},
        {"file:%00.png", std::nullopt},
        {"file:", std::nullopt},
        {"https://example.com/a.png", std::nullopt},
        {"data:image/svg+xml,<svg/>", std::nullopt},
        {"#id", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        // Only the text of the reference is judged here: the paths need not exist, and no document
        // folder is involved.
        EXPECT_EQ(LocalImagePath(c.href), c.path) << c.href;
    }
}

}  // namespace
}  // namespace svgf
