// Whole saves of drawings built through the vector kernel: one golden line per
// emitter, the scale rule, objects left out, group placements, output paths.
#include "writer/save_driver.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cerrno>
#include <csignal>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "drawing_builder.h"
#include "writer_test_support.h"

namespace svgf {
namespace {

using test::Brush;
using test::Drawing;
using test::Pen;
using test::Pt;
using test::Record;

// Saves drawings built through the vector kernel to scratch files and checks the SVG text, mostly
// byte for byte. A test fills kernel records, adds them to a Drawing and hands it to body(), which
// calls save() and cuts out what lies between these two markers, so an expected string holds just
// the objects' elements. The extents set on the drawing fix scale and shift for the whole
// document, so most tests use standardExtents(), where the expected numbers are the record's own
// with y negated. The tests at the end call SaveDrawing directly and look at statuses, paths and
// files.
constexpr std::string_view kDefsEnd = "\t</defs>\r\n";
// The leading line break is the empty line in front of the closing tag, not the end of the last
// element. For an empty drawing this marker follows kDefsEnd at once, and the body is the empty
// string.
constexpr std::string_view kDocumentEnd = "\r\n</svg>\r\n";

// googletest builds a new fixture for each test, so the directory and the counter are not shared
// between tests.
class SaveDrawingTest : public ::testing::Test {
  protected:
    // Saves the drawing, checks that the result is well-formed XML, and
    // returns the document.
    std::string save(Drawing& drawing, Status expected = kOk) {
        // Each save within a test gets a file name of its own, out1.svg, then out2.svg. A second
        // save can't be confused with what the first one left.
        const std::string path = dir_.file("out" + std::to_string(++saves_) + ".svg");
        // EXPECT rather than ASSERT: a wrong status is reported and the document is still checked
        // and returned. A save that is expected to fail must leave well-formed XML too.
        EXPECT_EQ(SaveDrawing(drawing.handle(), path.c_str(), 0), expected);
        EXPECT_TRUE(test::XmlLintAccepts(path)) << path;
        return test::ReadFile(path);
    }

    // The objects' elements: what lies between the defs section and the end.
    std::string body(Drawing& drawing, Status expected = kOk) {
        const std::string text = save(drawing, expected);
        // The start is searched from the front and the end from the back, so the slice is the
        // widest one between the markers.
        const std::size_t start = text.find(kDefsEnd);
        const std::size_t end = text.rfind(kDocumentEnd);
        // Both markers must be there and the end marker must be the very last text; anything
        // written after the root's closing tag counts as a failure.
        if (start == std::string::npos || end == std::string::npos ||
            end + kDocumentEnd.size() != text.size()) {
            // ASSERT macros need a function returning void, so the failure is recorded by hand and
            // an empty body returned.
            ADD_FAILURE() << "unframed document:\n" << text;
            return {};
        }
        // The start marker is skipped and its length also taken off the count, because the count
        // runs from the marker's end, not from its beginning.
        return text.substr(start + kDefsEnd.size(), end - start - kDefsEnd.size());
    }

    // A drawing 200 by 100 units from (0, -100) to (200, 0): scale 1, y negated.
    static void standardExtents(Drawing& drawing) {
        // A failing ASSERT leaves only this helper; the calling test carries on and has the
        // failure on record.
        ASSERT_EQ(drawing.setExtents(0, -100, 200, 0), kOk);
    }

