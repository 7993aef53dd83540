// Statuses inside the vector kernel: where failures are made. They travel
// with SVGF_TRY (host/status.h); base/guard.h keeps exceptions out of the
// host.
#pragma once

#include "base/guard.h"
#include "host/status.h"

namespace svgf::vk {

// Every failure of the kernel is made here.
[[nodiscard]] constexpr Status Fail(Status status) noexcept {
    return status;
}

}  // namespace svgf::vk
