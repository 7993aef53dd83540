// Storage for the kind-specific bodies of element records: one pool per body
// type, so every body takes the room of its own type. A pool hands out
// indices; bodies never move once made (they live in chunks that are never
// reallocated), and chunks grow from a few bodies to a fixed size so that a
// small document pays little and a large one allocates in large blocks.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

namespace svgf {

template <class T>
class BodyPool {
    static_assert(alignof(T) <= alignof(std::max_align_t));

  public:
    BodyPool() = default;
    BodyPool(const BodyPool&) = delete;
    BodyPool& operator=(const BodyPool&) = delete;
    ~BodyPool() { Clear(); }

    // Makes a default-constructed body and returns its index.
    std::int32_t Add() {
        const Place place = Locate(size_);
        if (place.chunk == chunks_.size()) {
            // Left uninitialised: only the slots in use are constructed (and touched).
            chunks_.emplace_back(new std::byte[ChunkCapacity(place.chunk) * sizeof(T)]);
        }
        new (Slot(place)) T();
        return size_++;
    }

    T& operator[](std::int32_t index) { return *Slot(Locate(index)); }
    const T& operator[](std::int32_t index) const {
        return *const_cast<BodyPool*>(this)->Slot(Locate(index));
    }
    std::int32_t size() const { return size_; }

    // Destroys every body and releases the chunks.
    void Clear() {
        for (std::int32_t i = size_; i-- > 0;) {
            Slot(Locate(i))->~T();
        }
        size_ = 0;
        chunks_.clear();
    }

    // Bytes held by the chunks (for the memory figures of the benchmarks).
    std::size_t CapacityBytes() const {
        std::size_t bytes = 0;
        for (std::size_t c = 0; c < chunks_.size(); ++c) {
            bytes += ChunkCapacity(c) * sizeof(T);
        }
        return bytes;
    }

  private:
    // Chunk c holds kFirst << min(c, kDoublings) bodies.
    static constexpr std::uint32_t kFirst = 4;
    static constexpr std::uint32_t kDoublings = 8;
    static constexpr std::uint32_t kLargest = kFirst << kDoublings;
    static constexpr std::uint32_t kGrowingEnd = kFirst * ((2u << kDoublings) - 1);

    struct Place {
        std::size_t chunk;
        std::size_t offset;
    };

    static std::size_t ChunkCapacity(std::size_t chunk) {
        return chunk <= kDoublings ? std::size_t{kFirst} << chunk : kLargest;
    }

    static Place Locate(std::int32_t index) {
        const auto i = static_cast<std::uint32_t>(index);
        if (i < kGrowingEnd) {
            const std::uint32_t c = std::bit_width(i / kFirst + 1) - 1;
            return {c, i - kFirst * ((1u << c) - 1)};
        }
        return {kDoublings + 1 + (i - kGrowingEnd) / kLargest, (i - kGrowingEnd) % kLargest};
    }

    T* Slot(Place place) {
        return std::launder(
            reinterpret_cast<T*>(chunks_[place.chunk].get() + place.offset * sizeof(T)));
    }

    std::vector<std::unique_ptr<std::byte[]>> chunks_;
    std::int32_t size_ = 0;
};

}  // namespace svgf
