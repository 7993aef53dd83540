#include "writer/save_driver.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <memory>

#include "host/vector_kernel.h"
#include "host/vector_text_store.h"
#include "platform/file_system.h"
#include "writer/full_paint_writer.h"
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
    SVGF_TRY(CollectGroupPlacements(handle, context.mapping, context.placements));

    SVGF_TRY(writer->open(path, WriterOptions{true, true, true}));
    // A device or FIFO has no folder beside it for image files (a folder
    // /dev/null_images is no place for them): its document carries its
    // images embedded, so that nothing is lost.
    if (!writer->writesRegularFile()) {
        context.imageMode = kEmbedImages;
    }
    const auto box = DocumentBox(context.lowerCorner, context.upperCorner, context.mapping);
    // A document whose root gave its size (460.8pt, or 100 pixels for a
    // viewBox of 10) keeps it; the drawing's extents are in user units.
    double size[2] = {0, 0};
    const bool sized = vkGetDocumentSize(handle, &size[0], &size[1]) == kOk;
    writer->beginRootSvg(1.0, box ? box->data() : nullptr, sized ? size : nullptr);
    if (box && sized && (*box)[2] > 0 && (*box)[3] > 0) {
        const double fit = std::min(size[0] / (*box)[2], size[1] / (*box)[3]);
        context.rootScale = fit > 0 && std::isfinite(fit) ? fit : 1.0;
    }
    WriteHatchPatterns(*writer);
    // The document is finished and written whatever the enumeration gave; a
    // failing object's status is still the result.
    const Status enumerated = vkEnumerateObjects(handle, WriteObjectCallback, &context, 0);
    context.glyphs.Flush(*writer);
    LeaveGroup(context);
    EnterPaintGroup(context, handle, 0);
    writer->endSvg();
    if (enumerated == kOpenFailed) {
        // An image file could not be written: a document without its
        // pictures is no save. The old document stays and the image files
        // this save made go again.
        const int reason = errno;
        writer->discard();
        for (const std::string& file : context.imageFiles) {
            ::unlink(file.c_str());
        }
        errno = reason;
        return enumerated;
    }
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
