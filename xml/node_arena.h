// Memory for the nodes and lists of a parsed tree (internal to the XML layer).
//
// A parse allocates millions of small objects (a node, its name, an attribute
// and its one text child, the child lists) and frees them all at once when the
// document goes. The parser therefore makes the document's arena the thread's
// current arena for the length of the parse: every node and every child or
// attribute list created on that thread meanwhile is carved from it, and none
// of them is freed one by one. Outside a parse (trees built or cloned by hand)
// the same objects come from the ordinary heap.
//
// Every block carries an 8-byte tag in front of it telling where it came from,
// so a node or list may be released by the ordinary delete whatever its
// origin. An arena block's tag names its chunk, which counts the blocks still
// alive in it: a chunk whose last block goes is returned at once (unless new
// blocks are still being carved from it), so that a tree deleted piece by
// piece in document order gives its memory back while it shrinks. A tree
// built by a parse must not outlive its document, which owns the arena.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <new>

namespace AdvXMLParser::detail {

class NodeArena {
  public:
    NodeArena() = default;
    ~NodeArena();
    NodeArena(const NodeArena&) = delete;
    NodeArena& operator=(const NodeArena&) = delete;

    struct Chunk {
        Chunk* previous;  // older
        Chunk* next;      // newer
        NodeArena* owner;
        std::size_t size;  // bytes after the header
        std::size_t live;  // blocks handed out and not yet freed
        bool huge;         // aligned to a huge page
    };

    // `bytes` of memory aligned to 8, valid until the arena is destroyed or
    // the block is freed; `chunk` receives the chunk that holds it, whose
    // live count has been raised.
    void* allocate(std::size_t bytes, Chunk*& chunk);

    // Lowers the chunk's live count and returns the chunk when it reaches 0
    // and no block is being carved from it any more.
    void releaseBlock(Chunk* chunk) noexcept;

    // Bytes taken from the heap for the arena's chunks still held.
    std::size_t reservedBytes() const { return reserved_; }

  private:
    void* allocateSlow(std::size_t bytes, Chunk*& chunk);
    // A chunk of `size` bytes after its header; a huge one is `size` bytes
    // in all, header included.
    Chunk* newChunk(std::size_t size, bool huge);
    void freeChunk(Chunk* chunk) noexcept;

    Chunk* chunks_ = nullptr;   // newest first
    Chunk* current_ = nullptr;  // the chunk small blocks are carved from
    char* next_ = nullptr;
    char* limit_ = nullptr;
    std::size_t nextChunkSize_ = 64 * 1024;
    std::size_t reserved_ = 0;
};

// Makes `arena` the current arena of this thread until the scope ends (then
// the previous one, usually none, is current again).
class ArenaScope {
  public:
    explicit ArenaScope(NodeArena* arena);
    ~ArenaScope();
    ArenaScope(const ArenaScope&) = delete;
    ArenaScope& operator=(const ArenaScope&) = delete;

  private:
    NodeArena* previous_;
};

// A tagged block from the thread's current arena, or from the heap when there
// is none. Throws std::bad_alloc when memory runs out.
void* allocateTreeMemory(std::size_t bytes);
// Releases a block of allocateTreeMemory: frees a heap block, leaves an arena
// block to its arena.
void freeTreeMemory(void* block) noexcept;

// The allocator of the child and attribute lists.
template <typename T>
struct TreeAllocator {
    using value_type = T;

    TreeAllocator() noexcept = default;
    template <typename U>
    TreeAllocator(const TreeAllocator<U>&) noexcept {}  // NOLINT: converting by design

    T* allocate(std::size_t n) {
        static_assert(alignof(T) <= 8, "tree blocks are aligned to 8");
        if (n > std::numeric_limits<std::size_t>::max() / sizeof(T)) {
            throw std::bad_array_new_length();
        }
        return static_cast<T*>(allocateTreeMemory(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t) noexcept { freeTreeMemory(p); }

    template <typename U>
    bool operator==(const TreeAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace AdvXMLParser::detail
