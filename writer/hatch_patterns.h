// The six hatch patterns that hatched fills refer to.
#pragma once

#include "writer/svg_writer.h"

namespace svgf {

// A defs section with the patterns brushDiagForward, brushDiagBack,
// brushHorz, brushVert, brushCross and brushDiagCross: black lines in a
// 10 by 10 tile.
void WriteHatchPatterns(SVGWriter& writer);

}  // namespace svgf
