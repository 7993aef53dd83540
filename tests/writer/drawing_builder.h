// Drawings built through the vector kernel for the writer tests.
#pragma once

#include <cstring>
#include <string>

#include "host/vector_kernel.h"

namespace svgf::test {

inline VkPoint Pt(double x, double y) {
    return VkPoint{x, y, 0.0, {}};
}

inline PenRecord Pen(std::int32_t style = kPenSolid, std::int32_t width = 1,
                     std::uint32_t colour = 0) {
    PenRecord pen{};
    pen.size = sizeof(PenRecord);
    pen.style = style;
    pen.width = width;
    pen.colour = colour;
    return pen;
}

inline BrushRecord Brush(std::int32_t style = kBrushSolid, std::uint32_t colour = 0xFFFFFF,
                         std::int32_t hatch = 0) {
    BrushRecord brush{};
    brush.size = sizeof(BrushRecord);
    brush.style = style;
    brush.colour = colour;
    brush.hatch = hatch;
    return brush;
}

// A zeroed record of type T with the kernel's header defaults, its size and type.
template <typename T>
T Record(std::int32_t type) {
    T record;
    std::memset(&record, 0, sizeof record);
    vkInitObjectRecord(&record.header);
    record.header.size = sizeof(T);
    record.header.type = type;
    return record;
}

// An initialised drawing in a host block, released at the end.
class Drawing {
  public:
    Drawing() {
        std::memset(&handle_, 0, sizeof handle_);
        vkInitDrawing(&handle_);
    }
    ~Drawing() { vkReleaseDrawing(&handle_); }
    Drawing(const Drawing&) = delete;
    Drawing& operator=(const Drawing&) = delete;

    VectorHandle* handle() { return &handle_; }

    // Adds the record (into `group` when given); the kernel's status.
    template <typename T>
    std::int32_t add(const T& record, const KernelId* group = nullptr) {
        ObjectHeader reference{};
        return group == nullptr ? vkAddObject(&handle_, 0, record.header.type, &record, &reference)
                                : vkAddObjectToGroup(&handle_, group, 0, record.header.type,
                                                     &record, &reference);
    }

    KernelId addGroup() {
        GroupRecord group{};
        group.size = sizeof group;
        std::strcpy(group.name, "My Group");
        KernelId id{};
        vkAddGroup(&handle_, &group, &id, 4);
        return id;
    }

    std::int32_t setExtents(double x0, double y0, double x1, double y1) {
        const VkPoint lower = Pt(x0, y0);
        const VkPoint upper = Pt(x1, y1);
        return vkSetExtents(&handle_, &lower, &upper);
    }

  private:
    VectorHandle handle_;
};

}  // namespace svgf::test
