// The full profile's paint (exact strokes and dashes, opacity, gradients,
// clips that intersect) against the pictures rsvg-convert made of the same
// fixtures (tests/data/reference/full, made by make_references.sh; those
// that rsvg-convert draws otherwise, such as clips_nested, from Chromium). Each fixture is
// also painted by the classic profile, which draws none of it: that picture
// must fail the same comparison, so every reference here shows its feature.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "convert/render_fixture.h"
#include "host/vector_paint.h"

namespace svgf {
namespace {

using test::Compare;
using test::Describe;
using test::Difference;
using test::Image;
using test::kThreshold;
using test::Passes;

const std::string kFull = SVGF_SOURCE_DIR "/tests/data/reference/full/";

Difference RenderAndCompare(const std::string& name, std::uint32_t flags, Image& expected,
                            Image& actual) {
    EXPECT_TRUE(test::ReadPng(kFull + name + ".png", expected)) << name;
    EXPECT_EQ(test::RenderWithFlags(kFull + name + ".svg", flags, expected.width, expected.height,
                                    actual),
              kOk)
        << name;
    return Compare(actual, expected, kThreshold);
}

// The full profile's picture of fixture `name` passes against its reference
// (the pictures kept for a look when it does not).
void ExpectFullPaintMatches(const std::string& name) {
    Image expected, actual;
    const Difference d = RenderAndCompare(name, kSvgLoadFull, expected, actual);
    EXPECT_TRUE(Passes(d)) << name << ": " << Describe(d);
    if (!Passes(d)) {
        test::KeepFailurePictures("full", name, expected, actual);
    }
}

class FullPaintRender : public ::testing::TestWithParam<const char*> {};

TEST_P(FullPaintRender, MatchesThePeerRenderer) {
    ExpectFullPaintMatches(GetParam());
}

TEST_P(FullPaintRender, FailsWithoutTheFullPaint) {
    const std::string name = GetParam();
    Image expected, actual;
    const Difference d = RenderAndCompare(name, 0, expected, actual);
    EXPECT_FALSE(Passes(d)) << name << " passes in the classic profile: " << Describe(d);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, FullPaintRender,
                         ::testing::Values("dash_table", "joins", "thin_strokes", "opacity",
                                           "opacity_instances", "gradients_units", "gradient_href",
                                           "gradient_focal_outside", "clip_rule", "patterns_tiles",
                                           "patterns_nested", "paint_fallbacks", "clips_nested",
                                           "clip_text", "clips_instances"));

// Fixtures that use what only the full profile reads, which a strict
// classic load refuses (fr on a radialGradient, context-stroke,
// auto-start-reverse, paint-order, vector-effect, pathLength on shapes): the feature is shown
// turned off by the tolerant classic load, which passes over it. The
// references of paint_order, dash_starts and text_non_scaling_stroke are
// Chromium's (rsvg-convert scales a non-scaling stroke with the transforms,
// starts the dashes of circles and ellipses elsewhere and takes no
// pathLength), and so is that of paint_order_markers (rsvg-convert draws the
// markers of content drawn through use on top whatever the order).
class FullOnlyPaintRender : public ::testing::TestWithParam<const char*> {};

TEST_P(FullOnlyPaintRender, MatchesThePeerRenderer) {
    ExpectFullPaintMatches(GetParam());
}

TEST_P(FullOnlyPaintRender, FailsWithoutTheFullPaint) {
    const std::string name = GetParam();
    Image expected, actual;
    const Difference d = RenderAndCompare(name, kSvgLoadTolerant, expected, actual);
    EXPECT_FALSE(Passes(d)) << name << " passes in the classic profile: " << Describe(d);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, FullOnlyPaintRender,
                         ::testing::Values("gradient_fr", "markers_context", "paint_order",
                                           "paint_order_markers", "text_non_scaling_stroke",
                                           "dash_starts"));

// Objects with a full paint after a load into a drawing under `flags`.
int ObjectsWithPaint(const std::string& path, std::uint32_t flags, int& objects) {
    std::vector<unsigned char> block(sizeof(VectorHandle), 0);
    auto* handle = reinterpret_cast<VectorHandle*>(block.data());
    vkInitDrawing(handle);
    auto load = test::Record<LoadRequest>();
    load->fileName = path.c_str();
    load->mode = 1;
    load->handle = handle;
    SvgLoadOptions options{};
    options.size = sizeof options;
    options.flags = flags;
    EXPECT_EQ(fltLoadEx(load.get(), &options), kOk);
    struct Count {
        int objects = 0, painted = 0;
    } count;
    vkEnumerateObjects(
        handle,
        [](VectorHandle* h, const ObjectHeader* o, void* user) -> std::int32_t {
            auto* c = static_cast<Count*>(user);
            VkObjectPaint p{};
            ++c->objects;
            c->painted += vkGetObjectPaint(h, o, &p) == 1;
            return 1;
        },
        &count, 0);
    vkReleaseDrawing(handle);
    objects = count.objects;
    return count.painted;
}

// Only the full profile fills the paint store; a classic load of the same
// file, strict or tolerant, leaves it empty.
TEST(FullPaintStore, OnlyTheFullProfileFillsIt) {
    for (const char* name : {"opacity", "gradients_units", "dash_table"}) {
        int objects = 0;
        EXPECT_EQ(ObjectsWithPaint(kFull + name + ".svg", 0, objects), 0) << name;
        EXPECT_EQ(ObjectsWithPaint(kFull + name + ".svg", kSvgLoadTolerant, objects), 0) << name;
        EXPECT_GT(ObjectsWithPaint(kFull + name + ".svg", kSvgLoadFull, objects), 3) << name;
    }
}

// Clip paths whose children clip by clip paths whose children clip again,
// sixteen deep and eight wide: children clipped alike share one region, so
// the outlines grow with the square of the depth (each level's own clip path
// again within each one around it), not with every path through the nesting
// (8^16, which ran past the object budget and failed the load).
TEST(FullClipNesting, ChildrenClippedAlikeShareTheirRegion) {
    const std::string path = ::testing::TempDir() + "clip_nesting.svg";
    {
        std::ofstream out(path);
        out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\">\n";
        for (int d = 0; d < 16; ++d) {
            const std::string next =
                d + 1 < 16 ? " clip-path=\"url(#c" + std::to_string(d + 1) + ")\"" : "";
            out << "<clipPath id=\"c" << d << "\"" << next << ">";
            for (int k = 0; k < 8; ++k) {
                out << "<rect x=\"" << k << "\" y=\"" << k << "\" width=\"50\" height=\"50\""
                    << next << "/>";
            }
            out << "</clipPath>\n";
        }
        out << "<rect width=\"100\" height=\"100\" fill=\"red\" clip-path=\"url(#c0)\"/>\n</svg>\n";
    }
    int objects = 0;
    ObjectsWithPaint(path, kSvgLoadFull, objects);
    EXPECT_GT(objects, 16 * 8);
    EXPECT_LT(objects, 16 * 16 * 8 * 8);
}

}  // namespace
}  // namespace svgf
