// A host program of the installed filter: probes FILE through fltInfo, as an
// imaging host does, and prints the size the filter reports.
#include <cstdio>
#include <memory>

#include "host/filter_extensions.h"
#include "host/filter_records.h"
#include "host/imaging_kernel.h"
#include "host/status.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: consumer FILE\n");
        return 2;
    }
    const std::int32_t file = ikOpen(argv[1], kIkOpenReadOnly | kIkOpenBinary, kIkPermissionRead);
    if (file < 0) {
        std::fprintf(stderr, "consumer: cannot open %s\n", argv[1]);
        return 2;
    }
    auto info = std::make_unique<FileInfoRecord>();
    auto request = std::make_unique<InfoRequest>();
    request->file = file;
    request->info = info.get();
    request->sizeMode = 2;
    const SvgLoadOptions options{sizeof(SvgLoadOptions), kSvgLoadTolerant, nullptr, nullptr};
    const std::int32_t status = fltInfoEx(request.get(), &options);
    ikClose(file);
    if (status != svgf::kOk) {
        std::fprintf(stderr, "consumer: status %d\n", static_cast<int>(status));
        return 1;
    }
    std::printf("%d x %d\n", info->width, info->height);
    return 0;
}
