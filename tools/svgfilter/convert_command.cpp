// svgfilter convert: loads the file into a drawing the CLI owns and saves it
// through fltSave as an SVG 1.0 document.
#include <sys/stat.h>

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
        const int reason = errno;
        // A file where the image folder would go is the likely reason; say so.
        struct stat st {};
        const std::string folder = ImageFolderOf(*line.output);
        if (status == kOpenFailed && !line.embedImages && ::stat(folder.c_str(), &st) == 0 &&
            !S_ISDIR(st.st_mode)) {
            ReportFile(*line.output, "status " + std::to_string(status) + ": its image folder '" +
                                         folder + "' cannot be made: a file of that name is there");
            return kExitStatus;
        }
        // Saving failures name the output file, the one they concern.
        return ReportSaveStatus(*line.output, status, reason);
    }
    return kExitOk;
}

std::string ImageFolderOf(const std::string& output) {
    const std::size_t slash = output.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = output.rfind('.');
    if (dot != std::string::npos && dot > nameStart) {
        return output.substr(0, dot);
    }
    return output + "_images";
}

}  // namespace svgf::cli
