// svgfilter render: fltInfo, then fltLoad painting the attached drawing, its
// lines streamed into a PNG as they arrive.
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

#include "tools/svgfilter/cli.h"
#include "tools/svgfilter/host_session.h"
#include "tools/svgfilter/load_report.h"
#include "tools/svgfilter/png_stream.h"

namespace svgf::cli {

namespace {

constexpr std::int32_t kSizeAsGiven = 1;
constexpr std::int32_t kSizeNatural = 2;
constexpr std::int32_t kModePaint = 0;
constexpr std::int32_t kDefaultWidth = 640;
constexpr std::int32_t kDefaultHeight = 480;
// What the line callback returns to stop the delivery when a line cannot be
// written; the PNG stream holds the reason.
constexpr Status kStopDelivery = 0;

struct Size {
    std::int32_t width;
    std::int32_t height;
};

// `given` scaled by the natural aspect `to / from`, at least one pixel.
std::int32_t Follow(std::int32_t given, std::int32_t from, std::int32_t to) {
    const double v = std::round(static_cast<double>(given) * to / from);
    if (v >= std::numeric_limits<std::int32_t>::max()) {
        return std::numeric_limits<std::int32_t>::max();
    }
    return v < 1 ? 1 : static_cast<std::int32_t>(v);
}

// The paint size: both given, as given; neither, the natural size (640 by 480
// when the drawing has none); one, the other follows the natural aspect ratio
// (or its default when the drawing has no size).
// Whether a 24-bit picture of `size`, rows padded to whole 32-bit words,
// stays below 2^31 bytes.
bool FitsImage(const Size& size) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    const std::int64_t row = (std::int64_t{24} * size.width + 31) / 32 * 4;
    return size.width > 0 && size.height > 0 && row <= kMax / size.height;
}

Size PaintSize(const CommandLine& line, const FileInfoRecord& info) {
    const bool natural = info.width > 0 && info.height > 0;
    if (line.width && line.height) {
        return {*line.width, *line.height};
    }
    if (line.width) {
        return {*line.width,
                natural ? Follow(*line.width, info.width, info.height) : kDefaultHeight};
    }
    if (line.height) {
        return {natural ? Follow(*line.height, info.height, info.width) : kDefaultWidth,
                *line.height};
    }
    return natural ? Size{info.width, info.height} : Size{kDefaultWidth, kDefaultHeight};
}

std::int32_t StreamLine(void*, BitmapRecord*, void* line, std::int32_t, std::int32_t index,
                        std::int32_t, void* userData) {
    auto* png = static_cast<PngStream*>(userData);
    if (line == nullptr || index != png->linesWritten()) {
        png->Abandon("line " + std::to_string(index) + " arrived out of order");
        return kStopDelivery;
    }
    return png->WriteBgrLine(static_cast<const std::uint8_t*>(line)) ? kOk : kStopDelivery;
}

}  // namespace

int RunRender(const CommandLine& line) {
    if ((line.width && *line.width < 1) || (line.height && *line.height < 1)) {
        return ReportUsage("--width and --height must be at least 1");
    }
    if (!CheckInputFile(line.file)) {
        return kExitUsage;
    }
    PngStream png;
    if (!png.Open(*line.output)) {
        return ReportFile(*line.output, png.error());
    }

    HostFile hostFile;
    auto info = std::make_unique<FileInfoRecord>();
    {
        InputFile input(line.file);
        if (!input.ok()) {
            return ReportFile(line.file, std::strerror(errno));
        }
        auto request = std::make_unique<InfoRequest>();
        request->file = input.handle();
        request->info = info.get();
        request->hostFile = hostFile.get();
        const bool sized = line.width && line.height;
        request->width = sized ? *line.width : 0;
        request->height = sized ? *line.height : 0;
        request->sizeMode = sized ? kSizeAsGiven : kSizeNatural;
        LoadReport report(LoadFlags(line), line.file.c_str());
        const Status status = fltInfoEx(request.get(), report.options());
        PrintWarnings(line.file, report, line.quiet);
        if (status != kOk) {
            return ReportLoadFailure(line.file, status, report);
        }
    }

    const Size size = PaintSize(line, *info);
    if (!FitsImage(size)) {
        // A size that follows the aspect from one given side is checked as
        // fltInfo checks a given one: the picture must fit 2^31 bytes.
        return ReportStatus(line.file, kNoMemory);
    }
    if (!png.Begin(size.width, size.height)) {
        return ReportFile(*line.output, png.error());
    }
    auto destination = std::make_unique<BitmapRecord>();
    auto request = std::make_unique<LoadRequest>();
    request->fileName = line.file.c_str();
    request->destination = destination.get();
    request->callback = StreamLine;
    request->userData = &png;
    request->paintWidth = size.width;
    request->paintHeight = size.height;
    request->hostFile = hostFile.get();  // holds the drawing fltInfo built
    request->mode = kModePaint;
    const Status status = fltLoad(request.get());
    if (!png.error().empty()) {
        return ReportFile(*line.output, png.error());
    }
    if (status != kOk) {
        return ReportStatus(line.file, status);
    }
    if (!png.Finish()) {
        return ReportFile(*line.output, png.error());
    }
    return kExitOk;
}

}  // namespace svgf::cli
