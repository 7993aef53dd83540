#include "writer/save_driver.h"

namespace svgf {

// Not built yet.
Status SaveDrawing(VectorHandle* /*handle*/, const char* /*fileName*/, std::int32_t /*imageMode*/) {
    return kNotSvg;
}

}  // namespace svgf
