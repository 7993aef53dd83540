// The drawing cache the filter keeps for its host, and the handle's offset
// 949 put back; the drawings it owns are base/owned_drawing.h's.
#pragma once

#include <memory>

#include "base/owned_drawing.h"
#include "host/filter_records.h"
#include "host/vector_records.h"

namespace svgf {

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
