// Packed object records: what Pack writes comes back whole through Unpack,
// PackedSize is its length, and the triples are those a byte-by-byte walk
// makes (the packer steps over whole words).
#include "hostlib/vector/arena.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace svgf::vk {
namespace {

// The byte-by-byte packing the word steps must agree with.
std::vector<std::uint8_t> PackByBytes(const std::vector<std::uint8_t>& b) {
    std::vector<std::uint8_t> out;
    std::size_t i = 0;
    while (i < b.size()) {
        std::size_t zeros = 0;
        while (i + zeros < b.size() && b[i + zeros] == 0 && zeros < 255) {
            ++zeros;
        }
        const std::size_t start = i + zeros;
        std::size_t n = 0;
        while (start + n < b.size() && n < 255 &&
               !(b[start + n] == 0 && start + n + 1 < b.size() && b[start + n + 1] == 0)) {
            ++n;
        }
        out.push_back(static_cast<std::uint8_t>(zeros));
        out.push_back(static_cast<std::uint8_t>(n));
        out.insert(out.end(), b.begin() + static_cast<std::ptrdiff_t>(start),
                   b.begin() + static_cast<std::ptrdiff_t>(start + n));
        i = start + n;
    }
    return out;
}

TEST(Arena, PackedRecordsMatchTheByteWalkAndComeBackWhole) {
    std::mt19937 rng(28);
    // Sizes around the word and the 255-byte run limits; zero shares from
    // none to nearly all, with runs of zeros and of literals.
    for (const std::size_t size : {0, 1, 2, 7, 8, 9, 15, 16, 17, 254, 255, 256, 257, 600, 2000}) {
        for (const int zeroPercent : {0, 10, 50, 90, 100}) {
            for (int round = 0; round < 8; ++round) {
                std::vector<std::uint8_t> bytes(size);
                for (std::size_t i = 0; i < size;) {
                    const bool zero = static_cast<int>(rng() % 100) < zeroPercent;
                    const std::size_t run = 1 + rng() % (round < 4 ? 3 : 300);
                    for (std::size_t k = 0; k < run && i < size; ++k, ++i) {
                        bytes[i] = zero ? 0 : static_cast<std::uint8_t>(1 + rng() % 255);
                    }
                }
                const std::vector<std::uint8_t> expected = PackByBytes(bytes);
                ASSERT_EQ(PackedSize(bytes.data(), size), expected.size()) << size;
                std::vector<std::uint8_t> packed(expected.size() + 1, 0xA5);
                EXPECT_EQ(Pack(bytes.data(), size, packed.data()), expected.size());
                EXPECT_LE(expected.size(), MaxPackedSize(size));
                EXPECT_EQ(packed.back(), 0xA5) << "written past PackedSize";
                packed.pop_back();
                ASSERT_EQ(packed, expected) << size << " bytes, " << zeroPercent << "% zeros";
                std::vector<std::uint8_t> back(size, 0xEE);
                Unpack(packed.data(), size, back.data());
                EXPECT_EQ(back, bytes);
            }
        }
    }
}

}  // namespace
}  // namespace svgf::vk
