// The one guard that keeps exceptions from escaping into a host: every
// exported operation of the filter and of the host libraries runs its body
// through it.
#pragma once

#include <new>

#include "host/status.h"

namespace svgf {

// Runs `body` (returning a Status) and returns its status. Running out of
// memory gives kNoMemory; any other exception `otherwise`, the status the
// operation's callers know for a failure it cannot name (the filter's -9, the
// file-format library's -40; the vector kernel's only other exception is a
// thread that cannot start, which is short of resources as well).
template <typename Body>
Status Guarded(Body&& body, Status otherwise = kNoMemory) noexcept {
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return kNoMemory;
    } catch (...) {
        return otherwise;
    }
}

// Whether `status` says memory ran out: kNoMemory, the one status the code
// makes for it, or the 8 that the text layout and the clip-path step report
// at their edge (ShortOfMemoryAs). Whoever tells a shortage from a failure
// it may pass over asks this, never one of the two values.
constexpr bool IsNoMemory(Status status) {
    return status == kNoMemory || status == kLayoutNoMemory;
}

// Runs `body` (returning a Status): memory running out inside it gives
// `shortage`, the status this step reports for it at its edge; other
// exceptions travel on.
template <typename Body>
Status ShortOfMemoryAs(Status shortage, Body&& body) {
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return shortage;
    }
}

// As Guarded, for operations that return no status: the exception is dropped.
template <typename Body>
void GuardedVoid(Body&& body) noexcept {
    try {
        body();
    } catch (...) {
    }
}

}  // namespace svgf