    // Holds the files that save() writes; it lives as long as the fixture.
    test::ScratchDir dir_;
    int saves_ = 0;
};

TEST_F(SaveDrawingTest, EmptyDrawingIsFramedWithTheSixPatterns) {
    Drawing drawing;
    const std::string text = save(drawing);
    // rfind with position 0 can match only at the very start, so this is a prefix test that
    // doesn't scan the document.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" standalone=\"no\"?>\r\n<!DOCTYPE svg PUBLIC ", 0),
              0u);
    // The root names the SVG and XLink namespaces (without them browsers show
    // the document as plain XML); an empty drawing has no size to give.
    EXPECT_NE(
        text.find(" -->\r\n\r\n\r\n<svg version=\"1\" xmlns=\"http://www.w3.org/2000/svg\" "
                  "xmlns:xlink=\"http://www.w3.org/1999/xlink\" >\r\n\t<defs>\r\n\t<pattern id="),
        std::string::npos)
        << "banner, two empty lines, root, defs";
    std::size_t patterns = 0;
    // The step past each match is needed, or find would return the same position for ever.
    for (std::size_t at = 0; (at = text.find("<pattern id=", at)) != std::string::npos; ++at) {
        ++patterns;
    }
    EXPECT_EQ(patterns, 6u);
    // Pins the end of the last pattern, the end of the defs and the empty line before the closing
    // tag, with no element in between.
    const std::string tail = "\t</pattern>\r\n\r\n\t</defs>\r\n\r\n</svg>\r\n";
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

// The root gives the mapped extents as the document's size and viewBox, so
// the saved file keeps its size where it is opened.
TEST_F(SaveDrawingTest, RootCarriesTheDrawingsSizeAndViewBox) {
    // Extents in kernel units and the size attributes the root must carry for them.
    struct Case {
        double x0, y0, x1, y1;
        const char* size;
    };
    // Sides up to 870 keep their size and are not enlarged, as the last row shows. For the fourth
    // row the scale is 870 / 2000 = 0.435, so the height is 1000 * 0.435 = 435. In the second row
    // the viewBox starts at 10, because positive x is left where it is; in the third row x from
    // -50 is moved to 0.
    const Case cases[] = {
        {0, -100, 200, 0, R"(width="200" height="100" viewBox="0 0 200 100")"},
        // x is shifted only when the drawing reaches into negative x.
        {10, -100, 210, 0, R"(width="200" height="100" viewBox="10 0 200 100")"},
        {-50, -130, 150, -30, R"(width="200" height="100" viewBox="0 0 200 100")"},
        // Scaled so that the larger side is 870.
        {0, -1000, 2000, 0, R"(width="870" height="435" viewBox="0 0 870 435")"},
        // Plain decimals, never an exponent.
        {0, -0.00001, 0.00002, 0,
         R"(width="0.00002" height="0.00001" viewBox="0 0 0.00002 0.00001")"},
    };
    for (const Case& c : cases) {
        Drawing drawing;
        ASSERT_EQ(drawing.setExtents(c.x0, c.y0, c.x1, c.y1), kOk);
        const std::string text = save(drawing);
        // The string runs from the tag's start to its closing bracket, so an extra attribute or
        // another order of attributes fails the test too.
        const std::string root = std::string(
                                     "<svg version=\"1\" xmlns=\"http://www.w3.org/2000/svg\" "
                                     "xmlns:xlink=\"http://www.w3.org/1999/xlink\" ") +
                                 c.size + " >\r\n";
        // On failure just the first 4000 characters are shown, which is where the root stands.
        EXPECT_NE(text.find(root), std::string::npos) << c.size << "\n" << text.substr(0, 4000);
    }
}

// One object per row: what the kernel holds, and the line that is written.
TEST_F(SaveDrawingTest, OneLinePerEmitter) {
    // All objects go into one drawing and are compared as one string, so the order in which they
    // were added is tested along with each line.
    Drawing drawing;
    standardExtents(drawing);

    // A point has no element of its own in SVG; it is written as a circle of radius 0 with a
    // stroke and no fill attribute.
    auto point = Record<PointObject>(kObjPoint);
    point.point = Pt(5, -6);
    point.pen = Pen();
    ASSERT_EQ(drawing.add(point), kOk);

    auto line = Record<LineObject>(kObjLine);
    line.from = Pt(10, -20);
    line.to = Pt(30.5, -40.25);
    // Colours hold red in the lowest byte, so 0x0000FF is written as #FF0000. Palindromes such as
    // 0x808080 can't show a swapped order.
    line.pen = Pen(kPenDash, 2, 0x0000FF);
    ASSERT_EQ(drawing.add(line), kOk);

    // The corners are put in order before writing: x is the smaller of 50 and 10, y the smaller of
    // 60 and 20, and width and height are the positive differences, 40 each.
    auto rect = Record<RectangleObject>(kObjRectangle);  // right to left, bottom to top
    rect.corner1 = Pt(50, -60);
    rect.corner2 = Pt(10, -20);
    rect.pen = Pen(kPenNone);
    // A hatched brush is written as a reference to one of the patterns in the defs; its own green
    // appears nowhere in the line.
    rect.brush = Brush(kBrushHatched, 0x00FF00, kHatchCross);
    ASSERT_EQ(drawing.add(rect), kOk);

    // The same three points serve the polylines and both polygons. Negating y turns 10, -10 into
    // 10, 10.
    VkPoint three[] = {Pt(0, 0), Pt(10, -10), Pt(20, 0)};
    auto polyline = Record<PolylineObject>(kObjPolyline);
    polyline.points = three;
    polyline.count = 3;
    polyline.pen = Pen(kPenDot, 1, 0x808080);
    ASSERT_EQ(drawing.add(polyline), kOk);

    // The kernel accepts this record, so leaving it out is the work of the save: the expected text
    // goes straight from the dotted polyline to the first polygon.
    auto lonely = Record<PolylineObject>(kObjPolyline);  // one point: left out
    lonely.points = three;
    lonely.count = 1;
    lonely.pen = Pen();
    ASSERT_EQ(drawing.add(lonely), kOk);

    auto evenOdd = Record<PolygonObject>(kObjPolygon);
    evenOdd.points = three;
    evenOdd.count = 3;
    evenOdd.pen = Pen(kPenDashDot);
    evenOdd.brush = Brush(kBrushSolid, 0x00FF00);
    // Mode 1 gives the evenodd rule.
    evenOdd.fillMode = 1;
    ASSERT_EQ(drawing.add(evenOdd), kOk);

    // The copy keeps points and count. With mode 2 and an empty brush the line has fill none and
    // no fill-rule attribute.
    auto nonZero = evenOdd;
    nonZero.fillMode = 2;
    nonZero.pen = Pen(kPenDashDotDot);
    nonZero.brush = Brush(kBrushNone);
    ASSERT_EQ(drawing.add(nonZero), kOk);

    auto ellipse = Record<EllipseObject>(kObjEllipse);
    ellipse.centre = Pt(100, -50);
    ellipse.rx = 40;
    ellipse.ry = 20.5;
    // All three bytes differ, which shows the swap in full: 0x123456 becomes #563412, and the fill
    // 0xABCDEF becomes #EFCDAB.
    ellipse.pen = Pen(kPenSolid, 3, 0x123456);
    ellipse.brush = Brush(kBrushSolid, 0xABCDEF);
    ASSERT_EQ(drawing.add(ellipse), kOk);

    auto circle = Record<CircleObject>(kObjCircle);
    circle.centre = Pt(150, -25);
    circle.radius = 12.5;
    circle.pen = Pen();
    circle.brush = Brush(kBrushHatched, 0, kHatchDiagonalCross);
    ASSERT_EQ(drawing.add(circle), kOk);

    // One start point and then three points a curve: 1 + 2 * 3 = 7 are used, and the eighth, 70,
    // 0, must not appear in the path.
    VkPoint bezier[] = {Pt(0, 0),   Pt(10, -10), Pt(20, -10), Pt(30, 0),
                        Pt(40, 10), Pt(50, 10),  Pt(60, 0),   Pt(70, 0)};
    auto polyBezier = Record<PolylineObject>(kObjPolyBezier);
    polyBezier.points = bezier;
    polyBezier.count = 8;  // two whole curves and one point short of a third
    polyBezier.pen = Pen();
    ASSERT_EQ(drawing.add(polyBezier), kOk);

    VkPoint square[] = {Pt(0, 0), Pt(10, 0), Pt(10, -10), Pt(0, -10)};
    // One kind for each point, in the same order. The last entry joins two bits: the point is
    // drawn as a line first, then the figure is closed, which gives "L0,10 Z".
    std::uint8_t squareKinds[] = {kKindMove, kKindLine, kKindLine, kKindLine | kKindClose};
    auto path = Record<PathObject>(kObjPath);
    path.points = square;
    path.kinds = squareKinds;
    path.count = 4;
    path.pen = Pen();
    path.brush = Brush(kBrushSolid, 0xFF0000);
    ASSERT_EQ(drawing.add(path), kOk);

    // The first figure is a whole curve, one start point and three more, closed on its last point.
    // The second has its start and a single curve point, so only "M20,0" is left of it.
    VkPoint curve[] = {Pt(0, 0), Pt(0, -10), Pt(10, -10), Pt(10, 0), Pt(20, 0), Pt(30, 0)};
    std::uint8_t curveKinds[] = {kKindMove, kKindBezier, kKindBezier, kKindBezier | kKindClose,
                                 kKindMove, kKindBezier};
    auto closedCurve = Record<PathObject>(kObjPath);
    // A path carries the evenodd rule as a flag in its header, where the polygon above has a
    // fillMode field.
    closedCurve.header.flags |= kFlagEvenOdd;
    closedCurve.points = curve;
    closedCurve.kinds = curveKinds;
    closedCurve.count = 6;  // the last curve lacks two points
    closedCurve.pen = Pen(kPenNone);
    closedCurve.brush = Brush();
    ASSERT_EQ(drawing.add(closedCurve), kOk);

    // Fill attributes come before stroke attributes in each line. The spaces inside the path data
    // are part of the comparison: one follows a curve, none follows a Z.
    const std::string expected =
        "\t<circle cx=\"5\" cy=\"6\" r=\"0\" stroke=\"#000000\" stroke-width=\"1\" />\r\n"
        "\t<line x1=\"10\" y1=\"20\" x2=\"30.5\" y2=\"40.25\" stroke=\"#FF0000\" "
        "stroke-width=\"2\" stroke-dasharray=\"5, 5\" />\r\n"
        "\t<rect x=\"10\" y=\"20\" width=\"40\" height=\"40\" fill=\"url(#brushCross)\" "
        "stroke=\"none\" />\r\n"
        "\t<polyline points=\"0, 0, 10, 10, 20, 0\" fill=\"none\" stroke=\"#808080\" "
        "stroke-width=\"1\" stroke-dasharray=\"2, 2\" />\r\n"
        "\t<polygon points=\"0, 0, 10, 10, 20, 0\" fill=\"#00FF00\" fill-rule=\"evenodd\" "
        "stroke=\"#000000\" stroke-width=\"1\" stroke-dasharray=\"5, 3, 2, 3\" />\r\n"
        "\t<polygon points=\"0, 0, 10, 10, 20, 0\" fill=\"none\" stroke=\"#000000\" "
        "stroke-width=\"1\" stroke-dasharray=\"5, 3, 2, 3, 2, 3\" />\r\n"
        "\t<ellipse cx=\"100\" cy=\"50\" rx=\"40\" ry=\"20.5\" fill=\"#EFCDAB\" "
        "stroke=\"#563412\" stroke-width=\"3\" />\r\n"
        "\t<circle cx=\"150\" cy=\"25\" r=\"12.5\" fill=\"url(#brushDiagCross)\" "
        "stroke=\"#000000\" stroke-width=\"1\" />\r\n"
        "\t<path d=\"M0,0 C10,10 20,10 30,0 C40,-10 50,-10 60,0 \" fill=\"none\" "
        "stroke=\"#000000\" stroke-width=\"1\" />\r\n"
        "\t<path d=\"M0,0 L10,0 L10,10 L0,10 Z\" fill=\"#0000FF\" stroke=\"#000000\" "
        "stroke-width=\"1\" />\r\n"
        "\t<path d=\"M0,0 C0,10 10,10 10,0 ZM20,0 \" fill=\"#FFFFFF\" fill-rule=\"evenodd\" "
        "stroke=\"none\" />\r\n";
    EXPECT_EQ(body(drawing), expected);
}

TEST_F(SaveDrawingTest, TextWithFontAnchorAndEscapedCharacters) {
    Drawing drawing;
    standardExtents(drawing);
    auto text = Record<TextObject>(kObjText);
    text.anchor = Pt(10, -20);
    char hello[] = "Hello";
    text.text = hello;
    // The low bits of the flags choose the anchor: 6 is middle, and below 5 is end and 4 is start.
    text.textFlags = 6;  // middle
    text.fontSize = 12;
    text.pen = Pen(kPenNone);
    text.brush = Brush(kBrushSolid, 0x0000FF);
    text.fontSize2 = sizeof(LOGFONT);
    text.font.lfWeight = 700;
    text.font.lfItalic = 1;
    // The name must fit the fixed-size field of the font together with its terminator, since
    // strcpy doesn't check.
    std::strcpy(text.font.lfFaceName, "Arial");
    ASSERT_EQ(drawing.add(text), kOk);

    // A copy of the first text, so each setting that must not show up again, such as weight and
    // italic, has to be cleared. A weight of 0 writes no font-weight attribute.
    auto escaped = text;
    // Element text and attribute values are escaped differently: here the double quotes stay as
    // they are, while in the face name below they become &quot;.
    char special[] = "a < b && c > \"d\"";
    escaped.text = special;
    escaped.textFlags = 5;  // end
    escaped.font.lfWeight = 0;
    escaped.font.lfItalic = 0;
    escaped.font.lfUnderline = 1;
    // The escapement counts tenths of a degree counter-clockwise, so 900 is 90 degrees. SVG turns
    // clockwise for positive angles, hence rotate(-90), about the text's anchor 10 20.
    escaped.font.lfEscapement = 900;
    std::strcpy(escaped.font.lfFaceName, "Q\"&<Co>");
    ASSERT_EQ(drawing.add(escaped), kOk);

    auto latin1 = text;  // not UTF-8: the kernel draws the bytes as Latin-1
    // A lone E9 byte is no valid UTF-8 sequence. It is written as the character reference &#xE9;,
    // which reads the same in whatever encoding the document is opened.
    char cafe[] = "caf\xE9";
    latin1.text = cafe;
    // The literal is split because a hex escape takes all hex digits that follow: in one piece, a,
    // d and e would be read as part of the escape.
    std::strcpy(latin1.font.lfFaceName,
                "Fa\xE7"
                "ade");
    latin1.font.lfWeight = 0;
    latin1.font.lfItalic = 0;
    latin1.textFlags = 4;
    ASSERT_EQ(drawing.add(latin1), kOk);

    EXPECT_EQ(body(drawing),
              "\t<text x=\"10\" y=\"20\" font-family=\"Arial\" font-size=\"12\" "
              "font-style=\"italic\" font-weight=\"700\" fill=\"#FF0000\" stroke=\"none\" "
              "text-anchor=\"middle\" >\r\n"
              "Hello\r\n"
              "\t</text>\r\n"
              "\t<text x=\"10\" y=\"20\" font-family=\"Q&quot;&amp;&lt;Co&gt;\" "
              "font-size=\"12\" transform=\"rotate(-90 10 20)\" text-decoration=\"underline\" "
              "fill=\"#FF0000\" stroke=\"none\" text-anchor=\"end\" >\r\n"
              "a &lt; b &amp;&amp; c &gt; \"d\"\r\n"
              "\t</text>\r\n"
              "\t<text x=\"10\" y=\"20\" font-family=\"Fa&#xE7;ade\" font-size=\"12\" "
              "fill=\"#FF0000\" stroke=\"none\" text-anchor=\"start\" >\r\n"
              "caf&#xE9;\r\n"
              "\t</text>\r\n");
}

// Elliptic curves and splines are written from the kernel's outline points.
// Text laid out glyph by glyph comes as one object a character. Consecutive
// glyphs of one style are written as one text with a tspan of x, y and
// rotate lists (each glyph was an element of its own, 170 bytes a
// character); a glyph alone, white space, a longer text or another style
// stays an element of its own, as before.
TEST_F(SaveDrawingTest, GlyphsOfOneStyleShareOneText) {
    Drawing drawing;
    standardExtents(drawing);
    auto glyph = Record<TextObject>(kObjText);
    glyph.textFlags = 4;
    glyph.fontSize = 10;
    glyph.pen = Pen(kPenNone);
    glyph.brush = Brush(kBrushSolid, 0x0000FF);
    glyph.fontSize2 = sizeof(LOGFONT);
    std::strcpy(glyph.font.lfFaceName, "Serif");
    // The second string is one character of two bytes in UTF-8, so runs have to count characters
    // and not bytes. The ampersand shows that text inside a run is escaped too.
    char a[] = "a", b[] = "\xC3\xA9", c[] = "&", space[] = " ", word[] = "word", d[] = "d";
    // The lambda refers to the prototype glyph and copies it at each call, so a change to the
    // prototype affects the calls after it. It takes y downwards as in the SVG and negates it for
    // the kernel.
    const auto add = [&](char* text, double x, double y, std::int32_t escapement) {
        auto g = glyph;
        g.text = text;
        g.anchor = Pt(x, -y);
        g.font.lfEscapement = escapement;
        ASSERT_EQ(drawing.add(g), kOk);
    };
    add(a, 10, 20, 0);
    // 3500 tenths are 350 degrees counter-clockwise, the same as 10 clockwise. A different angle
    // does not end the run; it becomes an entry in the rotate list.
    add(b, 16.5, 20, 3500);  // turned 10 degrees clockwise
    add(c, 23, 21, 0);
    // Ends the run of three.
    add(space, 30, 20, 0);  // white space: never part of a run
    add(word, 40, 20, 0);
    add(d, 80, 20, 0);  // alone
    // Style and position both go on from the glyph before, but the new fill keeps that glyph from
    // joining this run.
    glyph.brush = Brush(kBrushSolid, 0x00FF00);
    add(a, 90, 20, 0);  // another colour: a run of its own
    add(b, 96, 20, 0);

    // The first run has a rotate list with an entry for each glyph because one of them is turned.
    // In the last run none is, and the attribute is missing altogether.
    EXPECT_EQ(body(drawing),
              "\t<text x=\"10\" y=\"20\" font-family=\"Serif\" font-size=\"10\" "
              "fill=\"#FF0000\" stroke=\"none\" text-anchor=\"start\" >\r\n"
              "<tspan x=\"10 16.5 23\" y=\"20 20 21\" rotate=\"0 10 0\" >a\xC3\xA9&amp;</tspan>\r\n"
              "\t</text>\r\n"
              "\t<text x=\"30\" y=\"20\" font-family=\"Serif\" font-size=\"10\" "
              "fill=\"#FF0000\" stroke=\"none\" text-anchor=\"start\" >\r\n"
              " \r\n"
              "\t</text>\r\n"
              "\t<text x=\"40\" y=\"20\" font-family=\"Serif\" font-size=\"10\" "
              "fill=\"#FF0000\" stroke=\"none\" text-anchor=\"start\" >\r\n"
              "word\r\n"
              "\t</text>\r\n"
              "\t<text x=\"80\" y=\"20\" font-family=\"Serif\" font-size=\"10\" "
              "fill=\"#FF0000\" stroke=\"none\" text-anchor=\"start\" >\r\n"
              "d\r\n"
              "\t</text>\r\n"
              "\t<text x=\"90\" y=\"20\" font-family=\"Serif\" font-size=\"10\" "
              "fill=\"#00FF00\" stroke=\"none\" text-anchor=\"start\" >\r\n"
              "<tspan x=\"90 96\" y=\"20 20\" >a\xC3\xA9</tspan>\r\n"
              "\t</text>\r\n");
}

TEST_F(SaveDrawingTest, CurvesAndSplinesBecomePaths) {
    Drawing drawing;
    standardExtents(drawing);
    // The four types share one record layout and the same quarter of an ellipse, so differences in
    // the output come from the type alone.
    for (std::int32_t type : {kObjArc, kObjArcClockwise, kObjChord, kObjPie}) {
        auto arc = Record<EllipticCurveObject>(type);
        arc.centre = Pt(100, -50);
        arc.rx = 30;
        arc.ry = 20;
        arc.startAngle = 0;
        arc.endAngle = 90;
        arc.pen = Pen();
        // The arcs get this brush too, yet must come out unfilled; only chord and pie show it, as
        // #FFFF00.
        arc.brush = Brush(kBrushSolid, 0x00FFFF);
        ASSERT_EQ(drawing.add(arc), kOk) << type;
    }
    VkPoint control[] = {Pt(0, 0), Pt(50, -50), Pt(100, 0), Pt(150, -50), Pt(200, 0)};
    for (std::int32_t type : {kObjSpline, kObjClosedSpline}) {
        auto spline = Record<PolylineObject>(type);
        spline.points = control;
        spline.count = 5;
        spline.pen = Pen(kPenSolid, 1, 0xFF);
        ASSERT_EQ(drawing.add(spline), kOk) << type;
    }
    const std::string text = body(drawing);
    std::vector<std::string> lines;
    // Cuts the body at its line breaks. Each element ends with one, so the loop stops exactly at
    // the end of the text and no empty last line is added.
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find("\r\n", at);
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    ASSERT_EQ(lines.size(), 6u) << text;
    // In the order the objects were added: arc, clockwise arc, chord, pie, spline, closed spline.
    const char* fills[] = {"fill=\"none\"",    "fill=\"none\"", "fill=\"#FFFF00\"",
                           "fill=\"#FFFF00\"", "fill=\"none\"", "fill=\"none\""};
    // Only the form is tested: a path that starts with a move, contains a curve and has the right
    // fill. The coordinates are not compared.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].rfind("\t<path d=\"M", 0), 0u) << lines[i];
        EXPECT_NE(lines[i].find(" C"), std::string::npos) << lines[i];
        EXPECT_NE(lines[i].find(fills[i]), std::string::npos) << lines[i];
    }
    // Index 2 is the chord and index 0 the plain arc.
    EXPECT_NE(lines[2].find("Z"), std::string::npos) << "a chord is closed: " << lines[2];
    EXPECT_EQ(lines[0].find("Z"), std::string::npos) << "an arc is open: " << lines[0];
}

// Hidden objects, clip outlines and frames, group placements, markers and (for
// now) raster images leave nothing in the document.
TEST_F(SaveDrawingTest, ObjectsThatAreNotDrawnAreLeftOut) {
    Drawing drawing;
    standardExtents(drawing);
    auto shown = Record<LineObject>(kObjLine);
    shown.from = Pt(0, 0);
    shown.to = Pt(1, -1);
    shown.pen = Pen();
    // The hidden and the clip line differ from the visible one in a single flag, so the flag alone
    // must keep them out.
    auto hidden = shown;
    hidden.header.flags |= kFlagHidden;
    auto clip = shown;
    clip.header.flags |= kFlagClip;
    ASSERT_EQ(drawing.add(hidden), kOk);
    ASSERT_EQ(drawing.add(clip), kOk);
    ASSERT_EQ(drawing.add(shown), kOk);
    auto marker = Record<MarkerObject>(kObjMarker);
    ASSERT_EQ(drawing.add(marker), kOk);
    auto clipEnd = Record<PathObject>(kObjPath);  // an empty path marks a clip's end
    clipEnd.header.flags |= kFlagClip;
    clipEnd.pen = Pen();
    clipEnd.brush = Brush();
    ASSERT_EQ(drawing.add(clipEnd), kOk);
    // Same record with the clip flag cleared: a path without points writes nothing, whatever its
    // flags.
    auto emptyPath = clipEnd;
    emptyPath.header.flags = 0;
    ASSERT_EQ(drawing.add(emptyPath), kOk);
    // Six objects were accepted by the kernel, and one line remains.
    EXPECT_EQ(body(drawing),
              "\t<line x1=\"0\" y1=\"0\" x2=\"1\" y2=\"1\" stroke=\"#000000\" "
              "stroke-width=\"1\" />\r\n");
}

// The members of a placed group are written inside a `g` whose transform
// puts them where the kernel draws them: one `g` per step, translate, rotate,
// scale, outermost first; unplaced groups need none.
TEST_F(SaveDrawingTest, PlacedGroupsKeepTheirPlacement) {
    Drawing drawing;
    standardExtents(drawing);
    auto rect = Record<RectangleObject>(kObjRectangle);
    rect.corner1 = Pt(0, 0);
    rect.corner2 = Pt(10, -10);
    rect.pen = Pen();
    rect.brush = Brush();

    // Passing a group's id to add() makes the object a member of that group.
    const KernelId moved = drawing.addGroup();
    ASSERT_EQ(drawing.add(rect, &moved), kOk);
    ASSERT_EQ(drawing.add(rect, &moved), kOk);
    auto placement = Record<GroupPlacementObject>(kObjGroupPlacement);
    // The neutral scale is 1 on each axis, not 0; the placements copied from this record start
    // from it.
    placement.scale = VkPoint{1, 1, 1, {}};
    placement.translation = Pt(10, -20);  // SVG translate(10, 20)
    placement.group = moved;
    placement.field68 += 8;
    // The placement is added after the members, yet its g has to open in front of them, so the
    // save must know a group's placement before it writes the first member.
    ASSERT_EQ(drawing.add(placement), kOk);

    const KernelId still = drawing.addGroup();
    ASSERT_EQ(drawing.add(rect, &still), kOk);
    // Two placements for one group: the first would move it by 5, 5, the second is neutral. Since
    // the last one counts, the member is written without a g.
    auto replaced = placement;  // the kernel draws with a group's last placement
    replaced.translation = Pt(5, -5);
    replaced.group = still;
    ASSERT_EQ(drawing.add(replaced), kOk);
    auto identity = placement;
    identity.translation = Pt(0, 0);
    identity.group = still;
    ASSERT_EQ(drawing.add(identity), kOk);

    const KernelId turned = drawing.addGroup();
    ASSERT_EQ(drawing.add(rect, &turned), kOk);
    // Two steps at once: the rotation becomes the outer g and the scale the inner one. The zero
    // translation writes no step.
    auto rotation = placement;
    rotation.translation = Pt(0, 0);
    rotation.scale = VkPoint{2, 3, 1, {}};
    // The kernel's angle is counter-clockwise with y upwards, so its sign changes in the SVG.
    rotation.rotation = VkPoint{0, 0, -90, {}};  // SVG rotate(90)
    rotation.group = turned;
    ASSERT_EQ(drawing.add(rotation), kOk);

    // A scale alone gives one g; the rotation copied from the first placement is zero.
    const KernelId scaled = drawing.addGroup();
    ASSERT_EQ(drawing.add(rect, &scaled), kOk);
    auto scaling = placement;
    scaling.translation = Pt(0, 0);
    scaling.scale = VkPoint{2, 3, 1, {}};
    scaling.group = scaled;
    ASSERT_EQ(drawing.add(scaling), kOk);

    const KernelId rotated = drawing.addGroup();
    ASSERT_EQ(drawing.add(rect, &rotated), kOk);
    auto rotating = placement;
    rotating.translation = Pt(0, 0);
    rotating.rotation = VkPoint{0, 0, -30, {}};  // SVG rotate(30)
    rotating.group = rotated;
    ASSERT_EQ(drawing.add(rotating), kOk);

    // Belongs to no group and is written after all groups at the outermost level.
    ASSERT_EQ(drawing.add(rect), kOk);

    // The same rectangle is used everywhere, so its coordinates must stay unchanged inside a
    // placed group: the placement is in the transform only and not applied twice.
    const std::string member =
        "<rect x=\"0\" y=\"0\" width=\"10\" height=\"10\" fill=\"#FFFFFF\" stroke=\"#000000\" "
        "stroke-width=\"1\" />\r\n";
    // clang-format off
    const std::string g = "\r\n\t</g>\r\n";
    // Each open g adds one tab in front of its members, and each closing tag has an empty line
    // before it. For the rotated and scaled group the inner g closes first, then the outer.
    EXPECT_EQ(body(drawing), "\t<g transform=\"translate(10 20)\" >\r\n"
                             "\t\t" + member + "\t\t" + member + g +
                             "\t" + member +
                             "\t<g transform=\"rotate(90)\" >\r\n"
                             "\t\t<g transform=\"scale(2 3)\" >\r\n"
                             "\t\t\t" + member + "\r\n\t\t</g>\r\n" + g +
                             "\t<g transform=\"scale(2 3)\" >\r\n"
                             "\t\t" + member + g +
                             "\t<g transform=\"rotate(30)\" >\r\n"
                             "\t\t" + member + g +
                             "\t" + member);
    // clang-format on
}

TEST_F(SaveDrawingTest, ScaleRuleAndCoordinateMapping) {
    struct ScaleCase {
        double x0, y0, x1, y1;
        const char* rect;  // the rectangle over the whole extents
    };
    // The larger side decides the scale: 870 / 2000 = 0.435 in the first row, 870 / 1740 = 0.5 in
    // the third, where the height is the larger one. 500 by 300 stays as it is. In the last row
    // both sides are 0, and the scale must still give finite numbers.
    const ScaleCase cases[] = {
        {0, -1000, 2000, 0, "x=\"0\" y=\"0\" width=\"870\" height=\"435\""},
        {0, -300, 500, 0, "x=\"0\" y=\"0\" width=\"500\" height=\"300\""},
        {0, -1740, 870, 0, "x=\"0\" y=\"0\" width=\"435\" height=\"870\""},
        // Negative x shifts the drawing right; positive y extents still put the
        // top at 0.
        {-100, 50, 100, 150, "x=\"0\" y=\"0\" width=\"200\" height=\"100\""},
        {10, 10, 10, 10, "x=\"10\" y=\"0\" width=\"0\" height=\"0\""},
    };
    for (const ScaleCase& c : cases) {
        Drawing drawing;
        ASSERT_EQ(drawing.setExtents(c.x0, c.y0, c.x1, c.y1), kOk);
        auto rect = Record<RectangleObject>(kObjRectangle);
        // The rectangle's corners are the extents themselves, so its attributes show the mapping
        // of the whole drawing directly.
        rect.corner1 = Pt(c.x0, c.y0);
        rect.corner2 = Pt(c.x1, c.y1);
        rect.pen = Pen(kPenSolid, 3);
        rect.brush = Brush(kBrushNone);
        ASSERT_EQ(drawing.add(rect), kOk);
        const std::string text = body(drawing);
        EXPECT_NE(text.find(c.rect), std::string::npos) << c.rect << "\n" << text;
    }
}

TEST_F(SaveDrawingTest, HalfScaleHalvesCoordinatesRadiiWidthsAndFontSizes) {
    Drawing drawing;
    // 870 / 1740 gives the scale 0.5.
    ASSERT_EQ(drawing.setExtents(0, -870, 1740, 0), kOk);
    auto circle = Record<CircleObject>(kObjCircle);
    circle.centre = Pt(100, -200);
    circle.radius = 15;
    // The width 3 becomes 1.5, but the dash lengths stay 5, 5.
    circle.pen = Pen(kPenDash, 3);
    circle.brush = Brush(kBrushNone);
    ASSERT_EQ(drawing.add(circle), kOk);
    auto text = Record<TextObject>(kObjText);
    text.anchor = Pt(20, -40);
    char a[] = "A";
    text.text = a;
    text.textFlags = 4;
    // 25 * 0.5 = 12.5 is cut to 12: font sizes are whole numbers, while coordinates and radii keep
    // their fraction.
    text.fontSize = 25;
    text.pen = Pen(kPenNone);
    text.brush = Brush(kBrushSolid, 0);
    text.fontSize2 = sizeof(LOGFONT);
    ASSERT_EQ(drawing.add(text), kOk);
    EXPECT_EQ(body(drawing),
              "\t<circle cx=\"50\" cy=\"100\" r=\"7.5\" fill=\"none\" stroke=\"#000000\" "
              "stroke-width=\"1.5\" stroke-dasharray=\"5, 5\" />\r\n"
              "\t<text x=\"10\" y=\"20\" font-family=\"\" font-size=\"12\" fill=\"#000000\" "
              "stroke=\"none\" text-anchor=\"start\" >\r\nA\r\n\t</text>\r\n");
}

// A failing object ends the enumeration; the document is still finished and
// written, and the failure is the result.
TEST_F(SaveDrawingTest, FailingObjectStillGivesAFinishedDocument) {
    Drawing drawing;
    standardExtents(drawing);
    auto line = Record<LineObject>(kObjLine);
    line.to = Pt(1, -1);
    line.pen = Pen();
    ASSERT_EQ(drawing.add(line), kOk);
    auto spline = Record<PolylineObject>(kObjSpline);  // no points: no outline
    spline.pen = Pen();
    ASSERT_EQ(drawing.add(spline), kOk);
    // Comes after the failing object and must not be written: one line is expected, not two.
    ASSERT_EQ(drawing.add(line), kOk);

    // Asks the kernel for the status it gives for this very record, so the test expects that
    // status from the save and not a fixed number. The point set is freed before the result is
    // looked at, on both paths.
    VkPointSet probe{};
    const Status outline = vkOutlineAsPoints(&spline, &probe);
    vkFreePointArrays(&probe);
    if (outline == kOk) {
        GTEST_SKIP() << "the kernel outlines a spline without points";
    }
    EXPECT_EQ(body(drawing, outline),
              "\t<line x1=\"0\" y1=\"0\" x2=\"1\" y2=\"1\" stroke=\"#000000\" "
              "stroke-width=\"1\" />\r\n");
}

TEST_F(SaveDrawingTest, SavingTwiceGivesTheSameDocument) {
    Drawing drawing;
    standardExtents(drawing);
    VkPoint three[] = {Pt(0, 0), Pt(10, -10), Pt(20, 0)};
    auto polygon = Record<PolygonObject>(kObjPolygon);
    polygon.points = three;
    polygon.count = 3;
    polygon.pen = Pen();
    polygon.brush = Brush();
    ASSERT_EQ(drawing.add(polygon), kOk);
    // The two saves go to different files, so the document may depend neither on its file name nor
    // on an earlier save of the same drawing.
    EXPECT_EQ(save(drawing), save(drawing));
}

TEST(SaveDrawingFailures, NoFileWithoutADrawingOrAName) {
    test::ScratchDir dir;
    const std::string path = dir.file("never.svg");
    // A handle with no drawing behind it must be refused, but with any failing status; a null
    // handle or a null name must give exactly kMissing.
    VectorHandle uninitialised{};
    EXPECT_NE(SaveDrawing(&uninitialised, path.c_str(), 0), kOk);
    EXPECT_EQ(SaveDrawing(nullptr, path.c_str(), 0), kMissing);
    Drawing drawing;
    EXPECT_EQ(SaveDrawing(drawing.handle(), nullptr, 0), kMissing);
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(SaveDrawingPaths, NamesWithoutSlashGoToTheCurrentDirectory) {
    test::ScratchDir dir;
    Drawing drawing;
    // Runs the save with the scratch directory as the current one, so a relative name ends up
    // where the test can look for it.
    test::InDirectory(dir.path(),
                      [&] { EXPECT_EQ(SaveDrawing(drawing.handle(), "out.svg", 0), kOk); });
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "out.svg"));

