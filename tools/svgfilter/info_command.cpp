// svgfilter info: fltInfo on the file, as an imaging host calls it, and the
// natural size beside the probe's: what render makes without a size.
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

// One fltInfoEx on the document; its report collects the problems.
Status Probe(const DocumentSource& source, std::int32_t width, std::int32_t height,
             std::int32_t sizeMode, LoadReport& report, FileInfoRecord& info) {
    InputFile input(source.path());
    if (!input.ok()) {
        return kOpenFailed;
    }
    HostFile hostFile;
    auto request = std::make_unique<InfoRequest>();
    request->file = input.handle();
    request->info = &info;
    request->hostFile = hostFile.get();
    request->width = width;
    request->height = height;
    request->sizeMode = sizeMode;
    return fltInfoEx(request.get(), report.options());
}

}  // namespace

int RunInfo(const CommandLine& line) {
    DocumentSource source(line.file);
    if (!source.Prepare()) {
        return kExitUsage;
    }
    const std::string& name = source.name();
    {
        InputFile input(source.path());
        if (!input.ok()) {
            return ReportFile(name, std::strerror(errno));
        }
    }
    auto info = std::make_unique<FileInfoRecord>();
    // The document's name goes with the options, so that the files its images
    // name are found beside it.
    LoadReport report(LoadFlags(line), source.documentName(), LoadLanguages(line));
    // The natural size, as render takes it, comes from the same probe.
    SvgNaturalSize natural{0, 0};
    report.AskNaturalSize(&natural);
    const Status status = Probe(source, line.width.value_or(0), line.height.value_or(0),
                                line.sizeMode.value_or(kSizeAsGiven), report, *info);
    PrintWarnings(name, report, line.quiet);
    if (status != kOk) {
        if (line.json) {
            std::printf("{\"status\":%d}\n", static_cast<int>(status));
        }
        return ReportLoadFailure(name, status, report);
    }
    const bool haveNatural = natural.width > 0 && natural.height > 0;
    const int naturalWidth = haveNatural ? natural.width : 640;
    const int naturalHeight = haveNatural ? natural.height : 480;

    if (line.json) {
        std::printf(
            "{\"status\":1,\"format\":%d,\"width\":%d,\"height\":%d,\"bitsPerPixel\":%d,"
            "\"imageBytes\":%d,\"naturalWidth\":%d,\"naturalHeight\":%d}\n",
            info->format, info->width, info->height, info->bitsPerPixel, info->imageBytes,
            naturalWidth, naturalHeight);
    } else {
        std::printf(
            "format: %d\nwidth: %d\nheight: %d\nbits-per-pixel: %d\nimage-bytes: %d\n"
            "natural-width: %d\nnatural-height: %d\n",
            info->format, info->width, info->height, info->bitsPerPixel, info->imageBytes,
            naturalWidth, naturalHeight);
    }
    return kExitOk;
}

}  // namespace svgf::cli
