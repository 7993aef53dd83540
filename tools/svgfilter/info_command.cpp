// svgfilter info: fltInfo on the file, as an imaging host calls it.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "tools/svgfilter/cli.h"
#include "tools/svgfilter/host_session.h"
#include "tools/svgfilter/load_report.h"

namespace svgf::cli {

namespace {
// Without --size-mode the size is taken as it is (640 by 480 unless given).
constexpr std::int32_t kSizeAsGiven = 1;
}  // namespace

int RunInfo(const CommandLine& line) {
    if (!CheckInputFile(line.file)) {
        return kExitUsage;
    }
    InputFile input(line.file);
    if (!input.ok()) {
        return ReportFile(line.file, std::strerror(errno));
    }
    HostFile hostFile;
    auto info = std::make_unique<FileInfoRecord>();
    auto request = std::make_unique<InfoRequest>();
    request->file = input.handle();
    request->info = info.get();
    request->hostFile = hostFile.get();
    request->width = line.width.value_or(0);
    request->height = line.height.value_or(0);
    request->sizeMode = line.sizeMode.value_or(kSizeAsGiven);
    // The document's name goes with the options, so that the files its images
    // name are found beside it.
    LoadReport report(LoadFlags(line), line.file.c_str());
    const Status status = fltInfoEx(request.get(), report.options());
    input.Close();
    PrintWarnings(line.file, report, line.quiet);

    if (line.json) {
        if (status == kOk) {
            std::printf(
                "{\"status\":1,\"format\":%d,\"width\":%d,\"height\":%d,\"bitsPerPixel\":%d,"
                "\"imageBytes\":%d}\n",
                info->format, info->width, info->height, info->bitsPerPixel, info->imageBytes);
        } else {
            std::printf("{\"status\":%d}\n", static_cast<int>(status));
        }
    } else if (status == kOk) {
        std::printf("format: %d\nwidth: %d\nheight: %d\nbits-per-pixel: %d\nimage-bytes: %d\n",
                    info->format, info->width, info->height, info->bitsPerPixel, info->imageBytes);
    }
    return status == kOk ? kExitOk : ReportLoadFailure(line.file, status, report);
}

}  // namespace svgf::cli
