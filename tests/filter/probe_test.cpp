/*
 * Tests how the start of a picture is recognised as SVG, on two levels. ProbeHead judges bytes
 * held in memory and returns a status together with the number of bytes to skip, while ProbeFormat
 * works on an open file handle and also moves its position. The file tests write a temporary file,
 * open it, probe it and then read what is left, so the remaining text shows where the probe put
 * the position. That reading has to come after the probe, because it uses up the file.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "filter/limits.h"

#include "filter/format_probe.h"
#include "filter/host_fixture.h"

namespace {

using svgf::ProbeFormat;
using svgf::ProbeHead;

// `ascii` in UTF-16 after its byte-order mark.
std::string Utf16(std::string_view ascii, bool bigEndian) {
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char c : ascii) {
        // Puts a zero byte beside each character, which is right only for ASCII input: "<" becomes
        // 00 3C in big-endian order and 3C 00 in little-endian. The braces build a two-character
        // string, so the zero byte is kept and does not end it.
        out += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
    }
    return out;
}

struct Opened {
    std::int32_t file;
    explicit Opened(const std::string& path) : file(ikOpen(path.c_str(), 0x8000, 0x100)) {}
    ~Opened() { ikClose(file); }
    // Reads from the current position until a read yields no byte, so the result depends on where
    // the probe left the file. A second call would return an empty string.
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
    // The three bytes before a declaration need not be a byte-order mark: "abc<?xml?>" is accepted
    // and leaves the position at 3. The case with zero bytes passes its length, 3 + 5 = 8, since a
    // plain literal would end at the first zero.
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
    // "<svg/>" was refused here too until documents without a declaration
    // were recognised by their first markup.
    for (const std::string contents :
         {"", " <?xml?>", "ab<?xml?>", "abcd<?xml?>", "<?XML?>", "abc<?xm", "<?xm", "<html/>"}) {
        Opened f(dir.Write("a.svg", contents));
        ASSERT_GE(f.file, 0);
        EXPECT_EQ(ProbeFormat(f.file), svgf::kNotSvg) << contents;
        // A refusal must not consume anything: the whole contents are still there to read, even
        // when a near miss such as "abcd<?xml?>" had to be examined first.
        EXPECT_EQ(f.Rest(), contents);
    }
}

// Without a declaration, a document is recognised by its first markup: an
// svg start tag, after white space, comments, processing instructions and
// one DOCTYPE. It is read from its first byte, past a UTF-8 byte-order mark.
TEST(Probe, RecognisesTheSvgStartTagAsFirstMarkup) {
    const std::string doctype =
        "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" "
        "\"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">";
    // `skip` counts only the UTF-8 byte-order mark, not the white space or comments before the
    // tag, so a mark followed by a newline still gives 3. A UTF-16 mark stays part of the document
    // and gives 0. In the ENTITY case, "]>" inside a quoted value, a comment and a processing
    // instruction must not end the DOCTYPE early.
    const struct {
        std::string head;
        std::int64_t skip;
    } accepted[] = {
        {"<svg/>", 0},
        {"<svg xmlns=\"http://www.w3.org/2000/svg\">", 0},
        {" \t\r\n<svg\n>", 0},
        {"\xEF\xBB\xBF<svg>", 3},
        {"\xEF\xBB\xBF\n<!-- a comment -->\n<svg>", 3},
        {"<!-- <html> --><?pi data?>\n" + doctype + "\n<!--x--><svg/>", 0},
        {"<!DOCTYPE svg [<!ENTITY a \"]>\"><!-- ]> '--><?p ]>?>]>\n<svg>", 0},
        {"<svg:svg xmlns:svg=\"http://www.w3.org/2000/svg\"/>", 0},
        {"<?xml-stylesheet href=\"a.css\"?><svg>", 0},  // "<?xml" at byte 0
        {Utf16("<svg/>", false), 0},
        {Utf16("\n<!-- c --><svg:svg>", true), 0},
        {Utf16("<?xml version=\"1.0\" encoding=\"UTF-16\"?><svg/>", false), 0},
    };
    for (const auto& c : accepted) {
        const svgf::ProbeVerdict verdict = ProbeHead(c.head);
        EXPECT_EQ(verdict.status, svgf::kOk) << c.head;
        EXPECT_EQ(verdict.skip, c.skip) << c.head;
    }
}

// Anything else stays refused: a declaration after other bytes, other
// markup or text first, and markup that does not end within the look-ahead.
TEST(Probe, RefusesOtherFirstMarkup) {
    for (const std::string& head : {
             std::string(" <?xml version=\"1.0\"?><svg/>"),
             std::string("<!-- x --><?xml version=\"1.0\"?><svg/>"),
             std::string("\xEF\xBB\xBF <?xml?><svg/>"),
             std::string("<html><svg/></html>"),
             std::string("<!DOCTYPE html><html>"),
             std::string("<SVG/>"),
             std::string("<svgz/>"),
             std::string("<:svg/>"),
             std::string("<a:svgz/>"),
             std::string("<svg"),
             std::string("text <svg/>"),
             std::string("<!-- never closed <svg/>"),
             std::string("<?pi never closed <svg/>"),
             std::string("<!DOCTYPE svg [ <svg/>"),
             std::string("<!DOCTYPE svg><!DOCTYPE svg><svg/>"),
             std::string("\0<svg/>", 7),
             std::string("\xEF\xBB\xBF\xEF\xBB\xBF<svg/>"),
             Utf16("<html/>", false),
             Utf16("<svg/>", false).substr(1),
             Utf16(" <?xml version=\"1.0\"?><svg/>", true),
         }) {
        EXPECT_EQ(ProbeHead(head).status, svgf::kNotSvg) << head;
    }
}

// The first markup must end within the look-ahead: the probe reads no more.
TEST(Probe, ReadsADocumentWithoutDeclarationFromItsFirstByte) {
    svgf::test::TempDir dir;
    // The text around the padding takes 4 + 3 + 1 + 6 = 14 bytes. `padded` therefore ends 6 bytes
    // inside the look-ahead, and `tooLong`, with 20 more spaces, runs 14 bytes past it.
    const std::size_t fits = svgf::limits::kProbeLookAheadBytes - 20;
    const std::string padded = "<!--" + std::string(fits, ' ') + "-->\n<svg/>";
    const std::string tooLong = "<!--" + std::string(fits + 20, ' ') + "-->\n<svg/>";
    const struct {
        std::string contents;
        svgf::Status status;
        std::string rest;
    } cases[] = {
        {"<svg/>", svgf::kOk, "<svg/>"},
        {"\xEF\xBB\xBF\n<svg/>", svgf::kOk, "\n<svg/>"},
        {padded, svgf::kOk, padded},
        {tooLong, svgf::kNotSvg, tooLong},
        {Utf16("<svg/>", false), svgf::kOk, Utf16("<svg/>", false)},
    };
    for (const auto& c : cases) {
        Opened f(dir.Write("a.svg", c.contents));
        ASSERT_GE(f.file, 0);
        EXPECT_EQ(ProbeFormat(f.file), c.status) << c.contents.size();
        EXPECT_EQ(f.Rest(), c.rest) << c.contents.size();
    }
}

TEST(Probe, StartsAtTheCurrentPosition) {
    svgf::test::TempDir dir;
    Opened f(dir.Write("a.svg", "12345<?xml?>"));
    // Offsets count from the current position, not from the start of the file: seen from byte 0
    // the declaration would be at 5, which is neither 0 nor 3.
    ASSERT_EQ(ikSeek(f.file, 5, 0), 5);
    EXPECT_EQ(ProbeFormat(f.file), svgf::kOk);
    EXPECT_EQ(f.Rest(), "<?xml?>");
}

TEST(Probe, BadHandleIsAReadFailure) {
    EXPECT_EQ(ProbeFormat(-1), svgf::kReadFailed);
}

}  // namespace
