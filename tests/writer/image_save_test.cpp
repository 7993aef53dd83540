// Raster images on save: the base64 text, embedded images with their ids,
// external PNG files in the image folder beside the document, and documents
// with pictures loaded, saved both ways and loaded back with the same pixels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <regex>

#include "round_trip_support.h"
#include "writer/base64.h"
#include "writer/image_folder.h"
#include "writer_test_support.h"

namespace svgf {
namespace {

using test::ReadFile;
using test::ScratchDir;

const std::string kImages = SVGF_SOURCE_DIR "/tests/data/images/";

std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// What coreutils' base64 makes of the text, padded with "=" as it expects.
std::string DecodedByBase64Tool(const ScratchDir& dir, std::string text) {
    while (text.size() % 4 != 0) {
        text += '=';
    }
    std::ofstream(dir.file("b64.txt"), std::ios::binary) << text;
    const std::string command =
        "base64 -d '" + dir.file("b64.txt") + "' > '" + dir.file("b64.bin") + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
    return ReadFile(dir.file("b64.bin"));
}

TEST(Base64, LengthsAndTextAgreeWithARealDecoder) {
    EXPECT_EQ(EncodeBase64(Bytes("abc")), "YWJj");
    EXPECT_EQ(EncodeBase64(Bytes("a")), "YQ");
    EXPECT_EQ(EncodeBase64(Bytes("ab")), "YWI");
    EXPECT_EQ(EncodeBase64({}), "");
    ScratchDir dir;
    std::mt19937 random(7);
    for (std::size_t n : {999u, 1000u, 1001u}) {  // n mod 3 is 0, 1 and 2
        std::string data(n, '\0');
        for (char& c : data) {
            c = static_cast<char>(random());
        }
        const std::string text = EncodeBase64(Bytes(data));
        EXPECT_EQ(text.size(), (4 * n + 2) / 3) << n;
        EXPECT_EQ(DecodedByBase64Tool(dir, text), data) << n;
    }
}

TEST(ImageFolder, NamedAfterTheDocumentWithoutItsExtension) {
    const std::pair<const char*, const char*> cases[] = {
        {"/maps/city.svg", "/maps/city"},
        {"/maps/city.v2.svg", "/maps/city.v2"},
        {"/maps/city", "/maps/city_images"},
        {"/my.dir/city", "/my.dir/city_images"},  // a dot in a folder is no extension
        {"/maps/.svg", "/maps/.svg_images"},      // nor is a dot that starts the name
        {".svg", ".svg_images"},
    };
    for (const auto& [document, folder] : cases) {
        EXPECT_EQ(ImageFolderFor(document), folder) << document;
    }
    EXPECT_EQ(ImageReference("/maps/city/svg1.tmp"), "./city/svg1.tmp");
    EXPECT_EQ(ImageReference("C:\\maps\\city/svg1.tmp"), ".\\city/svg1.tmp");
    EXPECT_EQ(ImageReference("/c/svg1.tmp"), "");
    EXPECT_EQ(ImageReference("svg1.tmp"), "");
}

// A document of 200 by 200 with the given images.
std::string ImageDocument(const std::string& images) {
    return "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
           "xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"200\" height=\"200\">\n"
           "<rect x=\"0\" y=\"0\" width=\"200\" height=\"200\" fill=\"#DDEEFF\"/>\n" +
           images + "</svg>\n";
}

std::string ImageElement(double x, double y, double w, double h, const std::string& href) {
    std::ostringstream s;
    s << "<image x=\"" << x << "\" y=\"" << y << "\" width=\"" << w << "\" height=\"" << h
      << "\" xlink:href=\"" << href << "\"/>\n";
    return s.str();
}

std::string DataUri(const std::string& type, const std::string& bytes) {
    return "data:image/" + type + ";base64," + EncodeBase64(Bytes(bytes));
}

// A picture of random opaque pixels with an alpha channel, as PNG: four
// bytes a pixel that do not compress, more than width x height x 3.
std::string NoisePng(int width, int height) {
    BitmapRecord bitmap{};
    ikInitBitmap(&bitmap, sizeof bitmap, width, height, 32);
    EXPECT_EQ(ikAllocBitmapStorage(&bitmap, 1), kOk);
    std::mt19937 random(11);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<std::uint32_t*>(bitmap.storage + y * bitmap.storageStride);
        for (int x = 0; x < width; ++x) {
            line[x] = 0xFF000000u | (random() & 0xFFFFFF);
        }
    }
    std::vector<std::uint8_t> png(static_cast<std::size_t>(width) * height * 4 + 65536);
    std::int32_t written = 0;
    EXPECT_EQ(ffSaveMemory(png.data(), static_cast<std::int32_t>(png.size()), &written, &bitmap,
                           kFfFormatPng, 0, 0, 0, 0),
              kOk);
    ikFreeBitmap(&bitmap);
    EXPECT_GT(written, width * height * 3 + 4096);
    return std::string(png.begin(), png.begin() + written);
}

struct Picture {
    int width = 0, height = 0;
    int bitsPerPixel = 0;
    std::vector<std::uint8_t> bgr;  // rows from the top, B, G, R (and A)
    VkPoint corner1{}, corner2{};
};

// The drawn pictures: a saved embedded image stands in defs (kept there,
// not drawn) and is drawn through the use that refers to it.
std::int32_t CollectRaster(VectorHandle* handle, const ObjectHeader* object, void* user) {
    if (object->type != kObjRaster || (object->flags & kFlagHidden) != 0) {
        return kOk;
    }
    RasterObject r{};
    SVGF_TRY(vkGetObjectRecord(handle, object, kObjRaster, &r));
    Picture p;
    p.width = r.bitmap.width;
    p.height = r.bitmap.height;
    p.corner1 = r.corner1;
    p.corner2 = r.corner2;
    p.bitsPerPixel = r.bitmap.bitsPerPixel;
    const int rowBytes = p.width * (p.bitsPerPixel / 8);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(r.bitmap.bytesPerLine));
    ikBeginRowAccess(&r.bitmap);
    for (int y = r.bitmap.height - 1; y >= 0; --y) {
        ikGetRow(&r.bitmap, row.data(), y, r.bitmap.bytesPerLine);
        p.bgr.insert(p.bgr.end(), row.begin(), row.begin() + rowBytes);
    }
    ikEndRowAccess(&r.bitmap);
    static_cast<std::vector<Picture>*>(user)->push_back(std::move(p));
    return kOk;
}

