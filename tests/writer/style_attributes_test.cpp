// Stroke, fill and font attributes from pens, brushes and text records.
#include "writer/style_attributes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "writer/svg_writer.h"

namespace svgf {
namespace {

// Turns pens, brushes and text records into style structs, lets an SVGWriter write them and
// compares the attribute text. StrokeText, FillText and FontText do both steps in one call, so
// most tests are tables of input and text. Other tests fill a style struct by hand or change it
// between the two steps, to reach values such as opacity or the centre of a rotation. Each
// attribute ends with a space, which is why attributes can be written one after another and why
// the expected strings end with one.
std::string StrokeText(const LOGPEN& pen, double scale) {
    const StrokeStyle stroke = StrokeFromPen(pen, scale);
    SVGWriter writer;
    writer.writeStroke(&stroke);
    return std::string(writer.text());
}

// Takes no scale, unlike the stroke and font helpers. The text is copied into a string because the
// writer ends with the function.
std::string FillText(const LOGBRUSH& brush) {
    const FillStyle fill = FillFromBrush(brush);
    SVGWriter writer;
    writer.writeFill(&fill);
    return std::string(writer.text());
}

// A pen's style bits and width, the drawing's scale, and the attributes expected for them.
struct PenCase {
    std::uint32_t style;
    std::int32_t width;
    double scale;
    const char* text;
};

TEST(StrokeFromPen, StylesCapsJoinsAndWidths) {
    // The style holds three parts: the lowest four bits the dash, the next the cap, the top ones
    // the join. 0x2201 is miter, butt and dash 1. Dash 5 means no stroke and overrides the rest,
    // so 0x2105 writes only "none"; unknown dashes such as 6 are drawn solid. Widths are cut, not
    // rounded: 3 * 0.435 = 1.305 gives 1.3 and 0.26 gives 0.2. A scaled 0.05 is raised to 0.1,
    // while a width of 0 writes no attribute.
    const PenCase cases[] = {
        {0, 1, 1, "stroke=\"#102030\" stroke-width=\"1\" "},
        {1, 1, 1, "stroke=\"#102030\" stroke-width=\"1\" stroke-dasharray=\"5, 5\" "},
        {2, 1, 1, "stroke=\"#102030\" stroke-width=\"1\" stroke-dasharray=\"2, 2\" "},
        {3, 1, 1, "stroke=\"#102030\" stroke-width=\"1\" stroke-dasharray=\"5, 3, 2, 3\" "},
        {4, 1, 1, "stroke=\"#102030\" stroke-width=\"1\" stroke-dasharray=\"5, 3, 2, 3, 2, 3\" "},
        {5, 4, 1, "stroke=\"none\" "},
        {0x2105, 4, 1, "stroke=\"none\" "},
        {6, 1, 1, "stroke=\"#102030\" stroke-width=\"1\" "},
        {0x0F, 1, 1, "stroke=\"#102030\" stroke-width=\"1\" "},
        // Round caps and joins (no bits) write nothing.
        {0x0000, 2, 1, "stroke=\"#102030\" stroke-width=\"2\" "},
        {0x0100, 2, 1, "stroke=\"#102030\" stroke-width=\"2\" stroke-linecap=\"square\" "},
        {0x0200, 2, 1, "stroke=\"#102030\" stroke-width=\"2\" stroke-linecap=\"butt\" "},
        {0x0300, 2, 1, "stroke=\"#102030\" stroke-width=\"2\" "},
        {0x1000, 2, 1, "stroke=\"#102030\" stroke-width=\"2\" stroke-linejoin=\"bevel\" "},
        {0x2000, 2, 1, "stroke=\"#102030\" stroke-width=\"2\" stroke-linejoin=\"miter\" "},
        {0x2201, 2, 1,
         "stroke=\"#102030\" stroke-width=\"2\" stroke-linecap=\"butt\" "
         "stroke-linejoin=\"miter\" stroke-dasharray=\"5, 5\" "},
        // Widths are scaled and cut to one decimal place; dashes are not scaled.
        {0, 3, 0.5, "stroke=\"#102030\" stroke-width=\"1.5\" "},
        {1, 3, 0.435, "stroke=\"#102030\" stroke-width=\"1.3\" stroke-dasharray=\"5, 5\" "},
        {0, 1, 0.26, "stroke=\"#102030\" stroke-width=\"0.2\" "},
        // A thin line of a much reduced drawing stays visible.
        {0, 1, 0.05, "stroke=\"#102030\" stroke-width=\"0.1\" "},
        {0, 0, 1, "stroke=\"#102030\" "},
    };
    for (const PenCase& c : cases) {
        // The 0 after the width fills the second coordinate of the pen's width, which is a point.
        // The colour has red in its lowest byte and is written as #102030.
        const LOGPEN pen{c.style, c.width, 0, 0x302010};
        EXPECT_EQ(StrokeText(pen, c.scale), c.text) << "style 0x" << std::hex << c.style;
    }
}

TEST(FillFromBrush, SolidNullAndHatched) {
    struct BrushCase {
        LOGBRUSH brush;
        const char* text;
    };
    // Style, colour, hatch. A solid brush ignores its hatch, as the second row shows, and a null
    // brush ignores its colour. Hatches 0 to 5 name a pattern, and the two last rows lie just
    // outside that range on either side.
    const BrushCase cases[] = {
        {{0, 0xFFFFFF, 0}, "fill=\"#FFFFFF\" "},
        {{0, 0x0000FF, 3}, "fill=\"#FF0000\" "},
        {{1, 0x0000FF, 0}, "fill=\"none\" "},
        {{2, 0x0000FF, 0}, "fill=\"url(#brushHorz)\" "},
        {{2, 0x0000FF, 1}, "fill=\"url(#brushVert)\" "},
        {{2, 0x0000FF, 2}, "fill=\"url(#brushDiagForward)\" "},
        {{2, 0x0000FF, 3}, "fill=\"url(#brushDiagBack)\" "},
        {{2, 0x0000FF, 4}, "fill=\"url(#brushCross)\" "},
        {{2, 0x0000FF, 5}, "fill=\"url(#brushDiagCross)\" "},
        // A hatch that has no pattern falls back to the brush colour.
        {{2, 0x00FF00, 6}, "fill=\"#00FF00\" "},
        {{2, 0x00FF00, -1}, "fill=\"#00FF00\" "},
    };
    for (const BrushCase& c : cases) {
        EXPECT_EQ(FillText(c.brush), c.text) << c.text;
    }
}

TEST(WriteFill, RuleAndOpacity) {
    // Filled by hand, because FillFromBrush takes no rule and no opacity.
    FillStyle fill;
    fill.present = true;
    fill.colour = 0x123456;
    fill.rule = 2;
    fill.opacity = 50;
    SVGWriter writer;
    writer.writeFill(&fill);
    // Rule 2 was evenodd, rule 1 is nonzero. Opacity is a percentage, 50 giving 0.5, but 0 means
    // not set: no attribute is written, and the fill is not made transparent.
    fill.rule = 1;
    fill.opacity = 0;
    writer.writeFill(&fill);
    // A null style adds nothing to the text.
    writer.writeFill(nullptr);
    EXPECT_EQ(writer.text(),
              "fill=\"#563412\" fill-rule=\"evenodd\" fill-opacity=\"0.5\" "
              "fill=\"#563412\" fill-rule=\"nonzero\" ");
}

TEST(WriteStroke, OpacityMiterLimitAndDashOffset) {
    // With a pattern set the stroke refers to it by url. No width is given here, so no
    // stroke-width is written.
    StrokeStyle stroke;
    stroke.present = true;
    stroke.pattern = "brushCross";
    stroke.opacity = 25;
    stroke.miterLimit = 4;
    stroke.dashOffset = 3;
    SVGWriter writer;
    writer.writeStroke(&stroke);
    EXPECT_EQ(writer.text(),
              "stroke=\"url(#brushCross)\" stroke-opacity=\"0.25\" stroke-miterlimit=\"4\" "
              "stroke-dashoffset=\"3\" ");
}

// Builds a record with all other fields zero. strncpy stops at the field's size, so a face name
// needs at most 31 bytes to keep its terminator.
TextObject TextRecord(const char* face, std::int32_t weight, bool italic, double size) {
    TextObject text;
    std::memset(&text, 0, sizeof text);
    std::strncpy(text.font.lfFaceName, face, sizeof text.font.lfFaceName);
    text.font.lfWeight = weight;
    text.font.lfItalic = italic ? 1 : 0;
    text.fontSize = size;
    return text;
}

// The writer gets the font as it comes from the record, with no family list from the document.
std::string FontText(const TextObject& text, double scale) {
    const FontStyle font = FontFromTextRecord(text, scale);
    SVGWriter writer;
    writer.writeFont(&font);
    return std::string(writer.text());
}

TEST(FontFromTextRecord, FamilySizeStyleAndWeight) {
    EXPECT_EQ(FontText(TextRecord("Arial", 700, true, 12), 1),
              "font-family=\"Arial\" font-size=\"12\" font-style=\"italic\" "
              "font-weight=\"700\" ");
    // Sizes: the magnitude cut to whole units, scaled, cut again.
    EXPECT_EQ(FontText(TextRecord("Arial", 400, false, -12.9), 0.5),
              "font-family=\"Arial\" font-size=\"6\" font-weight=\"400\" ");
    // The size 0.5 is cut to 0 and left out, and so is 450, which is no multiple of 100. The
    // family is written even when it is empty.
    EXPECT_EQ(FontText(TextRecord("", 450, false, 0.5), 1), "font-family=\"\" ");
    // The nine hundreds from 100 to 900 are the weights that must be written.
    for (std::int32_t weight = 100; weight <= 900; weight += 100) {
        EXPECT_NE(FontText(TextRecord("A", weight, false, 0), 1)
                      .find("font-weight=\"" + std::to_string(weight) + "\""),
                  std::string::npos)
            << weight;
    }
    // A size too large for a 32-bit integer is held at its maximum instead of overflowing; the
    // weight 1000 is out of range and left out.
    EXPECT_EQ(FontText(TextRecord("A", 1000, false, 1e300), 1),
              "font-family=\"A\" font-size=\"2147483647\" ");
}

TEST(FontFromTextRecord, FaceNamesAreEscapedAndBoundedByTheirField) {
    TextObject text = TextRecord("", 0, false, 0);
    // All 32 bytes are letters, so reading has to stop at the end of the field and not at a
    // terminator.
    std::memset(text.font.lfFaceName, 'F', sizeof text.font.lfFaceName);  // no terminator
    EXPECT_EQ(FontText(text, 1), "font-family=\"" + std::string(32, 'F') + "\" ");
    EXPECT_EQ(FontText(TextRecord("Say \"Hi\" & <Co>", 0, false, 0), 1),
              "font-family=\"Say &quot;Hi&quot; &amp; &lt;Co&gt;\" ");
}

// A list cut off by the 31 bytes of the face name inside a quoted family
// was written with its quote open, and browsers dropped the whole list.
TEST(CompleteFamilyList, ACutQuotedFamilyIsDropped) {
    // Only the last, unfinished family is dropped, together with its comma. If it is the only one,
    // as in the third row, there would be nothing left, so its name is kept without the open
    // quote. Double quotes count as well as single ones.
    const std::pair<const char*, const char*> cases[] = {
        {"'DejaVu Sans', 'Bitstream Vera ", "'DejaVu Sans'"},
        {"Arial, \"Liberation Sa", "Arial"},
        {"'Some very long family name tha", "Some very long family name tha"},
        {"'DejaVu Sans', 'Bitstream Vera Sans'", "'DejaVu Sans', 'Bitstream Vera Sans'"},
        {"Arial, Helvetica, sans-serif", "Arial, Helvetica, sans-serif"},
        {"Q\"&<Co>", "Q\"&<Co>"},  // a quote inside a name opens nothing
        {"", ""},
    };
    for (const auto& [list, complete] : cases) {
        EXPECT_EQ(CompleteFamilyList(list), complete) << list;
    }
}

TEST(FontFromTextRecord, TheDocumentsWholeListWinsOverTheFaceName) {
    // This name has exactly 31 bytes, the most the field can hold with its terminator. On its own
    // it yields only the first, complete family.
    const TextObject text = TextRecord("'DejaVu Sans', 'Bitstream Vera ", 0, false, 12);
    EXPECT_EQ(FontText(text, 1), "font-family=\"'DejaVu Sans'\" font-size=\"12\" ");
    SVGWriter writer;
    // The list in the third argument is written whole, with no trace of the cut name in the
    // record.
    const FontStyle font =
        FontFromTextRecord(text, 1, "'DejaVu Sans', 'Bitstream Vera Sans', sans-serif");
    writer.writeFont(&font);
    EXPECT_EQ(writer.text(),
              "font-family=\"'DejaVu Sans', 'Bitstream Vera Sans', sans-serif\" "
              "font-size=\"12\" ");
}

TEST(FontFromTextRecord, UnderlineAndRotationAboutTheAnchor) {
    TextObject text = TextRecord("Serif", 0, false, 10);
    text.font.lfUnderline = 1;
    // The fraction is cut and the sign turned for SVG: 270.5 becomes -270.
    text.font.lfEscapement = 2705;  // 270.5 degrees counter-clockwise
    FontStyle font = FontFromTextRecord(text, 1);
    // The centre of the rotation is set on the style after the conversion and before writing; it
    // ends up behind the angle in the transform.
    font.rotationX = 15;
    font.rotationY = 7.5;
    SVGWriter writer;
    writer.writeFont(&font);
    EXPECT_EQ(writer.text(),
              "font-family=\"Serif\" font-size=\"10\" transform=\"rotate(-270 15 7.5)\" "
              "text-decoration=\"underline\" ");
}

TEST(WriteAnchor, FromTheTwoLowFlagBits) {
    // Only the two lowest bits count: 01 is end, 10 is middle, 00 and 11 are start. 0x25 ends in
    // 01, so the higher bits don't change its result.
    const std::pair<std::int32_t, const char*> cases[] = {
        {4, "start"}, {5, "end"}, {6, "middle"}, {0, "start"}, {7, "start"}, {0x25, "end"}};
    for (const auto& [flags, anchor] : cases) {
        // A new writer for each case, because a writer's text grows with each call.
        SVGWriter writer;
        writer.writeAnchor(flags);
        EXPECT_EQ(writer.text(), std::string("text-anchor=\"") + anchor + "\" ") << flags;
    }
}

}  // namespace
}  // namespace svgf
