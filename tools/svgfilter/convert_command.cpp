// svgfilter convert: loads the file into a drawing the CLI owns and saves it
// through fltSave as an SVG 1.0 document.
#include <cerrno>
#include <memory>

#include "tools/svgfilter/cli.h"
#include "tools/svgfilter/host_session.h"

namespace svgf::cli {

namespace {
constexpr std::int32_t kSaveServed = 1;
constexpr std::int32_t kEmbedImages = 289;
constexpr std::int32_t kSeparateImages = 0;
}  // namespace

int RunConvert(const CommandLine& line) {
    OwnedDrawing drawing;
    if (const auto exitCode = LoadCommandFile(line, drawing)) {
        return *exitCode;
    }
    // The writer places a name without "/" in the current directory, which is
    // where such a name points anyway, so the name goes over as it was given.
    auto request = std::make_unique<SaveRequest>();
    request->fileName = line.output->c_str();
    request->imageMode = line.embedImages ? kEmbedImages : kSeparateImages;
    request->saveFlag = kSaveServed;
    request->handle = drawing.get();
    errno = 0;
    if (const Status status = fltSave(request.get()); status != kOk) {
        // Saving failures name the output file, the one they concern.
        return ReportSaveStatus(*line.output, status, errno);
    }
    return kExitOk;
}

}  // namespace svgf::cli
