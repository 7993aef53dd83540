// Keeps exceptions from escaping into the host.
#pragma once

#include <new>

#include "host/status.h"

namespace svgf {

// Runs `body` and returns its status; running out of memory gives -1, any
// other exception -9.
template <typename F>
Status Guarded(F&& body) noexcept {
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return kNoMemory;
    } catch (...) {
        return kNotSvg;
    }
}

}  // namespace svgf