std::vector<Picture> PicturesOf(VectorHandle* handle) {
    std::vector<Picture> pictures;
    EXPECT_EQ(vkEnumerateObjects(handle, CollectRaster, &pictures, 0), kOk);
    return pictures;
}

class ImageSave : public ::testing::Test {
  protected:
    void SetUp() override {
        // Temporary files go into the scratch folder, where the test sees them.
        std::filesystem::create_directories(dir_.path() / "tmp");
        const char* old = std::getenv("TMPDIR");
        oldTmp_ = old != nullptr ? std::optional<std::string>(old) : std::nullopt;
        setenv("TMPDIR", dir_.file("tmp").c_str(), 1);
    }
    void TearDown() override {
        if (oldTmp_) {
            setenv("TMPDIR", oldTmp_->c_str(), 1);
        } else {
            unsetenv("TMPDIR");
        }
    }

    // Loads the document written from `images` into `handle`.
    void Load(const std::string& images, test::HostHandle& handle) {
        const std::string path = dir_.file("original.svg");
        std::ofstream(path, std::ios::binary) << ImageDocument(images);
        ASSERT_EQ(test::LoadInto(path, handle.handle), kOk);
    }

    std::size_t TemporaryFiles() const {
        return static_cast<std::size_t>(
            std::distance(std::filesystem::directory_iterator(dir_.path() / "tmp"), {}));
    }

    ScratchDir dir_;
    std::optional<std::string> oldTmp_;
};

TEST_F(ImageSave, EmbeddedImageIsWrittenWithItsDefsAndUse) {
    test::HostHandle handle;
    const std::string png = ReadFile(kImages + "pattern.png");
    Load(ImageElement(10, 20, 40, 30, DataUri("png", png)), handle);
    const std::string out = dir_.file("embedded.svg");
    ASSERT_EQ(test::SaveThroughFilter(handle.handle, out, 289), kOk);
    const std::string text = ReadFile(out);
    const std::regex layout(
        "\t<defs>\r\n"
        "\t\t<image id=\"Image001\" width=\"40\" height=\"30\" "
        "xlink:href=\"data:image/png;base64,\r\n([A-Za-z0-9+/]+)\" />\r\n"
        "\t</defs>\r\n"
        "\t<svg version=\"1\" x=\"10\" y=\"20\" width=\"40\" height=\"30\" >\r\n"
        "\t\t<use xlink:href=\"#Image001\" />\r\n"
        "\r\n"
        "\t</svg>\r\n");
    std::smatch match;
    ASSERT_TRUE(std::regex_search(text, match, layout)) << text.substr(0, 2000);
    EXPECT_TRUE(test::XmlLintAccepts(out));
    EXPECT_EQ(TemporaryFiles(), 0u);
}

TEST_F(ImageSave, EmbeddedIdsCountFromOneInEveryDocument) {
    test::HostHandle handle;
    const std::string uri = DataUri("png", ReadFile(kImages + "pattern.png"));
    std::string images;
    for (int i = 0; i < 10; ++i) {
        images += ImageElement(10 * i, 0, 10, 10, uri);
    }
    Load(images, handle);
    for (const char* name : {"first.svg", "second.svg"}) {
        const std::string out = dir_.file(name);
        ASSERT_EQ(test::SaveThroughFilter(handle.handle, out, 289), kOk);
        const std::string text = ReadFile(out);
        std::vector<std::string> ids;
        const std::regex id("<image id=\"([^\"]+)\"");
        for (auto it = std::sregex_iterator(text.begin(), text.end(), id);
             it != std::sregex_iterator(); ++it) {
            ids.push_back((*it)[1]);
        }
        EXPECT_EQ(ids, (std::vector<std::string>{"Image001", "Image002", "Image003", "Image004",
                                                 "Image005", "Image006", "Image007", "Image008",
                                                 "Image009", "Image0010"}))
            << name;
    }
}

