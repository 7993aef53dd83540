// Propagating statuses: a failure is returned to the caller unchanged.
#pragma once

#include "host/status.h"

namespace svgf {

constexpr bool Failed(Status status) {
    return status != kOk;
}

}  // namespace svgf

// Returns the status of `expr` from the enclosing function when it is a failure.
#define SVGF_RETURN_IF_FAILED(expr)                \
    do {                                           \
        const ::svgf::Status svgfStatus_ = (expr); \
        if (::svgf::Failed(svgfStatus_)) {         \
            return svgfStatus_;                    \
        }                                          \
    } while (false)
