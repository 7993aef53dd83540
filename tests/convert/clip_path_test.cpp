// Clip paths: the clip outlines added before a clipped element, the outline
// cache, and references that clip nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "convert/convert_fixture.h"

namespace svgf {
namespace {

using test::ConvertSvg;
using test::Doc;
using test::HeldObject;

#define V(field) (+(field))

// What an object is, in one letter: F the viewport frame, O a clip outline,
// E the empty object that ends a clip region, P a group placement, H a
// hidden shape, D a drawn shape.
std::string Sequence(const test::Drawn& d) {
    std::string out;
    for (std::size_t i = 0; i < d.objects.size(); ++i) {
        const HeldObject& o = d.objects[i];
        const std::int32_t flags = V(o.header().flags);
        if ((flags & kFlagClip) != 0) {
            out += i == 0 ? 'F' : (o.points.empty() ? 'E' : 'O');
        } else if (o.type() == kObjGroupPlacement) {
            out += 'P';
        } else {
            out += (flags & kFlagHidden) != 0 ? 'H' : 'D';
        }
    }
    return out;
}

const HeldObject& NthOutline(const test::Drawn& d, int n) {
    for (std::size_t i = 1; i < d.objects.size(); ++i) {
        const HeldObject& o = d.objects[i];
        if ((V(o.header().flags) & kFlagClip) != 0 && !o.points.empty() && n-- == 0) {
            return o;
        }
    }
    ADD_FAILURE() << "no outline " << n;
    return d.objects[0];
}

void ExpectRectOutline(const HeldObject& o, double x0, double y0, double x1, double y1) {
    ASSERT_EQ(o.type(), kObjPath);
    const auto path = o.As<PathObject>();
    EXPECT_EQ(V(path.pen.style), kPenNone);
    EXPECT_EQ(V(path.brush.style), kBrushNone);
    ASSERT_EQ(o.points.size(), 5u);
    const double xs[] = {x0, x1, x1, x0, x0};
    const double ys[] = {y0, y0, y1, y1, y0};
    for (int i = 0; i < 5; ++i) {
        EXPECT_DOUBLE_EQ(V(o.points[i].x), xs[i]) << i;
        EXPECT_DOUBLE_EQ(V(o.points[i].y), ys[i]) << i;
        EXPECT_DOUBLE_EQ(V(o.points[i].z), 0.0) << i;
    }
    EXPECT_EQ(o.kinds, (std::vector<std::uint8_t>{6, 2, 2, 2, 3}));
}

constexpr const char* kXlink =
    R"x(width="300" height="100" xmlns:xlink="http://www.w3.org/1999/xlink")x";

constexpr const char* kOneRectClip =
    R"x(<clipPath id="c"><rect x="10" y="20" width="30" height="40"/></clipPath>)x";

TEST(ClipPath, OneRectGivesOneFivePointOutlineBeforeTheElement) {
    auto d = ConvertSvg(Doc(std::string(kOneRectClip) +
                            R"x(<rect width="100" height="100" clip-path="url(#c)"/>)x"));
    ASSERT_EQ(d->status, kOk);
    EXPECT_EQ(Sequence(*d), "FHODE");
    ExpectRectOutline(NthOutline(*d, 0), 10, -20, 40, -60);
}

TEST(ClipPath, LaterElementsReuseTheCachedOutline) {
    auto d = ConvertSvg(Doc(std::string(kOneRectClip) +
                            R"x(<rect width="100" height="100" clip-path="url(#c)"/>)x"
                            R"x(<circle r="50" clip-path="url(#c)"/>)x"
                            R"x(<rect width="5" height="5"/>)x"));
    ASSERT_EQ(d->status, kOk);
    EXPECT_EQ(Sequence(*d), "FHODEODED");
    ExpectRectOutline(NthOutline(*d, 0), 10, -20, 40, -60);
    ExpectRectOutline(NthOutline(*d, 1), 10, -20, 40, -60);
}

TEST(ClipPath, OnlyTheClipPathsOwnShapesCount) {
    // As in other renderers: a g inside the clipPath takes no part, nor do
    // children that are not displayed or hidden.
    auto d = ConvertSvg(Doc(R"x(<clipPath id="c"><g><rect width="10" height="10"/>)x"
                            R"x(<g><circle cx="50" cy="50" r="10"/></g></g>)x"
                            R"x(<rect x="60" width="10" height="10"/>)x"
                            R"x(<rect x="80" width="10" height="10" display="none"/>)x"
                            R"x(<circle cx="50" cy="50" r="10"/></clipPath>)x"
                            R"x(<rect width="100" height="100" clip-path="url(#c)"/>)x"));
    ASSERT_EQ(d->status, kOk);
    EXPECT_EQ(Sequence(*d), "FHPHPHHHOODE");
    ExpectRectOutline(NthOutline(*d, 0), 60, 0, 70, -10);
    // The circle as Bezier points, closed.
    const HeldObject& circle = NthOutline(*d, 1);
    ASSERT_GT(circle.points.size(), 4u);
    EXPECT_EQ(circle.kinds.front(), kKindMove);
    EXPECT_EQ(circle.kinds.back() & kKindClose, kKindClose);
}

TEST(ClipPath, ClipPathAfterTheElementStillClips) {
    auto d = ConvertSvg(Doc(std::string(R"x(<rect width="100" height="100" clip-path="url(#c)"/>)x"
                                        R"x(<path d="M0 0 L5 5" clip-path="url(#c)"/>)x") +
                            kOneRectClip));
    ASSERT_EQ(d->status, kOk);
    // The clip shape is measured ahead in a drawing of its own; the drawing
    // gets it where it stands.
    EXPECT_EQ(Sequence(*d), "FODEODEH");
    ExpectRectOutline(NthOutline(*d, 0), 10, -20, 40, -60);
    ExpectRectOutline(NthOutline(*d, 1), 10, -20, 40, -60);
}

TEST(ClipPath, ClipPathTransformMovesTheOutline) {
    auto d = ConvertSvg(Doc(R"x(<clipPath id="c" transform="translate(5 7)">)x"
                            R"x(<rect x="10" y="20" width="30" height="40"/></clipPath>)x"
                            R"x(<g transform="translate(100 0)">)x"
                            R"x(<rect width="100" height="100" clip-path="url(#c)"/></g>)x"));
    ASSERT_EQ(d->status, kOk);
    // In the clipped element's own coordinates: its group's translation
    // moves outline and element together when painted.
    ExpectRectOutline(NthOutline(*d, 0), 15, -27, 45, -67);
}

TEST(ClipPath, ElementTransformMovesTheOutlineWithTheElement) {
    auto d = ConvertSvg(Doc(std::string(kOneRectClip) +
                            R"x(<rect width="100" height="100" transform="translate(50 5)")x"
                            R"x( clip-path="url(#c)"/>)x"
                            R"x(<rect width="100" height="100" clip-path="url(#c)"/>)x"));
    ASSERT_EQ(d->status, kOk);
    ExpectRectOutline(NthOutline(*d, 0), 60, -25, 90, -65);
    // The cached outline is not changed by that.
    ExpectRectOutline(NthOutline(*d, 1), 10, -20, 40, -60);
}

TEST(ClipPath, ClipPathInheritedFromTheGroupIsNotMovedByTheShapesTransform) {
    auto d = ConvertSvg(Doc(std::string(kOneRectClip) +
                            R"x(<g clip-path="url(#c)"><rect width="100" height="100")x"
                            R"x( transform="translate(50 5)"/></g>)x"
                            R"x(<rect width="100" height="100" transform="translate(50 5)")x"
                            R"x( clip-path="url(#c)"/>)x"));
    ASSERT_EQ(d->status, kOk);
    ExpectRectOutline(NthOutline(*d, 0), 10, -20, 40, -60);
    // Its own clip path is in its user space, which its transform moves.
    ExpectRectOutline(NthOutline(*d, 1), 60, -25, 90, -65);
}

TEST(ClipPath, ClipPathOfAGroupStaysInItsUserSpaceThroughNestedGroups) {
    // The clipped shape's points are in the innermost group's user space,
    // which that group's placement takes into the drawing; the outline is
    // the clip rect (10 20 30 40) in the clipping group's user space,
    // brought into the shape's. It once stayed in the innermost group's
    // space, moved and scaled with every group in between.
    struct Case {
        const char* name;
        const char* body;  // one clipped shape inside groups
        double x0, y0, x1, y1;
    };
    const Case cases[] = {
        {"two translated groups",
         R"x(<g clip-path="url(#c)"><g transform="translate(100 0)"><g transform="translate(0 50)">)x"
         R"x(<rect width="100" height="100"/></g></g></g>)x",
         -90, 30, -60, -10},
        {"a scaled group inside a translated clipping group",
         R"x(<g clip-path="url(#c)" transform="translate(7 0)"><g transform="scale(2)">)x"
         R"x(<rect width="100" height="100"/></g></g>)x",
         5, -10, 20, -30},
        {"a group between them without a transform",
         R"x(<g clip-path="url(#c)"><g transform="scale(2)"><g>)x"
         R"x(<rect width="100" height="100"/></g></g></g>)x",
         5, -10, 20, -30},
        {"text",
         R"x(<g clip-path="url(#c)"><g transform="translate(100 0)"><g transform="translate(0 50)">)x"
         R"x(<text x="5" y="5">A</text></g></g></g>)x",
         -90, 30, -60, -10},
        {"a use",
         R"x(<defs><rect id="r" width="9" height="9"/></defs>)x"
         R"x(<g clip-path="url(#c)"><g transform="translate(100 0)"><g transform="translate(0 50)">)x"
         R"x(<use xlink:href="#r"/></g></g></g>)x",
         -90, 30, -60, -10},
        // A group that sets the clip path again owns it: its own space.
        {"the innermost group that sets it",
         R"x(<g clip-path="url(#c)"><g transform="translate(100 0)">)x"
         R"x(<g transform="scale(2)" clip-path="url(#c)"><rect width="100" height="100"/></g></g></g>)x",
         10, -20, 40, -60},
    };
    for (const Case& c : cases) {
        auto d = ConvertSvg(Doc(std::string(kOneRectClip) + c.body, kXlink));
        ASSERT_EQ(d->status, kOk) << c.name;
        SCOPED_TRACE(c.name);
        ExpectRectOutline(NthOutline(*d, 0), c.x0, c.y0, c.x1, c.y1);
    }
}

TEST(ClipPath, BoundingBoxUnitsMapTheUnitSquareOntoTheElement) {
    auto d = ConvertSvg(Doc(R"x(<clipPath id="b" clipPathUnits="objectBoundingBox">)x"
                            R"x(<rect x="0.5" y="0" width="0.5" height="0.25"/></clipPath>)x"
                            R"x(<rect x="20" y="40" width="60" height="40" clip-path="url(#b)"/>)x"
                            R"x(<circle cx="50" cy="50" r="10" transform="translate(5 0)")x"
                            R"x( clip-path="url(#b)"/>)x"));
    ASSERT_EQ(d->status, kOk);
    ExpectRectOutline(NthOutline(*d, 0), 50, -40, 80, -50);
    // The circle's box without its transform, then the transform.
    ExpectRectOutline(NthOutline(*d, 1), 55, -40, 65, -45);
}

TEST(ClipPath, UseInsideTheClipPathPlacesTheShapeItRefersTo) {
    auto d =
        ConvertSvg(Doc(R"x(<defs><rect id="r" x="10" y="20" width="30" height="40"/></defs>)x"
                       R"x(<clipPath id="c"><use xlink:href="#r" x="5" y="1"/>)x"
                       R"x(<use xlink:href="#r" transform="translate(100 0)"/></clipPath>)x"
                       R"x(<rect width="200" height="100" clip-path="url(#c)"/>)x",
                       R"x(width="200" height="100" xmlns:xlink="http://www.w3.org/1999/xlink")x"));
    ASSERT_EQ(d->status, kOk);
    ExpectRectOutline(NthOutline(*d, 0), 15, -21, 45, -61);
    ExpectRectOutline(NthOutline(*d, 1), 110, -20, 140, -60);
}

TEST(ClipPath, TextInTheClipPathEndsItsOutlines) {
    // Text has no object where it stands: a clipPath whose first child is
    // text clips nothing; after a shape, the shape's outline stays.
    auto first = ConvertSvg(Doc(R"x(<clipPath id="c"><text x="5" y="20">Clip</text>)x"
                                R"x(<rect width="10" height="10"/></clipPath>)x"
                                R"x(<rect width="100" height="100" clip-path="url(#c)"/>)x"));
    ASSERT_EQ(first->status, kOk);
    EXPECT_EQ(Sequence(*first).find('O'), std::string::npos);
    auto second = ConvertSvg(Doc(R"x(<clipPath id="c"><rect width="10" height="10"/>)x"
                                 R"x(<text x="5" y="20">Clip</text></clipPath>)x"
                                 R"x(<rect width="100" height="100" clip-path="url(#c)"/>)x"));
    ASSERT_EQ(second->status, kOk);
    ExpectRectOutline(NthOutline(*second, 0), 0, 0, 10, -10);
}

TEST(ClipPath, ReferencesThatNameNoClipPathDrawTheElementUnclipped) {
    for (const char* ref : {"url(#nothing)", "url(#r)", "url(#g)"}) {
        auto d = ConvertSvg(Doc(R"x(<defs><rect id="r" width="1" height="1"/>)x"
                                R"x(<linearGradient id="g"/></defs>)x"
                                R"x(<rect width="100" height="100" clip-path=")x" +
                                std::string(ref) + R"x("/>)x"));
        ASSERT_EQ(d->status, kOk) << ref;
        EXPECT_EQ(Sequence(*d), "FHD") << ref;
    }
}

TEST(ClipPath, ClipPathWithoutShapesClipsTheElementAway) {
    for (const char* clip :
         {R"x(<clipPath id="c"/>)x",
          R"x(<clipPath id="c"><g><rect width="9" height="9"/></g></clipPath>)x"}) {
        auto d = ConvertSvg(
            Doc(std::string(clip) + R"x(<rect width="100" height="100" clip-path="url(#c)"/>)x"));
        ASSERT_EQ(d->status, kOk) << clip;
        // One outline of a single point: a region without area.
        const std::string sequence = Sequence(*d);
        ASSERT_EQ(sequence.substr(sequence.size() - 3), "ODE") << clip;
        const HeldObject& outline = d->objects[d->objects.size() - 3];
        EXPECT_EQ(outline.points.size(), 1u) << clip;
    }
}

// Content drawn through a use is clipped as where it stands: each clipped
// object of the instance gets its outlines before it and its region closed
// after it, so that what follows is not clipped.

// The clip outlines after the last hidden object: those of the instances
// (content inside defs is converted, hidden and clipped, where it stands).
std::vector<const HeldObject*> InstanceOutlines(const test::Drawn& d) {
    const std::string sequence = Sequence(d);
    std::vector<const HeldObject*> out;
    for (std::size_t i = sequence.rfind('H') + 1; i < sequence.size(); ++i) {
        if (sequence[i] == 'O') {
            out.push_back(&d.objects[i]);
        }
    }
    return out;
}

TEST(ClipPathInInstances, ReferencedShapeWithItsOwnClipPathIsClippedWhereTheUsePlacesIt) {
    auto d = ConvertSvg(Doc(std::string(kOneRectClip) +
                                R"x(<defs><rect id="r" width="100" height="100")x"
                                R"x( clip-path="url(#c)"/></defs>)x"
                                R"x(<use xlink:href="#r" x="100" y="5"/>)x"
                                R"x(<rect width="5" height="5"/>)x",
                            kXlink));
    ASSERT_EQ(d->status, kOk);
    // The clip shape and the defs rect (clipped where it stands) are
    // hidden; the instance is clipped and its region ends before the last
    // rect.
    EXPECT_EQ(Sequence(*d), "FHOHEODED");
    ExpectRectOutline(NthOutline(*d, 1), 110, -25, 140, -65);
}

TEST(ClipPathInInstances, ClipPathOfAGroupOrUseIsPlacedInThatElementsUserSpace) {
    struct Case {
        const char* name;
        const char* content;  // inside defs, with id "g"
        const char* use;
        double dx, dy;  // where the clip rect's outline moves to
    };
    const Case cases[] = {
        // The second rect's own transform does not move the group's clip.
        {"group",
         R"x(<g id="g" clip-path="url(#c)" transform="translate(0 3)">)x"
         R"x(<rect width="100" height="100"/>)x"
         R"x(<rect width="100" height="100" transform="translate(50 0)"/></g>)x",
         R"x(<use xlink:href="#g" x="100"/>)x", 100, 3},
        // A use's clip path is in the user space of the group it stands for:
        // its transform, then its x and y.
        {"use in the content",
         R"x(<rect id="s" width="100" height="100"/>)x"
         R"x(<g id="g"><use xlink:href="#s" x="5" y="6" clip-path="url(#c)")x"
         R"x( transform="translate(0 7)"/></g>)x",
         R"x(<use xlink:href="#g" x="100"/>)x", 105, 13},
        {"clipped use where it stands", R"x(<rect id="g" width="100" height="100"/>)x",
         R"x(<use xlink:href="#g" x="100" y="9" transform="translate(20 0)")x"
         R"x( clip-path="url(#c)"/>)x",
         120, 9},
        // Inherited from a group, it is the group's, whatever the use's own
        // transform and x and y (the group's transform is in its placement).
        {"clip inherited by a use where it stands", R"x(<rect id="g" width="100" height="100"/>)x",
         R"x(<g clip-path="url(#c)" transform="translate(0 4)"><use xlink:href="#g" x="100")x"
         R"x( y="9" transform="translate(20 0)"/></g>)x",
         0, 0},
    };
    for (const Case& c : cases) {
        auto d = ConvertSvg(Doc(std::string(kOneRectClip) + "<defs>" + c.content + "</defs>" +
                                    c.use + R"x(<rect width="5" height="5"/>)x",
                                kXlink));
        ASSERT_EQ(d->status, kOk) << c.name;
        const std::string sequence = Sequence(*d);
        EXPECT_EQ(sequence.substr(sequence.size() - 2), "ED") << c.name << ": " << sequence;
        // Every outline of the instance is the same: the clip is not moved
        // with the shapes' own transforms.
        const auto outlines = InstanceOutlines(*d);
        ASSERT_FALSE(outlines.empty()) << c.name;
        for (const HeldObject* o : outlines) {
            ExpectRectOutline(*o, 10 + c.dx, -20 - c.dy, 40 + c.dx, -60 - c.dy);
        }
    }
}

TEST(ClipPathInInstances, EachClippedShapeOfAnInstanceEndsItsRegion) {
    auto d = ConvertSvg(Doc(std::string(kOneRectClip) +
                                R"x(<defs><g id="g"><rect width="100" height="100")x"
                                R"x( clip-path="url(#c)"/><circle r="10"/>)x"
                                R"x(<rect width="9" height="9" clip-path="url(#c)"/></g></defs>)x"
                                R"x(<use xlink:href="#g"/>)x",
                            kXlink));
    ASSERT_EQ(d->status, kOk);
    const std::string sequence = Sequence(*d);
    // The second rect is clipped alike, at the same place: it makes the
    // first one's region active again instead of adding its outline anew.
    EXPECT_EQ(sequence.substr(sequence.size() - 6), "ODEDDE") << sequence;
}

TEST(ClipPathInInstances, ClipPathBetweenTheUseAndTheContentIsConvertedAhead) {
    // The walk has not reached the clip shape when the use draws content
    // defined after it.
    auto d = ConvertSvg(Doc(R"x(<use xlink:href="#r"/>)x" + std::string(kOneRectClip) +
                                R"x(<defs><rect id="r" width="100" height="100")x"
                                R"x( clip-path="url(#c)"/></defs>)x",
                            kXlink));
    ASSERT_EQ(d->status, kOk);
    EXPECT_EQ(Sequence(*d).substr(0, 4), "FODE");
    ExpectRectOutline(NthOutline(*d, 0), 10, -20, 40, -60);
}

}  // namespace
}  // namespace svgf
