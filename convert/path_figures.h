// Path data resolved into figures: relative coordinates made absolute,
// the smooth forms' control points reflected, quadratics raised to cubics
// and arcs drawn as Bezier pieces.
#pragma once

#include "convert/path_builder.h"
#include "svgdoc/path_data.h"

namespace svgf {

// Appends the figures of `data` to `path`; `figureStart` receives where the
// last figure started. The first failing append's status.
Status BuildPathFigures(const PathData& data, PathBuilder& path, Point2& figureStart);

}  // namespace svgf
