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

// Where the point array, its count and (for paths) the point kinds lie in a
// record of a type that carries them. Records are packed, so the fields are
// read and written through these copies, never through pointers to them.
struct PointArrays {
    bool present = false;                                // false for a type without a point array
    std::size_t pointsAt = 0, countAt = 0, kindsAt = 0;  // byte offsets; kindsAt 0 for none

    std::int32_t Count(const void* record) const;
    VkPoint* Points(const void* record) const;
    std::uint8_t* Kinds(const void* record) const;  // null without kinds
    void SetPoints(void* record, VkPoint* points) const;
    void SetKinds(void* record, std::uint8_t* kinds) const;
};
PointArrays PointArraysOf(const void* record);

}  // namespace svgf::vk
