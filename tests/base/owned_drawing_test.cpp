#include "base/owned_drawing.h"

#include <gtest/gtest.h>

#include "host/status.h"

namespace svgf {
namespace {

std::int32_t ObjectCount(VectorHandle* handle) {
    std::int32_t count = 0;
    const VkEnumCallback count_one = [](VectorHandle*, const ObjectHeader*,
                                        void* user) -> std::int32_t {
        ++*static_cast<std::int32_t*>(user);
        return kOk;
    };
    EXPECT_EQ(vkEnumerateObjects(handle, count_one, &count, 0), kOk);
    return count;
}

TEST(OwnedDrawing, IsEmptyMarkedForBuildingAndClearsAgain) {
    const OwnedDrawing drawing = NewDrawing();
    ASSERT_NE(drawing, nullptr);
    EXPECT_EQ(std::int32_t{drawing->field949}, kHandleBuilding);  // a copy: the record is packed
    EXPECT_EQ(ObjectCount(drawing.get()), 0);
    RectangleObject rect{};
    vkInitObjectRecord(&rect.header);
    rect.header.size = sizeof rect;
    rect.header.type = kObjRectangle;
    rect.corner2.x = 10;
    rect.corner2.y = 10;
    ObjectHeader reference{};
    ASSERT_EQ(vkAddObject(drawing.get(), 0, kObjRectangle, &rect, &reference), kOk);
    EXPECT_EQ(ObjectCount(drawing.get()), 1);
    ClearDrawing(drawing.get());
    EXPECT_EQ(std::int32_t{drawing->field949}, kHandleBuilding);  // a copy: the record is packed
    EXPECT_EQ(ObjectCount(drawing.get()), 0);
}

}  // namespace
}  // namespace svgf
