// Transform lists ("transform", "gradientTransform", "patternTransform"): the
// steps as written, in document order, without composing them.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "host/status.h"

namespace svgf {

enum class TransformType : std::uint8_t {
    kTranslate = 1,
    kScale = 2,
    kRotate = 3,
    kSkewX = 4,
    kSkewY = 5,
    kMatrix = 6,
};

// One step. values by type:
//   translate  tx, ty (0 when only one number is given)
//   scale      sx, sy (sy = sx when only one number is given)
//   rotate     angle in degrees, centre x, centre y
//   skewX/Y    angle in degrees (the last number written)
//   matrix     a, b, c, d, e, f
// Numbers that are not given stay 0.
struct TransformNode {
    std::array<double, 6> values{};
    TransformType type = TransformType::kTranslate;
};

// First element is the leftmost step of the attribute; empty when none.
using TransformList = std::vector<TransformNode>;

// Reads `text` into `list` (replacing what it held). Never refuses a syntax:
// items are split at white space, "(", ")" and ","; a keyword (exact case)
// starts a step, any other item holds numbers of the current step (decimal
// conversion, so a misspelt keyword reads as 0; a sign or a second point
// starts the next number, as in path data); numbers before the first
// keyword are ignored. Returns 1; on allocation failure std::bad_alloc
// propagates and `list` is left as it was.
Status ParseTransformList(std::string_view text, TransformList& list);

}  // namespace svgf
