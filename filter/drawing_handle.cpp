/*
 * Allocates and frees the host's drawing cache.
 */
#include "filter/drawing_handle.h"

#include "host/imaging_kernel.h"

namespace svgf {

void CacheRelease::operator()(DrawingCache* cache) const noexcept {
    // Info sets owned to 0 for a handle the request supplied, which must outlive the cache.
    if (cache->owned == 1 && cache->handle != nullptr) {
        DrawingRelease{}(cache->handle);
    }
    ikFree(cache);
}

OwnedCache NewDrawingCache() {
    return OwnedCache(static_cast<DrawingCache*>(ikAllocate(sizeof(DrawingCache))));
}

}  // namespace svgf
