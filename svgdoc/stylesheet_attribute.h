// The style attribute: a list of declarations applied to the element's own
// style record at once.
#pragma once

#include <string_view>

#include "host/status.h"
#include "svgdoc/style_record.h"

namespace svgf {

struct ParseContext;

// Applies each ";"-separated declaration "name: value" (white space inside
// the name and the value is dropped) with SetStyleProperty. A declaration
// "&name;" with no value is replaced by the declarations of the document's
// general entity `name` (nothing when it is not defined). Every declaration
// is applied; the status is that of the last one (1 for an empty list).
Status ReadStyleAttribute(ParseContext& context, std::string_view value, StyleRecord& style);

// One declaration with SetStyleProperty. A tolerant load reports a
// declaration that fails, leaves the style as it was before it and returns 1.
// `written` is the value as the document wrote it when `value` lost its
// spaces: a font-family list keeps it beside the one the font takes.
Status ApplyDeclaration(ParseContext& context, StyleRecord& style, std::string_view name,
                        std::string_view value, std::string_view written = {});

// Applies the declarations of an entity's replacement text; an entity named
// inside it is not expanded again. The status is that of the last one.
Status ReadDeclarationList(ParseContext& context, std::string_view text, StyleRecord& style);

}  // namespace svgf
