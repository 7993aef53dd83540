// Object records as the kernel accepts them: the size of each type's record
// and the checks an added record must pass.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/status.h"
#include "host/vector_records.h"

namespace svgf::vk {

// The largest record of any type.
inline constexpr std::size_t kMaxRecordBytes = 416;

// The record size of an object type on this build, 0 for an unknown type.
std::size_t RecordSize(std::int32_t type);

// Checks a record handed to an add operation: known type equal to `type`,
// the type's size, counts from 0 to the point limit, arrays present where
// the count needs them, text present and of bounded length.
Status CheckRecord(std::int32_t type, const void* record);

// Types that are never painted and take no part in extents.
bool IsUndrawnType(std::int32_t type);

// Point array and count of the types that carry one; null when the type has
// none. `kinds` is set for paths.
struct PointArrays {
    VkPoint* const* points = nullptr;
    const std::int32_t* count = nullptr;
    std::uint8_t* const* kinds = nullptr;
};
PointArrays PointArraysOf(const void* record);

}  // namespace svgf::vk
