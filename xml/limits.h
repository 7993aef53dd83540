// Hard limits of the XML document layer.
#pragma once

#include <cstdint>

namespace AdvXMLParser {

// Deepest element nesting (root = 1) and deepest content-group nesting in a
// declaration that the parser accepts. The parser, the tree's destruction and
// text flattening, and the element table built from the tree all recurse once
// per level, so this keeps every one of them far from the end of the stack
// while leaving room for any real drawing.
inline constexpr std::int32_t kMaxNestingDepth = 4096;

}  // namespace AdvXMLParser
