// Turning a parsed element table into the objects of a drawing.
#pragma once

#include "convert/natural_size.h"
#include "host/status.h"
#include "host/vector_records.h"
#include "svgdoc/parse_context.h"

namespace svgf {

// Walks context's element table in order and adds the drawing's objects to
// `handle` through the vector kernel: shapes and paths with their pens and
// brushes, `g` elements as groups with their placements, the viewport of
// each `svg` element. Stops at the first failure and returns its status
// (objects added so far stay in the drawing); -1 when memory runs out. When
// no `svg` element set the extents, fits the view to what was drawn. The
// conversion reads the table and leaves it as parsed, except that what
// nothing reads again is released once its record is converted: the
// segments of every path and the encoded data of every decoded image that no
// id names. With
// `natural`, it receives the size the root's width and height give the
// picture (none when they give none).
Status ConvertTable(VectorHandle* handle, ParseContext& context, NaturalSize* natural = nullptr);

}  // namespace svgf
