// svgfilter objects: one JSON line per object of the loaded drawing.
#include <gtest/gtest.h>

#include <sstream>

#include "tools/cli_runner.h"

namespace svgf::test {
namespace {

// Runs svgfilter's objects command on small documents and checks the JSON records it prints, one
// line for each object. Each test writes its document into a temporary folder, runs the command
// and, where single records matter, splits the output with Lines to compare them by position. A y
// coordinate of the document appears negated in the records, and a group's placement record
// follows its members. Several tests run the same file with and without --classic to show which
// keys belong to the full profile alone.
constexpr const char* kSvg =
    "<?xml version=\"1.0\"?>\n"
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"50\" viewBox=\"0 0 100 "
    "50\">\n"
    "  <rect x=\"10\" y=\"5\" width=\"30\" height=\"20\" fill=\"#ff8000\" stroke=\"#0000ff\" "
    "stroke-width=\"2\"/>\n"
    "  <g transform=\"translate(50,10.5)\">\n"
    "    <rect x=\"0\" y=\"0\" width=\"10\" height=\"10\" fill=\"#00ff00\" stroke=\"none\"/>\n"
    "  </g>\n"
    "</svg>\n";

// Splits at line feeds and drops them. A line feed at the very end adds no empty entry, so the
// size of the result equals the number of records printed, while a blank line in between would
// count as an entry and upset the size checks. Empty text gives an empty list.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The classic records alone (the full profile adds its paint under "paint").
TEST(CliObjects, RectangleAndTranslatedGroup) {
    TempDir dir;
    const CliResult r = RunCli(dir, {"objects", dir.Write("a.svg", kSvg), "--classic"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::vector<std::string> lines = Lines(r.out);
    // This must be an ASSERT, as the checks below index up to lines[3], which would read past the
    // end of a shorter list.
    ASSERT_EQ(lines.size(), 4u) << r.out;
    // The viewport frame comes first: a clip-flagged path, never painted.
    EXPECT_EQ(lines[0].rfind("{\"type\":13,\"id\":1,\"flags\":16,\"clip\":-1,\"group\":null,", 0),
              0u)
        << lines[0];
    // The rectangle at (10, 5) of 30 by 20 becomes the corners (10, -5) and (40, -25): the far
    // corner is 10 + 30 and -(5 + 20). Colours come out with upper-case digits whatever the
    // document uses. The whole line is compared, so a new key in the classic record breaks this
    // check.
    EXPECT_EQ(lines[1],
              "{\"type\":3,\"id\":2,\"flags\":0,\"clip\":-1,\"group\":null,"
              "\"points\":[[10,-5],[40,-25]],"
              "\"pen\":{\"style\":0,\"width\":2,\"colour\":\"#0000FF\"},"
              "\"brush\":{\"style\":0,\"colour\":\"#FF8000\",\"hatch\":0}}");
    // The member keeps its own coordinates and names its group; the placement
    // carries the translation with y negated.
    EXPECT_EQ(lines[2].rfind("{\"type\":3,\"id\":3,\"flags\":0,\"clip\":-1,\"group\":1,"
                             "\"points\":[[0,0],[10,-10]],\"pen\":{\"style\":5,",
                             0),
              0u)
        << lines[2];
    // The pen's remaining keys between the style and the brush are left unchecked, since the
    // stroke is none; the two closing braces show that no key follows the brush.
    EXPECT_NE(lines[2].find("\"brush\":{\"style\":0,\"colour\":\"#00FF00\",\"hatch\":0}}"),
              std::string::npos)
        << lines[2];
    // The placement is printed after the member it places, and its groupId 1 is the number the
    // member gives under group. Its own group is null because the g is not nested in another.
    EXPECT_EQ(lines[3],
              "{\"type\":17,\"id\":4,\"flags\":0,\"clip\":-1,\"group\":null,"
              "\"translate\":[50,-10.5],\"scale\":[1,1],\"rotate\":0,\"groupId\":1}");
}

// The full profile prints an object's full paint under its own key after the
// classic record; the classic profile has none to print.
TEST(CliObjects, FullPaintUnderItsOwnKey) {
    TempDir dir;
    const std::string svg =
        dir.Write("p.svg",
                  "<?xml version=\"1.0\"?>\n"
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"50\">\n"
                  "<g opacity=\"0.5\"><path d=\"M0 0 H10\" fill=\"none\" stroke=\"#ff0000\" "
                  "stroke-width=\"0.25\" stroke-linecap=\"square\" stroke-dasharray=\"1 2 3\" "
                  "stroke-opacity=\"0.75\"/></g>\n"
                  "</svg>\n");
    const CliResult full = RunCli(dir, {"objects", svg});
    ASSERT_EQ(full.exitCode, 0) << full.err;
    const std::vector<std::string> lines = Lines(full.out);
    ASSERT_GE(lines.size(), 2u) << full.out;
    // The classic pen shows width 1 for a stroke of 0.25; the true width appears only in the paint
    // below.
    EXPECT_NE(lines[1].find("\"pen\":{\"style\":0,\"width\":1,"), std::string::npos) << lines[1];
    // The dash list 1 2 3 has an odd count, so it is repeated to 1 2 3 1 2 3, as SVG prescribes.
    // The stroke's own opacity of 0.75 and the group's 0.5 stay apart, as alpha and groupOpacity,
    // and are not multiplied into 0.375. The miter limit of 4 is SVG's default, as the document
    // sets none.
    EXPECT_NE(
        lines[1].find(",\"paint\":{\"fill\":{\"kind\":\"none\",\"colour\":\"#000000\",\"alpha\":0},"
                      "\"stroke\":{\"kind\":\"colour\",\"colour\":\"#FF0000\",\"alpha\":0.75},"
                      "\"strokeWidth\":0.25,\"cap\":\"square\",\"join\":\"miter\",\"miterLimit\":4,"
                      "\"dashes\":[1,2,3,1,2,3],\"dashOffset\":0,\"fillRule\":\"nonzero\","
                      "\"paintGroup\":1,\"groupOpacity\":[0.5]}}"),
        std::string::npos)
        << lines[1];
    // The same file is run again, so the missing key can only come from the option.
    const CliResult classic = RunCli(dir, {"objects", svg, "--classic"});
    ASSERT_EQ(classic.exitCode, 0) << classic.err;
    EXPECT_EQ(classic.out.find("\"paint\""), std::string::npos) << classic.out;
}

// A pattern fill names its tile's group and rectangle; paint-order and a
// non-scaling stroke show only where they are set.
TEST(CliObjects, PatternsAndStrokeFlags) {
    TempDir dir;
    const std::string svg =
        dir.Write("p.svg",
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"50\">\n"
                  "<pattern id=\"p\" width=\"5\" height=\"4\" patternUnits=\"userSpaceOnUse\">"
                  "<rect width=\"2\" height=\"2\"/></pattern>\n"
                  "<rect width=\"20\" height=\"10\" fill=\"url(#p)\" stroke=\"red\" "
                  "paint-order=\"stroke\" vector-effect=\"non-scaling-stroke\"/>\n"
                  "</svg>\n");
    const CliResult full = RunCli(dir, {"objects", svg});
    ASSERT_EQ(full.exitCode, 0) << full.err;
    // The tile's last two numbers are the pattern's width 5 and height 4. The text ends in a comma
    // because further keys follow, which this test leaves open.
    EXPECT_NE(full.out.find("\"fill\":{\"kind\":\"pattern\",\"tileGroup\":1,\"alpha\":1,"
                            "\"tile\":[0,0,5,4],"),
              std::string::npos)
        << full.out;
    // Both flags are searched for as one text, so they have to stand next to each other and in
    // this order.
    EXPECT_NE(full.out.find("\"strokeFirst\":true,\"nonScalingStroke\":true,"), std::string::npos)
        << full.out;
}

// A clip region that lies within another, and one whose outline takes part
// only within another, show under "clipRegion"; the classic profile keeps
// single regions and shows none.
TEST(CliObjects, NestedClipRegions) {
    TempDir dir;
    // The two clip paths use band in different places: disc carries the clip-path on the clipPath
    // element itself, so its whole region lies within band, while cut carries it on the circle
    // inside, so only that outline is limited. One rectangle is drawn through each.
    const std::string svg =
        dir.Write("c.svg",
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"50\">\n"
                  "<clipPath id=\"band\"><rect y=\"10\" width=\"100\" height=\"20\"/></clipPath>\n"
                  "<clipPath id=\"disc\" clip-path=\"url(#band)\"><circle cx=\"20\" cy=\"20\" "
                  "r=\"15\"/></clipPath>\n"
                  "<clipPath id=\"cut\"><circle cx=\"60\" cy=\"20\" r=\"15\" "
                  "clip-path=\"url(#band)\"/></clipPath>\n"
                  "<rect width=\"40\" height=\"40\" clip-path=\"url(#disc)\"/>\n"
                  "<rect x=\"40\" width=\"40\" height=\"40\" clip-path=\"url(#cut)\"/>\n"
                  "</svg>\n");
    const CliResult full = RunCli(dir, {"objects", svg});
    ASSERT_EQ(full.exitCode, 0) << full.err;
    const std::vector<std::string> lines = Lines(full.out);
    // The loop below copes with any number of lines; this check only makes sure that the two drawn
    // rectangles can be there at all.
    ASSERT_GE(lines.size(), 2u);
    int within = 0, outlines = 0;
    for (const std::string& line : lines) {
        if (line.rfind("{\"type\":3,", 0) != 0) {
            continue;  // the rectangles only
        }
        // Adds 1 when the record has a clip region whose list of enclosing regions is not empty.
        // Testing for the key alone would also count the rectangle clipped by cut if its list is
        // printed empty.
        within += line.find("\"clipRegion\":{\"region\":") != std::string::npos &&
                  line.find("\"within\":[]") == std::string::npos;
        // The doubled bracket asks for at least one entry in the list, so an empty outlineWithin
        // does not count.
        outlines += line.find("\"outlineWithin\":[[") != std::string::npos;
    }
    // Exactly one of each: disc accounts for the nested region and cut for the nested outline. A
    // count of 2 would mean that the two forms are mixed up or reported together.
    EXPECT_EQ(within, 1) << full.out;
    EXPECT_EQ(outlines, 1) << full.out;
    const CliResult classic = RunCli(dir, {"objects", "--classic", svg});
    ASSERT_EQ(classic.exitCode, 0) << classic.err;
    EXPECT_EQ(classic.out.find("\"clipRegion\""), std::string::npos) << classic.out;
}

// Content drawn through a use is listed like any other object: here in the
// group of the g around the use, at the use's x and y.
TEST(CliObjects, InstancesAreOrdinaryObjectsOfTheirGroup) {
    TempDir dir;
    const CliResult r = RunCli(
        dir,
        {"objects", dir.Write("u.svg",
                              "<?xml version=\"1.0\"?>\n"
                              "<svg xmlns=\"http://www.w3.org/2000/svg\" "
                              "xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"100\" "
                              "height=\"50\" viewBox=\"0 0 100 50\">\n"
                              "<defs><rect id=\"r\" width=\"4\" height=\"2\"/></defs>\n"
                              "<g transform=\"translate(50,10)\"><use xlink:href=\"#r\" x=\"3\" "
                              "y=\"1\" fill=\"#00ff00\"/></g>\n"
                              "</svg>\n")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 4u) << r.out;
    // The frame, the rect of defs (not drawn), the instance, the placement.
    EXPECT_NE(lines[1].find("\"flags\":2,"), std::string::npos) << lines[1];
    // The 4 by 2 rectangle is moved by the use's x and y of 3 and 1, giving (3, -1) and (7, -3).
    // The group's translation of 50 and 10 is not added in; it stays in the placement record on
    // the last line.
    EXPECT_EQ(lines[2].rfind("{\"type\":3,\"id\":3,\"flags\":0,\"clip\":-1,\"group\":1,"
                             "\"points\":[[3,-1],[7,-3]],",
                             0),
              0u)
        << lines[2];
    // The rect in defs has no fill of its own, so the instance takes the green set on the use.
    EXPECT_NE(lines[2].find("\"colour\":\"#00FF00\""), std::string::npos) << lines[2];
    EXPECT_EQ(lines[3].rfind("{\"type\":17,", 0), 0u) << lines[3];
    EXPECT_NE(lines[3].find("\"translate\":[50,-10],"), std::string::npos) << lines[3];
    EXPECT_NE(lines[3].find("\"groupId\":1}"), std::string::npos) << lines[3];
}

// One element of each kind the load makes: the keys of its type, in order.
TEST(CliObjects, KeysOfEachType) {
    TempDir dir;
    const std::string svg = dir.Write(
        "all.svg",
        "<?xml version=\"1.0\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\" "
        "viewBox=\"0 0 100 100\">\n"
        "<line x1=\"1\" y1=\"2\" x2=\"3\" y2=\"4\" stroke=\"#010203\" "
        "stroke-dasharray=\"5 5\"/>\n"
        "<polyline points=\"1,1 2,2 3,1\" fill=\"none\" stroke=\"black\"/>\n"
        "<polygon points=\"1,1 5,1 3,4\" fill=\"#00ff00\" fill-rule=\"evenodd\" "
        "stroke=\"none\"/>\n"
        "<ellipse cx=\"50\" cy=\"50\" rx=\"10\" ry=\"5\" fill=\"blue\" stroke=\"none\"/>\n"
        "<circle cx=\"20\" cy=\"30\" r=\"2.5\" fill=\"none\" stroke=\"red\"/>\n"
        "<path d=\"M0 0 L10 0 C10 5 5 10 0 10\" fill=\"#123456\" stroke=\"none\"/>\n"
        "</svg>\n");
    const CliResult r = RunCli(dir, {"objects", svg, "--classic"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 7u) << r.out;
    // A case lists only the stretches of a record that must match, leaving out what lies between
    // them, such as the pen's width and colour where the stroke is none.
    struct Case {
        std::size_t line;
        std::vector<std::string> parts;  // in this order on the line, the last ending it
    };
    // In the path case each point has one entry in kinds. The path data give five points, the
    // start, the line's end and three for the curve, and the sixth leads back to (0, 0) although
    // the data have no closing command. The polygon's fillMode of 1 goes with its evenodd fill
    // rule.
    const Case cases[] = {
        {1,
         {"{\"type\":2,\"id\":2,",
          "\"points\":[[1,-2],[3,-4]],\"pen\":{\"style\":1,\"width\":1,\"colour\":\"#010203\"}}"}},
        {2,
         {"{\"type\":4,",
          "\"points\":[[1,-1],[2,-2],[3,-1]],\"pen\":{\"style\":0,\"width\":1,"
          "\"colour\":\"#000000\"}}"}},
        {3,
         {"{\"type\":6,", "\"points\":[[1,-1],[5,-1],[3,-4]],\"pen\":{\"style\":5,",
          "\"brush\":{\"style\":0,\"colour\":\"#00FF00\",\"hatch\":0},\"fillMode\":1}"}},
        {4,
         {"{\"type\":7,", "\"centre\":[50,-50],\"rx\":10,\"ry\":5,\"pen\":{\"style\":5,",
          "\"brush\":{\"style\":0,\"colour\":\"#0000FF\",\"hatch\":0}}"}},
        {5,
         {"{\"type\":8,",
          "\"centre\":[20,-30],\"radius\":2.5,\"pen\":{\"style\":0,\"width\":1,"
          "\"colour\":\"#FF0000\"},\"brush\":{\"style\":1,",
          "\"hatch\":0}}"}},
        {6,
         {"{\"type\":13,",
          "\"points\":[[0,0],[10,0],[10,-5],[5,-10],[0,-10],[0,0]],"
          "\"kinds\":[6,2,4,4,4,3],"
          "\"pen\":{\"style\":5,",
          "\"brush\":{\"style\":0,\"colour\":\"#123456\",\"hatch\":0}}"}},
    };
    // Each search starts where the previous match ended, so the parts must follow one another
    // without overlap. For the polyline, the first part has 10 characters and is found at 0, so
    // the search for the points starts at 10.
    for (const Case& c : cases) {
        const std::string& line = lines[c.line];
        std::size_t at = 0;
        for (const std::string& part : c.parts) {
            const std::size_t found = line.find(part, at);
            // An ASSERT, because adding a length to npos would wrap round to a small position and
            // make the following searches meaningless.
            ASSERT_NE(found, std::string::npos) << part << "\n in " << line;
            at = found + part.size();
        }
        // After the last part, at has to be the length of the line; a key added behind it would
        // leave at short and fail here.
        EXPECT_EQ(at, line.size()) << line;
    }
}

// Contents that are not SVG give code 1 and a status message, while a file that is missing gives
// code 2, the same split as for info.
TEST(CliObjects, NotSvgExitsOneWithNothingPrinted) {
    TempDir dir;
    const std::string bad = dir.Write("bad.txt", "plain text");
    const CliResult r = RunCli(dir, {"objects", bad});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "svgfilter: " + bad + ": status -9: not an SVG file or malformed XML\n");
    EXPECT_EQ(RunCli(dir, {"objects", dir.Path("none.svg")}).exitCode, 2);
}

}  // namespace
}  // namespace svgf::test
