// How a document may start: every entry point takes the same files (with or
// without an XML declaration, in UTF-8 or UTF-16) and refuses the same ones.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "filter/host_fixture.h"
#include "host/filter_extensions.h"
#include "host/status.h"

namespace {

using svgf::test::Get;
using svgf::test::HostHandle;
using svgf::test::Record;

// Has no XML declaration, so that each test can put its own start before it. The root's 40 by 30
// is the size that Info should report.
constexpr std::string_view kBody =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"30\">\n"
    "  <rect width=\"40\" height=\"10\" fill=\"red\"/>\n"
    "  <path d=\"M0,0 10,10 20,0\"/>\n"
    "</svg>\n";

// Starts with the byte order mark, then widens each byte to one 16-bit unit: '<' becomes 3C 00, or
// 00 3C when bigEndian. This is right for ASCII input only, since a multi-byte UTF-8 character
// would be split into several units.
std::string Utf16(std::string_view utf8, bool bigEndian) {
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char c : utf8) {
        // The braces build a string of exactly two characters. With parentheses the first argument
        // would be a repeat count.
        out += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
    }
    return out;
}

// Enumeration callback: user must point to a std::vector<int>. Copying just the header is enough
// for an object of any type, and 1 is the success status.
std::int32_t AddType(VectorHandle*, const ObjectHeader* object, void* user) {
    ObjectHeader header;
    std::memcpy(&header, object, sizeof header);
    static_cast<std::vector<int>*>(user)->push_back(header.type);
    return 1;
}

// What one entry point made of a file. Load leaves width and height at 0, so its results are
// compared by status and types alone.
struct Outcome {
    std::int32_t status = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<int> types;
};

// fltInfo (natural size) or fltInfoEx on the open file.
Outcome Info(const std::string& path, const SvgLoadOptions* options) {
    Outcome out;
    HostHandle host;
    // The file belongs to this helper, not to the filter: it is opened here, passed by number and
    // closed after the call.
    const std::int32_t file = ikOpen(path.c_str(), 0x8000, 0x100);
    auto request = Record<InfoRequest>();
    auto info = Record<FileInfoRecord>();
    request->file = file;
    request->info = info.get();
    request->sizeMode = 2;
    request->handle = host.handle;
    out.status = options == nullptr ? fltInfo(request.get()) : fltInfoEx(request.get(), options);
    out.width = Get(info->width);
    out.height = Get(info->height);
    // Runs whatever the status was, and while host still holds the drawing. The types come in
    // enumeration order, so comparing two outcomes compares the order of the objects too.
    vkEnumerateObjects(host.handle, AddType, &out.types, 0);
    ikClose(file);
    return out;
}

// fltLoad or fltLoadEx in mode 1, into a host drawing.
Outcome Load(const std::string& path, const SvgLoadOptions* options) {
    Outcome out;
    HostHandle host;
    auto request = Record<LoadRequest>();
    request->mode = 1;
    request->handle = host.handle;
    request->fileName = path.c_str();
    out.status = options == nullptr ? fltLoad(request.get()) : fltLoadEx(request.get(), options);
    vkEnumerateObjects(host.handle, AddType, &out.types, 0);
    return out;
}

