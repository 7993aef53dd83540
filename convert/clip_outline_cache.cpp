/*
 * Creates one drawing lazily and keeps it across clearings.
 */
#include "convert/clip_outline_cache.h"

namespace svgf {

VectorHandle* ClipOutlineCache::Scratch() {
    // After a failed creation, the next call tries again.
    if (!scratch_) {
        scratch_ = NewDrawing();
    }
    return scratch_.get();
}

void ClipOutlineCache::ClearScratch() {
    if (scratch_) {
        ClearDrawing(scratch_.get());
    }
}

}  // namespace svgf
