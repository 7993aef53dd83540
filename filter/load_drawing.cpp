#include "filter/load_drawing.h"

#include <memory>

#include "convert/convert_table.h"
#include "filter/drawing_handle.h"
#include "svgdoc/parse_document.h"

namespace svgf {

Status LoadIntoDrawing(std::int32_t file, VectorHandle* handle) {
    // The context releases the element table and its side tables, whatever happens.
    auto context = std::make_unique<ParseContext>();
    SVGF_TRY(ParseDocument(*context, file));
    Field949Restore restore(handle);
    handle->field949 = kHandleBuilding;
    return ConvertTable(handle, *context);
}

}  // namespace svgf