TEST(DocumentStart, EveryEntryPointReadsTheSameDocuments) {
    svgf::test::TempDir dir;
    const std::string declared = "<?xml version=\"1.0\"?>\n" + std::string(kBody);
    // The plain declared file, read by fltInfo, is the yardstick for all the other starts. The
    // assertions stop the test if it is wrong, as the comparisons would then mean nothing.
    const Outcome expected = Info(dir.Write("declared.svg", declared), nullptr);
    ASSERT_EQ(expected.status, svgf::kOk);
    ASSERT_EQ(expected.width, 40);
    ASSERT_EQ(expected.height, 30);
    ASSERT_EQ(expected.types.size(), 3u);  // the frame, the rect, the path

    const std::string doctype =
        "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" "
        "\"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">\n";
    // In turn: no declaration, a UTF-8 byte order mark, a blank line with comment, processing
    // instruction and doctype, then UTF-16 in both byte orders, with and without a declaration.
    // The leading blank line is allowed because no XML declaration follows it.
    const std::string starts[] = {
        std::string(kBody),
        "\xEF\xBB\xBF" + std::string(kBody),
        "\n<!-- made by hand -->\n<?app data?>\n" + doctype + std::string(kBody),
        Utf16(declared, false),
        Utf16(std::string(kBody), true),
        Utf16("<?xml version=\"1.0\" encoding=\"UTF-16\"?>" + std::string(kBody), true),
    };
    const SvgLoadOptions strict{
        sizeof(SvgLoadOptions), 0, nullptr, nullptr, nullptr, nullptr, nullptr};
    const SvgLoadOptions tolerant{
        sizeof(SvgLoadOptions), kSvgLoadTolerant, nullptr, nullptr, nullptr, nullptr, nullptr};
    int index = 0;
    for (const std::string& contents : starts) {
        const std::string path = dir.Write("start" + std::to_string(index) + ".svg", contents);
        // A null pointer selects fltInfo and fltLoad, the others the Ex calls. The cast gives the
        // list a single element type, without which it would not compile.
        for (const SvgLoadOptions* options :
             {static_cast<const SvgLoadOptions*>(nullptr), &strict, &tolerant}) {
            const Outcome info = Info(path, options);
            EXPECT_EQ(info.status, svgf::kOk) << index;
            EXPECT_EQ(info.width, expected.width) << index;
            EXPECT_EQ(info.height, expected.height) << index;
            EXPECT_EQ(info.types, expected.types) << index;
            const Outcome load = Load(path, options);
            EXPECT_EQ(load.status, svgf::kOk) << index;
            EXPECT_EQ(load.types, expected.types) << index;
        }
        ++index;
    }
}

TEST(DocumentStart, EveryEntryPointRefusesTheSameFiles) {
    svgf::test::TempDir dir;
    // The last entry keeps 21 bytes: two of byte order mark, nine whole characters ("<svg xmln")
    // and half of the tenth. Tolerant loading is tried as well, to show that it does not widen
    // what counts as a document.
    const std::string refused[] = {
        " <?xml version=\"1.0\"?>" + std::string(kBody),  // a declaration after a space
        "<!DOCTYPE html>\n<html><body>" + std::string(kBody) + "</body></html>",
        "plain text " + std::string(kBody),
        Utf16(std::string(kBody), false).substr(0, 21),  // UTF-16 cut inside the start tag
    };
    const SvgLoadOptions tolerant{
        sizeof(SvgLoadOptions), kSvgLoadTolerant, nullptr, nullptr, nullptr, nullptr, nullptr};
    int index = 0;
    for (const std::string& contents : refused) {
        const std::string path = dir.Write("refused" + std::to_string(index) + ".svg", contents);
        for (const SvgLoadOptions* options :
             {static_cast<const SvgLoadOptions*>(nullptr), &tolerant}) {
            EXPECT_EQ(Info(path, options).status, svgf::kNotSvg) << index;
            EXPECT_EQ(Load(path, options).status, svgf::kNotSvg) << index;
        }
        ++index;
    }
}

// UTF-16 that breaks off inside a character pair, or has an odd number of
// bytes, is malformed: the load says why.
TEST(DocumentStart, MalformedUtf16IsMalformedXml) {
    svgf::test::TempDir dir;
    std::vector<std::string> messages;
    // It must capture nothing to convert to a plain function pointer, so the vector arrives
    // through user. The text is copied into a string that outlives the load.
    const auto collect = [](const SvgDiagnostic* d, void* user) {
        static_cast<std::vector<std::string>*>(user)->push_back(d->message);
    };
    const SvgLoadOptions options{
        sizeof(SvgLoadOptions), 0, collect, &messages, nullptr, nullptr, nullptr};
    // The bytes 00 D8 are the little-endian unit D800, the first half of a surrogate pair whose
    // second half never comes. The length 2 is needed because the literal starts with a zero byte.
    const std::string lone = Utf16(std::string(kBody), false) + std::string("\x00\xD8", 2);
    // A single byte after whole 16-bit units makes the total odd.
    const std::string odd = Utf16(std::string(kBody), false) + "x";
    for (const std::string& contents : {lone, odd}) {
        // Both loads report into the same vector, so it is emptied first; exactly one message is
        // expected from each.
        messages.clear();
        EXPECT_EQ(Load(dir.Write("bad.svg", contents), &options).status, svgf::kNotSvg);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find("UTF-16"), std::string::npos) << messages[0];
    }
}

}  // namespace
