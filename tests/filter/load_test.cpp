/*
 * Drives fltLoad with hand-filled LoadRequest records and checks what it returns, which lines it
 * hands to the callback and what it leaves in the host's records. RecordLine is that callback: it
 * gets a Recorder through userData, stores the lines it receives and can answer with a chosen
 * status to break off the delivery. LoadFromCache paints a drawing that is already held, while the
 * Load tests name files and use modes 0 and 1. The line length must be set in the Recorder before
 * a load that delivers lines, because the callback is not told it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "filter/host_fixture.h"
#include "host/status.h"

namespace {

using svgf::test::HostHandle;
using svgf::test::Record;

// What the line callback saw.
struct Line {
    void* context;
    BitmapRecord* destination;
    std::int32_t flags, index, one;
    void* userData;
    std::vector<unsigned char> bytes;
};

struct Recorder {
    std::vector<Line> lines;
    int failOn = -1;  // index whose call returns `failStatus`
    std::int32_t failStatus = 0;
    // RecordLine copies this many bytes from the line: too large a value would read past the
    // line's end, and 0 stores empty lines.
    std::int32_t bytesPerLine = 0;
};

std::int32_t RecordLine(void* context, BitmapRecord* destination, void* line, std::int32_t flags,
                        std::int32_t index, std::int32_t one, void* userData) {
    auto* rec = static_cast<Recorder*>(userData);
    const auto* bytes = static_cast<unsigned char*>(line);
    rec->lines.push_back({context, destination, flags, index, one, userData,
                          std::vector<unsigned char>(bytes, bytes + rec->bytesPerLine)});
    return index == rec->failOn ? rec->failStatus : svgf::kOk;
}

// A host asking for a paint of the drawing a DrawingCache holds.
class LoadFromCache : public ::testing::Test {
  protected:
    HostHandle host;
    std::unique_ptr<HostFileRecord> hostFile = Record<HostFileRecord>();
    std::unique_ptr<LoadRequest> request = Record<LoadRequest>();
    BitmapRecord destination{};
    Recorder recorder;
    int context = 0;

    void SetUp() override {
        // The drawing is handed over through hostFile->cache. TearDown releases it while host
        // still exists, since the members are destroyed after TearDown.
        hostFile->cache = svgf::test::NewCache(host.handle, 0);
        // In mode 0 a load that went to the file instead of the cache would fail with kOpenFailed,
        // so a kOk shows that the cache was used.
        request->fileName = "/nonexistent/never-opened.svg";
        request->hostFile = hostFile.get();
        request->destination = &destination;
        request->callback = RecordLine;
        request->userData = &recorder;
        request->callbackContext = &context;
        request->mode = 0;
    }
    void TearDown() override { fltFreeData(hostFile->cache, 0); }

    std::int32_t Paint(int width, int height) {
        request->paintWidth = width;
        request->paintHeight = height;
        // Bytes of a 24-bit line, rounded up to a multiple of 4: width 7 gives 168 bits, (168 +
        // 31) / 32 = 6 words, so 24 bytes.
        recorder.bytesPerLine = (width * 24 + 31) / 32 * 4;
        return fltLoad(request.get());
    }
    std::vector<std::int32_t> Flags() const {
        std::vector<std::int32_t> out;
        for (const Line& l : recorder.lines) {
            out.push_back(l.flags);
        }
        return out;
    }
};

// The flags add up: 3 is in the flags of every line seen in these tests, 4 marks the first line
// and 8 the last, so a single line carries 3 + 4 + 8 = 15.
TEST_F(LoadFromCache, OneLineCarriesFirstAndLastFlags) {
    EXPECT_EQ(Paint(4, 1), svgf::kOk);
    EXPECT_EQ(Flags(), (std::vector<std::int32_t>{15}));
    EXPECT_EQ(recorder.lines[0].index, 0);
}

TEST_F(LoadFromCache, LinesArriveInOrderWithTheCallersArguments) {
    // Set beforehand to show that the load leaves this field alone, while valueC and valueD end up
    // in host72 and host76.
    destination.host52 = 52;
    request->valueC = 1764;
    request->valueD = 1768;
    EXPECT_EQ(Paint(7, 3), svgf::kOk);  // the named file is never opened
    EXPECT_EQ(Flags(), (std::vector<std::int32_t>{7, 3, 11}));
    for (std::size_t i = 0; i < recorder.lines.size(); ++i) {
        const Line& l = recorder.lines[i];
        EXPECT_EQ(l.index, static_cast<std::int32_t>(i));
        EXPECT_EQ(l.one, 1);
        EXPECT_EQ(l.context, &context);
        EXPECT_EQ(l.destination, &destination);
        EXPECT_EQ(l.userData, &recorder);
        // A white background: 7 white pixels and 3 zero padding bytes.
        ASSERT_EQ(l.bytes.size(), 24u);
        for (std::size_t b = 0; b < 21; ++b) {
            EXPECT_EQ(l.bytes[b], 255);
        }
        EXPECT_EQ(l.bytes[21] | l.bytes[22] | l.bytes[23], 0);
    }
    EXPECT_EQ(svgf::test::Get(destination.host72), 1764);
    EXPECT_EQ(svgf::test::Get(destination.host76), 1768);
    EXPECT_EQ(svgf::test::Get(destination.host52), 52);
}

// The callback's status becomes the result of the load. The first half shows that 0 stops the
// delivery too, so it is not the same as kOk; the second shows a negative status coming back
// unchanged after one line.
TEST_F(LoadFromCache, CallbackStatusStopsTheDelivery) {
    recorder.failOn = 5;
    recorder.failStatus = 0;
    EXPECT_EQ(Paint(3, 10), 0);
    EXPECT_EQ(recorder.lines.size(), 6u);
    recorder = {};
    recorder.failOn = 0;
    recorder.failStatus = -4242;
    EXPECT_EQ(Paint(3, 10), -4242);
    EXPECT_EQ(recorder.lines.size(), 1u);
}

TEST_F(LoadFromCache, NullDestinationPaintsNothing) {
    request->destination = nullptr;
    EXPECT_EQ(Paint(3, 3), svgf::kOk);
    EXPECT_TRUE(recorder.lines.empty());
}

TEST_F(LoadFromCache, HandleFlagAndPaintArea) {
    request->handleFlag = 1;
    EXPECT_EQ(Paint(30, 20), svgf::kOk);
    EXPECT_EQ(svgf::test::Get(host.handle->field517), 1);
    EXPECT_EQ(svgf::test::Get(host.handle->paintArea.left), 0);
    EXPECT_EQ(svgf::test::Get(host.handle->paintArea.top), 0);
    EXPECT_EQ(svgf::test::Get(host.handle->paintArea.right), 30);
    EXPECT_EQ(svgf::test::Get(host.handle->paintArea.bottom), 20);
}

// The sizes are tried with a usable callback and the missing callback with a usable size, so each
// failure has a single cause.
TEST_F(LoadFromCache, BadPaintRequestsFailWithoutCallbacks) {
    EXPECT_NE(Paint(0, 3), svgf::kOk);
    EXPECT_NE(Paint(3, -1), svgf::kOk);
    request->callback = nullptr;
    EXPECT_EQ(Paint(3, 3), svgf::kMissing);
    EXPECT_TRUE(recorder.lines.empty());
}

// Destination and callback are both set, yet nothing is painted: with a cache at hand, mode 1
// returns kOk without delivering a line.
TEST_F(LoadFromCache, ModeOneWithACacheIsDoneAtOnce) {
    request->mode = 1;
    EXPECT_EQ(Paint(3, 3), svgf::kOk);
    EXPECT_TRUE(recorder.lines.empty());
}

// The status tells the causes apart: modes 2 and -1 give kNotSvg, mode 1 without a handle and a
// null request give kMissing, and a file that cannot be opened or has no name gives kOpenFailed.
// The request is reused, so the order of the assignments matters.
TEST(Load, UnknownModesAndMissingArguments) {
    auto request = Record<LoadRequest>();
    svgf::test::TempDir dir;
    // A file that would be refused if it were opened: -9 then would not tell.
    request->fileName = "/nonexistent/file.svg";
    request->mode = 2;
    EXPECT_EQ(fltLoad(request.get()), svgf::kNotSvg);
    request->mode = -1;
    EXPECT_EQ(fltLoad(request.get()), svgf::kNotSvg);
    request->mode = 1;
    EXPECT_EQ(fltLoad(request.get()), svgf::kMissing);  // no handle
    request->mode = 0;
    EXPECT_EQ(fltLoad(request.get()), svgf::kOpenFailed);
    request->fileName = nullptr;
    EXPECT_EQ(fltLoad(request.get()), svgf::kOpenFailed);
    EXPECT_EQ(fltLoad(nullptr), svgf::kMissing);
}

TEST(Load, ModeOnePutsOffset949BackOnFailure) {
    svgf::test::TempDir dir;
    HostHandle host;
    auto request = Record<LoadRequest>();
    request->mode = 1;
    request->handle = host.handle;
    for (const std::string& name :
         {std::string("/nonexistent/file.svg"), dir.Write("text.svg", "not xml at all")}) {
        // Set anew for each file, so the second pass does not depend on the first. One file does
        // not exist, the other does but is not XML.
        host.handle->field949 = 1234;
        request->fileName = name.c_str();
        EXPECT_NE(fltLoad(request.get()), svgf::kOk) << name;
        EXPECT_EQ(svgf::test::Get(host.handle->field949), 1234) << name;
    }
}

constexpr const char* kTwoBands =
    "<?xml version=\"1.0\"?>\n"
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"6\" height=\"4\">\n"
    "  <rect x=\"0\" y=\"0\" width=\"6\" height=\"2\" fill=\"blue\"/>\n"
    "</svg>\n";

std::int32_t CountObject(VectorHandle*, const ObjectHeader*, void* userData) {
    ++*static_cast<int*>(userData);
    return 1;
}

TEST(Load, ModeOneLoadsIntoTheGivenHandleAndPutsOffset949BackOnEveryExit) {
    svgf::test::TempDir dir;
    const std::string path = dir.Write("bands.svg", kTwoBands);
    BitmapRecord destination{};
    Recorder recorder;
    // The last case fails in the painting, after the drawing is loaded: a width of 0 gives
    // kMissing, yet the objects are in the handle.
    struct Case {
        const char* name;
        BitmapRecord* destination;
        std::int32_t width, height;
        std::int32_t status;
        std::size_t lines;
    } cases[] = {
        {"no destination", nullptr, 6, 4, svgf::kOk, 0},
        {"painted", &destination, 6, 4, svgf::kOk, 4},
        {"paint fails", &destination, 0, 4, svgf::kMissing, 0},
    };
    for (const Case& c : cases) {
        HostHandle host;
        host.handle->field949 = 77;
        auto request = Record<LoadRequest>();
        request->mode = 1;
        request->handle = host.handle;
        request->fileName = path.c_str();
        request->destination = c.destination;
        request->callback = RecordLine;
        request->userData = &recorder;
        request->paintWidth = c.width;
        request->paintHeight = c.height;
        // This also resets the line length, hence the 20 after it: 6 pixels are 144 bits, (144 +
        // 31) / 32 = 5 words of 4 bytes.
        recorder = {};
        recorder.bytesPerLine = 20;
        EXPECT_EQ(fltLoad(request.get()), c.status) << c.name;
        EXPECT_EQ(svgf::test::Get(host.handle->field949), 77) << c.name;
        EXPECT_EQ(recorder.lines.size(), c.lines) << c.name;
        int objects = 0;
        vkEnumerateObjects(host.handle, CountObject, &objects, 0);
        EXPECT_GT(objects, 0) << c.name;  // the drawing stays in the host's handle
    }
    // The painted case: the blue top half arrives first.
    HostHandle host;
    auto request = Record<LoadRequest>();
    request->mode = 1;
    request->handle = host.handle;
    request->fileName = path.c_str();
    request->destination = &destination;
    request->callback = RecordLine;
    request->userData = &recorder;
    request->paintWidth = 6;
    request->paintHeight = 4;
    recorder = {};
    recorder.bytesPerLine = 20;
    ASSERT_EQ(fltLoad(request.get()), svgf::kOk);
    ASSERT_EQ(recorder.lines.size(), 4u);
    // White has B = 255 as well, so the red byte is what tells the two apart: 0 in the blue first
    // line, 255 in the white last one.
    EXPECT_EQ(recorder.lines[0].bytes[0], 255);  // B
    EXPECT_EQ(recorder.lines[0].bytes[2], 0);    // R
    EXPECT_EQ(recorder.lines[3].bytes[0], 255);
    EXPECT_EQ(recorder.lines[3].bytes[2], 255);  // white
}

TEST(Load, ModeZeroWithoutDestinationBuildsAndReleasesTheDrawing) {
    svgf::test::TempDir dir;
    const std::string path = dir.Write("bands.svg", kTwoBands);
    auto request = Record<LoadRequest>();
    Recorder recorder;
    request->fileName = path.c_str();
    request->callback = RecordLine;
    request->userData = &recorder;
    request->paintWidth = 6;
    request->paintHeight = 4;
    EXPECT_EQ(fltLoad(request.get()), svgf::kOk);  // the leak check sees the drawing go
    EXPECT_TRUE(recorder.lines.empty());
}

// Mode 0 needs no handle in the request, unlike mode 1, which fails with kMissing without one.
TEST(Load, ModeZeroPaintsATemporaryDrawingOfTheNamedFile) {
    svgf::test::TempDir dir;
    const std::string path = dir.Write("bands.svg", kTwoBands);
    auto request = Record<LoadRequest>();
    BitmapRecord destination{};
    Recorder recorder;
    recorder.bytesPerLine = 20;
    request->fileName = path.c_str();
    request->destination = &destination;
    request->callback = RecordLine;
    request->userData = &recorder;
    request->paintWidth = 6;
    request->paintHeight = 4;
    ASSERT_EQ(fltLoad(request.get()), svgf::kOk);
    ASSERT_EQ(recorder.lines.size(), 4u);
    EXPECT_EQ(recorder.lines[0].bytes[2], 0);    // blue on top
    EXPECT_EQ(recorder.lines[3].bytes[2], 255);  // white below
}

TEST(Load, ModeZeroRefusesANonXmlFile) {
    svgf::test::TempDir dir;
    auto request = Record<LoadRequest>();
    const std::string path = dir.Write("text.svg", "plain text");
    request->fileName = path.c_str();
    EXPECT_EQ(fltLoad(request.get()), svgf::kNotSvg);
}

}  // namespace
