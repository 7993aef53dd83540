// One record of the element table.
#pragma once

#include <cstdint>
#include <vector>

#include "svgdoc/element_kind.h"

namespace svgf {

// Records are kept in document pre-order and referred to by index: the root
// is record 0 and a record's parent has a smaller index. The table moves
// while it grows, so hold indices, not references, across anything that may
// add records. The kind-specific body lives in the context's body store
// (ParseContext::BodyOf, ParseContext::FindBody).
struct ElementRecord {
    std::int32_t parentIndex = -1;           // -1 for the root
    std::int32_t bodyIndex = -1;             // index of the body in the pool of its type
    std::vector<std::int32_t> childIndices;  // element children, document order
    ElementKind kind = ElementKind::kSvg;
    // 1 when drawn where it stands; 0 for defs and clipPath and everything
    // inside one.
    std::uint8_t drawFlag = 1;
    // 1 once an element child was met, also when that child was left out.
    std::uint8_t hasChildren = 0;

    std::int32_t childCount() const { return static_cast<std::int32_t>(childIndices.size()); }
    // Element children accepted by the dispatch (the same as childCount).
    std::int32_t acceptedChildCount() const { return childCount(); }
};

}  // namespace svgf
