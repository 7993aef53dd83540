// VectorHandles that the filter allocates itself.
#pragma once

#include <memory>

#include "host/filter_records.h"
#include "host/vector_records.h"

namespace svgf {

// Releases an owned handle: the drawing's contents, then the block.
struct HandleRelease {
    void operator()(VectorHandle* handle) const noexcept;
};
using OwnedHandle = std::unique_ptr<VectorHandle, HandleRelease>;

// A 973-byte block from the imaging kernel, marked for building (offset 949 =
// 8194) and initialised by the vector kernel; null when out of memory.
OwnedHandle NewDrawingHandle();

// Releases a DrawingCache: its handle when the cache owns it, then the cache.
struct CacheRelease {
    void operator()(DrawingCache* cache) const noexcept;
};
using OwnedCache = std::unique_ptr<DrawingCache, CacheRelease>;

// A zeroed cache from the imaging kernel's allocator; null when out of memory.
OwnedCache NewDrawingCache();

// Puts a handle's offset-949 value back when the scope ends.
class Field949Restore {
  public:
    explicit Field949Restore(VectorHandle* handle) : handle_(handle), value_(handle->field949) {}
    ~Field949Restore() { handle_->field949 = value_; }
    Field949Restore(const Field949Restore&) = delete;
    Field949Restore& operator=(const Field949Restore&) = delete;

  private:
    VectorHandle* handle_;
    std::int32_t value_;
};

}  // namespace svgf
