// Common ground of the host records and operations: the export marker of the
// host libraries and of the filter, and the layout check helper.
#pragma once

#include <cstddef>
#include <cstdint>

// Marks a function for the dynamic symbol table. Everything else in the
// project's shared libraries is hidden.
#define SVGF_EXPORT extern "C" __attribute__((visibility("default")))

// True where pointers are 4 bytes wide: the host's own layout, in which every
// offset and size below is asserted. On a 64-bit build pointer fields are 8
// bytes wide and the fields after them move.
#if UINTPTR_MAX == 0xFFFFFFFFu
#define SVGF_HOST_LAYOUT 1
#else
#define SVGF_HOST_LAYOUT 0
#endif

// Asserts a field offset in the host's 32-bit layout (a no-op elsewhere).
#define SVGF_OFFSET(type, field, off) \
    static_assert(!SVGF_HOST_LAYOUT || offsetof(type, field) == (off), #type "." #field)
// Asserts a record size in the host's 32-bit layout (a no-op elsewhere).
#define SVGF_SIZE(type, size) static_assert(!SVGF_HOST_LAYOUT || sizeof(type) == (size), #type)
