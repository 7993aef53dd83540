// Hard limits of the filter's own steps, each with the reason it exists.
#pragma once

#include <cstddef>

namespace svgf::limits {

// Bytes the format probe reads to find a document's first markup when there
// is no XML declaration: probing any file stays within a few microseconds.
// A file whose leading comments, processing instructions and DOCTYPE fill
// more than this before the root's start tag is refused as not SVG.
inline constexpr std::size_t kProbeLookAheadBytes = 16 * 1024;

}  // namespace svgf::limits
