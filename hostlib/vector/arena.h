// The drawing's storage: a byte arena of blocks whose addresses never move,
// and the packed form of object records kept in it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace svgf::vk {

// Allocations live until the arena goes; they are 8-byte aligned.
class Arena {
  public:
    void* Allocate(std::size_t bytes);
    // Bytes held by the arena's blocks.
    std::size_t Capacity() const { return capacity_; }

  private:
    std::vector<std::unique_ptr<std::uint8_t[]>> blocks_;
    std::uint8_t* free_ = nullptr;
    std::size_t left_ = 0;
    std::size_t capacity_ = 0;
};

// Records are mostly zeros (pen and brush tails, z and tails of points): a
// packed record is a run of (zero count, literal count, literals) triples.
// `PackedSize` is what `Pack` writes for the same bytes (and returns); it is
// never more than MaxPackedSize(size).
std::size_t PackedSize(const std::uint8_t* bytes, std::size_t size);
std::size_t Pack(const std::uint8_t* bytes, std::size_t size, std::uint8_t* out);
// Each triple takes at least one byte of the record and adds two.
constexpr std::size_t MaxPackedSize(std::size_t size) {
    return 3 * size;
}
// Writes exactly `size` bytes into `out`.
void Unpack(const std::uint8_t* packed, std::size_t size, std::uint8_t* out);

}  // namespace svgf::vk
