/*
 * Runs one save from start to finish. Everything that can be refused early (path, extents, group
 * placements) is worked out before the output is opened; the kernel's enumeration then calls back
 * with the SaveContext, through which the objects share one writer, mapping and group state.
 */
#include "writer/save_driver.h"

#include <memory>

#include "host/vector_kernel.h"
#include "platform/file_system.h"
#include "writer/hatch_patterns.h"
#include "writer/object_callback.h"
#include "writer/output_path.h"
#include "writer/save_context.h"

namespace svgf {

namespace {

Status Save(VectorHandle* handle, const char* fileName, std::int32_t imageMode) {
    if (handle == nullptr) {
        return kMissing;
    }
    std::string path;
    SVGF_TRY(ResolveOutputPath(fileName, CurrentDirectory().value_or(""), path));

    auto writer = std::make_unique<SVGWriter>();
    SaveContext context;
    context.writer = writer.get();
    context.imageMode = imageMode;
    SVGF_TRY(vkGetExtents(handle, &context.lowerCorner, &context.upperCorner));
    context.mapping = CoordinateMapping(context.lowerCorner, context.upperCorner,
                                        ScaleForExtents(context.lowerCorner, context.upperCorner));
    // Needs the mapping set just above, and fills the placements before the enumeration starts.
    SVGF_TRY(CollectGroupPlacements(handle, context.mapping, context.placements));

    SVGF_TRY(writer->open(path, WriterOptions{true, true, true}));
    const auto box = DocumentBox(context.lowerCorner, context.upperCorner, context.mapping);
    writer->beginRootSvg(1.0, box ? box->data() : nullptr);
    WriteHatchPatterns(*writer);
    // The document is finished and written whatever the enumeration gave; a
    // failing object's status is still the result.
    const Status enumerated = vkEnumerateObjects(handle, WriteObjectCallback, &context, 0);
    // A group may still be open after the last object; its `g` elements must end before the root
    // element does.
    LeaveGroup(context);
    writer->endSvg();
    const Status closed = writer->close();
    return IsOk(enumerated) ? closed : enumerated;
}

}  // namespace

Status SaveDrawing(VectorHandle* handle, const char* fileName, std::int32_t imageMode) {
    // Any exception, whatever its type, ends here as kNoMemory.
    try {
        return Save(handle, fileName, imageMode);
    } catch (...) {
        return kNoMemory;
    }
}

}  // namespace svgf
