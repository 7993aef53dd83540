// Raster images on save: the base64 text, embedded images with their ids,
// external PNG files in the image folder beside the document, and documents
// with pictures loaded, saved both ways and loaded back with the same pixels.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <regex>
#include <thread>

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
    // Every folder gives a reference, a short one too (the reference of a
    // folder "c" was once refused, and its image left out).
    EXPECT_EQ(ImageReference("/maps/city", "Image001.png"), "./city/Image001.png");
    EXPECT_EQ(ImageReference("/c", "Image002.png"), "./c/Image002.png");
    EXPECT_EQ(ImageReference("a/b", "Image003.png"), "./b/Image003.png");
    EXPECT_EQ(ImageReference("city", "Image001.png"), "./city/Image001.png");
    EXPECT_EQ(ImageFileName(1), "Image001.png");
    EXPECT_EQ(ImageFileName(10), "Image0010.png");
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

// The image file has the name the embedded image would have as its id, and
// nothing in the document names a temporary file.
TEST_F(ImageSave, ExternalImageIsWrittenIntoTheFolderBesideTheDocument) {
    test::HostHandle handle;
    Load(ImageElement(10, 20, 40, 30, DataUri("png", ReadFile(kImages + "pattern.png"))), handle);
    const std::string out = dir_.file("city.svg");
    ASSERT_EQ(test::SaveThroughFilter(handle.handle, out, 0), kOk);
    const std::string text = ReadFile(out);
    EXPECT_NE(text.find("\t<image x=\"10\" y=\"20\" width=\"40\" height=\"30\" "
                        "xlink:href=\"./city/Image001.png\" >\r\n"
                        "\r\n"
                        "\t</image>\r\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("<desc>"), std::string::npos);
    EXPECT_EQ(text.find(".tmp"), std::string::npos);
    EXPECT_EQ(text.find(dir_.path().string()), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_regular_file(dir_.path() / "city" / "Image001.png"));
    EXPECT_EQ(TemporaryFiles(), 0u);
    EXPECT_TRUE(test::XmlLintAccepts(out));
}

std::vector<std::string> FolderEntries(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Distinct pictures never share a file: each gets a name of its own, made
// exclusively, and the references name exactly the files there are. A file
// left by an earlier save is replaced, and a link of that name is replaced
// too, never followed.
TEST_F(ImageSave, EveryExternalImageHasAFileOfItsOwn) {
    constexpr int kPictures = 12;
    std::string images;
    for (int i = 0; i < kPictures; ++i) {
        images += ImageElement(10 * i, 0, 10, 10, DataUri("png", NoisePng(100, 100 + i)));
    }
    test::HostHandle handle;
    Load(images, handle);
    std::filesystem::create_directories(dir_.path() / "many");
    std::ofstream(dir_.file("many/Image001.png")) << "left by an earlier save";
    std::ofstream(dir_.file("outside")) << "not an image";
    std::filesystem::create_symlink(dir_.file("outside"), dir_.path() / "many" / "Image002.png");

    const std::string out = dir_.file("many.svg");
    ASSERT_EQ(test::SaveThroughFilter(handle.handle, out, 0), kOk);
    EXPECT_EQ(ReadFile(dir_.file("outside")), "not an image");
    const std::string text = ReadFile(out);
    std::vector<std::string> referenced;
    const std::regex href("xlink:href=\"\\./many/([^\"]+)\"");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), href);
         it != std::sregex_iterator(); ++it) {
        referenced.push_back((*it)[1]);
    }
    std::sort(referenced.begin(), referenced.end());
    std::vector<std::string> expected;
    for (int i = 1; i <= kPictures; ++i) {
        expected.push_back(ImageFileName(i));
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(referenced, expected);
    EXPECT_EQ(FolderEntries(dir_.path() / "many"), expected);
    EXPECT_FALSE(std::filesystem::is_symlink(dir_.path() / "many" / "Image002.png"));

    test::HostHandle back;
    ASSERT_EQ(test::LoadInto(out, back.handle), kOk);
    // Each picture comes back with its own pixels (the corners of a
    // picture fitted into its box carry more digits than are written).
    ExpectSamePictures(PicturesOf(handle.handle), PicturesOf(back.handle), out, false);
}

// Instances of one image share its picture; saved, each still has its own
// copy (embedded data or a file of its own), the same bytes for every
// instance, between which another picture may come.
TEST_F(ImageSave, InstancesOfOnePictureSaveTheSameBytes) {
    test::HostHandle handle;
    const std::string shared = DataUri("png", NoisePng(100, 101));
    Load("<defs><image id=\"p\" width=\"30\" height=\"20\" xlink:href=\"" + shared +
             "\"/></defs><use xlink:href=\"#p\"/>" +
             ImageElement(40, 0, 30, 30, DataUri("png", NoisePng(100, 102))) +
             "<use xlink:href=\"#p\" y=\"50\"/><use xlink:href=\"#p\" y=\"100\"/>",
         handle);
    for (const std::int32_t mode : {289, 0}) {
        const std::string out = dir_.file(mode == 289 ? "embedded.svg" : "files.svg");
        ASSERT_EQ(test::SaveThroughFilter(handle.handle, out, mode), kOk);
        std::vector<std::string> pictures;
        if (mode == 289) {
            // The data run from their line's start to the closing quote.
            const std::string text = ReadFile(out);
            const std::string start = "base64,\r\n";
            for (std::size_t at = text.find(start); at != std::string::npos;
                 at = text.find(start, at)) {
                at += start.size();
                pictures.push_back(text.substr(at, text.find('"', at) - at));
            }
        } else {
            for (int i = 1; i <= 4; ++i) {
                pictures.push_back(ReadFile(dir_.file("files/" + ImageFileName(i))));
            }
        }
        ASSERT_EQ(pictures.size(), 4u) << out;
        EXPECT_EQ(pictures[0], pictures[2]) << out;
        EXPECT_EQ(pictures[0], pictures[3]) << out;
        EXPECT_NE(pictures[0], pictures[1]) << out;
        test::HostHandle back;
        ASSERT_EQ(test::LoadInto(out, back.handle), kOk);
        ExpectSamePictures(PicturesOf(handle.handle), PicturesOf(back.handle), out, false);
    }
}

// An image folder that cannot be made (a file of its name is there) or an
// image file that cannot be written whole (here: past the file-size limit,
// as on a full disk) fails the save with -14: the old document stays, and
// the image files the save had made go again.
TEST_F(ImageSave, AnImageThatCannotBeWrittenFailsTheSave) {
    test::HostHandle handle;
    const std::string uri = DataUri("png", ReadFile(kImages + "pattern.png"));
    Load(ImageElement(10, 20, 40, 30, uri) +
             ImageElement(60, 20, 100, 100, DataUri("png", NoisePng(100, 100))),
         handle);

    std::ofstream(dir_.file("taken")) << "a file where the folder would go";
    errno = 0;
    EXPECT_EQ(test::SaveThroughFilter(handle.handle, dir_.file("taken.svg"), 0), kOpenFailed);
    EXPECT_EQ(errno, ENOTDIR);
    EXPECT_FALSE(std::filesystem::exists(dir_.file("taken.svg")));

    std::ofstream(dir_.file("full.svg")) << "the old document";
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 4096;  // the first picture fits, the noisy second does not
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    errno = 0;
    const Status status = test::SaveThroughFilter(handle.handle, dir_.file("full.svg"), 0);
    const int reason = errno;
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(status, kOpenFailed);
    EXPECT_EQ(reason, EFBIG);
    EXPECT_EQ(ReadFile(dir_.file("full.svg")), "the old document");
    EXPECT_EQ(FolderEntries(dir_.path() / "full"), std::vector<std::string>{});
    EXPECT_EQ(TemporaryFiles(), 0u);
}

// A document written into a FIFO has no folder beside it for image files:
// its images are embedded.
TEST_F(ImageSave, ADocumentIntoAFifoEmbedsItsImages) {
    test::HostHandle handle;
    Load(ImageElement(10, 20, 40, 30, DataUri("png", ReadFile(kImages + "pattern.png"))), handle);
    const std::string fifo = dir_.file("pipe.svg");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    // A writer of the test's own keeps the reader from seeing the end before
    // the save has opened the FIFO.
    const int holder = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    ASSERT_GE(holder, 0);
    std::string received;
    std::thread drain([&] {
        ::fcntl(reader, F_SETFL, 0);
        char block[4096];
        for (ssize_t n; (n = ::read(reader, block, sizeof block)) > 0;) {
            received.append(block, static_cast<std::size_t>(n));
        }
    });
    EXPECT_EQ(test::SaveThroughFilter(handle.handle, fifo, 0), kOk);
    ::close(holder);
    drain.join();
    ::close(reader);
    EXPECT_NE(received.find("xlink:href=\"data:image/png;base64,"), std::string::npos);
    EXPECT_NE(received.find("</svg>"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir_.path() / "pipe"));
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
