#include "hostlib/vector/arena.h"

#include <algorithm>
#include <bit>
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

std::uint64_t Word(const std::uint8_t* b) {
    std::uint64_t w;
    std::memcpy(&w, b, sizeof w);
    if constexpr (std::endian::native == std::endian::big) {
        w = __builtin_bswap64(w);  // byte k of the record is byte k of the word
    }
    return w;
}

constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Fu;
constexpr std::uint64_t kHigh = 0x8080808080808080u;

// The high bit of each byte of the word that is zero, exactly.
std::uint64_t ZeroBytes(std::uint64_t w) {
    return ~(((w & kLow7) + kLow7) | w | kLow7);
}

// The index of the byte whose high bit is the lowest set in `mask`.
std::size_t FirstByte(std::uint64_t mask) {
    return static_cast<std::size_t>(std::countr_zero(mask)) / 8;
}

// Calls emit(zeros, literalStart, literalCount) for each triple. Every
// object added to a drawing goes through here twice (size, then pack), so
// the ends of runs are found eight bytes at a time: a zero run ends at the
// first byte that is not zero, a literal run at the first pair of zeros. The
// triples are the same as a byte-by-byte walk gives.
template <class Emit>
void Triples(const std::uint8_t* b, std::size_t size, Emit&& emit) {
    std::size_t i = 0;
    while (i < size) {
        std::size_t zeros = 0;
        while (i + zeros < size && zeros < kMaxRun) {
            const std::size_t q = i + zeros;
            if (q + 8 <= size) {
                const std::uint64_t nonZero = ~ZeroBytes(Word(b + q)) & kHigh;
                const std::size_t run = nonZero == 0 ? 8 : FirstByte(nonZero);
                zeros += std::min(run, kMaxRun - zeros);
                if (nonZero != 0) {
                    break;
                }
            } else if (b[q] == 0) {
                ++zeros;
            } else {
                break;
            }
        }
        const std::size_t start = i + zeros;
        std::size_t n = 0;
        // A literal run ends at two zero bytes in a row (one zero costs less
        // as a literal than a new triple).
        while (start + n < size && n < kMaxRun) {
            const std::size_t p = start + n;
            if (p + 8 <= size) {
                // Pairs that begin in the word's first seven bytes; the last
                // byte's partner is in the next word, so seven are passed.
                const std::uint64_t zero = ZeroBytes(Word(b + p));
                const std::uint64_t pairs = zero & (zero >> 8) & 0x0080808080808080u;
                const std::size_t run = pairs == 0 ? 7 : FirstByte(pairs);
                n += std::min(run, kMaxRun - n);
                if (pairs != 0) {
                    break;
                }
            } else if (!(b[p] == 0 && p + 1 < size && b[p + 1] == 0)) {
                ++n;
            } else {
                break;
            }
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

std::size_t Pack(const std::uint8_t* bytes, std::size_t size, std::uint8_t* out) {
    std::uint8_t* const first = out;
    Triples(bytes, size, [&](std::size_t zeros, std::size_t start, std::size_t n) {
        *out++ = static_cast<std::uint8_t>(zeros);
        *out++ = static_cast<std::uint8_t>(n);
        std::memcpy(out, bytes + start, n);
        out += n;
    });
    return static_cast<std::size_t>(out - first);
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
