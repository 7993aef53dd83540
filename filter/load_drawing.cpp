#include "filter/load_drawing.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "convert/convert_table.h"
#include "filter/drawing_handle.h"
#include "filter/load_options.h"
#include "svgdoc/parse_document.h"

namespace svgf {

namespace {

// The folder part of a document's name: everything before its last "/"
// ("/" itself for a name directly under the root), "." for a bare name.
std::string FolderOf(std::string_view name) {
    const std::size_t slash = name.rfind('/');
    if (slash == std::string_view::npos) {
        return ".";
    }
    return slash == 0 ? std::string("/") : std::string(name.substr(0, slash));
}

}  // namespace

Status LoadIntoDrawing(std::int32_t file, VectorHandle* handle, const char* fileName,
                       const SvgLoadOptions* options, NaturalSize* natural) {
    // The context releases the element table and its side tables, whatever happens.
    auto context = std::make_unique<ParseContext>();
    if (fileName != nullptr && *fileName != '\0') {
        context->documentFolder = FolderOf(fileName);
    }
    ApplyLoadOptions(options, *context);
    // The full profile shows SVG files as images; one that would show this
    // document draws nothing.
    if (context->full() && fileName != nullptr && *fileName != '\0') {
        std::error_code error;
        const std::filesystem::path resolved = std::filesystem::canonical(fileName, error);
        if (!error) {
            context->documentChain.push_back(resolved.string());
        }
    }
    Status status = ParseDocument(*context, file);
    if (status == kOk) {
        Field949Restore restore(handle);
        handle->field949 = kHandleBuilding;
        status = ConvertTable(handle, *context, natural);
    }
    ReportFailure(options, context->diagnostics.failure, status);
    return status;
}

}  // namespace svgf