    // The directory has to be there first; the next test shows that a save into a missing one
    // fails.
    std::filesystem::create_directory(dir.path() / "sub");
    test::InDirectory(dir.path(), [&] {
        EXPECT_EQ(SaveDrawing(drawing.handle(), "sub/out.svg", 0), kOk);
        EXPECT_EQ(SaveDrawing(drawing.handle(), "./dot.svg", 0), kOk);
    });
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "sub" / "out.svg"));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "dot.svg"));

    const std::string absolute = dir.file("absolute.svg");
    EXPECT_EQ(SaveDrawing(drawing.handle(), absolute.c_str(), 0), kOk);
    EXPECT_TRUE(std::filesystem::exists(absolute));
}

TEST(SaveDrawingPaths, TooLongOrUnwritableGivesMinus14AndNoFile) {
    test::ScratchDir dir;
    Drawing drawing;
    // Longer than a whole path may be on Linux, 4096 bytes. The 300 characters further down fit a
    // path but exceed the 255 allowed for one name.
    const std::string longName(5000, 'n');
    test::InDirectory(dir.path(), [&] {
        EXPECT_EQ(SaveDrawing(drawing.handle(), longName.c_str(), 0), kOpenFailed);
        // An empty name is a name that can't be opened, so the status differs from the one for a
        // null name.
        EXPECT_EQ(SaveDrawing(drawing.handle(), "", 0), kOpenFailed);
    });
    const std::string longPath = dir.file(longName);
    EXPECT_EQ(SaveDrawing(drawing.handle(), longPath.c_str(), 0), kOpenFailed);
    const std::string longComponent = dir.file(std::string(300, 'c') + ".svg");
    EXPECT_EQ(SaveDrawing(drawing.handle(), longComponent.c_str(), 0), kOpenFailed);
    const std::string noDirectory = dir.file("missing/out.svg");
    EXPECT_EQ(SaveDrawing(drawing.handle(), noDirectory.c_str(), 0), kOpenFailed);
    // Has to be checked before the next step puts a file into the directory.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
    const std::string file = dir.file("plain");  // a file where a directory should be
    std::ofstream(file) << "x";
    EXPECT_EQ(SaveDrawing(drawing.handle(), (file + "/out.svg").c_str(), 0), kOpenFailed);
    // The failed save must leave the file that stood in its way untouched.
    EXPECT_EQ(test::ReadFile(file), "x");
}

