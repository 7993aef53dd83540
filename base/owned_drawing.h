// The 973-byte drawing block as one owned handle: allocated from the imaging
// kernel, marked for building (offset 949) and initialised by the vector
// kernel; released through the vector kernel, then freed. Whoever keeps a
// drawing of its own (the filter, a scratch drawing, a host) holds one.
#pragma once

#include <memory>

#include "host/imaging_kernel.h"
#include "host/vector_kernel.h"
#include "host/vector_records.h"

namespace svgf {

// Releases an owned drawing: its contents, then the block.
struct DrawingRelease {
    void operator()(VectorHandle* handle) const noexcept {
        vkReleaseDrawing(handle);
        ikFree(handle);
    }
};
using OwnedDrawing = std::unique_ptr<VectorHandle, DrawingRelease>;

// A new empty drawing; null when the block cannot be allocated.
inline OwnedDrawing NewDrawing() noexcept {
    auto* handle = static_cast<VectorHandle*>(ikAllocate(kVectorHandleSize));
    if (handle == nullptr) {
        return nullptr;
    }
    handle->field949 = kHandleBuilding;
    vkInitDrawing(handle);
    return OwnedDrawing(handle);
}

// Empties `handle`'s drawing and makes it ready for building again.
inline void ClearDrawing(VectorHandle* handle) noexcept {
    vkReleaseDrawing(handle);
    handle->field949 = kHandleBuilding;
    vkInitDrawing(handle);
}

}  // namespace svgf
