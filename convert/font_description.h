// The Windows font description that text objects carry.
#pragma once

#include <string_view>

#include "host/vector_records.h"
#include "svgdoc/style_record.h"

namespace svgf {

// Face name: the style's font-family text as stored (a family list is one
// name), "Arial" when there is none, and "sansserif" for exactly
// "sans-serif"; at most 31 bytes. Character set 1; escapement 2700 for
// writing-mode "tb"; weight 700 for "bold", the number for "100" to "900"
// but 0 for "400", 0 for the other keywords; italic only for "italic";
// underline only for "underline". Height, width and orientation stay 0: the
// size travels in the text object.
LOGFONT BuildFontDescription(const StyleRecord& style);

// The style's font-family list as the document wrote it (its spaces kept),
// empty when it names none.
std::string_view DocumentFamilyList(const StyleRecord& style);

}  // namespace svgf
