// Hard limits of the SVG writer.
#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>

namespace svgf {

// Longest output path, in bytes without the terminator: the system's file
// calls refuse longer ones.
inline constexpr std::size_t kMaxOutputPath = PATH_MAX - 1;

// Largest piece handed to one kernel write: its byte count is a 32-bit value.
inline constexpr std::int32_t kMaxWriteChunk = 1 << 30;

// Encoded pictures kept during one save, so that objects showing the same
// picture (instances of one image) encode it once: bounded, as a save of many
// distinct pictures would otherwise hold every one of them.
inline constexpr std::size_t kMaxKeptPngBytes = std::size_t{64} << 20;

}  // namespace svgf
