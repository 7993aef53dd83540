// Common ground of the host records and operations: the export marker of the
// host libraries and of the filter, and the layout check helpers. Every
// header of host/ reads as C99 and as C++; what only C++ has (namespaces,
// constexpr, typed enums) stands behind __cplusplus.
#pragma once

#include <stddef.h>
#include <stdint.h>
#ifdef __cplusplus
#include <cstddef>
#include <cstdint>
#endif

// Marks a function for the dynamic symbol table, with C linkage. Everything
// else in the project's shared libraries is hidden.
#ifdef __cplusplus
#define SVGF_EXPORT extern "C" __attribute__((visibility("default")))
#else
#define SVGF_EXPORT extern __attribute__((visibility("default")))
#endif

// A named constant: constexpr in C++, a static const object in C.
// SVGF_ENUM_TYPE gives an enum its underlying type where C++ can say it.
// SVGF_ASSERT checks a condition at compile time in both.
#ifdef __cplusplus
#define SVGF_CONSTANT(type, name, value) inline constexpr type name = value
#define SVGF_ENUM_TYPE(type) : type
#define SVGF_ASSERT(condition) static_assert(condition, #condition)
#else
#define SVGF_CONSTANT(type, name, value) static const type name = value
#define SVGF_ENUM_TYPE(type)
#define SVGF_ASSERT(condition) _Static_assert(condition, #condition)
#endif

// The host's drawing block, met by the filter's records and by the vector
// kernel's (host/vector_records.h defines it).
typedef struct VectorHandle VectorHandle;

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
    SVGF_ASSERT(!SVGF_HOST_LAYOUT || offsetof(type, field) == (off))
// Asserts a record size in the host's 32-bit layout (a no-op elsewhere).
#define SVGF_SIZE(type, size) SVGF_ASSERT(!SVGF_HOST_LAYOUT || sizeof(type) == (size))
