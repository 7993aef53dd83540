// Objects in and out of the kernel: records, identifiers, groups, bad
// records, enumeration, lists, pens and brushes, point sets.
#include <cmath>
#include <string>

#include "vk_fixture.h"

using namespace vktest;

namespace {

// Each header field the call should reset starts with another value where it can show: id 9 and
// flags 5 must become 0, while size 123 and type 17 must survive. A caller can therefore fill in
// size and type before or after the call.
TEST(VectorRecords, InitialisationSetsHeaderDefaultsOnly) {
    GroupPlacementObject p{};
    p.header.size = 123;
    p.header.type = 17;
    p.header.id = 9;
    p.header.flags = 5;
    p.scale = Pt(1, 1);
    ASSERT_EQ(vkInitObjectRecord(&p.header), 1);
    EXPECT_EQ(p.header.size, 123);
    EXPECT_EQ(p.header.type, 17);
    EXPECT_EQ(p.header.id, 0);
    EXPECT_EQ(p.header.flags, 0);
    EXPECT_EQ(p.header.clip, -1);
    EXPECT_EQ(p.header.group.value, 0u);
    // scale lies outside the header, so its surviving value shows that the call wrote to the
    // header alone. The unary plus hands the macro a temporary copy, because EXPECT_EQ takes its
    // arguments by reference and would otherwise bind to the record's own field.
    EXPECT_EQ(+p.scale.x, 1.0);
    EXPECT_NE(vkInitObjectRecord(nullptr), 1);
}

// Two objects of different types go in first and are read back afterwards in the other order, so
// each lookup has to go by the reference that vkAddObject filled in, not by whichever object came
// last.
TEST(VectorRecords, PathRoundTripsWithCopiedArraysAndIds) {
    Handle h;
    auto line = Record<LineObject>(kObjLine);
    line.from = Pt(1, 2);
    line.to = Pt(3, 4);
    line.pen = Pen(kPenDash, 3, kRed);
    ObjectHeader ref1{}, ref2{};
    ASSERT_EQ(vkAddObject(h, 0, kObjLine, &line, &ref1), 1);

    std::vector<VkPoint> pts = {Pt(0, 0), Pt(10, 0), Pt(10, 10), Pt(20, 5), Pt(0, 10)};
    std::vector<std::uint8_t> kinds = {6, 4, 4, 4, 3};
    auto path = Record<PathObject>(kObjPath);
    path.points = pts.data();
    path.count = 5;
    path.kinds = kinds.data();
    path.pen = Pen(kPenSolid, 2, kBlack);
    path.brush = Brush(kBrushHatched, kBlue, kHatchCross);
    path.header.flags = kFlagEvenOdd;
    path.header.clip = 1;
    ASSERT_EQ(vkAddObject(h, 0, kObjPath, &path, &ref2), 1);
    // Identifiers count up from 1 in the order of adding, across types: the line gets 1 and the
    // path gets 2. An object added without a group reports group 0.
    EXPECT_EQ(ref1.id, 1);
    EXPECT_EQ(ref2.id, 2);
    EXPECT_EQ(ref2.size, static_cast<std::int32_t>(sizeof(PathObject)));
    EXPECT_EQ(ref2.group.value, 0u);

    // The caller's arrays are the caller's: changing them changes nothing stored.
    pts[1].x = 999;
    kinds[1] = 2;

    PathObject back{};
    ASSERT_EQ(vkGetObjectRecord(h, &ref2, kObjPath, &back), 1);
    EXPECT_EQ(back.header.id, 2);
    EXPECT_EQ(back.header.flags, kFlagEvenOdd);
    EXPECT_EQ(back.header.clip, 1);
    ASSERT_EQ(back.count, 5);
    // The record handed back must point at storage other than pts. Together with the values below,
    // still 10.0 and 4 after the caller wrote 999 and 2, this shows that the arrays were copied
    // when the object was added.
    ASSERT_NE(back.points, pts.data());
    EXPECT_EQ(+back.points[1].x, 10.0);
    EXPECT_EQ(back.kinds[1], 4);
    EXPECT_EQ(back.kinds[4], 3);
    // Comparing raw bytes covers the whole pen record, including fields and padding that no other
    // check here names.
    EXPECT_EQ(std::memcmp(&back.pen, &path.pen, sizeof(PenRecord)), 0);
    EXPECT_EQ(std::memcmp(&back.brush, &path.brush, sizeof(BrushRecord)), 0);

    LineObject lineBack{};
    ASSERT_EQ(vkGetObjectRecord(h, &ref1, kObjLine, &lineBack), 1);
    EXPECT_EQ(+lineBack.to.y, 4.0);
    EXPECT_EQ(lineBack.pen.width, 3);
    // The wrong type for a stored object is refused.
    EXPECT_NE(vkGetObjectRecord(h, &ref1, kObjPath, &back), 1);
}

// The first letter is overwritten after the add, so a kernel that kept the caller's pointer would
// hand back "Jello". The font is stored inside the record itself and needs no separate copy.
TEST(VectorRecords, TextIsCopied) {
    Handle h;
    std::string text = "Hello";
    auto t = Record<TextObject>(kObjText);
    t.anchor = Pt(10, -20);
    t.text = text.data();
    t.textFlags = 6;
    t.fontSize = 12;
    t.fontSize2 = 60;
    std::strcpy(t.font.lfFaceName, "Arial");
    ObjectHeader ref{};
    ASSERT_EQ(vkAddObject(h, 0, kObjText, &t, &ref), 1);
    text[0] = 'J';
    TextObject back{};
    ASSERT_EQ(vkGetObjectRecord(h, &ref, kObjText, &back), 1);
    EXPECT_STREQ(back.text, "Hello");
    EXPECT_EQ(back.textFlags, 6);
    EXPECT_STREQ(back.font.lfFaceName, "Arial");
}

// Two groups are made and the second one is used, so an implementation that filed objects under
// the first group, or under a fixed identifier, would be caught. The same rectangle record is then
// added without a group and must report group 0.
TEST(VectorRecords, GroupMembersCarryTheGroupId) {
    Handle h;
    GroupRecord g{};
    g.size = sizeof(GroupRecord);
    std::strcpy(g.name, "My Group");
    KernelId a{}, b{};
    ASSERT_EQ(vkAddGroup(h, &g, &a, 4), 1);
    ASSERT_EQ(vkAddGroup(h, &g, &b, 4), 1);
    EXPECT_NE(a.value, b.value);
    auto r = Rect(0, 0, 1, 1, kRed);
    ObjectHeader inGroup{}, outside{};
    ASSERT_EQ(vkAddObjectToGroup(h, &b, 0, kObjRectangle, &r, &inGroup), 1);
    ASSERT_EQ(vkAddObject(h, 0, kObjRectangle, &r, &outside), 1);
    EXPECT_EQ(inGroup.group.value, b.value);
    EXPECT_EQ(outside.group.value, 0u);
    const KernelId unknown{77, 0};
    // An identifier that no group was given and a null identifier both make the call fail; the
    // object is not quietly added outside any group.
    EXPECT_NE(vkAddObjectToGroup(h, &unknown, 0, kObjRectangle, &r, &inGroup), 1);
    EXPECT_NE(vkAddObjectToGroup(h, nullptr, 0, kObjRectangle, &r, &inGroup), 1);

    LayerRecord layer{};
    layer.size = sizeof(LayerRecord);
    layer.name[0] = '0';
    layer.flag = 1;
    KernelId lid{};
    ASSERT_EQ(vkAddLayer(h, &layer, &lid, 4), 1);
    // Selecting works with the identifier that vkAddLayer wrote to lid. An identifier no layer was
    // given is refused, just as with groups.
    EXPECT_EQ(vkSelectLayer(h, &lid), 1);
    const KernelId noLayer{9, 0};
    EXPECT_NE(vkSelectLayer(h, &noLayer), 1);
}

TEST(VectorRecords, BadRecordsAreRefusedAndAddNothing) {
    Handle h;
    VkPoint p[2] = {Pt(0, 0), Pt(1, 1)};
    // This record is valid as it stands. Each case below copies it and spoils one thing, so a
    // refusal can be put down to that one change.
    auto good = Record<PolylineObject>(kObjPolyline);
    good.points = p;
    good.count = 2;
    good.pen = Pen(kPenSolid, 1, 0);

    // The type is kept apart from the record because vkAddObject takes it as an argument as well
    // as in the header, and the two can disagree. The spoil functions capture nothing, which is
    // what lets the lambdas convert to plain function pointers.
    struct Case {
        const char* what;
        std::int32_t type;
        void (*spoil)(PolylineObject&);
    };
    // In the mismatch case the header still says polyline while the argument says Bezier, so spoil
    // does nothing. In the unknown case both say 99, so they agree and the value itself must be
    // refused. The count of 0x7FFFFFFF must be rejected before the points are read, as the array
    // behind it holds two.
    const Case cases[] = {
        {"size too small", kObjPolyline, [](PolylineObject& r) { r.header.size -= 1; }},
        {"size too large", kObjPolyline, [](PolylineObject& r) { r.header.size += 4; }},
        {"negative count", kObjPolyline, [](PolylineObject& r) { r.count = -1; }},
        {"null points", kObjPolyline, [](PolylineObject& r) { r.points = nullptr; }},
        {"type differs from header", kObjPolyBezier, [](PolylineObject&) {}},
        {"unknown type", 99, [](PolylineObject& r) { r.header.type = 99; }},
        {"too many points", kObjPolyline, [](PolylineObject& r) { r.count = 0x7FFFFFFF; }},
    };
    for (const Case& c : cases) {
        PolylineObject r = good;
        c.spoil(r);
        ObjectHeader ref{};
        // The case name is printed on failure, since the line number is the same for the whole
        // table. EXPECT rather than ASSERT lets the remaining cases run.
        EXPECT_NE(vkAddObject(h, 0, c.type, &r, &ref), 1) << c.what;
    }
    auto path = Record<PathObject>(kObjPath);
    path.points = p;
    path.count = 2;  // kinds missing
    EXPECT_NE(vkAddObject(h, 0, kObjPath, &path, nullptr), 1);
    auto text = Record<TextObject>(kObjText);  // text missing
    EXPECT_NE(vkAddObject(h, 0, kObjText, &text, nullptr), 1);
    // A null record has no header to check, so it must be refused before its size or type is read.
    EXPECT_NE(vkAddObject(h, 0, kObjPolyline, nullptr, nullptr), 1);

    // An empty path with null arrays is valid (the clip end marker).
    auto empty = Record<PathObject>(kObjPath);
    empty.header.flags = kFlagClip;
    ObjectHeader ref{};
    ASSERT_EQ(vkAddObject(h, 0, kObjPath, &empty, &ref), 1);
    // The identifier 1 also shows that the refused records used up no identifiers: the first
    // successful add still gets the first number.
    EXPECT_EQ(ref.id, 1);  // nothing before it was added
}

TEST(VectorRecords, UninitialisedHandleFailsEverywhere) {
    // Passing false leaves the drawing unset, and the fill then makes sure that the block does not
    // happen to hold zeros. The kernel must recognise an unset handle from arbitrary bytes,
    // without following anything in them as a pointer.
    Handle h(false);
    std::memset(h.block.data(), 0xAB, h.block.size());  // whatever the host left there
    auto r = Rect(0, 0, 1, 1, kRed);
    ObjectHeader ref{};
    VkPoint lo{}, up{};
    std::int32_t w = 1, hh = 1;
    ClipStateRecord clip{};
    GroupRecord g{};
    // With its size set and the rest zero, this record is accepted by vkAddGroup on a live handle,
    // as the enumeration test shows. Its refusal below is therefore owed to the handle.
    g.size = sizeof g;
    KernelId id{};
    EXPECT_NE(vkAddObject(h, 0, kObjRectangle, &r, &ref), 1);
    EXPECT_NE(vkAddObjectToGroup(h, &id, 0, kObjRectangle, &r, &ref), 1);
    EXPECT_NE(vkAddGroup(h, &g, &id, 4), 1);
    EXPECT_NE(vkGetExtents(h, &lo, &up), 1);
    EXPECT_NE(vkSetExtents(h, nullptr, nullptr), 1);
    EXPECT_NE(vkSizeQuery(h, 2, &w, &hh), 1);
    EXPECT_NE(vkRefreshView(h, 0), 1);
    EXPECT_NE(vkFitView(h, 0), 1);
    EXPECT_NE(vkGetClipState(h, &clip), 1);
    // The callback would return 1 and let the enumeration go on, so the failure has to come from
    // vkEnumerateObjects itself.
    EXPECT_NE(vkEnumerateObjects(
                  h, [](VectorHandle*, const ObjectHeader*, void*) { return 1; }, nullptr, 0),
              1);
    EXPECT_NE(vkGetObjectRecord(h, &ref, kObjRectangle, &r), 1);
    EXPECT_NE(vkExtentQuery(h, &ref, &lo, &up, 0), 1);
    // This call reports failure through a null pointer instead of a status, so it is compared with
    // nullptr and not with 1.
    EXPECT_EQ(vkCurveAsPoints(h, &r), nullptr);
    Canvas canvas(4, 4);
    EXPECT_NE(vkPaint(canvas.dc, h, 1), 1);
    // No result is checked for these three calls. They pass if they return without touching memory
    // through the garbage in the block, and releasing a drawing that was never set up must be just
    // as harmless.
    vkSetClipState(h, &clip);
    vkSetOrigin(h, nullptr);
    vkReleaseDrawing(h);
    EXPECT_NE(vkAddObject(nullptr, 0, kObjRectangle, &r, &ref), 1);

    // Released, a handle is uninitialised again.
    Handle live;
    vkReleaseDrawing(live);
    EXPECT_NE(vkAddObject(live, 0, kObjRectangle, &r, &ref), 1);
}

// The middle one of the three objects belongs to a group, so the expected order 1, 2, 3 shows that
// grouped and ungrouped objects are visited in one sequence, by order of adding and not group by
// group.
TEST(VectorRecords, EnumerationInAddOrderStopsAtFirstFailure) {
    Handle h;
    GroupRecord g{};
    g.size = sizeof g;
    KernelId gid{};
    ASSERT_EQ(vkAddGroup(h, &g, &gid, 4), 1);
    auto r = Rect(0, 0, 1, 1, kRed);
    ASSERT_EQ(vkAddObject(h, 0, kObjRectangle, &r, nullptr), 1);
    ASSERT_EQ(vkAddObjectToGroup(h, &gid, 0, kObjRectangle, &r, nullptr), 1);
    ASSERT_EQ(vkAddObject(h, 0, kObjRectangle, &r, nullptr), 1);

    // The callback keeps its state here and reaches it through the user pointer. A stopAt of 0
    // matches no object, because identifiers start at 1.
    struct Seen {
        std::vector<std::int32_t> ids;
        std::int32_t stopAt;
    } seen{{}, 0};
    // Returning 1 means go on; another value ends the enumeration and becomes its result. The odd
    // value -42 makes it plain that the callback's own number is passed through, not a general
    // failure code. The identifier is recorded before the decision, so the object that stops the
    // run is listed too.
    auto cb = [](VectorHandle*, const ObjectHeader* o, void* u) -> std::int32_t {
        auto* s = static_cast<Seen*>(u);
        s->ids.push_back(o->id);
        return o->id == s->stopAt ? -42 : 1;
    };
    EXPECT_EQ(vkEnumerateObjects(h, cb, &seen, 0), 1);
    EXPECT_EQ(seen.ids, (std::vector<std::int32_t>{1, 2, 3}));
    // Both the list and the stop value are replaced, so the second run starts empty. Object 2 is
    // visited and returns -42; object 3 is not visited.
    seen = {{}, 2};
    EXPECT_EQ(vkEnumerateObjects(h, cb, &seen, 0), -42);
    EXPECT_EQ(seen.ids, (std::vector<std::int32_t>{1, 2}));
}

TEST(VectorRecords, ListsGrowAndKeepItems) {
    ListRecord list{};
    vkCreateList(&list, 8, 2, kListTag);
    EXPECT_EQ(list.tag, kListTag);
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(list.itemSize, 8);
    // A successful append returns the index of the new item, here 0 to 4, so 0 is a success and
    // failure has to be negative. This differs from the calls that return 1 for success.
    for (std::int32_t i = 0; i < 5; ++i) {
        const ObjectListItem item{i, 100 + i};
        EXPECT_EQ(vkAppendToList(&list, &item, 8), i);
    }
    ASSERT_EQ(list.count, 5);
    const auto* items = static_cast<const ObjectListItem*>(list.items);
    // The last item is read back to show that it landed at its own index with both halves intact:
    // i = 4 stored element 4 and object 104.
    EXPECT_EQ(items[4].element, 4);
    EXPECT_EQ(items[4].object, 104);
    const ObjectListItem item{};
    EXPECT_LT(vkAppendToList(&list, &item, 4), 0);  // wrong item size
    EXPECT_LT(vkAppendToList(&list, nullptr, 8), 0);
    vkFreeList(&list);
    // Freeing also resets the record itself, so it keeps no pointer to released memory and no
    // count that would suggest items are still there.
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(list.items, nullptr);
}

// The expected numbers are the Windows values written out: 3 is PS_DASHDOT, 2 is BS_HATCHED and 5
// is HS_DIAGCROSS. Colours and the pen width pass through unchanged.
TEST(VectorRecords, PenAndBrushAsWindowsStructures) {
    const PenRecord pen = Pen(kPenDashDot, 7, 0x123456);
    LOGPEN lp{};
    vkPenAsLogPen(&pen, &lp);
    EXPECT_EQ(lp.lopnStyle, 3u);  // round caps and joins: no cap or join bits
    EXPECT_EQ(lp.widthX, 7);
    EXPECT_EQ(lp.lopnColor, 0x123456u);
    const BrushRecord brush = Brush(kBrushHatched, 0xABCDEF, kHatchDiagonalCross);
    LOGBRUSH lb{};
    vkBrushAsLogBrush(&brush, &lb);
    EXPECT_EQ(lb.lbStyle, 2u);
    EXPECT_EQ(lb.lbColor, 0xABCDEFu);
    EXPECT_EQ(lb.lbHatch, 5);
}

TEST(VectorRecords, EllipticCurvesAsBezierPoints) {
    Handle h;
    auto arc = Record<EllipticCurveObject>(kObjArc);
    arc.centre = Pt(10, 20);
    arc.rx = 5;
    arc.ry = 3;
    arc.startAngle = 0;
    arc.endAngle = 90;
    // The set is allocated by the kernel and owned by the caller, who gives it back with
    // vkFreePoints. Each new call below returns a new set, so the previous one is released first.
    VkPointSet* s = vkCurveAsPoints(h, &arc);
    ASSERT_NE(s, nullptr);
    // A quarter turn fits in one cubic: a starting point plus three more makes 4. The arc starts
    // at angle 0, at (10 + 5, 20) = (15, 20), and ends at 90 degrees, at (10, 20 + 3) = (10, 23),
    // so angles grow towards positive y.
    ASSERT_EQ(s->count, 4);
    EXPECT_EQ(s->kinds[0], kKindMove);
    EXPECT_EQ(s->kinds[3], kKindBezier);
    EXPECT_NEAR(s->points[0].x, 15, 1e-9);
    EXPECT_NEAR(s->points[0].y, 20, 1e-9);
    EXPECT_NEAR(s->points[3].x, 10, 1e-9);
    EXPECT_NEAR(s->points[3].y, 23, 1e-9);
    vkFreePoints(s);

    // Clockwise from 0 to 90 is three quarters of a turn the other way.
    arc.header.type = kObjArcClockwise;
    s = vkCurveAsPoints(h, &arc);
    ASSERT_NE(s, nullptr);
    // Three quarter turns give three cubics, 1 + 3 * 3 = 10 points. Point 3 ends the first of
    // them, at (10, 20 - 3) = (10, 17). The type is read from the header, which is why changing it
    // there is enough to reuse the record.
    EXPECT_EQ(s->count, 10);
    EXPECT_NEAR(s->points[3].y, 17, 1e-9);  // first quarter ends at the bottom
    vkFreePoints(s);

    // A pie closes through the centre.
    arc.header.type = kObjPie;
    s = vkCurveAsPoints(h, &arc);
    ASSERT_NE(s, nullptr);
    // The quarter arc again takes 4 points, and the fifth is a line to the centre (10, 20) that
    // also carries the close flag, which draws the side back to the start.
    ASSERT_EQ(s->count, 5);
    EXPECT_EQ(s->kinds[4], kKindLine | kKindClose);
    EXPECT_NEAR(s->points[4].x, 10, 1e-9);
    vkFreePoints(s);

    auto text = Record<TextObject>(kObjText);
    char hello[] = "x";
    text.text = hello;
    // Text has no curve form, so the result is null even though the record itself is complete.
    EXPECT_EQ(vkCurveAsPoints(h, &text), nullptr);
}

TEST(VectorRecords, SplineOutlineEndsOnItsEndPoints) {
    VkPoint ctl[4] = {Pt(0, 0), Pt(10, 20), Pt(30, 20), Pt(40, 0)};
    auto spline = Record<PolylineObject>(kObjSpline);
    spline.points = ctl;
    spline.count = 4;
    // A holder of the caller's, as the writer allocates it.
    auto* holder = new VkPointSet{};
    ASSERT_EQ(vkOutlineAsPoints(&spline, holder), 1);
    ASSERT_GE(holder->count, 4);
    // A chain of cubics has one starting point and three more for each piece, so the count less
    // one must divide by three. The exact number of pieces is left open; only the ends are tied to
    // the first and last control points.
    EXPECT_EQ((holder->count - 1) % 3, 0);
    EXPECT_NEAR(holder->points[0].x, 0, 1e-9);
    EXPECT_NEAR(holder->points[holder->count - 1].x, 40, 1e-9);
    EXPECT_NEAR(holder->points[holder->count - 1].y, 0, 1e-9);
    // Either release operation frees only the arrays of a caller's holder.
    vkFreePoints(holder);
    // The holder can still be read here because vkFreePoints released its arrays and not the
    // holder, unlike the sets that vkCurveAsPoints returns. The pointer is cleared, and the delete
    // below stays with the test that allocated the holder.
    EXPECT_EQ(+holder->points, nullptr);
    delete holder;

    spline.header.type = kObjClosedSpline;
    VkPointSet closed{};
    ASSERT_EQ(vkOutlineAsPoints(&spline, &closed), 1);
    // The closed form has four cubics, as many as there are control points: 1 + 4 * 3 = 13 points.
    // The close flag shares its byte with the point's kind, so it is masked out before comparing.
    EXPECT_EQ(closed.count, 13);
    EXPECT_EQ(closed.kinds[12] & kKindClose, kKindClose);
    vkFreePointArrays(&closed);

    spline.count = -3;
    VkPointSet bad{};
    // A negative count must be refused before it is used to size or read an array.
    EXPECT_NE(vkOutlineAsPoints(&spline, &bad), 1);
}

// Every type's record comes back byte for byte, whatever its bytes hold
// (zero runs of every length, tails the kernel does not read), except the
// fields the kernel owns: the identifier, the group and its kernel field, and
// pointers, which point to the kernel's copies of the same contents.
TEST(VectorRecords, EveryTypeRoundTripsByteForByte) {
    // A new object type has to be added here and, unless it uses EllipticCurveObject, in the
    // switch below, whose default branch gives that size to the two arcs, the chord and the pie.
    const std::int32_t types[] = {
        kObjPoint,          kObjLine,    kObjRectangle,   kObjPolyline, kObjPolyBezier,
        kObjPolygon,        kObjEllipse, kObjCircle,      kObjArc,      kObjArcClockwise,
        kObjChord,          kObjPie,     kObjPath,        kObjText,     kObjMarker,
        kObjGroupPlacement, kObjSpline,  kObjClosedSpline};
    Handle h;
    // A fixed seed gives the same bytes on every run, so a failure can be repeated. The generator
    // relies on unsigned arithmetic wrapping at 32 bits and returns the top byte, since the low
    // bits of such a generator repeat after short periods.
    std::uint32_t seed = 99;
    auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 24;
    };
    VkPoint pts[3] = {Pt(1, 2), Pt(3, 4), Pt(5, 6)};
    std::uint8_t kinds[3] = {6, 2, 3};
    char text[] = "abc";
    for (std::int32_t type : types) {
        // The buffer is viewed below as whichever record the type calls for, so it must stay at
        // least as large as the largest record.
        std::vector<std::uint8_t> bytes(512);
        // Runs of zeros and of random bytes, of random lengths up to 300.
        for (std::size_t i = 0; i < bytes.size();) {
            const std::size_t run = next() % 300 + 1;
            const bool zero = next() % 2;
            for (std::size_t k = 0; k < run && i < bytes.size(); ++k, ++i)
                bytes[i] = zero ? 0 : static_cast<std::uint8_t>(next());
        }
        auto* head = reinterpret_cast<ObjectHeader*>(bytes.data());
        std::size_t size = 0;
        // Pointers and counts are the fields the kernel acts on, so random bytes there would make
        // it read stray memory or refuse the record. They are set to valid values; the other
        // fields of the body keep their random bytes.
        switch (type) {
            case kObjPolyline:
            case kObjPolyBezier:
            case kObjSpline:
            case kObjClosedSpline: {
                auto* r = reinterpret_cast<PolylineObject*>(bytes.data());
                r->points = pts;
                r->count = 3;
                size = sizeof(PolylineObject);
                break;
            }
            case kObjPolygon: {
                auto* r = reinterpret_cast<PolygonObject*>(bytes.data());
                r->points = pts;
                r->count = 3;
                size = sizeof(PolygonObject);
                break;
            }
            case kObjPath: {
                auto* r = reinterpret_cast<PathObject*>(bytes.data());
                r->points = pts;
                r->count = 3;
                r->kinds = kinds;
                size = sizeof(PathObject);
                break;
            }
            case kObjText: {
                reinterpret_cast<TextObject*>(bytes.data())->text = text;
                size = sizeof(TextObject);
                break;
            }
            case kObjPoint:
                size = sizeof(PointObject);
                break;
            case kObjLine:
                size = sizeof(LineObject);
                break;
            case kObjRectangle:
                size = sizeof(RectangleObject);
                break;
            case kObjEllipse:
                size = sizeof(EllipseObject);
                break;
            case kObjCircle:
                size = sizeof(CircleObject);
                break;
            case kObjMarker:
                size = sizeof(MarkerObject);
                break;
            case kObjGroupPlacement:
                size = sizeof(GroupPlacementObject);
                break;
            default:
                size = sizeof(EllipticCurveObject);
                break;
        }
        // Size and type are written after the random fill, because vkAddObject refuses a header
        // that does not match the type. The flags, the clip and the other header fields stay
        // random.
        head->size = static_cast<std::int32_t>(size);
        head->type = type;
        ObjectHeader ref{};
        ASSERT_EQ(vkAddObject(h, 0, type, bytes.data(), &ref), 1) << type;
        std::vector<std::uint8_t> back(size);
        ASSERT_EQ(vkGetObjectRecord(h, &ref, type, back.data()), 1) << type;
        // The header read back must equal the one reported when the object was added, including
        // the identifier and group the kernel assigned.
        EXPECT_EQ(std::memcmp(back.data(), &ref, sizeof ref), 0) << type;

        // Pointer fields: the same contents behind the kernel's own copies.
        std::vector<std::size_t> pointerAt;
        if (type == kObjPath) {
            const auto* r = reinterpret_cast<const PathObject*>(back.data());
            EXPECT_NE(r->points, pts);
            EXPECT_EQ(std::memcmp(r->points, pts, sizeof pts), 0);
            EXPECT_EQ(std::memcmp(r->kinds, kinds, 3), 0);
            pointerAt = {offsetof(PathObject, points), offsetof(PathObject, kinds)};
        } else if (type == kObjText) {
            EXPECT_STREQ(reinterpret_cast<const TextObject*>(back.data())->text, "abc");
            pointerAt = {offsetof(TextObject, text)};
        } else if (type == kObjPolygon || type == kObjPolyline || type == kObjPolyBezier ||
                   type == kObjSpline || type == kObjClosedSpline) {
            // Polygons are read through PolylineObject as well, which relies on both records
            // having points at the same offset.
            const auto* r = reinterpret_cast<const PolylineObject*>(back.data());
            EXPECT_EQ(std::memcmp(r->points, pts, sizeof pts), 0);
            pointerAt = {offsetof(PolylineObject, points)};
        }
        // The caller's pointer values are written over the kernel's in the copy, once their
        // contents have been checked. The comparison below can then cover the whole body without
        // tripping over addresses that are bound to differ.
        for (std::size_t at : pointerAt)
            std::memcpy(back.data() + at, bytes.data() + at, sizeof(void*));
        // The body is compared from the end of the header on, as the header holds fields the
        // kernel sets. The header fields that belong to the caller are checked one by one
        // afterwards.
        EXPECT_EQ(std::memcmp(back.data() + sizeof(ObjectHeader),
                              bytes.data() + sizeof(ObjectHeader), size - sizeof(ObjectHeader)),
                  0)
            << "type " << type;
        EXPECT_EQ(ref.size, head->size);
        EXPECT_EQ(ref.type, type);
        EXPECT_EQ(ref.flags, head->flags);
        EXPECT_EQ(ref.clip, head->clip);
    }
}

