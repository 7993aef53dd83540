// Extents of objects and of the drawing, group placements in them, the size
// query, and the laid-out box of text.
#include <cmath>

#include "vk_fixture.h"

using namespace vktest;

namespace {

// The rectangle covers x 0 to 10 and y -5 to 0, the circle x 18 to 22 and y -2 to 2; their union
// is (0, -5) to (22, 2). The hidden and clip rectangles are far larger, so counting either would
// show at once, and the circle's pen width adds nothing.
TEST(VectorExtents, NullCornersGiveTheBoxOfDrawnObjects) {
    Handle h;
    auto a = Rect(0, 0, 10, -5, kRed);
    auto hidden = Rect(-100, -100, 100, 100, kRed);
    hidden.header.flags = kFlagHidden;
    auto frame = Rect(-50, -50, 50, 50, kRed);
    frame.header.flags = kFlagClip;
    auto c = Record<CircleObject>(kObjCircle);
    c.centre = Pt(20, 0);
    c.radius = 2;
    c.pen = Pen(kPenSolid, 1, 0);
    for (auto* r : {&a, &hidden, &frame})
        ASSERT_EQ(vkAddObject(h, 0, kObjRectangle, r, nullptr), 1);
    ASSERT_EQ(vkAddObject(h, 0, kObjCircle, &c, nullptr), 1);
    ASSERT_EQ(vkSetExtents(h, nullptr, nullptr), 1);
    VkPoint lo{}, up{};
    ASSERT_EQ(vkGetExtents(h, &lo, &up), 1);
    EXPECT_NEAR(lo.x, 0, 1e-9);
    EXPECT_NEAR(lo.y, -5, 1e-9);
    EXPECT_NEAR(up.x, 22, 1e-9);
    EXPECT_NEAR(up.y, 2, 1e-9);

    std::int32_t w = 0, hh = 0;
    // Mode 2 returns the extents' own size, 22 by 7. Mode 3 keeps the given width and derives the
    // height from the proportions: 640 * 7 / 22 = 203.6, rounded to 204. Mode 0 leaves both values
    // as passed in.
    ASSERT_EQ(vkSizeQuery(h, 2, &w, &hh), 1);
    EXPECT_EQ(w, 22);
    EXPECT_EQ(hh, 7);
    w = 640, hh = 480;
    ASSERT_EQ(vkSizeQuery(h, 3, &w, &hh), 1);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(hh, 204);
    w = 640, hh = 480;
    ASSERT_EQ(vkSizeQuery(h, 0, &w, &hh), 1);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(hh, 480);

    const VkPoint l2 = Pt(-1, -2), u2 = Pt(3, 4);
    // Given corners replace the computed box as they are, whatever the objects cover. Both must be
    // null or both given; a single one is refused.
    ASSERT_EQ(vkSetExtents(h, &l2, &u2), 1);
    ASSERT_EQ(vkGetExtents(h, &lo, &up), 1);
    EXPECT_EQ(lo.x, -1);
    EXPECT_EQ(up.y, 4);
    EXPECT_NE(vkSetExtents(h, &l2, nullptr), 1);
}

TEST(VectorExtents, PlacementScalesRotatesThenTranslates) {
    Handle h;
    const KernelId g = NewGroup(h);
    auto r = Rect(1, 0, 2, 1, kRed);
    ObjectHeader ref{};
    ASSERT_EQ(vkAddObjectToGroup(h, &g, 0, kObjRectangle, &r, &ref), 1);
    VkPoint a{}, b{};
    // With no placement yet, the member is measured in its own coordinates.
    ASSERT_EQ(vkExtentQuery(h, &ref, &a, &b, 0), 1);
    EXPECT_NEAR(a.x, 1, 1e-9);
    EXPECT_NEAR(b.x, 2, 1e-9);

    // Scale by 2, rotate a quarter turn counter-clockwise, move by (10, -20):
    // x in [2, 4], y in [0, 2] -> x in [-2, 0], y in [2, 4] -> [8, 10] x [-18, -16].
    auto p = Placement(g, 10, -20, 2, 2, 90);
    ASSERT_EQ(vkAddObject(h, 0, kObjGroupPlacement, &p, nullptr), 1);
    // The same member reference now answers in drawing coordinates, with its group's placement
    // applied.
    ASSERT_EQ(vkExtentQuery(h, &ref, &a, &b, 0), 1);
    EXPECT_NEAR(a.x, 8, 1e-9);
    EXPECT_NEAR(b.x, 10, 1e-9);
    EXPECT_NEAR(a.y, -18, 1e-9);
    EXPECT_NEAR(b.y, -16, 1e-9);
    ASSERT_EQ(vkSetExtents(h, nullptr, nullptr), 1);
    ASSERT_EQ(vkGetExtents(h, &a, &b), 1);
    // A lower x of 8 also shows that the member counts only where it is placed; its unplaced box
    // would have pulled this down to 1.
    EXPECT_NEAR(a.x, 8, 1e-9);
    EXPECT_NEAR(b.y, -16, 1e-9);
}

// Builds a text record that points at the caller's bytes, so the buffer has to outlive the
// record's use. In textFlags, 4 starts the text at the anchor, 6 centres it and 5 ends it there.
// The escapement is in tenths of a degree.
TextObject Text(char* bytes, double x, double y, std::int32_t flags, std::int32_t escapement) {
    auto t = Record<TextObject>(kObjText);
    t.anchor = Pt(x, y);
    t.text = bytes;
    t.textFlags = flags;
    t.fontSize = 20;
    t.fontSize2 = 60;
    t.pen = Pen(kPenSolid, 1, kBlack);
    t.brush = Brush(kBrushSolid, kBlack);
    t.font.lfEscapement = escapement;
    std::strcpy(t.font.lfFaceName, "sansserif");
    return t;
}

TEST(VectorExtents, TextBoxTellsWhereTheNextTextContinues) {
    Handle h;
    char word[] = "Hello";
    char twice[] = "HelloHello";
    auto t = Text(word, 100, -50, 4, 0);
    auto t2 = Text(twice, 100, -50, 4, 0);
    ObjectHeader r1{}, r2{};
    ASSERT_EQ(vkAddObject(h, 0, kObjText, &t, &r1), 1);
    ASSERT_EQ(vkAddObject(h, 0, kObjText, &t2, &r2), 1);
    VkPoint a{}, b{}, c{}, d{};
    ASSERT_EQ(vkExtentQuery(h, &r1, &a, &b, 0), 1);
    ASSERT_EQ(vkExtentQuery(h, &r2, &c, &d, 0), 1);
    EXPECT_NEAR(a.x, 100, 1e-6);
    // The bounds are loose because the font found can differ between machines: 30 to 80 units for
    // five glyphs, or 6 to 16 each.
    EXPECT_GT(b.x, 130);  // five glyphs of a 20-unit font
    EXPECT_LT(b.x, 180);
    // Doubling the word must double the width exactly, which holds only if the box is measured by
    // advances and not by the inked outline.
    EXPECT_NEAR(d.x - 100, 2 * (b.x - 100), 1e-6);  // advances add up
    EXPECT_LT(a.y, -50);                            // the descent below the baseline
    EXPECT_GT(b.y, -50);                            // the ascent above

    // Centred and end-aligned text sit around and before the anchor.
    auto mid = Text(word, 100, -50, 6, 0);
    auto end = Text(word, 100, -50, 5, 0);
    ObjectHeader rm{}, re{};
    ASSERT_EQ(vkAddObject(h, 0, kObjText, &mid, &rm), 1);
    ASSERT_EQ(vkAddObject(h, 0, kObjText, &end, &re), 1);
    ASSERT_EQ(vkExtentQuery(h, &rm, &c, &d, 0), 1);
    EXPECT_NEAR((c.x + d.x) / 2, 100, 1e-6);
    ASSERT_EQ(vkExtentQuery(h, &re, &c, &d, 0), 1);
    EXPECT_NEAR(d.x, 100, 1e-6);

    // Vertical writing (escapement 2700) runs downwards from the anchor.
    auto down = Text(word, 100, -50, 4, 2700);
    ObjectHeader rd{};
    ASSERT_EQ(vkAddObject(h, 0, kObjText, &down, &rd), 1);
    ASSERT_EQ(vkExtentQuery(h, &rd, &c, &d, 0), 1);
    EXPECT_NEAR(d.y, -50, 1e-6);
    // The length that ran to the right now runs down, so the box's height equals the horizontal
    // width measured from r1, and the anchor is its top.
    EXPECT_NEAR(c.y, -50 - (b.x - 100), 1e-6);
}

// Bytes that form valid UTF-8 are decoded as such; otherwise each byte stands for one Latin-1
// character. The glyph count is judged by box width, as the query returns no count.
TEST(VectorExtents, TextBytesReadAsUtf8ElseLatin1) {
    Handle h;
    char utf8[] = "\xC3\xA9";     // e acute in UTF-8
    char latin1[] = "\xE9";       // e acute in Latin-1
    char broken[] = "\xC3(\xFF";  // not UTF-8 anywhere
    ObjectHeader r1{}, r2{}, r3{};
    auto a = Text(utf8, 0, 0, 4, 0), b = Text(latin1, 0, 0, 4, 0), c = Text(broken, 0, 0, 4, 0);
    ASSERT_EQ(vkAddObject(h, 0, kObjText, &a, &r1), 1);
    ASSERT_EQ(vkAddObject(h, 0, kObjText, &b, &r2), 1);
    ASSERT_EQ(vkAddObject(h, 0, kObjText, &c, &r3), 1);
    VkPoint p1{}, q1{}, p2{}, q2{}, p3{}, q3{};
    ASSERT_EQ(vkExtentQuery(h, &r1, &p1, &q1, 0), 1);
    ASSERT_EQ(vkExtentQuery(h, &r2, &p2, &q2, 0), 1);
    ASSERT_EQ(vkExtentQuery(h, &r3, &p3, &q3, 0), 1);
    EXPECT_GT(q1.x, 0);
    // Two bytes in one encoding and one in the other must give the same width; reading the UTF-8
    // pair as Latin-1 would give two glyphs and a wider box.
    EXPECT_NEAR(q1.x, q2.x, 1e-9);  // one glyph either way
    EXPECT_GT(q3.x, q1.x);          // three glyphs
}

}  // namespace
