// svgfilter render: fltInfo, then the picture. An opaque white PNG fitted
// into its size is what a host gets: fltLoad paints the attached drawing and
// its lines stream into the PNG as they arrive. Any other background,
// --stretch, and PDF, PostScript and SVG are painted by the CLI through the
// vector kernel's Cairo paint onto the surface the format needs.
#include <cerrno>
#include <cstring>
#include <memory>
#include <string>

#include "base/ascii.h"
#include "tools/svgfilter/cairo_output.h"
#include "tools/svgfilter/cli.h"
#include "tools/svgfilter/cli_limits.h"
#include "tools/svgfilter/host_session.h"
#include "tools/svgfilter/load_report.h"
#include "tools/svgfilter/png_stream.h"

namespace svgf::cli {

namespace {

constexpr std::int32_t kSizeAsGiven = 1;
constexpr std::int32_t kSizeNatural = 2;
constexpr std::int32_t kModePaint = 0;
// What the line callback returns to stop the delivery when a line cannot be
// written; the PNG stream holds the reason.
constexpr Status kStopDelivery = 0;

std::int32_t StreamLine(void*, BitmapRecord*, void* line, std::int32_t, std::int32_t index,
                        std::int32_t, void* userData) {
    auto* png = static_cast<PngStream*>(userData);
    if (line == nullptr || index != png->linesWritten()) {
        png->Abandon("line " + std::to_string(index) + " arrived out of order");
        return kStopDelivery;
    }
    return png->WriteBgrLine(static_cast<const std::uint8_t*>(line)) ? kOk : kStopDelivery;
}

// --format, or the output's extension; PNG otherwise.
OutputFormat FormatOf(const CommandLine& line) {
    std::string name = line.output.value_or("");
    if (line.format) {
        name.assign(1, '.').append(*line.format);
    }
    if (EndsWithNoCase(name, ".pdf")) {
        return OutputFormat::kPdf;
    }
    if (EndsWithNoCase(name, ".svg")) {
        return OutputFormat::kSvg;
    }
    if (EndsWithNoCase(name, ".ps") || EndsWithNoCase(name, ".eps")) {
        return OutputFormat::kPs;
    }
    return OutputFormat::kPng;
}

bool OpaqueWhite(const Rgba& c) {
    return c.alpha >= 1 && c.red >= 1 && c.green >= 1 && c.blue >= 1;
}

// Why a picture of `size` cannot be made, naming the limit; "" when it can.
std::string SizeRefusal(const PictureSize& size, OutputFormat format, bool hostPaint) {
    const std::string asked =
        std::to_string(size.width) + " by " + std::to_string(size.height) + " pixels";
    if (format == OutputFormat::kPng && (size.width > kMaxPngSide || size.height > kMaxPngSide)) {
        return "a picture of " + asked + " is beyond PNG's limit here of " +
               std::to_string(kMaxPngSide) + " pixels a side (libpng's)";
    }
    if (!hostPaint && (size.width > kMaxCairoSide || size.height > kMaxCairoSide)) {
        return "a picture of " + asked + " is beyond Cairo's limit of " +
               std::to_string(kMaxCairoSide) +
               " pixels a side (pictures with a background, stretched, or in PDF, PostScript "
               "or SVG)";
    }
    // The bitmap painted into: 24 bits a pixel for the host's white picture,
    // 32 for one painted here.
    const std::int64_t bits = hostPaint ? 24 : 32;
    const std::int64_t row = (bits * size.width + 31) / 32 * 4;
    if (format == OutputFormat::kPng && row > kMaxBitmapBytes / size.height) {
        return "a picture of " + asked + " needs more than the " + std::to_string(kMaxBitmapBytes) +
               " bytes a bitmap holds";
    }
    return {};
}

}  // namespace

int RunRender(const CommandLine& line) {
    const OutputFormat format = FormatOf(line);
    const bool hostPaint = format == OutputFormat::kPng && !line.size.stretch &&
                           (!line.background || OpaqueWhite(*line.background));
    const bool absolute = AbsoluteSize(line.size);
    if (absolute) {
        // Both sides known: refused before any work.
        const PictureSize size = ResolveSize(line.size, 1, 1);
        if (std::string refusal = SizeRefusal(size, format, hostPaint); !refusal.empty()) {
            return ReportUsage(refusal);
        }
    }
    DocumentSource source(line.file);
    if (!source.Prepare()) {
        return kExitUsage;
    }
    const std::string& name = source.name();
    OutputSink sink;
    PngStream png;
    png.SetCompression(line.pngCompression.value_or(kDefaultPngCompression));
    if (hostPaint ? !png.Open(*line.output) : !sink.Open(*line.output)) {
        return ReportFile(*line.output, hostPaint ? png.error() : sink.message());
    }

    HostFile hostFile;
    auto info = std::make_unique<FileInfoRecord>();
    {
        InputFile input(source.path());
        if (!input.ok()) {
            return ReportFile(name, std::strerror(errno));
        }
        auto request = std::make_unique<InfoRequest>();
        request->file = input.handle();
        request->info = info.get();
        request->hostFile = hostFile.get();
        // A size given in pixels on both sides is asked for as it is; any
        // other needs the natural size.
        const bool asGiven = absolute && !line.size.stretch;
        const PictureSize given = ResolveSize(line.size, 1, 1);
        request->width = asGiven ? static_cast<std::int32_t>(given.width) : 0;
        request->height = asGiven ? static_cast<std::int32_t>(given.height) : 0;
        request->sizeMode = asGiven ? kSizeAsGiven : kSizeNatural;
        LoadReport report(LoadFlags(line), source.documentName(), LoadLanguages(line));
        const Status status = fltInfoEx(request.get(), report.options());
        PrintWarnings(name, report, line.quiet);
        if (status != kOk) {
            return ReportLoadFailure(name, status, report);
        }
    }

    const PictureSize size = ResolveSize(line.size, info->width, info->height);
    if (std::string refusal = SizeRefusal(size, format, hostPaint); !refusal.empty()) {
        return ReportUsage(refusal);
    }
    if (!hostPaint) {
        CairoJob job;
        job.drawing = hostFile.get()->cache != nullptr ? hostFile.get()->cache->handle : nullptr;
        job.size = size;
        job.stretch = line.size.stretch;
        // Vector pages have no background unless one is asked for; a PNG
        // painted here has the one asked for, white by default.
        job.background = line.background.value_or(format == OutputFormat::kPng ? Rgba{1, 1, 1, 1}
                                                                               : Rgba{0, 0, 0, 0});
        job.format = format;
        job.pngCompression = line.pngCompression.value_or(kDefaultPngCompression);
        if (job.drawing == nullptr) {
            return ReportStatus(name, kMissing);
        }
        if (std::string failed = PaintWithCairo(job, sink); !failed.empty()) {
            sink.Discard();
            return ReportFile(*line.output, failed);
        }
        return kExitOk;
    }

    const auto width = static_cast<std::int32_t>(size.width);
    const auto height = static_cast<std::int32_t>(size.height);
    if (!png.Begin(width, height)) {
        return ReportFile(*line.output, png.error());
    }
    auto destination = std::make_unique<BitmapRecord>();
    auto request = std::make_unique<LoadRequest>();
    request->fileName = source.path().c_str();
    request->destination = destination.get();
    request->callback = StreamLine;
    request->userData = &png;
    request->paintWidth = width;
    request->paintHeight = height;
    request->hostFile = hostFile.get();  // holds the drawing fltInfo built
    request->mode = kModePaint;
    const Status status = fltLoad(request.get());
    if (!png.error().empty()) {
        return ReportFile(*line.output, png.error());
    }
    if (status != kOk) {
        return ReportStatus(name, status);
    }
    if (!png.Finish()) {
        return ReportFile(*line.output, png.error());
    }
    return kExitOk;
}

}  // namespace svgf::cli
