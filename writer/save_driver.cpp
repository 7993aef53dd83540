#include "writer/save_driver.h"

#include <filesystem>
#include <memory>
#include <new>
#include <system_error>

#include "host/vector_kernel.h"
#include "writer/hatch_patterns.h"
#include "writer/object_callback.h"
#include "writer/output_path.h"
#include "writer/save_context.h"
#include "writer/status_flow.h"

namespace svgf {

namespace {

// The process's current directory, empty when it cannot be had.
std::string CurrentDirectory() {
    std::error_code error;
    std::filesystem::path dir = std::filesystem::current_path(error);
    return error ? std::string() : dir.string();
}

Status Save(VectorHandle* handle, const char* fileName, std::int32_t imageMode) {
    if (handle == nullptr) {
        return kMissing;
    }
    std::string path;
    SVGF_RETURN_IF_FAILED(ResolveOutputPath(fileName, CurrentDirectory(), path));

    auto writer = std::make_unique<SVGWriter>();
    SaveContext context;
    context.writer = writer.get();
    context.imageMode = imageMode;
    SVGF_RETURN_IF_FAILED(vkGetExtents(handle, &context.lowerCorner, &context.upperCorner));
    context.mapping = CoordinateMapping(context.lowerCorner, context.upperCorner,
                                        ScaleForExtents(context.lowerCorner, context.upperCorner));
    SVGF_RETURN_IF_FAILED(CollectGroupPlacements(handle, context.mapping, context.placements));

    SVGF_RETURN_IF_FAILED(writer->open(path, WriterOptions{true, true, true}));
    writer->beginSvg(nullptr, 1.0, nullptr, nullptr);
    WriteHatchPatterns(*writer);
    // The document is finished and written whatever the enumeration gave; a
    // failing object's status is still the result.
    const Status enumerated = vkEnumerateObjects(handle, WriteObjectCallback, &context, 0);
    LeaveGroup(context);
    writer->endSvg();
    const Status closed = writer->close();
    return Failed(enumerated) ? enumerated : closed;
}

}  // namespace

Status SaveDrawing(VectorHandle* handle, const char* fileName, std::int32_t imageMode) {
    try {
        return Save(handle, fileName, imageMode);
    } catch (...) {
        return kNoMemory;
    }
}

}  // namespace svgf
