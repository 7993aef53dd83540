// Text objects with a full placement written as the full profile reads them
// back: the whole matrix, spacing, baseline, decorations and width, and the
// line a text is set along as a path that a textPath names.
#pragma once

#include "host/vector_full_text.h"
#include "writer/object_writers.h"
#include "writer/save_context.h"

namespace svgf {

// Whether the text object has a full placement that says more than its
// record: then WriteFullText writes it rather than a run of glyphs.
bool NeedsFullText(VectorHandle* handle, const TextObject& record);

// Writes the text object `record` by its full placement `full`.
Status WriteFullText(SaveContext& context, VectorHandle* handle, const ObjectRecord& record,
                     const VkFullText& full);

}  // namespace svgf
