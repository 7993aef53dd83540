// The text primitives, the framing of a document and the writing of the file.
#include "writer/svg_writer.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "writer/hatch_patterns.h"
#include "writer_test_support.h"

namespace svgf {
namespace {

// Each row gives a call on a new writer and the whole text that the writer must then hold, so a
// stray quote, space or line end fails the row. The name only labels the failure message.
struct PrimitiveCase {
    const char* name;
    std::function<void(SVGWriter&)> write;
    const char* text;
};

TEST(SVGWriterPrimitives, AppendExactlyAsTabled) {
    // The two list rows capture these arrays by reference, so the arrays have to stay alive until
    // the loop below has run.
    const std::int32_t ints[] = {5, 3, 2, 3};
    const double numbers[] = {1.5, -2, 1e6};
    // In these rows the append and list calls add no quotes, while the value calls add quotes and
    // one trailing space. Numbers come in two forms: appendNumber turns 2e6 into 2e+06, whereas
    // numberList, fourNumbers and plainNumberValue spell all digits out. A colour is read with red
    // in its lowest byte: 0x00C08001 has the bytes 01, 80 and C0 from the bottom up, which gives
    // #0180C0, and the top byte is dropped.
    const PrimitiveCase cases[] = {
        {"appendInt", [](SVGWriter& w) { w.appendInt(-42); }, "-42"},
        {"appendNumber", [](SVGWriter& w) { w.appendNumber(0.1); }, "0.1"},
        {"attributeName", [](SVGWriter& w) { w.attributeName("cx"); }, "cx="},
        {"stringValue", [](SVGWriter& w) { w.stringValue("none"); }, "\"none\" "},
        {"intValue", [](SVGWriter& w) { w.intValue(12); }, "\"12\" "},
        {"numberValue", [](SVGWriter& w) { w.numberValue(2.25); }, "\"2.25\" "},
        {"colourValue", [](SVGWriter& w) { w.colourValue(0x00C08001); }, "\"#0180C0\" "},
        {"colourValue top byte", [](SVGWriter& w) { w.colourValue(0xFFFFFFFF); }, "\"#FFFFFF\" "},
        {"position", [](SVGWriter& w) { w.position(1, 2); }, "x=\"1\" y=\"2\" "},
        {"size", [](SVGWriter& w) { w.size(3, 4.5); }, "width=\"3\" height=\"4.5\" "},
        {"intList", [&](SVGWriter& w) { w.intList(ints); }, "5, 3, 2, 3"},
        {"numberList", [&](SVGWriter& w) { w.numberList(numbers); }, "1.5, -2, 1000000"},
        {"fourNumbers", [](SVGWriter& w) { w.fourNumbers(0, 0, 10, 10); }, "\"0 0 10 10\" "},
        {"fourNumbers plain", [](SVGWriter& w) { w.fourNumbers(8.7e-5, 0, 1e8, 1.5e-7); },
         "\"0.000087 0 100000000 0.00000015\" "},
        {"appendNumber exponent", [](SVGWriter& w) { w.appendNumber(2e6); }, "2e+06"},
        {"plainNumberValue", [](SVGWriter& w) { w.plainNumberValue(-1.23457e7); },
         "\"-12345700\" "},
        {"startTag open", [](SVGWriter& w) { w.startTag("g", false); }, "<g "},
        {"startTag closed", [](SVGWriter& w) { w.startTag("defs", true); }, "<defs>\r\n"},
        {"emptyTag open", [](SVGWriter& w) { w.emptyTag("rect", false); }, "<rect "},
        {"emptyTag closed", [](SVGWriter& w) { w.emptyTag("use", true); }, "<use/>\r\n"},
        {"endEmptyTag", [](SVGWriter& w) { w.endEmptyTag(); }, "/>\r\n"},
        {"comment", [](SVGWriter& w) { w.comment("note"); }, "<!-- note -->\r\n"},
        {"nesting",
         [](SVGWriter& w) {
             // Depth shows as tabs: none for svg, one for g, two for rect. An end tag first steps
             // the depth back and then writes an empty line before itself, which is why two line
             // ends stand between the rect and the closing g.
             w.startTag("svg", true);
             w.startTag("g", true);
             w.emptyTag("rect", true);
             w.endTag("g");
             w.endTag("svg");
         },
         "<svg>\r\n\t<g>\r\n\t\t<rect/>\r\n\r\n\t</g>\r\n\r\n</svg>\r\n"},
        {"character data escaped", [](SVGWriter& w) { w.characterData("a<b & c>\"d\""); },
         "a&lt;b &amp; c&gt;\"d\""},
        {"attribute value escaped", [](SVGWriter& w) { w.stringValue("Say \"<&>\""); },
         "\"Say &quot;&lt;&amp;&gt;&quot;\" "},
        // UTF-8 passes; other high bytes are the Latin-1 characters the
        // kernel draws for them; controls XML cannot hold are left out.
        {"character data UTF-8 and Latin-1",
         [](SVGWriter& w) { w.characterData("\xC3\xA9t\xE9 \xE2\x82\xAC\xF0\x9F\x98\x80\xC3"); },
         "\xC3\xA9t&#xE9; \xE2\x82\xAC\xF0\x9F\x98\x80&#xC3;"},
        {"character data surrogates and overlong forms",
         [](SVGWriter& w) { w.characterData("\xED\xA0\x80\xC0\xAF"); },
         "&#xED;&#xA0;&#x80;&#xC0;&#xAF;"},
        {"character data U+FFFF and U+FFFE, which XML forbids",
         [](SVGWriter& w) { w.characterData("a\xEF\xBF\xBF\xEF\xBF\xBE\xEF\xBF\xBD"); },
         "a&#xEF;&#xBF;&#xBF;&#xEF;&#xBF;&#xBE;\xEF\xBF\xBD"},
        {"character data controls",
         [](SVGWriter& w) {
             // The literal is split because a hex escape takes in every hex digit that follows it;
             // joined, the e would become part of the escape for 1F. Tab and line feed stay as
             // they are, the carriage return becomes a numeric reference, and the bytes 01 and 1F
             // vanish.
             w.characterData(
                 "a\tb\nc\rd\x01\x1F"
                 "e");
         },
         "a\tb\nc&#13;de"},
        {"attribute value white space", [](SVGWriter& w) { w.stringValue("a\tb\nc\rd\x7F\xA0"); },
         "\"a&#9;b&#10;c&#13;d\x7F&#xA0;\" "},
    };
    for (const PrimitiveCase& c : cases) {
        // A new writer per row keeps text and depth from leaking into the next row.
        SVGWriter writer;
        c.write(writer);
        EXPECT_EQ(writer.text(), c.text) << c.name;
    }
}

TEST(SVGWriterPrimitives, EndTagNeverTakesTheDepthBelowZero) {
    SVGWriter writer;
    // Nothing is open here, so this end tag has no level to give back.
    writer.endTag("svg");
    // The rect must come out without a tab, which shows that the unmatched end tag left a usable
    // depth for later output.
    writer.emptyTag("rect", true);
    EXPECT_EQ(writer.depth(), 0);
    EXPECT_EQ(writer.text(), "\r\n</svg>\r\n<rect/>\r\n");
}

TEST(SVGWriterFraming, RootAndDefsWithTheSixPatterns) {
    SVGWriter writer;
    // A null id, placement and view box leave their attributes out altogether, and 1.0 is written
    // as 1, so the root carries nothing but its version.
    writer.beginSvg(nullptr, 1.0, nullptr, nullptr);
    WriteHatchPatterns(writer);
    writer.endSvg();
    // The expected text is put together from the parts that the patterns share, so that just the
    // ids and line coordinates differ between them.
    const std::string head = "\t<pattern id=\"";
    const std::string tail =
        "\" patternUnits=\"userSpaceOnUse\" x=\"0\" y=\"0\" width=\"10\" height=\"10\" "
        "viewBox=\"0 0 10 10\" >\r\n";
    // Coordinates are passed as text, so the comparison doesn't depend on any number formatting in
    // the test.
    auto line = [](const char* x1, const char* y1, const char* x2, const char* y2) {
        return std::string("\t\t<line x1=\"") + x1 + "\" y1=\"" + y1 + "\" x2=\"" + x2 +
               "\" y2=\"" + y2 + "\" stroke=\"#000000\" stroke-width=\"1\" />\r\n";
    };
    // A pattern closes without the empty line that precedes the end tags of defs and svg, so this
    // piece has no leading line end.
    const std::string end = "\t</pattern>\r\n";
    const std::string expected =
        "<svg version=\"1\" >\r\n\t<defs>\r\n" +                               //
        head + "brushDiagForward" + tail + line("0", "0", "10", "10") + end +  //
        head + "brushDiagBack" + tail + line("10", "0", "0", "10") + end +     //
        head + "brushHorz" + tail + line("0", "10", "10", "10") + end +        //
        head + "brushVert" + tail + line("0", "0", "0", "10") + end +          //
        head + "brushCross" + tail + line("0", "5", "10", "5") + line("5", "0", "5", "10") +
        end +  //
        head + "brushDiagCross" + tail + line("0", "0", "10", "10") + line("10", "0", "0", "10") +
        end +  //
        "\r\n\t</defs>\r\n\r\n</svg>\r\n";
    EXPECT_EQ(writer.text(), expected);
}

TEST(SVGWriterFraming, RootWithIdPlacementAndViewBox) {
    SVGWriter writer;
    // The order is left, right, top, bottom. The width is 30 - 10 = 20 and the height 45 - 5 = 40,
    // while x and y take the left and top values 10 and 5.
    const Placement placement{10, 30, 5, 45};
    const double viewBox[] = {0, 0, 20, 40};
    writer.beginSvg("inner", 1.0, &placement, viewBox);
    EXPECT_EQ(writer.text(),
              "<svg id=\"inner\" version=\"1\" x=\"10\" y=\"5\" width=\"20\" height=\"40\" "
              "viewBox=\"0 0 20 40\" >\r\n");
    // The root stays open after beginSvg, so what follows is indented by one level until endSvg.
    EXPECT_EQ(writer.depth(), 1);
}

// The head of a document: declaration, document type, the banner of 22 lines
// of 120 characters in its frame, two empty lines.
TEST(SVGWriterFraming, OpenWritesDeclarationDoctypeAndBanner) {
    test::ScratchDir dir;
    const std::string path = dir.file("head.svg");
    SVGWriter writer;
    ASSERT_EQ(writer.open(path, {true, true, true}), kOk);
    writer.beginSvg(nullptr, 1.0, nullptr, nullptr);
    writer.endSvg();
    ASSERT_EQ(writer.close(), kOk);
    // The file is read only after close has reported success, since closing is part of writing it.
    const std::string text = test::ReadFile(path);

    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find("\r\n", at);
        // The assertion also guards the loop: without a match, end + 2 would wrap round to 1 and
        // the scan would start over without end.
        ASSERT_NE(end, std::string::npos) << "every line ends with CR LF";
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    // Two lines for the declaration and document type, 24 for the comment (its opening, 22 banner
    // lines, its closing), two empty ones, and three for the root: start tag, empty line, end tag.
    // The check is fatal because the fixed indexes below reach up to 30.
    ASSERT_EQ(lines.size(), 2u + 24u + 2u + 3u);
    EXPECT_EQ(lines[0], "<?xml version=\"1.0\" standalone=\"no\"?>");
    EXPECT_EQ(lines[1],
              "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.0//EN\" "
              "\"http://www.w3.org/TR/2001/REC-SVG-20010904/DTD/svg10.dtd\"> ");
    EXPECT_EQ(lines[2], "<!-- ");
    EXPECT_EQ(lines[3], std::string(120, '='));
    const std::vector<int> textLines = {2, 4, 6, 7, 9, 11, 13, 15, 16, 17, 19};
    for (int n = 1; n <= 20; ++n) {
        // lines[3] is the upper border, so the framed lines run from lines[4] to lines[23], just
        // before the lower border at lines[24].
        const std::string& line = lines[3 + n];
        // This has to be fatal: substr throws when its start lies past the end of a shorter line.
        ASSERT_EQ(line.size(), 120u) << n;
        EXPECT_EQ(line.substr(0, 3), "== ") << n;
        EXPECT_EQ(line.substr(117), " ==") << n;
        // Between the two three-character edges lie 120 - 6 = 114 characters.
        const bool blank = line.substr(3, 114) == std::string(114, ' ');
        const bool carries = std::find(textLines.begin(), textLines.end(), n) != textLines.end();
        // The comparison works both ways: a listed line must hold text and an unlisted one must be
        // empty.
        EXPECT_EQ(blank, !carries) << n;
        if (carries) {
            EXPECT_NE(line[3], ' ') << "text is left-aligned on line " << n;
        }
    }
    EXPECT_NE(lines[3 + 4].find("svgfilter"), std::string::npos) << lines[3 + 4];
    EXPECT_EQ(lines[24], std::string(120, '='));
    EXPECT_EQ(lines[25], " -->");
    EXPECT_EQ(lines[26], "");
    EXPECT_EQ(lines[27], "");
    EXPECT_EQ(lines[28], "<svg version=\"1\" >");
    EXPECT_EQ(lines[29], "");
    EXPECT_EQ(lines[30], "</svg>");
    EXPECT_TRUE(test::XmlLintAccepts(path));
}

TEST(SVGWriterFraming, WithoutBannerOrIndentation) {
    test::ScratchDir dir;
    const std::string path = dir.file("plain.svg");
    SVGWriter writer;
    ASSERT_EQ(writer.open(path, {false, false, false}), kOk);
    writer.beginSvg(nullptr, 1.0, nullptr, nullptr);
    writer.emptyTag("rect", true);
    writer.endSvg();
    ASSERT_EQ(writer.close(), kOk);
    const std::string text = test::ReadFile(path);
    // Comparing from the root onwards leaves the declaration out. Without indentation the tabs go,
    // but the empty line before the end tag stays.
    EXPECT_EQ(text.substr(text.find("<svg")), "<svg version=\"1\" >\r\n<rect/>\r\n\r\n</svg>\r\n");
    EXPECT_EQ(text.find("<!--"), std::string::npos);
}

TEST(SVGWriterFile, OpenFailsWithMinus14WhereNothingCanBeWritten) {
    test::ScratchDir dir;
    SVGWriter writer;
    // The parent directories don't exist, and open reports that instead of creating them.
    EXPECT_EQ(writer.open(dir.file("missing/dir/out.svg"), {true, true, true}), kOpenFailed);
    EXPECT_EQ(writer.close(), kOk) << "closing a writer that never opened does nothing";
}

// A short document written over a longer file leaves nothing of the old one.
TEST(SVGWriterFile, ReplacesALongerFileWhole) {
    test::ScratchDir dir;
    const std::string path = dir.file("again.svg");
    {
        // The inner block closes this stream, so its bytes are on disk before the writer opens the
        // same path.
        std::ofstream old(path, std::ios::binary);
        old << std::string(100000, 'x');
    }
    SVGWriter writer;
    ASSERT_EQ(writer.open(path, {false, true, true}), kOk);
    writer.beginSvg(nullptr, 1.0, nullptr, nullptr);
    writer.endSvg();
    ASSERT_EQ(writer.close(), kOk);
    // The comparison also shows that text() still holds the complete document, head included,
    // after close.
    EXPECT_EQ(test::ReadFile(path), writer.text());
    EXPECT_TRUE(test::XmlLintAccepts(path));
}

// A document that cannot be written whole leaves no cut-off file behind.
TEST(SVGWriterFile, AFailedWriteLeavesNoFile) {
    test::ScratchDir dir;
    const std::string path = dir.file("cut.svg");
    SVGWriter writer;
    ASSERT_EQ(writer.open(path, {true, true, true}), kOk);  // the banner alone is 2.6 KB
    writer.beginSvg(nullptr, 1.0, nullptr, nullptr);
    writer.endSvg();
    // Files of this process may not grow past 1 KB while the writer closes.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Writing past the limit raises SIGXFSZ, which ends the process by default. Once it is
    // ignored, the write fails with an error that the writer can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit goes down. The hard limit keeps its value, so the process may raise the
    // soft one again without privileges.
    small.rlim_cur = 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked after the limit is lifted, so a failure message written to a
    // file isn't itself cut off.
    const Status status = writer.close();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    // The handler comes back after the limit, so no write meets the small limit with the default
    // action in place.
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(status, kOpenFailed);
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace svgf