// A new document gets 0666 less the umask; a save that fails while writing
// keeps the old document whole and leaves nothing beside it, and tells why.
TEST(SaveDrawingFiles, ModesAndFailedWrites) {
    test::ScratchDir dir;
    Drawing drawing;
    const std::string path = dir.file("doc.svg");
    // The umask belongs to the whole process, so it is set just around the save. 0666 without the
    // bits of 022 gives 0644.
    const mode_t old = ::umask(022);
    EXPECT_EQ(SaveDrawing(drawing.handle(), path.c_str(), 0), kOk);
    ::umask(old);
    EXPECT_EQ(std::filesystem::status(path).permissions(), std::filesystem::perms(0644));

    std::ofstream(path, std::ios::binary) << "old";
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process. It must be ignored before the limit is lowered, so that
    // the write fails with EFBIG instead.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered; the hard limit stays, so the old value can be set again
    // without privileges.
    struct rlimit small = saved;
    small.rlim_cur = 100;  // the document is longer
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const Status status = SaveDrawing(drawing.handle(), path.c_str(), 0);
    // Kept at once, because the calls that restore the limit and the signal may change errno.
    const int reason = errno;
    ::setrlimit(RLIMIT_FSIZE, &saved);
    // Limit and signal are back in place before the first check, so reporting a failure is not
    // held to 100 bytes.
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(status, kOpenFailed);
    EXPECT_EQ(reason, EFBIG);
    EXPECT_EQ(test::ReadFile(path), "old");
    // One entry, the old document itself: no partly written file is left next to it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1);

    // Opening this device works and writing to it fails for lack of space, so an error that comes
    // only with the writing must reach the caller too.
    EXPECT_EQ(SaveDrawing(drawing.handle(), "/dev/full", 0), kOpenFailed);
    EXPECT_EQ(errno, ENOSPC);
    // A device is written to in place. If the save put a new file under that name, the check below
    // would no longer find a character device.
    EXPECT_EQ(SaveDrawing(drawing.handle(), "/dev/null", 0), kOk);
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
}

}  // namespace
}  // namespace svgf
