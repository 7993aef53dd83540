/*
 * Keeps fixed-size items in one contiguous array described by the caller's record, which must be
 * set up before the first append; appending allocates on demand and copies the item's bytes in.
 */
#include "hostlib/vector/lists.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "hostlib/vector/vk_limits.h"
#include "hostlib/vector/vk_status.h"

namespace svgf::vk {

namespace {
// Growth step when the creator gives none.
constexpr std::int32_t kDefaultGrowth = 64;
}  // namespace

// Overwrites the record without freeing its array, so a list already in use must go through
// FreeList first.
void CreateList(ListRecord& list, std::int32_t itemSize, std::int32_t growth, std::uint32_t tag) {
    std::memset(&list, 0, sizeof list);
    list.tag = tag;
    // A stored size of 0 makes every later append fail.
    list.itemSize = itemSize > 0 ? itemSize : 0;
    list.growth = growth > 0 ? growth : kDefaultGrowth;
}

std::int32_t AppendToList(ListRecord& list, const void* item, std::int32_t itemSize) {
    if (!item || list.itemSize <= 0 || itemSize != list.itemSize || list.count < 0 ||
        list.capacity < list.count || (list.capacity > 0 && !list.items)) {
        return Fail(kMissing);
    }
    if (list.count >= kMaxListItems)
        return Fail(kNoMemory);
    if (list.count == list.capacity) {
        const std::int64_t growth = list.growth > 0 ? list.growth : kDefaultGrowth;
        // Added in 64 bits so a large step cannot overflow before the cap applies; a full list of
        // 64 with growth 64 goes to 128, cap permitting.
        const std::int64_t capacity = std::min<std::int64_t>(
            static_cast<std::int64_t>(list.capacity) + growth, kMaxListItems);
        const std::uint64_t bytes =
            static_cast<std::uint64_t>(capacity) * static_cast<std::uint64_t>(list.itemSize);
        if (bytes > SIZE_MAX)
            return Fail(kNoMemory);
        void* grown = std::realloc(list.items, static_cast<std::size_t>(bytes));
        if (!grown)
            return Fail(kNoMemory);
        // Assigned only on success, as a failed realloc leaves the old array valid.
        list.items = grown;
        list.capacity = static_cast<std::int32_t>(capacity);
    }
    std::memcpy(static_cast<unsigned char*>(list.items) +
                    static_cast<std::size_t>(list.count) * static_cast<std::size_t>(list.itemSize),
                item, static_cast<std::size_t>(list.itemSize));
    return list.count++;
}

// Item size, growth and tag survive, so the list can be filled again.
void FreeList(ListRecord& list) {
    std::free(list.items);
    list.items = nullptr;
    list.count = 0;
    list.capacity = 0;
}

}  // namespace svgf::vk
