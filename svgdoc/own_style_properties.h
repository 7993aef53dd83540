// The properties an element set itself, laid over a style it did not inherit
// from its own parent: how the content of a `use` takes its style from the
// `use` while keeping what it declares.
#pragma once

#include "svgdoc/style_record.h"

namespace svgf {

// Copies into `instance` every property that `element.own` names, with the
// fields its readers write, and marks them in `instance.own`. The other
// fields of `instance` stay as they are.
void OverlayOwnProperties(const StyleRecord& element, StyleRecord& instance);

}  // namespace svgf
