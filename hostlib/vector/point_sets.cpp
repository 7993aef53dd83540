#include "hostlib/vector/point_sets.h"

#include <cstdint>
#include <cstring>
#include <new>

namespace svgf::vk {

namespace {

constexpr std::uint32_t kBlockMagic = 0x50534554;  // "PSET"

// Layout of a block: this header, then the points, then the kinds.
struct BlockHeader {
    VkPointSet embedded;  // the set itself when the kernel made it
    VkPointSet* owner;    // &embedded for a kernel-made set, null for a caller's
    std::uint32_t magic;
};

BlockHeader* NewBlock(std::size_t count, bool embedded) {
    // At most the point limit; the sum cannot overflow.
    const std::size_t bytes = sizeof(BlockHeader) + count * (sizeof(VkPoint) + 1);
    auto* raw = static_cast<unsigned char*>(::operator new(bytes));
    auto* h = new (raw) BlockHeader{};
    h->owner = embedded ? &h->embedded : nullptr;
    h->magic = kBlockMagic;
    return h;
}

VkPoint* PointsOf(BlockHeader* h) {
    return reinterpret_cast<VkPoint*>(reinterpret_cast<unsigned char*>(h) + sizeof(BlockHeader));
}

void Fill(const Outline& o, BlockHeader* h, VkPointSet& set) {
    const std::size_t n = o.points.size();
    VkPoint* points = PointsOf(h);
    auto* kinds = reinterpret_cast<std::uint8_t*>(points + n);
    for (std::size_t i = 0; i < n; ++i) {
        points[i] = VkPoint{o.points[i].x, o.points[i].y, 0.0, {}};
        kinds[i] = o.kinds[i];
    }
    set.count = static_cast<std::int32_t>(n);
    set.points = points;
    set.kinds = kinds;
}

}  // namespace

VkPointSet* NewPointSet(const Outline& o) {
    BlockHeader* h = NewBlock(o.points.size(), true);
    Fill(o, h, h->embedded);
    return &h->embedded;
}

void FillPointSet(const Outline& o, VkPointSet& out) {
    BlockHeader* h = NewBlock(o.points.size(), false);
    Fill(o, h, out);
}

void ReleasePointSet(VkPointSet* set) {
    if (!set || !set->points)
        return;
    auto* h = reinterpret_cast<BlockHeader*>(reinterpret_cast<unsigned char*>(set->points) -
                                             sizeof(BlockHeader));
    if (h->magic != kBlockMagic)
        return;  // not arrays the kernel handed out
    const bool embedded = h->owner == set;
    if (!embedded) {
        set->count = 0;
        set->points = nullptr;
        set->kinds = nullptr;
    }
    h->magic = 0;
    h->~BlockHeader();
    ::operator delete(static_cast<void*>(h));
}

}  // namespace svgf::vk
