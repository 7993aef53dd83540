// Pattern paints: a paint group of role kVkGroupPattern holds a tile's
// content, which the painter paints once into a tile and repeats over the
// objects that paint with it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <utility>

#include "host/vector_effects.h"
#include "host/vector_paint.h"
#include "hostlib/vector/drawing.h"
#include "hostlib/vector/painter.h"
#include "tests/hostlib/vector/band_fixture.h"
#include "tests/hostlib/vector/vk_fixture.h"

using namespace vktest;

namespace {

constexpr int kW = 64, kH = 64;

ObjectHeader AddRect(VectorHandle* h, double x0, double y0, double x1, double y1) {
    auto r = Rect(x0, -y1, x1, -y0, kRed);
    ObjectHeader ref{};
    EXPECT_EQ(vkAddObject(h, 0, kObjRectangle, &r, &ref), 1);
    return ref;
}

VkObjectPaint Paint(const VkPaintSource& fill, std::uint32_t group = 0) {
    VkObjectPaint p{};
    p.size = sizeof p;
    p.fill = fill;
    p.stroke.kind = kVkPaintNone;
    p.stroke.alpha = 1;
    p.miterLimit = 4;
    p.group = group;
    return p;
}

VkPaintSource Colour(std::uint32_t colour) {
    VkPaintSource s{};
    s.kind = kVkPaintColour;
    s.colour = colour;
    s.alpha = 1;
    return s;
}

// A group of role pattern.
std::uint32_t TileGroup(VectorHandle* h) {
    VkGroupPaint g{sizeof(VkGroupPaint), 1.0f, 0};
    std::uint32_t id = 0;
    EXPECT_EQ(vkAddPaintGroup(h, &g, &id), 1);
    alignas(8) VkGroupEffects e{};
    e.size = sizeof e;
    e.role = kVkGroupPattern;
    e.matrix[0] = e.matrix[3] = 1;
    EXPECT_EQ(vkSetGroupEffects(h, id, &e), 1);
    return id;
}

// A tile of `side` units at (x, y) of a pattern space whose y runs down,
// as the drawing's pixels do.
VkPaintSource Tile(std::uint32_t group, double x, double y, double side, float alpha = 1) {
    VkPaintSource s{};
    s.kind = kVkPaintPattern;
    s.colour = group;
    s.alpha = alpha;
    const double geometry[6] = {x, y, side, side, 0, 0};
    const double matrix[6] = {1, 0, 0, -1, 0, 0};
    std::memcpy(&s.geometry, geometry, sizeof geometry);
    std::memcpy(&s.matrix, matrix, sizeof matrix);
    return s;
}

// A 10 by 10 tile at (0, 0) with a blue 5 by 5 square at its corner, over
// a 60 by 60 square; `alpha` is the fill's opacity.
void Build(VectorHandle* h, float alpha) {
    SetUnitView(h, kW, kH);
    const std::uint32_t tile = TileGroup(h);
    const ObjectHeader content = AddRect(h, 0, 0, 5, 5);
    const VkObjectPaint blue = Paint(Colour(kBlue), tile);
    ASSERT_EQ(vkSetObjectPaint(h, &content, &blue), 1);
    const ObjectHeader square = AddRect(h, 2, 2, 62, 62);
    const VkObjectPaint tiled = Paint(Tile(tile, 0, 0, 10, alpha));
    ASSERT_EQ(vkSetObjectPaint(h, &square, &tiled), 1);
}

int Channel(std::uint32_t pixel, int shift) {
    return static_cast<int>((pixel >> shift) & 0xFF);
}

}  // namespace

TEST(PatternTiles, TheTileRepeatsAndItsContentIsNotDrawnWhereItStands) {
    Handle h;
    Build(h, 1);
    Canvas c(kW, kH);
    ASSERT_EQ(vkPaint(c.dc, h, 0), 1);
    // Blue in the first quarter of every tile, white elsewhere inside the
    // square; outside it nothing, not even the content's own place.
    for (const auto& [x, y] : {std::pair{3, 3}, {12, 2}, {23, 14}, {52, 53}, {42, 4}}) {
        EXPECT_EQ(c.At(x, y), 0x0000FFu) << x << "," << y;
    }
    for (const auto& [x, y] : {std::pair{7, 7}, {17, 3}, {3, 18}, {58, 58}}) {
        EXPECT_EQ(c.At(x, y), kWhitePixel) << x << "," << y;
    }
    EXPECT_EQ(c.At(1, 1), kWhitePixel) << "the content's own place, outside the square";
}

TEST(PatternTiles, TheFillsOpacityHoldsForTheWholeTile) {
    Handle h;
    Build(h, 0.5f);
    Canvas c(kW, kH);
    ASSERT_EQ(vkPaint(c.dc, h, 0), 1);
    const std::uint32_t half = c.At(3, 3);
    EXPECT_NEAR(Channel(half, 16), 127, 2) << std::hex << half;  // red: white's half
    EXPECT_NEAR(Channel(half, 0), 255, 2);
    EXPECT_EQ(c.At(7, 7), kWhitePixel);
}

TEST(PatternTiles, BandsPaintWhatOneBandPaints) {
    Handle one, many;
    Build(one, 0.8f);
    Build(many, 0.8f);
    EXPECT_EQ(CompareBands(one, many, kW, kH).differ, 0);
}

TEST(PatternTiles, RefusesSourcesWithoutATile) {
    Handle h;
    const ObjectHeader ref = AddRect(h, 0, 0, 10, 10);
    VkGroupPaint plain{sizeof(VkGroupPaint), 1.0f, 0};
    std::uint32_t ordinary = 0;
    ASSERT_EQ(vkAddPaintGroup(h, &plain, &ordinary), 1);
    const std::uint32_t tile = TileGroup(h);
    struct Case {
        const char* what;
        VkPaintSource source;
    };
    VkPaintSource notFinite = Tile(tile, 0, 0, 10);
    const double nan = NAN;
    std::memcpy(reinterpret_cast<unsigned char*>(&notFinite) + offsetof(VkPaintSource, matrix),
                &nan, sizeof nan);
    const Case cases[] = {
        {"no group", Tile(0, 0, 0, 10)},
        {"a group of another role", Tile(ordinary, 0, 0, 10)},
        {"an unknown group", Tile(tile + 5, 0, 0, 10)},
        {"no area", Tile(tile, 0, 0, 0)},
        {"a matrix not finite", notFinite},
    };
    for (const Case& c : cases) {
        const VkObjectPaint p = Paint(c.source);
        EXPECT_NE(vkSetObjectPaint(h, &ref, &p), 1) << c.what;
    }
    const VkObjectPaint good = Paint(Tile(tile, 0, 0, 10));
    EXPECT_EQ(vkSetObjectPaint(h, &ref, &good), 1);
}