// Point arrays come back byte for byte as VkPoint whatever their z and tail
// hold (the kernel keeps an array with all-zero z and tail in a shorter form
// of its own), at a pointer that stays put while the drawing is unchanged;
// extents and outlines read the same geometry from either form.
TEST(VectorRecords, PointArraysComeBackAsGivenWhateverTheirZAndTail) {
    struct Case {
        const char* name;
        void (*alter)(VkPoint&);
        bool sameGeometry;  // x and y as in the first case
    };
    // Each alteration tests the choice of the short form. Negative zero equals 0.0 when compared
    // as a number but differs in its sign bit, so the zero test must look at bytes. The tail case
    // sets one bit in the last byte, which a partial check would miss.
    const Case cases[] = {
        {"z and tail zero", [](VkPoint&) {}, true},
        {"z negative zero", [](VkPoint& p) { p.z = -0.0; }, true},
        {"z set", [](VkPoint& p) { p.z = 2.5; }, true},
        {"last tail byte set", [](VkPoint& p) { p.tail[3] = 0x80; }, true},
        {"x a signalling NaN",
         [](VkPoint& p) {
             // All exponent bits are set, the top fraction bit is clear and the lowest is set,
             // which makes a signalling NaN. Moving it through floating-point registers can set
             // the quiet bit on some processors, so it is stored with memcpy and the kernel must
             // keep its bits too.
             const std::uint64_t bits = 0x7FF0000000000001u;
             std::memcpy(&p.x, &bits, sizeof bits);
         },
         false},
    };
    const std::int32_t types[] = {kObjPath, kObjPolygon, kObjPolyline, kObjSpline};
    for (std::int32_t type : types) {
        // The cases of one type share a drawing, which grows by two objects per case, so later
        // cases run with earlier arrays already stored. The reference box is kept per type.
        Handle h;
        VkPoint firstBox[2] = {};
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", type " + std::to_string(type));
            std::vector<VkPoint> pts = {Pt(1, -2), Pt(30, -4), Pt(12, -40), Pt(3, -9)};
            c.alter(pts[2]);
            std::vector<std::uint8_t> kinds = {6, 4, 4, 5};
            const std::size_t bytes = pts.size() * sizeof(VkPoint);
            // This separate copy is the reference for every later comparison, since pts itself is
            // overwritten once the object is added.
            const std::vector<VkPoint> given = pts;

            std::vector<std::uint8_t> record(512, 0);
            auto* head = reinterpret_cast<ObjectHeader*>(record.data());
            vkInitObjectRecord(head);
            head->type = type;
            if (type == kObjPath) {
                auto* r = reinterpret_cast<PathObject*>(record.data());
                head->size = sizeof(PathObject);
                r->points = pts.data();
                r->count = 4;
                r->kinds = kinds.data();
                r->pen = Pen(kPenSolid, 1, kBlack);
            } else {
                // Polygon, polyline and spline records are all filled in through PolylineObject,
                // which relies on the polygon record having points, count and pen in the same
                // places. Only the size differs.
                auto* r = reinterpret_cast<PolylineObject*>(record.data());
                head->size = type == kObjPolygon ? sizeof(PolygonObject) : sizeof(PolylineObject);
                r->points = pts.data();
                r->count = 4;
                r->pen = Pen(kPenSolid, 1, kBlack);
            }
            ObjectHeader ref{};
            ASSERT_EQ(vkAddObject(h, 0, type, record.data(), &ref), 1);
            // The caller's array is the caller's.
            std::memset(pts.data(), 0x5A, bytes);

            std::vector<std::uint8_t> back(512), again(512);
            ASSERT_EQ(vkGetObjectRecord(h, &ref, type, back.data()), 1);
            ASSERT_EQ(vkGetObjectRecord(h, &ref, type, again.data()), 1);
            const auto* b = reinterpret_cast<const PolylineObject*>(back.data());
            const auto* a = reinterpret_cast<const PolylineObject*>(again.data());
            ASSERT_EQ(b->count, 4);
            ASSERT_NE(b->points, nullptr);
            EXPECT_EQ(std::memcmp(b->points, given.data(), bytes), 0);
            // Nothing changed between the two reads, so both must give the same address. A kernel
            // that expanded its short form anew for each read would fail here.
            EXPECT_EQ(a->points, b->points);
            if (type == kObjPath) {
                EXPECT_EQ(std::memcmp(reinterpret_cast<const PathObject*>(back.data())->kinds,
                                      kinds.data(), kinds.size()),
                          0);
            }

            // Outlines of the record handed back and of the one given agree.
            std::memcpy(pts.data(), given.data(), bytes);
            VkPointSet fromBack{}, fromGiven{};
            ASSERT_EQ(vkOutlineAsPoints(back.data(), &fromBack), 1);
            // record still points at pts, so this call reads the caller's array directly. That is
            // why the original contents were copied back into it first.
            ASSERT_EQ(vkOutlineAsPoints(record.data(), &fromGiven), 1);
            ASSERT_EQ(fromBack.count, fromGiven.count);
            EXPECT_EQ(std::memcmp(fromBack.points, fromGiven.points,
                                  sizeof(VkPoint) * static_cast<std::size_t>(fromBack.count)),
                      0);
            vkFreePointArrays(&fromBack);
            vkFreePointArrays(&fromGiven);

            VkPoint box[2];
            ASSERT_EQ(vkExtentQuery(h, &ref, &box[0], &box[1], 0), 1);
            // c is a reference into the table, so its address tells whether this is the first
            // case. That case stores the box the others are measured against.
            if (&c == &cases[0]) {
                std::memcpy(firstBox, box, sizeof box);
            } else if (c.sameGeometry) {
                // Whole points are compared, z and tail included, so an input z of 2.5 must not
                // find its way into the box. The NaN case is left out because its x no longer
                // describes the same shape.
                EXPECT_EQ(std::memcmp(box, firstBox, sizeof box), 0);
            }

            // A change of the drawing may move the array; its contents stay.
            auto line = Record<LineObject>(kObjLine);
            ASSERT_EQ(vkAddObject(h, 0, kObjLine, &line, nullptr), 1);
            ASSERT_EQ(vkGetObjectRecord(h, &ref, type, again.data()), 1);
            // a points into again, which has just been filled afresh, so a->points is the current
            // address. The address in b dates from before the line was added and may no longer
            // hold.
            EXPECT_EQ(std::memcmp(a->points, given.data(), bytes), 0);
        }
    }
}

}  // namespace
