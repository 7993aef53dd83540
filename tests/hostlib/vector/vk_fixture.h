// Helpers of the vector kernel tests: a drawing handle, a white bitmap with
// its device context, and record builders.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "host/imaging_kernel.h"
#include "host/vector_kernel.h"
#include "hostlib/imaging/device_context.h"

namespace vktest {

// A zeroed 973-byte host block with a drawing in it.
struct Handle {
    std::vector<unsigned char> block = std::vector<unsigned char>(sizeof(VectorHandle), 0);
    VectorHandle* h = reinterpret_cast<VectorHandle*>(block.data());

    explicit Handle(bool init = true) {
        if (init)
            vkInitDrawing(h);
    }
    ~Handle() { vkReleaseDrawing(h); }
    operator VectorHandle*() { return h; }
};

inline VkPoint Pt(double x, double y) {
    return VkPoint{x, y, 0.0, {}};
}

inline PenRecord Pen(std::int32_t style, std::int32_t width, std::uint32_t colour) {
    PenRecord p{};
    p.size = sizeof(PenRecord);
    p.style = style;
    p.width = width;
    p.colour = colour;
    return p;
}

inline BrushRecord Brush(std::int32_t style, std::uint32_t colour, std::int32_t hatch = 0) {
    BrushRecord b{};
    b.size = sizeof(BrushRecord);
    b.style = style;
    b.colour = colour;
    b.hatch = hatch;
    return b;
}

template <class R>
R Record(std::int32_t type) {
    R r{};
    vkInitObjectRecord(&r.header);
    r.header.size = sizeof(R);
    r.header.type = type;
    return r;
}

inline constexpr std::uint32_t kRed = 0x0000FF;
inline constexpr std::uint32_t kBlue = 0xFF0000;
inline constexpr std::uint32_t kBlack = 0x000000;

inline RectangleObject Rect(double x0, double y0, double x1, double y1, std::uint32_t fill,
                            std::int32_t penStyle = kPenNone) {
    auto r = Record<RectangleObject>(kObjRectangle);
    r.corner1 = Pt(x0, y0);
    r.corner2 = Pt(x1, y1);
    r.pen = Pen(penStyle, 1, kBlack);
    r.brush = Brush(kBrushSolid, fill);
    return r;
}

// A white bitmap of w by h with a device context; the drawing's extents map
// drawing (x, -y) onto pixel (x, y) when set with SetUnitView.
struct Canvas {
    BitmapRecord bitmap{};
    IkDeviceContext* dc = nullptr;

    Canvas(int w, int h) {
        ikInitBitmap(&bitmap, sizeof(BitmapRecord), w, h, 24);
        EXPECT_EQ(ikAllocBitmapStorage(&bitmap, 1), 1);
        dc = ikGetDeviceContext(&bitmap);
        EXPECT_NE(dc, nullptr);
        ikFillBitmap(&bitmap, 0xFFFFFF);
    }
    ~Canvas() {
        ikReleaseDeviceContext(dc);
        ikFreeBitmap(&bitmap);
    }
    // Pixel (x, y) from the top as 0xRRGGBB.
    std::uint32_t At(int x, int y) const {
        std::uint32_t v;
        std::memcpy(&v, dc->data + y * dc->stride + x * 4, 4);
        return v & 0xFFFFFF;
    }
    void Clear() { ikFillBitmap(&bitmap, 0xFFFFFF); }
};

inline constexpr std::uint32_t kWhitePixel = 0xFFFFFF;
inline constexpr std::uint32_t kRedPixel = 0xFF0000;

inline void SetUnitView(VectorHandle* h, int w, int hgt) {
    const VkPoint lo = Pt(0, -hgt), up = Pt(w, 0);
    ASSERT_EQ(vkSetExtents(h, &lo, &up), 1);
    h->paintArea = {0, 0, w, hgt};
}

// A group placement of `group`: scale, then rotation by rotationZ degrees
// counter-clockwise (y up), then translation.
inline GroupPlacementObject Placement(const KernelId& group, double tx, double ty, double sx,
                                      double sy, double rotationZ) {
    GroupPlacementObject p{};
    p.scale = Pt(1, 1);
    p.scale.z = 1;
    vkInitObjectRecord(&p.header);
    p.header.size = sizeof p;
    p.header.type = kObjGroupPlacement;
    p.header.flags = kFlagPlacement;
    p.group = group;
    p.field68 += 8;
    p.translation = Pt(tx, ty);
    p.scale = Pt(sx, sy);
    p.scale.z = 1;
    p.rotation = Pt(0, 0);
    p.rotation.z = rotationZ;
    return p;
}

inline KernelId NewGroup(VectorHandle* h) {
    GroupRecord g{};
    g.size = sizeof g;
    KernelId id{};
    EXPECT_EQ(vkAddGroup(h, &g, &id, 4), 1);
    return id;
}

}  // namespace vktest
