#include "xml/node_arena.h"

#include <algorithm>
#include <limits>

#include <sys/mman.h>

namespace AdvXMLParser::detail {

namespace {

// The tag word in front of each block.
constexpr std::uint64_t kHeapBlock = 0x68656170;   // freed with the heap
constexpr std::uint64_t kArenaBlock = 0x6172656e;  // left to its arena
constexpr std::size_t kTagSize = 8;
constexpr std::size_t kMaxChunkSize = 4u << 20;
// Chunks of this size and more are aligned to it and offered to the kernel
// for huge pages: a large tree is otherwise built at the pace of its page
// faults.
constexpr std::size_t kHugePage = 2u << 20;

constexpr std::size_t roundUp8(std::size_t n) {
    return (n + 7) & ~static_cast<std::size_t>(7);
}

thread_local NodeArena* currentArena = nullptr;

}  // namespace

NodeArena::~NodeArena() {
    while (chunks_ != nullptr) {
        Chunk* previous = chunks_->previous;
        if (chunks_->huge) {
            ::operator delete (chunks_, std::align_val_t{kHugePage});
        } else {
            ::operator delete(chunks_);
        }
        chunks_ = previous;
    }
}

NodeArena::Chunk* NodeArena::newChunk(std::size_t size, bool huge) {
    Chunk* chunk;
    if (huge) {
        size -= sizeof(Chunk);  // the chunk, header included, fills whole pages
        chunk =
            static_cast<Chunk*>(::operator new (sizeof(Chunk) + size, std::align_val_t{kHugePage}));
#ifdef MADV_HUGEPAGE
        // Advice only: where huge pages are unavailable nothing changes.
        ::madvise(chunk, sizeof(Chunk) + size, MADV_HUGEPAGE);
#endif
    } else {
        chunk = static_cast<Chunk*>(::operator new(sizeof(Chunk) + size));
    }
    chunk->huge = huge;
    chunk->previous = chunks_;
    chunk->size = size;
    chunks_ = chunk;
    reserved_ += sizeof(Chunk) + size;
    return chunk;
}

void* NodeArena::allocate(std::size_t bytes) {
    bytes = roundUp8(bytes);
    if (static_cast<std::size_t>(limit_ - next_) >= bytes) {
        void* p = next_;
        next_ += bytes;
        return p;
    }
    return allocateSlow(bytes);
}

void* NodeArena::allocateSlow(std::size_t bytes) {
    if (bytes > nextChunkSize_ / 4) {
        // A large block gets a chunk of its own; the current chunk stays in
        // use for the small ones.
        if (bytes > std::numeric_limits<std::size_t>::max() - sizeof(Chunk)) {
            throw std::bad_alloc();
        }
        Chunk* own = newChunk(bytes, false);
        return reinterpret_cast<char*>(own + 1);
    }
    Chunk* chunk = newChunk(nextChunkSize_, nextChunkSize_ % kHugePage == 0);
    next_ = reinterpret_cast<char*>(chunk + 1);
    limit_ = next_ + chunk->size;
    nextChunkSize_ = std::min(nextChunkSize_ * 2, kMaxChunkSize);
    void* p = next_;
    next_ += bytes;
    return p;
}

ArenaScope::ArenaScope(NodeArena* arena) : previous_(currentArena) {
    currentArena = arena;
}

ArenaScope::~ArenaScope() {
    currentArena = previous_;
}

void* allocateTreeMemory(std::size_t bytes) {
    if (bytes > std::numeric_limits<std::size_t>::max() - 2 * kTagSize) {
        throw std::bad_alloc();
    }
    NodeArena* arena = currentArena;
    std::uint64_t* tag;
    if (arena != nullptr) {
        tag = static_cast<std::uint64_t*>(arena->allocate(bytes + kTagSize));
        *tag = kArenaBlock;
    } else {
        tag = static_cast<std::uint64_t*>(::operator new(bytes + kTagSize));
        *tag = kHeapBlock;
    }
    return tag + 1;
}

void freeTreeMemory(void* block) noexcept {
    if (block == nullptr) {
        return;
    }
    std::uint64_t* tag = static_cast<std::uint64_t*>(block) - 1;
    if (*tag == kHeapBlock) {
        ::operator delete(tag);
    }
}

}  // namespace AdvXMLParser::detail
