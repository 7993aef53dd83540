// Memory blocks of the imaging kernel: zero-filled, with their size kept in a
// small header so that growing a block zero-fills the new part as well.
#include <cstdlib>
#include <cstring>

#include "host/imaging_kernel.h"
#include "hostlib/imaging/imaging_limits.h"

namespace {

// Keeps the payload 16-byte aligned, as malloc's own blocks are.
struct alignas(16) BlockHeader {
    std::int64_t bytes;
};

BlockHeader* HeaderOf(void* block) {
    return static_cast<BlockHeader*>(block) - 1;
}

bool ValidSize(std::int64_t bytes) {
    return bytes > 0 && bytes <= svgf::imaging::kMaxBlockBytes;
}

}  // namespace

SVGF_EXPORT void* ikAllocate(std::int64_t bytes) {
    if (!ValidSize(bytes)) {
        return nullptr;
    }
    auto* header = static_cast<BlockHeader*>(
        std::calloc(1, sizeof(BlockHeader) + static_cast<std::size_t>(bytes)));
    if (header == nullptr) {
        return nullptr;
    }
    header->bytes = bytes;
    return header + 1;
}

SVGF_EXPORT void ikFree(void* block) {
    if (block != nullptr) {
        std::free(HeaderOf(block));
    }
}

SVGF_EXPORT void* ikReallocate(void* block, std::int64_t bytes) {
    if (block == nullptr) {
        return ikAllocate(bytes);
    }
    if (!ValidSize(bytes)) {
        return nullptr;
    }
    const std::int64_t old = HeaderOf(block)->bytes;
    auto* header = static_cast<BlockHeader*>(
        std::realloc(HeaderOf(block), sizeof(BlockHeader) + static_cast<std::size_t>(bytes)));
    if (header == nullptr) {
        return nullptr;  // realloc leaves the old block as it was
    }
    if (bytes > old) {
        std::memset(reinterpret_cast<unsigned char*>(header + 1) + old, 0,
                    static_cast<std::size_t>(bytes - old));
    }
    header->bytes = bytes;
    return header + 1;
}