TEST_F(ImageSave, ExternalImageIsCopiedIntoTheFolderBesideTheDocument) {
    test::HostHandle handle;
    Load(ImageElement(10, 20, 40, 30, DataUri("png", ReadFile(kImages + "pattern.png"))), handle);
    const std::string out = dir_.file("city.svg");
    ASSERT_EQ(test::SaveThroughFilter(handle.handle, out, 0), kOk);
    const std::string text = ReadFile(out);
    const std::regex layout(
        "\t<image x=\"10\" y=\"20\" width=\"40\" height=\"30\" "
        "xlink:href=\"\\./city/(svg[^\"/]+\\.tmp)\" >\r\n"
        "\t\t<desc>\r\n"
        "([^\r]+)\r\n"
        "\t\t</desc>\r\n"
        "\r\n"
        "\t</image>\r\n");
    std::smatch match;
    ASSERT_TRUE(std::regex_search(text, match, layout)) << text;
    const std::filesystem::path copy = dir_.path() / "city" / match[1].str();
    EXPECT_TRUE(std::filesystem::is_regular_file(copy));
    EXPECT_EQ(match[2].str(), (dir_.path() / "tmp" / match[1].str()).string());
    // The temporary file is gone once the copy is in place.
    EXPECT_EQ(TemporaryFiles(), 0u);
    EXPECT_TRUE(test::XmlLintAccepts(out));
}

TEST_F(ImageSave, ImageIsLeftOutWhenItsFolderCannotBeMade) {
    test::HostHandle handle;
    Load(ImageElement(10, 20, 40, 30, DataUri("png", ReadFile(kImages + "pattern.png"))), handle);
    std::ofstream(dir_.file("taken")) << "a file where the folder would go";
    ASSERT_EQ(test::SaveThroughFilter(handle.handle, dir_.file("taken.svg"), 0), kOk);
    EXPECT_EQ(ReadFile(dir_.file("taken.svg")).find("<image"), std::string::npos);
    EXPECT_EQ(TemporaryFiles(), 0u);
}

// Corners are compared when `placed`: an embedded image is placed by the
// nested svg and the use that refer to it, whose group placement holds its
// position, not its corners.
void ExpectSamePictures(const std::vector<Picture>& a, const std::vector<Picture>& b,
                        const std::string& how, bool placed) {
    ASSERT_EQ(a.size(), b.size()) << how;
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].width, b[i].width) << how << " " << i;
        EXPECT_EQ(a[i].height, b[i].height) << how << " " << i;
        EXPECT_EQ(a[i].bitsPerPixel, b[i].bitsPerPixel) << how << " " << i;
        EXPECT_TRUE(a[i].bgr == b[i].bgr) << how << ": the pixels of picture " << i << " differ";
        if (!placed) {
            continue;
        }
        EXPECT_NEAR(a[i].corner1.x, b[i].corner1.x, 1e-4) << how;
        EXPECT_NEAR(a[i].corner1.y, b[i].corner1.y, 1e-4) << how;
        EXPECT_NEAR(a[i].corner2.x, b[i].corner2.x, 1e-4) << how;
        EXPECT_NEAR(a[i].corner2.y, b[i].corner2.y, 1e-4) << how;
    }
}

// A PNG, a JPEG and a noisy PNG that compresses to more than its pixels,
// saved embedded and as files, load back with the same pixels (and, saved
// as files, the same corners).
TEST_F(ImageSave, RoundTripKeepsEveryPixel) {
    test::HostHandle original;
    Load(ImageElement(10, 20, 80, 60, DataUri("png", ReadFile(kImages + "pattern.png"))) +
             ImageElement(100, 20, 80, 60, DataUri("jpeg", ReadFile(kImages + "pattern.jpg"))) +
             ImageElement(20, 100, 100, 100, DataUri("png", NoisePng(100, 100))),
         original);
    ASSERT_TRUE(test::MapsToItself(original.handle));
    const std::vector<Picture> before = PicturesOf(original.handle);
    ASSERT_EQ(before.size(), 3u);
    for (const std::int32_t mode : {289, 0}) {
        const std::string out = dir_.file(mode == 289 ? "embedded.svg" : "external.svg");
        ASSERT_EQ(test::SaveThroughFilter(original.handle, out, mode), kOk);
        test::HostHandle back;
        // Loaded from another current folder: the files are found beside the document.
        test::InDirectory(std::filesystem::path("/"),
                          [&] { ASSERT_EQ(test::LoadInto(out, back.handle), kOk); });
        ExpectSamePictures(before, PicturesOf(back.handle), out, mode != 289);
    }
}

}  // namespace
}  // namespace svgf
