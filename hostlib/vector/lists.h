// Kernel lists: a list record with a growing array of fixed-size items.
#pragma once

#include "host/vector_records.h"

namespace svgf::vk {

void CreateList(ListRecord& list, std::int32_t itemSize, std::int32_t growth, std::uint32_t tag);
// The new item's index, or a negative status.
std::int32_t AppendToList(ListRecord& list, const void* item, std::int32_t itemSize);
void FreeList(ListRecord& list);

}  // namespace svgf::vk
