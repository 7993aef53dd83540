#include "xml/node_arena.h"

#include <algorithm>
#include <limits>

#include <sys/mman.h>

namespace AdvXMLParser::detail {

namespace {

// The tag word in front of each block.
constexpr std::uint64_t kHeapBlock = 0x68656170;  // freed with the heap
// An arena block's tag is the address of its chunk with the low bit set
// (chunk headers are aligned to 8, and the heap tag is even).
constexpr std::uint64_t kArenaBit = 1;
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
        freeChunk(chunks_);
        chunks_ = previous;
    }
}

void NodeArena::freeChunk(Chunk* chunk) noexcept {
    reserved_ -= sizeof(Chunk) + chunk->size;
    if (chunk->huge) {
        ::operator delete (chunk, std::align_val_t{kHugePage});
    } else {
        ::operator delete(chunk);
    }
}

void NodeArena::releaseBlock(Chunk* chunk) noexcept {
    if (--chunk->live != 0 || chunk == current_) {
        return;
    }
    (chunk->next != nullptr ? chunk->next->previous : chunks_) = chunk->previous;
    if (chunk->previous != nullptr) {
        chunk->previous->next = chunk->next;
    }
    freeChunk(chunk);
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
    chunk->next = nullptr;
    chunk->owner = this;
    chunk->size = size;
    chunk->live = 0;
    if (chunks_ != nullptr) {
        chunks_->next = chunk;
    }
    chunks_ = chunk;
    reserved_ += sizeof(Chunk) + size;
    return chunk;
}

void* NodeArena::allocate(std::size_t bytes, Chunk*& chunk) {
    bytes = roundUp8(bytes);
    if (static_cast<std::size_t>(limit_ - next_) >= bytes) {
        void* p = next_;
        next_ += bytes;
        chunk = current_;
        ++chunk->live;
        return p;
    }
    return allocateSlow(bytes, chunk);
}

void* NodeArena::allocateSlow(std::size_t bytes, Chunk*& chunk) {
    if (bytes > nextChunkSize_ / 4) {
        // A large block gets a chunk of its own; the current chunk stays in
        // use for the small ones.
        if (bytes > std::numeric_limits<std::size_t>::max() - sizeof(Chunk)) {
            throw std::bad_alloc();
        }
        chunk = newChunk(bytes, false);
        chunk->live = 1;
        return reinterpret_cast<char*>(chunk + 1);
    }
    Chunk* previous = current_;
    chunk = newChunk(nextChunkSize_, nextChunkSize_ % kHugePage == 0);
    current_ = chunk;
    if (previous != nullptr && previous->live == 0) {
        // Every block of the old chunk went while it was current.
        ++previous->live;
        releaseBlock(previous);
    }
    chunk->live = 1;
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
        NodeArena::Chunk* chunk = nullptr;
        tag = static_cast<std::uint64_t*>(arena->allocate(bytes + kTagSize, chunk));
        *tag = reinterpret_cast<std::uint64_t>(chunk) | kArenaBit;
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
    } else if ((*tag & kArenaBit) != 0) {
        auto* chunk = reinterpret_cast<NodeArena::Chunk*>(*tag & ~kArenaBit);
        chunk->owner->releaseBlock(chunk);
    }
}

}  // namespace AdvXMLParser::detail
