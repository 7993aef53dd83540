#include "hostlib/vector/arena.h"

#include <algorithm>
#include <cstring>

namespace svgf::vk {

namespace {

// Blocks are this large unless one allocation needs more; small enough that
// a small drawing stays small, large enough that block overhead vanishes.
constexpr std::size_t kBlockBytes = 64 * 1024;
// Larger allocations get a block of their own; a shared block then strands
// less than this at its end.
constexpr std::size_t kOwnBlockBytes = kBlockBytes / 16;
// A triple's counts are single bytes.
constexpr std::size_t kMaxRun = 255;

// Calls emit(zeros, literalStart, literalCount) for each triple.
template <class Emit>
void Triples(const std::uint8_t* b, std::size_t size, Emit&& emit) {
    std::size_t i = 0;
    while (i < size) {
        std::size_t zeros = 0;
        while (i + zeros < size && b[i + zeros] == 0 && zeros < kMaxRun)
            ++zeros;
        const std::size_t start = i + zeros;
        std::size_t n = 0;
        // A literal run ends at two zero bytes in a row (one zero costs less
        // as a literal than a new triple).
        while (start + n < size && n < kMaxRun &&
               !(b[start + n] == 0 && start + n + 1 < size && b[start + n + 1] == 0)) {
            ++n;
        }
        emit(zeros, start, n);
        i = start + n;
    }
}

}  // namespace

void* Arena::Allocate(std::size_t bytes) {
    bytes = (bytes + 7) & ~std::size_t{7};
    if (bytes > kOwnBlockBytes) {
        // A large allocation (a long point array) gets a block of its own
        // and the current block stays open: starting a shared block for it
        // would strand the rest of the current one, up to half of the
        // memory when such arrays follow each other.
        blocks_.push_back(std::make_unique_for_overwrite<std::uint8_t[]>(bytes));
        capacity_ += bytes;
        return blocks_.back().get();
    }
    if (bytes > left_) {
        blocks_.push_back(std::make_unique_for_overwrite<std::uint8_t[]>(kBlockBytes));
        capacity_ += kBlockBytes;
        free_ = blocks_.back().get();
        left_ = kBlockBytes;
    }
    void* p = free_;
    free_ += bytes;
    left_ -= bytes;
    return p;
}

std::size_t PackedSize(const std::uint8_t* bytes, std::size_t size) {
    std::size_t total = 0;
    Triples(bytes, size, [&](std::size_t, std::size_t, std::size_t n) { total += 2 + n; });
    return total;
}

void Pack(const std::uint8_t* bytes, std::size_t size, std::uint8_t* out) {
    Triples(bytes, size, [&](std::size_t zeros, std::size_t start, std::size_t n) {
        *out++ = static_cast<std::uint8_t>(zeros);
        *out++ = static_cast<std::uint8_t>(n);
        std::memcpy(out, bytes + start, n);
        out += n;
    });
}

void Unpack(const std::uint8_t* packed, std::size_t size, std::uint8_t* out) {
    std::size_t i = 0;
    while (i < size) {
        const std::size_t zeros = std::min<std::size_t>(packed[0], size - i);
        const std::size_t n = std::min<std::size_t>(packed[1], size - i - zeros);
        std::memset(out + i, 0, zeros);
        std::memcpy(out + i + zeros, packed + 2, n);
        i += zeros + n;
        packed += 2 + packed[1];
    }
}

}  // namespace svgf::vk
