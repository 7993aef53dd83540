#include "tools/svgfilter/host_session.h"

#include "host/filter_extensions.h"
#include "host/imaging_kernel.h"
#include "host/vector_kernel.h"

namespace svgf::cli {

namespace {
constexpr std::int32_t kModeLoad = 1;
}

InputFile::InputFile(const std::string& path)
    : handle_(ikOpen(path.c_str(), kIkOpenReadOnly | kIkOpenBinary, kIkPermissionRead)) {}

InputFile::~InputFile() {
    Close();
}

void InputFile::Close() {
    if (handle_ >= 0) {
        ikClose(handle_);
        handle_ = -1;
    }
}

OwnedDrawing::OwnedDrawing() : handle_(static_cast<VectorHandle*>(ikAllocate(kVectorHandleSize))) {
    if (handle_ != nullptr) {
        handle_->field949 = kHandleBuilding;
        vkInitDrawing(handle_);
    }
}

OwnedDrawing::~OwnedDrawing() {
    if (handle_ != nullptr) {
        vkReleaseDrawing(handle_);
        ikFree(handle_);
    }
}

HostFile::HostFile() : record_(std::make_unique<HostFileRecord>()) {}

HostFile::~HostFile() {
    if (record_->cache != nullptr) {
        fltFreeData(record_->cache, 0);
    }
}

Status LoadIntoHandle(const std::string& file, VectorHandle* handle, LoadReport* report) {
    auto request = std::make_unique<LoadRequest>();
    request->fileName = file.c_str();
    request->mode = kModeLoad;
    request->handle = handle;
    return report != nullptr ? fltLoadEx(request.get(), report->options()) : fltLoad(request.get());
}

std::optional<int> LoadCommandFile(const CommandLine& line, const OwnedDrawing& drawing) {
    if (!CheckInputFile(line.file)) {
        return kExitUsage;
    }
    if (drawing.get() == nullptr) {
        return ReportStatus(line.file, kNoMemory);
    }
    LoadReport report(LoadFlags(line));
    const Status status = LoadIntoHandle(line.file, drawing.get(), &report);
    PrintWarnings(line.file, report, line.quiet);
    if (status != kOk) {
        return ReportLoadFailure(line.file, status, report);
    }
    return std::nullopt;
}

}  // namespace svgf::cli
