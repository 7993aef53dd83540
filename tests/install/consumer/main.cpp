// A host program of the installed filter: probes FILE through fltInfo, as an
// imaging host does, then again through fltInfoEx with a tolerant load, and
// prints the size the filter reports.
#include <cstdio>
#include <memory>

#include <svgfilter/filter_extensions.h>
#include <svgfilter/filter_records.h>
#include <svgfilter/imaging_kernel.h>
#include <svgfilter/status.h>

namespace {

// fltInfo (options null) or fltInfoEx on `path`; the status, the size in `info`.
std::int32_t Probe(const char* path, const SvgLoadOptions* options, FileInfoRecord& info) {
    const std::int32_t file = ikOpen(path, kIkOpenReadOnly | kIkOpenBinary, kIkPermissionRead);
    if (file < 0) {
        return svgf::kOpenFailed;
    }
    auto request = std::make_unique<InfoRequest>();
    request->file = file;
    request->info = &info;
    request->sizeMode = 2;
    const std::int32_t status =
        options == nullptr ? fltInfo(request.get()) : fltInfoEx(request.get(), options);
    ikClose(file);
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: consumer FILE\n");
        return 2;
    }
    auto strict = std::make_unique<FileInfoRecord>();
    auto tolerant = std::make_unique<FileInfoRecord>();
    const SvgLoadOptions options{
        sizeof(SvgLoadOptions), kSvgLoadTolerant, nullptr, nullptr, nullptr, nullptr, nullptr};
    const std::int32_t status = Probe(argv[1], nullptr, *strict);
    const std::int32_t tolerantStatus = Probe(argv[1], &options, *tolerant);
    if (status != svgf::kOk || tolerantStatus != svgf::kOk) {
        std::fprintf(stderr, "consumer: status %d, tolerant %d\n", static_cast<int>(status),
                     static_cast<int>(tolerantStatus));
        return 1;
    }
    if (strict->width != tolerant->width || strict->height != tolerant->height) {
        std::fprintf(stderr, "consumer: the two loads disagree on the size\n");
        return 1;
    }
    std::printf("%d x %d\n", strict->width, strict->height);
    return 0;
}
