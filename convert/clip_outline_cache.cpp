#include "convert/clip_outline_cache.h"

#include "host/imaging_kernel.h"
#include "host/vector_kernel.h"

namespace svgf {

void ClipOutlineCache::ScratchRelease::operator()(VectorHandle* handle) const noexcept {
    vkReleaseDrawing(handle);
    ikFree(handle);
}

VectorHandle* ClipOutlineCache::Scratch() {
    if (!scratch_) {
        auto* handle = static_cast<VectorHandle*>(ikAllocate(kVectorHandleSize));
        if (handle == nullptr) {
            return nullptr;
        }
        handle->field949 = kHandleBuilding;
        vkInitDrawing(handle);
        scratch_.reset(handle);
    }
    return scratch_.get();
}

void ClipOutlineCache::ClearScratch() {
    if (scratch_) {
        vkReleaseDrawing(scratch_.get());
        scratch_->field949 = kHandleBuilding;
        vkInitDrawing(scratch_.get());
    }
}

}  // namespace svgf
