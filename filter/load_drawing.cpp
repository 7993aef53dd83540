#include "filter/load_drawing.h"

#include <memory>

#include "convert/convert_table.h"
#include "filter/drawing_handle.h"
#include "filter/load_options.h"
#include "svgdoc/parse_document.h"

namespace svgf {

Status LoadIntoDrawing(std::int32_t file, VectorHandle* handle, const SvgLoadOptions* options) {
    // The context releases the element table and its side tables, whatever happens.
    auto context = std::make_unique<ParseContext>();
    ApplyLoadOptions(options, context->diagnostics);
    Status status = ParseDocument(*context, file);
    if (status == kOk) {
        Field949Restore restore(handle);
        handle->field949 = kHandleBuilding;
        status = ConvertTable(handle, *context);
    }
    ReportFailure(options, context->diagnostics.failure, status);
    return status;
}

}  // namespace svgf
