/*
 * Refuses a request whose flag is not 1, then one whose handle is null, before SaveDrawing runs.
 */
#include "filter/filter_ops.h"
#include "writer/save_driver.h"

namespace svgf {

namespace {
constexpr std::int32_t kSaveServed = 1;
}

Status Save(SaveRequest& request) {
    if (request.saveFlag != kSaveServed) {
        return kNotSvg;
    }
    if (request.handle == nullptr) {
        return kMissing;
    }
    return SaveDrawing(request.handle, request.fileName, request.imageMode);
}

}  // namespace svgf
