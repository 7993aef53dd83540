// Statuses inside the vector kernel: where failures are made and how they
// travel, and the guard that keeps exceptions out of the host.
#pragma once

#include <new>

#include "host/status.h"

namespace svgf::vk {

// Every failure of the kernel is made here.
[[nodiscard]] constexpr Status Fail(Status status) noexcept {
    return status;
}

// Returns from the enclosing function with any status other than kOk.
#define VK_TRY(expr)                           \
    do {                                       \
        const ::svgf::Status vk_try_ = (expr); \
        if (vk_try_ != ::svgf::kOk)            \
            return vk_try_;                    \
    } while (0)

// Runs `body` (returning a Status) and turns any exception into a status:
// running out of memory, or a thread that cannot start, is kNoMemory.
template <class Body>
Status Guarded(Body&& body) noexcept {
    try {
        return body();
    } catch (...) {
        return Fail(kNoMemory);
    }
}

// As Guarded, for operations that return no status.
template <class Body>
void GuardedVoid(Body&& body) noexcept {
    try {
        body();
    } catch (...) {
    }
}

}  // namespace svgf::vk
