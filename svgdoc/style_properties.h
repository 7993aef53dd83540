// Style properties: the declarations of a "style" attribute.
#pragma once

#include <string_view>

#include "host/status.h"
#include "svgdoc/style_grammar.h"
#include "svgdoc/style_record.h"

namespace svgf {

// Applies one declaration to `style`. The name is compared without regard to
// letter case; there are no duplicate markers (a later declaration simply
// overwrites). Every presentation attribute is also a property, read the
// same way ("color" included, as style sheets and icon sets write it); "font", "top", "right",
// "bottom" and "left" exist only here; a list of CSS properties is accepted and ignored.
// "color-interpolation-filters" is known only while svgVersion is exactly
// 1.1. Returns 1, the value's error, or -775 for any other name.
Status SetStyleProperty(StyleRecord& style, std::string_view name, std::string_view value,
                        StyleGrammar grammar);

// Whether SetStyleProperty knows `name` (so that -775 from it means an
// unknown unit), for messages.
bool IsStyleProperty(std::string_view name, StyleGrammar grammar);

}  // namespace svgf
