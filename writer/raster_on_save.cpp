// Raster objects on save.
#include "writer/object_writers.h"

namespace svgf {

// Embedding (imageMode 289) or external PNG files come here; until then a
// raster object leaves no element in the document.
Status WriteRasterObject(SaveContext& /*context*/, const RasterObject& /*record*/) {
    return kOk;
}

}  // namespace svgf
