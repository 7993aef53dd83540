/*
 * Checks which contents ProbeFormat accepts and where it leaves the file position. A test writes a
 * small file, opens it through Opened, probes it and reads the rest: after success that starts at
 * the XML declaration, after a refusal it is everything from where the probe began.
 */
#include <gtest/gtest.h>

#include <string>

#include "filter/format_probe.h"
#include "filter/host_fixture.h"

namespace {

using svgf::ProbeFormat;

struct Opened {
    std::int32_t file;
    explicit Opened(const std::string& path) : file(ikOpen(path.c_str(), 0x8000, 0x100)) {}
    ~Opened() { ikClose(file); }
    std::string Rest() {
        std::string out;
        char c;
        while (ikRead(file, &c, 1) == 1) {
            out += c;
        }
        return out;
    }
};

TEST(Probe, AcceptsTheDeclarationAtByteZeroOrThree) {
    svgf::test::TempDir dir;
    // Any three bytes may stand before the declaration, not just a byte order mark. The case with
    // zero bytes needs the explicit length 8, or its string would be empty.
    struct Case {
        std::string contents;
        std::string rest;  // what the file is positioned at
    } cases[] = {
        {"<?xml version=\"1.0\"?><svg/>", "<?xml version=\"1.0\"?><svg/>"},
        {"\xEF\xBB\xBF<?xml?><svg/>", "<?xml?><svg/>"},
        {"abc<?xml?>", "<?xml?>"},
        {"<?xml", "<?xml"},
        {std::string("\0\0\0<?xml", 8), "<?xml"},
    };
    for (const Case& c : cases) {
        Opened f(dir.Write("a.svg", c.contents));
        ASSERT_GE(f.file, 0);
        EXPECT_EQ(ProbeFormat(f.file), svgf::kOk) << c.contents;
        EXPECT_EQ(f.Rest(), c.rest);
    }
}

TEST(Probe, RefusesAnythingElseAndPutsThePositionBack) {
    svgf::test::TempDir dir;
    for (const std::string contents :
         {"", " <?xml?>", "ab<?xml?>", "abcd<?xml?>", "<svg/>", "<?XML?>", "abc<?xm", "<?xm"}) {
        Opened f(dir.Write("a.svg", contents));
        ASSERT_GE(f.file, 0);
        EXPECT_EQ(ProbeFormat(f.file), svgf::kNotSvg) << contents;
        EXPECT_EQ(f.Rest(), contents);
    }
}

// Seen from byte 0 the declaration is at offset 5, which would be refused; seen from the position
// after the seek it is at 0.
TEST(Probe, StartsAtTheCurrentPosition) {
    svgf::test::TempDir dir;
    Opened f(dir.Write("a.svg", "12345<?xml?>"));
    ASSERT_EQ(ikSeek(f.file, 5, 0), 5);
    EXPECT_EQ(ProbeFormat(f.file), svgf::kOk);
    EXPECT_EQ(f.Rest(), "<?xml?>");
}

TEST(Probe, BadHandleIsAReadFailure) {
    EXPECT_EQ(ProbeFormat(-1), svgf::kReadFailed);
}

}  // namespace
