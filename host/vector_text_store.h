// Extensions of the vector kernel QVKRN14N beyond its tabled ordinals: what
// a drawing keeps beside its records for a writer that saves it again. A
// host that knows only the tabled operations never sees them; the records
// themselves stay as the host expects them.
//
// - The whole font-family list of a text object as the document wrote it
//   ("'DejaVu Sans', 'Bitstream Vera Sans', sans-serif"), beside the face
//   name of its font description, which holds 31 bytes.
// - The document's own size in pixels (a root of 460.8pt is 614.4 pixels
//   wide), beside the extents, which are in the document's user units.
#pragma once

#include "vector_records.h"

// Keeps `family` (`length` bytes) as the family list of the text object
// `object` of the drawing, replacing one kept before. 1; -13 for a missing
// argument or an object that is not a text of this drawing.
SVGF_EXPORT int32_t vkSetTextFamily(VectorHandle* handle, const ObjectHeader* object,
                                    const char* family, int32_t length);
// The family list kept for `object`, zero-terminated and valid while the
// drawing lives; null when none is kept.
SVGF_EXPORT const char* vkTextFamily(VectorHandle* handle, const ObjectHeader* object);

// Keeps the document's size in pixels (both above 0 and finite). 1; -13 for
// a missing handle or a size without area.
SVGF_EXPORT int32_t vkSetDocumentSize(VectorHandle* handle, double width, double height);
// The size kept by vkSetDocumentSize. 1; -13 when none is kept.
SVGF_EXPORT int32_t vkGetDocumentSize(VectorHandle* handle, double* width, double* height);
