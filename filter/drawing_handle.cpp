/*
 * Allocates handles and caches from the imaging kernel and ties each to a deleter that returns the
 * block there.
 */
#include "filter/drawing_handle.h"

#include "host/imaging_kernel.h"
#include "host/vector_kernel.h"

namespace svgf {

void HandleRelease::operator()(VectorHandle* handle) const noexcept {
    // The contents must go first, as they are reached through the block that ikFree gives back.
    vkReleaseDrawing(handle);
    ikFree(handle);
}

OwnedHandle NewDrawingHandle() {
    auto* handle = static_cast<VectorHandle*>(ikAllocate(kVectorHandleSize));
    if (handle == nullptr) {
        return nullptr;
    }
    handle->field949 = kHandleBuilding;
    vkInitDrawing(handle);
    return OwnedHandle(handle);
}

void CacheRelease::operator()(DrawingCache* cache) const noexcept {
    // With owned at 0 the handle is borrowed and outlives the cache.
    if (cache->owned == 1 && cache->handle != nullptr) {
        HandleRelease{}(cache->handle);
    }
    ikFree(cache);
}

OwnedCache NewDrawingCache() {
    return OwnedCache(static_cast<DrawingCache*>(ikAllocate(sizeof(DrawingCache))));
}

}  // namespace svgf
